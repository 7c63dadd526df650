#pragma once

#include "OptionsNotificationMgr.h"
#include "VerticalGrid.h"
#include "details/InfoDetailsFram.h"
#include "qrMultiLang.h"

#include <QPointer>

#include <type_traits>

class QComboBox;
class QMenu;
class TDataSource;
class TField;

// Which fields the all-fields pane shows; the numbers are stored with the view.
enum class TInfoFieldRange : int { All = 0, Filled = 1, Empty = 2 };

// The fields of a record in a vertical grid, grouped under categories, showing all fields, only the
// filled or only the empty ones. A record type's pane designs the rows (SetRows); the row-header width
// is kept per record type in the open file's options.
class TInfoAllFieldsFrame : public TInfoDetailsFrame, public ILanguageChangeListener
{
    Q_OBJECT

public:
    explicit TInfoAllFieldsFrame(QWidget* owner = nullptr);
    ~TInfoAllFieldsFrame() override;

    void SetRecord(TInfoObject* record) override;
    TInfoFieldRange GetFieldRange() const { return fieldRange_; }
    // A change of range updates the rows.
    void SetFieldRange(TInfoFieldRange range);
    // Shows or hides each row by IsRowVisible, then each category by whether any of its rows shows;
    // nothing while no record is bound. The list page runs it after every scroll and load.
    void UpdateRows();
    // Replaces the items by the field ranges, each carrying its number as data.
    virtual void FillFieldRangeItems(QComboBox& items) const;
    void SetPopupMenu(QMenu* menu);
    void LanguageChanged() override;

    TVerticalGrid* Grid() const { return grdAllFields; }
    // The name of the row that shows a column: the grid's name followed by the column's.
    static QString RowName(const QString& fieldName);

    TVerticalGrid* grdAllFields;
    TDataSource* dsInfo;

protected:
    // Message 2997 (the interface scheme changed) applies the scheme's look again.
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The record type's rows; the priority row gets the priorities' names and pictures.
    void SetRows(std::vector<TVerticalGridCategory> categories);
    // Whether the row shows in the current range; field is nullptr when the record has no such column.
    virtual bool IsRowVisible(const TGridColumn& row, const TField* field) const;

private:
    void ApplyFont();
    // Native style unless the interface scheme is one of the XP schemes; else the scheme's colours.
    void ApplyInterfaceScheme();
    void ApplyRowHeaderWidth();
    // The captions take their width, but never more than half the pane: the values keep the rest.
    void FitRowHeaderWidth();
    void KeepRowHeaderWidth(int column);
    void ApplyPriorityItems();
    void OptionsChanged(TOptionsChangedFlags flags);
    void ShowPopupMenu(const QPoint& position);

    TInfoFieldRange fieldRange_ = TInfoFieldRange::All;
    QPointer<QMenu> popupMenu_;
    bool applyingWidth_ = false;
    // The captions' width as stored or fitted to them, before the pane's width limits it.
    int rowHeaderWidth_ = 0;
};

// Files TFrame as the details pane of a record class.
template <class TFrame> void RegisterDetailsFrame(const TInfoClass& infoClass)
{
    TInfoDetailsFrame::RegisterDetailsFrameClass(
        infoClass, [](QWidget* owner) -> TInfoDetailsFrame* { return new TFrame(owner); },
        std::is_base_of_v<TInfoAllFieldsFrame, TFrame>);
}
