/*
 * Defines notes and diary entries as two record classes that share one class template and differ
 * only in a small set of traits. A diary entry also has a date, from which its year and month
 * columns are derived: Initialize attaches DateChanged to the date column, and that method
 * rewrites both. RegisterNoteAndDiaryClasses makes the two classes and their mappers known to the
 * registries.
 */
#include "secrets/Note.h"

#include "Clock.h"
#include "KoMultiLang.h"
#include "qrMapperRegistry.h"
#include "qrUtils.h"
#include "records/InfoObjectMapperBase.h"
#include "records/InfoTypeRegistry.h"

namespace
{

const QString dateColumn = QStringLiteral("C_Date");

// What tells notes and diary entries apart as classes.
struct TRichContentTraits {
    const char* GUID;
    int ImageIndex;
    const char* ShowShortCut;
    const char* NewShortCut;
    // A pointer to a member function, so the caption is fetched from the text store on each
    // request and not fixed when the class object is built.
    QString (TKoRSStore::*CommentCaption)() const;
    double DetailsCommentHeightPercent;
};

template <class T> class TRichContentClass : public TDomainClassOf<T, TInfoClass>
{
public:
    TRichContentClass(const QString& className, const TRichContentTraits& traits)
        : TDomainClassOf<T, TInfoClass>(className)
        , traits_(traits)
    {
    }
    QString GetNameFieldName() const override { return QStringLiteral("C_Title"); }
    QString GetCommentFieldName() const override { return QStringLiteral("C_Content"); }
    QString GetCommentCaption() const override
    {
        return (TKoRSStore::GetInstance()->*traits_.CommentCaption)();
    }
    QUuid GetInfoTypeGUID() const override { return QUuid::fromString(QLatin1String(traits_.GUID)); }
    int GetImageIndex() const override { return traits_.ImageIndex; }
    int GetAllInfosImageIndex() const override { return traits_.ImageIndex; }
    int GetAllInfosSelectedImageIndex() const override { return traits_.ImageIndex; }
    QString GetShowShortCut() const override { return QString::fromLatin1(traits_.ShowShortCut); }
    QString GetNewShortCut() const override { return QString::fromLatin1(traits_.NewShortCut); }
    void GetDefaultViewSetting(TGeneralViewSettingRec& setting) const override
    {
        // The base settings come first; the two assignments after it override them.
        TInfoClass::GetDefaultViewSetting(setting);
        setting.ShowComment = true;
        setting.DetailsCommentHeightPercent = traits_.DetailsCommentHeightPercent;
    }

private:
    // Held by value, since the traits are passed in as a temporary. The character pointers inside
    // are only copied, so they must point to string literals or other text that outlives the class
    // object.
    const TRichContentTraits traits_;
};

} // namespace

const TInfoClass& TNote::ClassType()
{
    static const TRichContentClass<TNote> domainClass(QStringLiteral("TNote"),
        {"{F0E23D57-9C71-416C-ACF2-188CD6A1F961}", 36, "Ctrl+7", "Shift+Ctrl+N",
            &TKoRSStore::GetNoteContentFieldDisplayName, 50});
    return domainClass;
}

const TInfoClass& TDiary::ClassType()
{
    static const TRichContentClass<TDiary> domainClass(QStringLiteral("TDiary"),
        {"{79217745-85A5-4CE2-8D49-4B258413DF85}", 25, "Ctrl+6", "Shift+Ctrl+D",
            &TKoRSStore::GetDiaryContentFieldDisplayName, 75});
    return domainClass;
}

// Relies on the kinds being numbered without gaps from 0 to kDiaryIconKindCount - 1. GetIconKind
// casts the stored number unchecked, so this is the test for a value read from the column.
bool IsValidDiaryIconKind(TDiaryIconKind kind)
{
    const int number = static_cast<int>(kind);
    return number >= 0 && number < kDiaryIconKindCount;
}

TDateTime TDiary::GetDate() const
{
    return TDateUtils::DateOf(GetAsDateTime(dateColumn));
}

// The time of day is dropped here and again in GetDate, so 45000.75 is stored as 45000.0, and a
// column value that does carry a time still reads as a whole day.
void TDiary::SetDate(TDateTime value)
{
    SetAsDateTime(dateColumn, TDateUtils::DateOf(value));
}

int TDiary::GetYear() const
{
    return GetAsInteger(QStringLiteral("C_Year"));
}

int TDiary::GetMonth() const
{
    return GetAsInteger(QStringLiteral("C_Month"));
}

// Writes the column only and leaves the date alone; the next DateChanged replaces the value.
void TDiary::SetYear(int value)
{
    SetAsInteger(QStringLiteral("C_Year"), value);
}

void TDiary::SetMonth(int value)
{
    SetAsInteger(QStringLiteral("C_Month"), value);
}

TDiaryIconKind TDiary::GetIconKind() const
{
    return static_cast<TDiaryIconKind>(GetAsInteger(QStringLiteral("C_IconKind")));
}

void TDiary::SetIconKind(TDiaryIconKind value)
{
    SetAsInteger(QStringLiteral("C_IconKind"), static_cast<int>(value));
}

void TDiary::InitNewRecord()
{
    TRichContentInfo::InitNewRecord();
    SetDate(TDateUtils::FromQDate(Clock::Current().Today()));
    // Called directly so that year and month are filled in even if setting the date has not
    // triggered the handler; a second run would write the same values.
    DateChanged();
    SetIconKind(TDiaryIconKind::General);
    SetTitle(TKoRSStore::GetInstance()->GetDiaryDefaultTitle());
}

void TDiary::Initialize()
{
    TRichContentInfo::Initialize();
    AddFieldChangeHandler(dateColumn, TFieldChangeHandler(this, &TDiary::DateChanged));
}

// The month list in TDiaryGateway reads these two columns and not the date, so they must follow
// each change of it.
void TDiary::DateChanged()
{
    const QDate date = TDateUtils::ToQDate(GetDate());
    SetYear(date.year());
    SetMonth(date.month());
}

void RegisterNoteAndDiaryClasses()
{
    // Asking for the class objects here also builds them if nothing has used them yet.
    for (const TInfoClass* infoClass : {&TNote::ClassType(), &TDiary::ClassType()}) {
        TInfoTypeRegistry::RegisterInfoClass(*infoClass);
        TMapperRegistry::RegisterMapper<TInfoObjectMapper>(*infoClass);
    }
}
