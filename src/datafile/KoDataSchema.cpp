/*
 * Builds the rules for required fields, text sizes and unique values of the data file's tables,
 * with captions in the current language. BuildRules empties the table list and fills it through
 * TTableRules, a short-lived helper whose chained calls add fields and unique rules to one table.
 * The constructor registers for language changes and builds once; each change builds everything
 * again, because the rules hold finished caption texts.
 */
#include "KoDataSchema.h"

#include "KoMultiLang.h"
#include "qrFormat.h"

namespace
{

// The message of a unique rule, made when the rules are built: it takes no argument any more, so a
// percent sign of the caption is kept literal.
QString duplicateMessage(const QString& caption)
{
    // The doubling comes after the caption is filled in, so it covers the whole text: the caption
    // "Rate %" stands in the message as "Rate %%", which a later formatting turns back into one
    // sign.
    return Format(TqrRSStore::GetInstance()->GetDupFieldValueFmt(), {caption})
        .replace(QLatin1Char('%'), QStringLiteral("%%"));
}

// Adds rules to one table.
class TTableRules
{
public:
    TTableRules(TqrTableDefs& tables, const QString& tableName)
        : table_(new TqrTableDef(tableName))
    {
        // The definition joins the list while still empty and is filled through table_ afterwards.
        // The helper never deletes it, which is why it can be a temporary.
        tables.Add(table_);
    }

    TTableRules& Field(
        const QString& name, const QString& caption, TFieldType type, bool required, int size = 0)
    {
        table_->Fields().Add(new TqrFieldDef(name, caption, type, required, size));
        return *this;
    }

    TTableRules& Unique(
        const QStringList& fieldNames, const QString& reportedFieldName, const QString& messageFmt)
    {
        auto* unique = new TqrUniqueDef(reportedFieldName, messageFmt);
        table_->Uniques().Add(unique);
        // Fields are looked up by name among those already added, so in a chain the Field calls
        // must come before Unique.
        for (const QString& fieldName : fieldNames)
            unique->AddField(table_->Fields().FindField(fieldName));
        return *this;
    }

private:
    TqrTableDef* table_;
};

} // namespace

TKoDataSchema::TKoDataSchema()
{
    SetPrefixes(QStringLiteral("T_"), QStringLiteral("C_"));
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
    BuildRules();
}

TKoDataSchema::~TKoDataSchema()
{
    // Called with false, GetInstance may give null; there is then no listener list to leave.
    if (TqrMultiLang* multiLang = TqrMultiLang::GetInstance(false))
        multiLang->RemoveLanguageChangeListener(this);
}

void TKoDataSchema::LanguageChanged()
{
    BuildRules();
}

void TKoDataSchema::BuildRules()
{
    const TqrRSStore* library = TqrRSStore::GetInstance();
    const TKoRSStore* application = TKoRSStore::GetInstance();
    const QString infoTypeID = QStringLiteral("C_InfoTypeID");
    const QString parentID = QStringLiteral("C_ParentID");
    const QString name = QStringLiteral("C_Name");
    const QString nameCaption = library->GetName();
    const QString password = QStringLiteral("C_Password");
    const QString passwordCaption = application->GetPasswordFieldDisplayName();
    constexpr int passwordSize = 127;

    // Without this a language change would add every table a second time beside its old captions.
    Tables().Clear();
    // A name has to be unique only within one information type and one parent, so two parents may
    // each hold a group of the same name. The parent is not required: the default groups of a new
    // file have NULL there.
    TTableRules(Tables(), QStringLiteral("T_Folder"))
        .Field(infoTypeID, infoTypeID, ftInteger, true)
        .Field(parentID, parentID, ftInteger, false)
        .Field(name, nameCaption, ftString, true)
        .Unique({infoTypeID, parentID, name}, name, duplicateMessage(nameCaption));
    TTableRules(Tables(), QStringLiteral("T_Category"))
        .Field(infoTypeID, infoTypeID, ftInteger, true)
        .Field(name, nameCaption, ftString, true)
        .Unique({infoTypeID, name}, name, duplicateMessage(nameCaption));
    // Both tables get the same two required times and differ only in name.
    for (const QString& table : {QStringLiteral("T_Event"), QStringLiteral("T_EventItem")}) {
        TTableRules(Tables(), table)
            .Field(QStringLiteral("C_StartTime"), application->GetEventStartTime(), ftDateTime, true)
            .Field(QStringLiteral("C_EndTime"), application->GetEventEndTime(), ftDateTime, true);
    }
    TTableRules(Tables(), QStringLiteral("T_Password"))
        .Field(password, passwordCaption, ftString, false, passwordSize);
    TTableRules(Tables(), QStringLiteral("T_SoftRegCode"))
        .Field(QStringLiteral("C_RegCode"), application->GetRegCodeFieldDisplayName(), ftString, false,
            passwordSize);
    TTableRules(Tables(), QStringLiteral("T_EmailAccount"))
        .Field(QStringLiteral("C_IncomingPassword"), application->GetIncomingPasswordFieldDisplayName(),
            ftString, false, passwordSize)
        .Field(QStringLiteral("C_OutgoingPassword"), application->GetOutgoingPasswordFieldDisplayName(),
            ftString, false, passwordSize);
    TTableRules(Tables(), QStringLiteral("T_FTPAccount"))
        .Field(password, passwordCaption, ftString, false, passwordSize);
    TTableRules(Tables(), QStringLiteral("T_FavoriteURL"))
        .Field(password, passwordCaption, ftString, false, passwordSize);
}
