/*
 * Decides whether a column header stands for a target field. The manager builds one composite rule
 * from the display name and up to three ini files, and a header matches as soon as one of them
 * accepts it. Each file rule holds expression items and word-list items, both found by the field's
 * key. Learn changes the items and the ini content in memory together, and the file changes when
 * Save is called.
 */
#include "import/ImportFieldMatchRules.h"

#include "AppInfo.h"
#include "Exception.h"
#include "KoMultiLang.h"
#include "Local.h"
#include "qrDataSchema.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "records/InfoClass.h"

#include <QDir>
#include <QFileInfo>

namespace
{

const QString regExprSection = QStringLiteral("RegExprRule");
const QString generalSection = QStringLiteral("GeneralRule");

bool SameRuleText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool IsRuleBlank(QChar c)
{
    // Tabs, line ends and other control characters count as blanks too, but a no-break space does
    // not.
    return c.unicode() <= u' ';
}

// An item whose constructor raises ends the reading, so the caller gets either the whole section
// or nothing of it.
template <class TItem> TMatchRuleItems ReadRuleItems(const TIniContent& ini, const QString& section)
{
    TMatchRuleItems items;
    for (const auto& [key, value] : ini.Entries(section)) {
        if (!key.trimmed().isEmpty())
            items.Add(std::make_unique<TItem>(key, value));
    }
    return items;
}

} // namespace

// The key under which rule files list a field. For the fields named here it is the display name,
// so entries stored under an earlier display name are no longer found once that name changes.
QString GetFieldRuleKey(const TFieldNameDisplayNamePair& pair)
{
    static const QStringList namedByUser {QStringLiteral("C_IM"), QStringLiteral("C_IM2"),
        QStringLiteral("C_IM3"), QStringLiteral("C_IM4"), QStringLiteral("C_Custom1"),
        QStringLiteral("C_Custom2"), QStringLiteral("C_Custom3"), QStringLiteral("C_Custom4"),
        QStringLiteral("C_Custom5"), QStringLiteral("C_Custom6")};
    if (namedByUser.contains(pair.FieldName, Qt::CaseInsensitive))
        return pair.DisplayName;
    if (const TqrDataSchema* schema = TqrDataSchema::GetInstance(false))
        return schema->RemoveFieldPrefix(pair.FieldName);
    // Used when there is no schema instance: "C_Title" gives "Title".
    if (pair.FieldName.startsWith(QStringLiteral("C_"), Qt::CaseInsensitive))
        return pair.FieldName.mid(2);
    return pair.FieldName;
}

// Blanks separate entries just as commas do, so an entry with a blank inside needs quotes: Full
// Name gives two entries, "Full Name" in quotes gives one.
QStringList SplitRuleCommaText(const QString& text)
{
    QStringList entries;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && IsRuleBlank(text.at(i)))
        ++i;
    while (i < n) {
        QString entry;
        if (text.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (text.at(i) == u'"') {
                    // Two quotes inside a quoted entry stand for one, and a single one closes it.
                    // An entry that is never closed runs to the end of the text.
                    if (i + 1 < n && text.at(i + 1) == u'"') {
                        entry.append(u'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                entry.append(text.at(i++));
            }
        } else {
            // May take nothing when a comma stands here, which gives an empty entry. The comma is
            // then passed below, so the outer loop still moves on.
            while (i < n && !IsRuleBlank(text.at(i)) && text.at(i) != u',')
                entry.append(text.at(i++));
        }
        entries.append(entry);
        while (i < n && IsRuleBlank(text.at(i)))
            ++i;
        if (i < n && text.at(i) == u',') {
            ++i;
            // A comma at the very end still separates an empty last entry.
            if (i == n)
                entries.append(QString());
            while (i < n && IsRuleBlank(text.at(i)))
                ++i;
        }
    }
    return entries;
}

// Writes entries so that SplitRuleCommaText reads the same list back.
QString JoinRuleCommaText(const QStringList& entries)
{
    QStringList parts;
    for (const QString& entry : entries) {
        // An empty entry is quoted as well: a list holding just one would otherwise become an
        // empty text, which splits into no entries.
        const bool quote = entry.isEmpty() || entry.contains(u',') || entry.contains(u'"')
            || std::any_of(entry.begin(), entry.end(), IsRuleBlank);
        if (quote) {
            QString doubled = entry;
            doubled.replace(QStringLiteral("\""), QStringLiteral("\"\""));
            parts.append(u'"' + doubled + u'"');
        } else {
            parts.append(entry);
        }
    }
    return parts.join(u',');
}

// ---- items

TMatchRuleItem::TMatchRuleItem(QString key, QString value)
    : key_(std::move(key))
    , value_(std::move(value))
{
}

bool TMatchRuleItem::KeyMatches(const TFieldNameDisplayNamePair& pair) const
{
    return SameRuleText(GetFieldRuleKey(pair), key_);
}

// The expression is built from value_, which the base class has already set; the parameter has
// been moved from by then. Anchoring makes it cover the whole header, so "Name" does not match
// "Name 2". Letter case counts unless the expression itself says otherwise.
TRegExprRuleItem::TRegExprRuleItem(QString key, QString value)
    : TMatchRuleItem(std::move(key), std::move(value))
    , expression_(QRegularExpression::anchoredPattern(value_))
{
    if (!expression_.isValid())
        throw Exception(Format(TKoRSStore::GetInstance()->GetInvalidImportRuleExpressionFmt(),
            {value_, key_, expression_.errorString()}));
}

bool TRegExprRuleItem::Match(const QString& header, const TFieldNameDisplayNamePair& pair) const
{
    return KeyMatches(pair) && expression_.match(header.trimmed()).hasMatch();
}

TGeneralRuleItem::TGeneralRuleItem(QString key, QString value)
    : TMatchRuleItem(std::move(key), std::move(value))
    , entries_(SplitRuleCommaText(value_))
{
}

bool TGeneralRuleItem::Match(const QString& header, const TFieldNameDisplayNamePair& pair) const
{
    return KeyMatches(pair) && entries_.contains(header.trimmed(), Qt::CaseInsensitive);
}

// Keeps value_ in step with entries_, since Learn stores value_ in the ini content. A duplicate,
// letter case ignored, leaves both untouched.
void TGeneralRuleItem::AddEntry(const QString& entry)
{
    if (entries_.contains(entry, Qt::CaseInsensitive))
        return;
    entries_.append(entry);
    value_ = JoinRuleCommaText(entries_);
}

void TMatchRuleItems::Add(std::unique_ptr<TMatchRuleItem> item)
{
    items_.push_back(std::move(item));
}

// The cast passes over expression items, so that learned words go to a word list. The list keeps
// ownership of the item returned.
TGeneralRuleItem* TMatchRuleItems::FindGeneralItem(const TFieldNameDisplayNamePair& pair) const
{
    const QString key = GetFieldRuleKey(pair);
    for (const auto& item : items_) {
        auto* general = dynamic_cast<TGeneralRuleItem*>(item.get());
        if (general && SameRuleText(general->Key(), key))
            return general;
    }
    return nullptr;
}

bool TMatchRuleItems::Match(const QString& header, const TFieldNameDisplayNamePair& pair) const
{
    return std::any_of(items_.begin(), items_.end(),
        [&](const std::unique_ptr<TMatchRuleItem>& item) { return item->Match(header, pair); });
}

// ---- rules

bool TImportFieldBaseMatchRule::Match(const QString& header, const TFieldNameDisplayNamePair& pair)
{
    return SameRuleText(header.trimmed(), pair.DisplayName);
}

// A missing file is no error: the rule starts empty and can still learn and be saved.
TImportFieldFileDefinedMatchRule::TImportFieldFileDefinedMatchRule(QString fileName)
    : fileName_(std::move(fileName))
{
    if (QFileInfo::exists(fileName_))
        ini_ = TIniContent::Parse(TFileUtils::LoadTextFile(fileName_));
    // One invalid expression leaves regExprItems_ empty and sets error_, which makes Match refuse
    // the whole file, its general section included.
    try {
        regExprItems_ = ReadRuleItems<TRegExprRuleItem>(ini_, regExprSection);
    } catch (const Exception& e) {
        error_ = Format(TKoRSStore::GetInstance()->GetImportRuleFileSkippedFmt(), {fileName_, e.Message()});
    }
    // Read even when unused, so that learning adds to the entries already there.
    generalItems_ = ReadRuleItems<TGeneralRuleItem>(ini_, generalSection);
}

bool TImportFieldFileDefinedMatchRule::Match(const QString& header, const TFieldNameDisplayNamePair& pair)
{
    return error_.isEmpty() && (regExprItems_.Match(header, pair) || generalItems_.Match(header, pair));
}

// Adds the header to the field's word list: Name followed by a learned Full Name is stored as
// Name,"Full Name". A header equal to the display name is not stored, as TImportFieldBaseMatchRule
// matches it without an entry.
void TImportFieldFileDefinedMatchRule::Learn(const QString& header, const TFieldNameDisplayNamePair& pair)
{
    // Matching trims the header, so the learned entry is trimmed too; padding would only make a
    // second entry for the same header.
    const QString entry = header.trimmed();
    if (pair.FieldName.isEmpty() || entry.isEmpty() || SameRuleText(entry, pair.DisplayName))
        return;
    TGeneralRuleItem* item = generalItems_.FindGeneralItem(pair);
    if (!item) {
        auto created = std::make_unique<TGeneralRuleItem>(GetFieldRuleKey(pair), QString());
        // The pointer stays good after the move below, because only ownership passes to the list
        // and the item itself stays where it is.
        item = created.get();
        generalItems_.Add(std::move(created));
    }
    item->AddEntry(entry);
    // Uses the item's own key, so an entry read from the file keeps the spelling it has there.
    ini_.SetValue(generalSection, item->Key(), item->Value());
}

void TImportFieldFileDefinedMatchRule::Save()
{
    SaveToFile(fileName_);
}

void TImportFieldFileDefinedMatchRule::SaveToFile(const QString& fileName)
{
    // Creates the folder and its parents where they do not exist yet.
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    TFileUtils::SaveTextFile(fileName, ini_.Text());
}

bool TImportFieldCompositeMatchRule::Match(const QString& header, const TFieldNameDisplayNamePair& pair)
{
    return std::any_of(rules_.begin(), rules_.end(),
        [&](const IImportFieldMatchRulePtr& rule) { return rule->Match(header, pair); });
}

// ---- manager

TImportRuleFolders TImportRuleFolders::Program()
{
    return {TAppInfo::GetCustomImportRuleFolder(), TAppInfo::GetDefaultImportRuleFolder(),
        TLocal::GetInstance()->GetDefaultImportRuleFolder()};
}

// The file is named after the class without its first character, so a class TSample reads
// Sample.ini.
TImportFieldMatchRuleManager::TImportFieldMatchRuleManager(
    const TInfoClass& infoClass, const TImportRuleFolders& folders)
    : TImportFieldMatchRuleManager(infoClass.ClassName().mid(1), folders)
{
}

TImportFieldMatchRuleManager::TImportFieldMatchRuleManager(
    const QString& typeName, const TImportRuleFolders& folders)
    : rule_(std::make_shared<TImportFieldCompositeMatchRule>())
{
    const QString fileName = typeName + QStringLiteral(".ini");
    // Made whether or not the file exists, as it is the one kept in storage_. Folder and file name
    // are joined as they are, so each folder has to end with a separator.
    storage_ = std::make_shared<TImportFieldFileDefinedMatchRule>(folders.Custom + fileName);
    rule_->Add(std::make_shared<TImportFieldBaseMatchRule>());
    AddFileRule(storage_);
    for (const QString& folder : {folders.Default, folders.LanguageDefault}) {
        // An empty folder would leave the bare file name, to be looked for in the working
        // directory.
        if (!folder.isEmpty() && QFileInfo::exists(folder + fileName))
            AddFileRule(std::make_shared<TImportFieldFileDefinedMatchRule>(folder + fileName));
    }
}

void TImportFieldMatchRuleManager::AddFileRule(
    const std::shared_ptr<TImportFieldFileDefinedMatchRule>& fileRule)
{
    // A rule with an error is added too. It matches nothing, and its message is kept in errors_.
    rule_->Add(fileRule);
    if (!fileRule->Error().isEmpty())
        errors_.append(fileRule->Error());
}
