#pragma once

#include "KoDataMapperBase.h"
#include "qrDomainBase.h"
#include "records/GridViewSetting.h"
#include "records/KoTypes.h"

#include <QObject>

#include <functional>
#include <memory>

class TInfoClass;

// The general layout of a record list page: the record type's defaults, then what the user
// changed, stored as the XML text of the published properties.
class TGeneralViewSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool AllowToggleShowDetails MEMBER AllowToggleShowDetails)
    Q_PROPERTY(bool ShowDetails MEMBER ShowDetails)
    Q_PROPERTY(bool AllowSetShowDetailsFieldRange MEMBER AllowSetShowDetailsFieldRange)
    Q_PROPERTY(int ShowDetailsFieldRange READ GetShowDetailsFieldRange WRITE SetShowDetailsFieldRange)
    Q_PROPERTY(bool ShowDetailsAtLeft MEMBER ShowDetailsAtLeft)
    Q_PROPERTY(bool AllowToggleShowComment MEMBER AllowToggleShowComment)
    Q_PROPERTY(bool ShowComment MEMBER ShowComment)
    Q_PROPERTY(double CommentWidthPercent MEMBER CommentWidthPercent)
    Q_PROPERTY(double DetailsCommentHeightPercent MEMBER DetailsCommentHeightPercent)
    Q_PROPERTY(int LocateOrFilterType READ LocateOrFilterTypeNumber WRITE SetLocateOrFilterTypeNumber)
    Q_PROPERTY(bool ShowRecordsOfSubFolders MEMBER ShowRecordsOfSubFolders)
    Q_PROPERTY(int LastSelectedRecordID MEMBER LastSelectedRecordID)

public:
    // The defaults, then the layout of text when it is not empty; raises EXmlError for text that is
    // not a layout. A stored field range outside 0 to 2 reads as the default one.
    TGeneralViewSetting(const TGeneralViewSettingRec& defaults, const QString& text);

    QString SaveToXml();
    // Reads text over the current values; nothing for empty text.
    void LoadFromXml(const QString& text);
    // The XML of a setting made of the defaults alone.
    static QString DefaultsToXml(const TGeneralViewSettingRec& defaults);

    int GetShowDetailsFieldRange() const { return ShowDetailsFieldRange; }
    void SetShowDetailsFieldRange(int value);

    bool AllowToggleShowDetails;
    bool ShowDetails;
    bool AllowSetShowDetailsFieldRange;
    int ShowDetailsFieldRange;
    bool ShowDetailsAtLeft;
    bool AllowToggleShowComment;
    bool ShowComment;
    double CommentWidthPercent;
    double DetailsCommentHeightPercent;
    TLocateOrFilterType LocateOrFilterType;
    bool ShowRecordsOfSubFolders = false;
    int LastSelectedRecordID;

private:
    int defaultFieldRange_;

    int LocateOrFilterTypeNumber() const { return LocateOrFilterType; }
    // A number outside the kinds reads as loftLocate.
    void SetLocateOrFilterTypeNumber(int value);
};

// The record set a list page shows, as C_ViewSettingType stores it. Search results show neither
// details nor comment until the user switches them on.
enum TViewSettingType { vstAllRecords = 0, vstDeletedRecords = 1, vstFolder = 2, vstSearchResult = 3 };

// A row of T_ViewSetting: the layouts of one list page of a record type, per group or for the
// type. Its general and grid parts are read from their columns on first use and written back by
// PrepareData when their text changed, so a setting that nothing changed is not saved.
class TViewSetting : public TDomainObject
{
public:
    // The designed grid setting (as XML) of the list page of a record class; empty for none.
    using TDefaultGridSettingXml = std::function<QString(const TInfoClass&)>;

    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    // The first row of the record type, kind and group (the null integer except for vstFolder,
    // which must name one), or a new row carrying the record class's defaults, which is written
    // only when saved. A stored view type gvtAuto becomes gvtTree for a record class whose records
    // form a tree and gvtTable for the others. The object starts unmodified.
    static TDomainPtr<TViewSetting> Create(int infoTypeID, int viewSettingType, int folderID, bool editable);
    // Where a new row takes its grid setting from: the list pages, once they are registered.
    static void SetDefaultGridSettingXml(TDefaultGridSettingXml source);

    int GetInfoTypeID() const;
    void SetInfoTypeID(int value);
    // The null integer for the layout of the whole type.
    int GetFolderID() const;
    void SetFolderID(int value);
    int GetViewSettingType() const;
    void SetViewSettingType(int value);

    // The defaults of the record class of the row's type, then the stored layout; read once.
    TGeneralViewSetting& GetGeneralViewSetting();
    // The stored layout with the record class's title column to stretch; read once.
    TGridViewSetting& GetGridViewSetting();
    // Write the column; a part already read reads the text over its values.
    void SetGeneralViewSettingXml(const QString& text);
    void SetGridViewSettingXml(const QString& text);

    // Writes the text of each part read into its column when it differs (ignoring letter case).
    void PrepareData() override;
    // PrepareData, then saves when the row changed; true when it saved.
    bool SaveChanges();

private:
    const TInfoClass& InfoClass() const;
    TGeneralViewSettingRec Defaults() const;
    void WriteDefaults();

    std::unique_ptr<TGeneralViewSetting> general_;
    std::unique_ptr<TGridViewSetting> grid_;
};

// The plain mapper of view settings, registered under its own name.
class TViewSettingMapper : public TKoDataMapper
{
};
