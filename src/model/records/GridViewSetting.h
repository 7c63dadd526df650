#pragma once

#include "qrDB.h"
#include "qrTypes.h"
#include "qrXmlSerializer.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

// One column of a grid layout.
class TGridColumnInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ColumnName MEMBER ColumnName)
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(bool Visible MEMBER Visible)
    Q_PROPERTY(bool Fixed MEMBER Fixed)

public:
    QString ColumnName;
    int Width = 0;
    bool Visible = true;
    bool Fixed = false;
};

// The grid layout of a list page or of the calendar task pane, stored as the XML text of its
// published properties and its column items (in display order). The view type and card direction
// are stored as their numbers; numbers outside them read as the reset values.
class TGridViewSetting : public QObject, public TNoRefInterfacedObject, public IXmlSerializableList
{
    Q_OBJECT
    Q_PROPERTY(QString StretchColumnName MEMBER stretchColumnName_)
    Q_PROPERTY(TDataSetSortInfo* SortInfo READ SortInfo)
    Q_PROPERTY(QString FilterInfo MEMBER filterInfo_)
    Q_PROPERTY(int GridViewType READ GridViewTypeNumber WRITE SetGridViewTypeNumber)
    Q_PROPERTY(int CardLayoutDirection READ CardLayoutDirectionNumber WRITE SetCardLayoutDirectionNumber)
    Q_PROPERTY(int CardWidth MEMBER cardWidth_)

public:
    // The reset values with stretchColumnName, then the layout of text when it is not empty;
    // raises EXmlError for text that is not a layout.
    TGridViewSetting(const QString& stretchColumnName, const QString& text);
    ~TGridViewSetting() override;

    QString SaveToXml();
    // Reads text over the current values; the columns are replaced by the stored ones.
    void LoadFromXml(const QString& text);
    // No columns, view type gvtAuto, horizontal cards 200 pixels wide; the sorting, the filter and
    // the stretch column stay.
    void Reset();

    TGridColumnInfo* AddColumn(const QString& name, int width, bool visible, bool fixed);
    int ColumnCount() const { return Count(); }
    TGridColumnInfo* Columns(int index) const { return Item(index); }
    // The first column of that name ignoring letter case, and its index; nullptr and -1 for none.
    TGridColumnInfo* FindColumn(const QString& name, int* index = nullptr) const;
    // Moves the named column to newIndex (0 <= newIndex < ColumnCount); nothing when it is missing.
    void MoveColumn(const QString& name, int newIndex);
    // Orders the columns by a comparison of two column names, negative when the first goes first.
    void SortColumns(const std::function<int(const QString&, const QString&)>& compare);

    const QString& StretchColumnName() const { return stretchColumnName_; }
    TDataSetSortInfo* SortInfo() const { return sortInfo_.get(); }
    const QString& FilterInfo() const { return filterInfo_; }
    void SetFilterInfo(const QString& value) { filterInfo_ = value; }
    TGridViewType GridViewType() const { return gridViewType_; }
    void SetGridViewType(TGridViewType value) { gridViewType_ = value; }
    TCardLayoutDirection CardLayoutDirection() const { return cardLayoutDirection_; }
    void SetCardLayoutDirection(TCardLayoutDirection value) { cardLayoutDirection_ = value; }
    int CardWidth() const { return cardWidth_; }
    void SetCardWidth(int value) { cardWidth_ = value; }

    TGridColumnInfo* AddNew() override;
    void Clear() override;
    int Count() const override;
    TGridColumnInfo* Item(int index) const override;

private:
    static constexpr int kDefaultCardWidth = 200;

    int GridViewTypeNumber() const { return gridViewType_; }
    // A number outside the view types reads as gvtAuto.
    void SetGridViewTypeNumber(int value);
    int CardLayoutDirectionNumber() const { return cardLayoutDirection_; }
    // A number outside the directions reads as cldHorizontal.
    void SetCardLayoutDirectionNumber(int value);

    QString stretchColumnName_;
    std::unique_ptr<TDataSetSortInfo> sortInfo_;
    QString filterInfo_;
    TGridViewType gridViewType_ = gvtAuto;
    TCardLayoutDirection cardLayoutDirection_ = cldHorizontal;
    int cardWidth_ = kDefaultCardWidth;
    std::vector<std::unique_ptr<TGridColumnInfo>> columns_;
};
