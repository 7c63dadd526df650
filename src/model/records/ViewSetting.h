#pragma once

#include "KoDataMapperBase.h"
#include "qrDomainBase.h"
#include "records/GridViewSetting.h"
#include "records/KoTypes.h"

#include <QObject>

#include <memory>

// The general layout of a record list page: the record type's defaults, then what the user
// changed, stored as the XML text of the published properties.
class TGeneralViewSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool AllowToggleShowDetails MEMBER AllowToggleShowDetails)
    Q_PROPERTY(bool ShowDetails MEMBER ShowDetails)
    Q_PROPERTY(bool AllowSetShowDetailsFieldRange MEMBER AllowSetShowDetailsFieldRange)
    Q_PROPERTY(int ShowDetailsFieldRange MEMBER ShowDetailsFieldRange)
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
    // not a layout.
    TGeneralViewSetting(const TGeneralViewSettingRec& defaults, const QString& text);

    QString Text();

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
    int LocateOrFilterTypeNumber() const { return LocateOrFilterType; }
    // A number outside the kinds reads as loftLocate.
    void SetLocateOrFilterTypeNumber(int value);
};

// The view-setting kind whose pages show neither details nor comment.
inline constexpr int kViewSettingTypeWithoutPanes = 3;

// A row of T_ViewSetting: the layouts of one list page of a record type, per group or for the type.
class TViewSetting : public TDomainObject
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    int GetInfoTypeID() const;
    void SetInfoTypeID(int value);
    // The null integer for the layout of the whole type.
    int GetFolderID() const;
    void SetFolderID(int value);
    int GetViewSettingType() const;
    void SetViewSettingType(int value);

    // The defaults of the record class of the row's type (kind 3 without details and comment),
    // then the stored layout.
    std::unique_ptr<TGeneralViewSetting> GetGeneralViewSetting() const;
    void SetGeneralViewSetting(TGeneralViewSetting& setting);
    std::unique_ptr<TGridViewSetting> GetGridViewSetting(const QString& stretchColumnName) const;
    void SetGridViewSetting(TGridViewSetting& setting);
};

// The plain mapper of view settings, registered under its own name.
class TViewSettingMapper : public TKoDataMapper
{
};
