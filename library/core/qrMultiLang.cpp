/*
 * Switches the program between built-in English and texts read from language files, and remembers
 * the user's choice between runs. A start resolves a file name from the stored choice or the
 * user's locale and hands it to SetLanguage, which saves it, loads the file, walks the windows and
 * data modules and then tells the listeners. Message getters end in LookUp, which takes the loaded
 * file or falls back to the English text passed in. The file and its name are shared under
 * fileMutex_, which is not recursive, so no method here calls another locking method or a listener
 * while holding it. The listener, module and translation-mark lists have no lock.
 */
#include "qrMultiLang.h"

#include "AppFolders.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "qrLanguageIDs.h"
#include "qrSingleton.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace
{

const QString kGeneralSection = QStringLiteral("General");
const QString kStringsSection = QStringLiteral("Strings");
const QString kLibStringsSection = QStringLiteral("qrStrings");
const QString kLanguageKey = QStringLiteral("Language");
const QString kLanguageIniName = QStringLiteral("Language.ini");
const QString kLanguageFileExtension = QStringLiteral(".lng");
const QString kEnglishFileName = QStringLiteral("English.lng");
const QString kLineBreakTag = QStringLiteral("{CrLf}");
const QString kLineBreak = QStringLiteral("\r\n");
constexpr int kDefaultLargerFontSize = 10;
constexpr int kDefaultLargestFontSize = 12;
constexpr int kDefaultCharset = 1;

// The library table goes with the language manager, whatever order the program ends them in.
TqrSingleton<TqrMultiLang> multiLangInstance;
TqrSingleton<TqrRSStore> rsStoreInstance;

// Hexadecimal digits only: no sign, no blank, no prefix (the file writes "4" or "1F").
std::optional<int> ParseHex(const QString& text)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    if (!hexDigits.match(text).hasMatch())
        return std::nullopt;
    // Eight digits at most fit 32 bits, so the conversion cannot overflow; "1F" gives 31.
    return static_cast<int>(text.toUInt(nullptr, 16));
}

bool SameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

void AddOnce(std::vector<ILanguageChangeListener*>& list, ILanguageChangeListener* listener)
{
    if (std::find(list.begin(), list.end(), listener) == list.end())
        list.push_back(listener);
}

void RemoveFrom(std::vector<ILanguageChangeListener*>& list, ILanguageChangeListener* listener)
{
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

// A copy, so that a listener may leave the list while it is told.
void TellAll(std::vector<ILanguageChangeListener*> list)
{
    // The loop runs over the parameter's own copy, so a listener added during the round is first
    // told at the next one.
    for (ILanguageChangeListener* listener : list)
        listener->LanguageChanged();
}

} // namespace

// ---------------------------------------------------------------------------------------------------------

TqrLanguageIniFile::TqrLanguageIniFile(QString fileName)
    : TUTF8IniFile(std::move(fileName))
{
}

QString TqrLanguageIniFile::LanguageName() const
{
    return ReadString(kGeneralSection, QStringLiteral("LanguageName"), {});
}

int TqrLanguageIniFile::LangID() const
{
    // A missing key reads as empty text, which ParseHex rejects just as it rejects "0x07", so both
    // give English.
    return ParseHex(ReadString(kGeneralSection, QStringLiteral("LangID"), {}))
        .value_or(TqrLanguageIDs::English);
}

QList<int> TqrLanguageIniFile::SubLangIDs() const
{
    QList<int> ids;
    // "1,0A" gives 1 and 10, while "1, 2" gives 1 and 0 because of the blank before the 2.
    for (const QString& item :
        ReadString(kGeneralSection, QStringLiteral("SubLangIDs"), QStringLiteral("0")).split(u','))
        ids.append(ParseHex(item).value_or(0));
    return ids;
}

int TqrLanguageIniFile::FontCharset() const
{
    return ReadInteger(kGeneralSection, QStringLiteral("FontCharset"), kDefaultCharset);
}

QString TqrLanguageIniFile::FontName(const QString& defaultName) const
{
    return ReadString(kGeneralSection, QStringLiteral("FontName"), defaultName);
}

int TqrLanguageIniFile::FontSize(int defaultSize) const
{
    return ReadInteger(kGeneralSection, QStringLiteral("FontSize"), defaultSize);
}

bool TqrLanguageIniFile::UseSystemFont() const
{
    return ReadBool(kGeneralSection, QStringLiteral("UseSystemFont"), false);
}

// ---------------------------------------------------------------------------------------------------------

TqrMultiLang::TqrMultiLang() = default;

TqrMultiLang::~TqrMultiLang() = default;

TqrMultiLang* TqrMultiLang::GetInstance(bool createIfMissing)
{
    return multiLangInstance.Get(createIfMissing);
}

QString TqrMultiLang::GetLanguageFolder() const
{
    // Worked out on each call rather than stored, so an empty languageFolder_ keeps standing for
    // the default.
    return languageFolder_.isEmpty() ? TAppFolders::GetDataFolder() + QStringLiteral("Language/")
                                     : languageFolder_;
}

void TqrMultiLang::SetLanguageFolder(const QString& folder)
{
    // The delimiter matters because file names are appended to the folder directly. An empty name
    // must stay empty, since that is what makes the getter return the default folder.
    languageFolder_ = folder.isEmpty() ? QString() : TFileUtils::IncludeTrailingPathDelimiter(folder);
}

QString TqrMultiLang::GetUserChoiceFolder() const
{
    return userChoiceFolder_.isEmpty() ? TAppFolders::GetConfigFolder() : userChoiceFolder_;
}

void TqrMultiLang::SetUserChoiceFolder(const QString& folder)
{
    userChoiceFolder_ = folder.isEmpty() ? QString() : TFileUtils::IncludeTrailingPathDelimiter(folder);
}

QString TqrMultiLang::GetLanguageIniFileName() const
{
    return GetLanguageFolder() + kLanguageIniName;
}

QString TqrMultiLang::GetLanguageFilePath(const QString& fileName) const
{
    return GetLanguageFolder() + fileName;
}

TLanguageFileInfoDynArray TqrMultiLang::GetLanguageFileInfos() const
{
    // Sorted by name, so the menu and the choice of the user's language do not depend on the file system.
    QStringList paths
        = TFileUtils::FindFiles(GetLanguageFolder(), QStringLiteral("*") + kLanguageFileExtension);
    std::sort(paths.begin(), paths.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    TLanguageFileInfoDynArray infos;
    for (const QString& path : paths) {
        // Each file is opened on its own here, apart from languageFile_, so listing the languages
        // neither needs the lock nor disturbs the loaded one.
        const TqrLanguageIniFile file(path);
        infos.append({path, file.LanguageName(), file.LangID(), file.SubLangIDs()});
    }
    return infos;
}

int TqrMultiLang::FindLanguageForUser(const TLanguageFileInfoDynArray& infos)
{
    return FindLanguageForUser(infos, TqrLanguageIDs::GetUserDefaultLangID());
}

// An entry with the user's language and sub-language wins at once. Otherwise the last entry of the
// same language is taken, and failing that the first English one. For 0x0807 the primary is 7 and
// the sub-language 2: with English (9) first and a 7 entry listing only sub-language 1 second, the
// candidate goes from 0 to 1 and 1 is returned. An English entry further down does not replace it,
// because the candidate is no longer -1.
int TqrMultiLang::FindLanguageForUser(const TLanguageFileInfoDynArray& infos, int userLangID)
{
    const int primary = TqrLanguageIDs::PrimaryLangID(userLangID);
    const int sub = TqrLanguageIDs::SubLangID(userLangID);
    int candidate = -1;
    for (int i = 0; i < infos.size(); ++i) {
        const TLanguageFileInfo& info = infos[i];
        if (info.LangID == primary && info.SubLangIDs.contains(sub))
            return i;
        if (info.LangID == primary)
            candidate = i;
        else if (info.LangID == TqrLanguageIDs::English && candidate == -1)
            candidate = i;
    }
    return candidate;
}

QString TqrMultiLang::GetLanguageFileName() const
{
    QString choice = ReadLanguageChoice();
    // A stored choice counts only while its file is still in the language folder; the stored name
    // has no extension, so it is added for the test.
    if (!choice.isEmpty() && !QFileInfo::exists(GetLanguageFilePath(choice + kLanguageFileExtension)))
        choice.clear();
    if (choice.isEmpty()) {
        const TLanguageFileInfoDynArray infos = GetLanguageFileInfos();
        const int index = infos.isEmpty() ? -1 : FindLanguageForUser(infos);
        // The test for a negative index comes first, so infos is not indexed when no entry fits.
        const bool saved = index < 0 || TrySaveLanguageChoice(infos[index].FileName);
        // After a failed save the ini file would still give the old choice or none, so the name is
        // taken from the entry itself. The index is valid there, as a negative one counts as
        // saved.
        choice = saved ? ReadLanguageChoice() : QFileInfo(infos[index].FileName).completeBaseName();
        if (choice.isEmpty())
            choice = kEnglishFileName;
    }
    // A language's name may hold dots of its own ("Chinese.Simplified"), so only the language files'
    // extension counts as one.
    if (!choice.endsWith(kLanguageFileExtension, Qt::CaseInsensitive))
        choice += kLanguageFileExtension;
    return choice;
}

QString TqrMultiLang::UserChoiceFileName() const
{
    return GetUserChoiceFolder() + kLanguageIniName;
}

// Once the choice had to go to the user's folder it stays there, so reading and writing agree.
QString TqrMultiLang::ChoiceFileName() const
{
    const QString userFile = UserChoiceFileName();
    // The existence of the user's file alone decides, so creating that file redirects later reads
    // and writes to it.
    return QFileInfo::exists(userFile) ? userFile : GetLanguageIniFileName();
}

QString TqrMultiLang::ReadLanguageChoice() const
{
    return TIniFile(ChoiceFileName()).ReadString(kGeneralSection, kLanguageKey, {});
}

void TqrMultiLang::SaveLanguageChoice(const QString& fileName) const
{
    // Only the last extension is cut: "Chinese.Simplified.lng" is stored as "Chinese.Simplified".
    // The name must therefore arrive with its extension, or "Chinese.Simplified" would shrink to
    // "Chinese".
    const QString choice = QFileInfo(fileName).completeBaseName();
    // An unchanged choice causes no write, so a folder that cannot be written does not matter
    // until the language really changes.
    if (SameName(ReadLanguageChoice(), choice))
        return;
    const QString target = ChoiceFileName();
    try {
        TIniFile(target).WriteString(kGeneralSection, kLanguageKey, choice);
        return;
    } catch (const EIniFileException&) {
        // If the user's file was already the target there is no other place to try, so the error
        // goes to the caller. Otherwise the failure came from the language folder and the code
        // below falls back to the user's folder.
        if (target == UserChoiceFileName())
            throw;
    }
    QDir().mkpath(GetUserChoiceFolder());
    TIniFile(UserChoiceFileName()).WriteString(kGeneralSection, kLanguageKey, choice);
}

bool TqrMultiLang::TrySaveLanguageChoice(const QString& fileName) const
{
    // Only ini file errors are absorbed; other exceptions pass through to the caller.
    try {
        SaveLanguageChoice(fileName);
        return true;
    } catch (const EIniFileException& error) {
        // The language is used all the same; only the next start will not remember it.
        qWarning().noquote() << error.Message();
        return false;
    }
}

void TqrMultiLang::SetLanguage(const QString& fileName)
{
    {
        // The lock ends with this block because LoadLanguageFile and the text getters used by
        // listeners take the same mutex; holding it longer would deadlock.
        std::lock_guard lock(fileMutex_);
        currentFileName_ = fileName;
    }
    TrySaveLanguageChoice(fileName);
    // At this point GetCurrentFileName already gives the new name, while GetLangID and
    // GetLanguageFont still answer from the file loaded before.
    TellAll(earlyListeners_);
    // With no file ever loaded the windows still show their built-in English, so there is nothing
    // to walk and the listeners at the end are not told either. Once a file has been loaded, going
    // back to English does load "English.lng", because the walk takes its texts from the loaded
    // file.
    if (!languageFile_ && SameName(fileName, kEnglishFileName))
        return;
    LoadLanguageFile(fileName);

    // Marks left by translations since the last switch would make the loop below skip those
    // windows. The set also holds bare addresses, which a newer object may have taken over.
    translated_.clear();
    if (componentTranslator_) {
        // The mark is tested just before each window, so one that was marked while an earlier
        // window was being translated is skipped.
        for (QObject* form : componentTranslator_->Forms())
            if (!IsTranslated(form))
                TranslateForm(form, true);
    }
    translated_.clear();
    // The loop runs over a copy, so a data module's LanguageChanged may add or remove modules
    // without upsetting it.
    for (QObject* dataModule : QList<QObject*>(dataModules_))
        TranslateDataModule(dataModule, true);
    // Told last, so that what the listeners set is not overwritten by the walk.
    TellAll(listeners_);
}

void TqrMultiLang::LoadLanguage()
{
    // When GetLanguageFileName has just stored a new choice, the save inside SetLanguage finds it
    // unchanged and writes nothing.
    SetLanguage(GetLanguageFileName());
}

void TqrMultiLang::LoadLanguageFile(const QString& fileName)
{
    std::lock_guard lock(fileMutex_);
    // The comparison uses the loaded file's own name, because SetLanguage has already put the new
    // one in currentFileName_ and that would match every time.
    if (languageFile_ && SameName(QFileInfo(languageFile_->FileName()).fileName(), fileName))
        return;
    // The new object is complete before the old one is released, so an exception while making it
    // leaves the old file loaded.
    languageFile_ = std::make_unique<TqrLanguageIniFile>(GetLanguageFilePath(fileName));
}

QString TqrMultiLang::GetCurrentFileName() const
{
    std::lock_guard lock(fileMutex_);
    return currentFileName_;
}

bool TqrMultiLang::IsBuiltInLanguage() const
{
    std::lock_guard lock(fileMutex_);
    return !languageFile_ || SameName(currentFileName_, kEnglishFileName);
}

int TqrMultiLang::GetLangID() const
{
    std::lock_guard lock(fileMutex_);
    return languageFile_ ? languageFile_->LangID() : TqrLanguageIDs::English;
}

QList<int> TqrMultiLang::GetSubLangIDs() const
{
    std::lock_guard lock(fileMutex_);
    return languageFile_ ? languageFile_->SubLangIDs() : QList<int>();
}

QString TqrMultiLang::GetString(const QString& key, const QString& defaultText) const
{
    return LookUp(kStringsSection, key, defaultText);
}

QString TqrMultiLang::GetLibString(const QString& key, const QString& defaultText) const
{
    return LookUp(kLibStringsSection, key, defaultText);
}

QString TqrMultiLang::LookUp(const QString& section, const QString& key, const QString& defaultText) const
{
    // Held through the read as well, since a switch on another thread could otherwise destroy the
    // file in the middle of it.
    std::lock_guard lock(fileMutex_);
    if (!languageFile_ || SameName(currentFileName_, kEnglishFileName))
        return defaultText;
    // A missing key returns defaultText from the read itself; a key present but empty returns
    // empty text.
    const QString translated = ReplaceLineBreakTags(languageFile_->ReadString(section, key, defaultText));
    // Formatting a faulty translation of a message would fail: the English text stands in for it.
    return TranslationFitsFormat(translated, defaultText) ? translated : defaultText;
}

QString TqrMultiLang::ReadGeneralValue(const QString& key, const QString& defaultText) const
{
    std::lock_guard lock(fileMutex_);
    // Unlike LookUp, this does not treat English as a special case: when "English.lng" is loaded
    // its own values are used.
    return languageFile_ ? languageFile_->ReadString(kGeneralSection, key, defaultText) : defaultText;
}

int TqrMultiLang::GetLargerFontSize() const
{
    bool ok = false;
    // No lock is taken here because ReadGeneralValue takes it. A missing value, or one that is not
    // a whole number such as "12pt", leaves ok false and gives the default of 10.
    const int size = ReadGeneralValue(QStringLiteral("LargerFontSize"), {}).toInt(&ok);
    return ok ? size : kDefaultLargerFontSize;
}

int TqrMultiLang::GetLargestFontSize() const
{
    bool ok = false;
    const int size = ReadGeneralValue(QStringLiteral("LargestFontSize"), {}).toInt(&ok);
    return ok ? size : kDefaultLargestFontSize;
}

std::optional<TqrLanguageFont> TqrMultiLang::GetLanguageFont() const
{
    std::lock_guard lock(fileMutex_);
    if (!languageFile_)
        return std::nullopt;
    // All three values are read under one lock, so they come from the same file even if a switch
    // runs meanwhile.
    return TqrLanguageFont {
        languageFile_->UseSystemFont(), languageFile_->FontName({}), languageFile_->FontSize(0)};
}

QString TqrMultiLang::ReadText(const QString& section, const QString& key) const
{
    std::lock_guard lock(fileMutex_);
    // The value comes back as written, with "{CrLf}" tags still in it; callers that show it apply
    // ReplaceLineBreakTags themselves.
    return languageFile_ ? languageFile_->ReadString(section, key, {}) : QString();
}

QString TqrMultiLang::ReadSubText(const QString& section, const QString& key, const QString& suffix) const
{
    // Key "Open" with suffix "Hint" reads the entry "Open.Hint".
    return ReadText(section, key + u'.' + suffix);
}

QString TqrMultiLang::ReplaceLineBreakTags(const QString& text)
{
    QString result = text;
    return result.replace(kLineBreakTag, kLineBreak);
}

void TqrMultiLang::TranslateForm(QObject* form, bool notify)
{
    TranslateRoot(form, TqrTranslationRoot::Form, notify);
}

void TqrMultiLang::TranslateFrame(QObject* frame, bool notify)
{
    TranslateRoot(frame, TqrTranslationRoot::Frame, notify);
}

void TqrMultiLang::TranslateDataModule(QObject* dataModule, bool notify)
{
    TranslateRoot(dataModule, TqrTranslationRoot::DataModule, notify);
}

void TqrMultiLang::TranslateRoot(QObject* root, TqrTranslationRoot kind, bool notify)
{
    // The kind is marked before the walk starts, because the walk tells roots from plain
    // components by this property. The root must not be null.
    root->setProperty(kTranslationRootProperty, static_cast<int>(kind));
    TranslateComponent(root, notify);
    // Tells the root even when the walk was skipped for want of a translator or a loaded file. A
    // root that does not implement the interface gives a null cast and is passed over.
    if (auto* listener = dynamic_cast<ILanguageChangeListener*>(root); listener && notify)
        listener->LanguageChanged();
}

void TqrMultiLang::TranslateComponent(QObject* root, bool notify)
{
    // Without a loaded file the components keep the English texts they were built with. The mutex
    // is not held over the walk, because getters such as ReadText lock it themselves.
    if (componentTranslator_ && languageFile_)
        componentTranslator_->TranslateComponent(root, notify);
}

void TqrMultiLang::MarkTranslated(const QObject* component)
{
    translated_.insert(component);
}

bool TqrMultiLang::IsTranslated(const QObject* component) const
{
    return translated_.contains(component);
}

void TqrMultiLang::SetComponentTranslator(IqrComponentTranslator* translator)
{
    // Only the pointer is kept and each switch uses it, so a translator has to be removed with
    // nullptr before it is destroyed.
    componentTranslator_ = translator;
}

void TqrMultiLang::AddDataModule(QObject* dataModule)
{
    if (!dataModules_.contains(dataModule))
        dataModules_.append(dataModule);
}

void TqrMultiLang::RemoveDataModule(QObject* dataModule)
{
    // Modules are held as bare pointers that a switch dereferences, so a module must be taken out
    // before it is destroyed.
    dataModules_.removeAll(dataModule);
}

void TqrMultiLang::AddEarlyLanguageChangeListener(ILanguageChangeListener* listener)
{
    AddOnce(earlyListeners_, listener);
}

void TqrMultiLang::RemoveEarlyLanguageChangeListener(ILanguageChangeListener* listener)
{
    RemoveFrom(earlyListeners_, listener);
}

void TqrMultiLang::AddLanguageChangeListener(ILanguageChangeListener* listener)
{
    // Duplicates are checked within this list only. A window that the switch translates and that
    // is also registered here gets LanguageChanged twice, once after its own walk and once at the
    // end.
    AddOnce(listeners_, listener);
}

void TqrMultiLang::RemoveLanguageChangeListener(ILanguageChangeListener* listener)
{
    RemoveFrom(listeners_, listener);
}

// ---------------------------------------------------------------------------------------------------------

TqrRSStore* TqrRSStore::GetInstance(bool createIfMissing)
{
    return rsStoreInstance.Get(createIfMissing);
}

// Each table row becomes one getter, with the key serving both as part of the method name and as
// the key in the language file; renaming a key therefore changes both. The text is looked up on
// every call, so a getter follows a language switch without being told.
#define QR_DEFINE_MESSAGE_GETTER(key, englishText)                                                           \
    QString TqrRSStore::Get##key() const                                                                     \
    {                                                                                                        \
        return TqrMultiLang::GetInstance()->GetLibString(QStringLiteral(#key), QStringLiteral(englishText)); \
    }
QR_RS_STORE_MESSAGES(QR_DEFINE_MESSAGE_GETTER)
#undef QR_DEFINE_MESSAGE_GETTER

QString TqrRSStore::GetMsgDlgButtonCaption(int button) const
{
    switch (button) {
    case 0:
        return GetMsgDlgYes();
    case 1:
        return GetMsgDlgNo();
    case 2:
        return GetMsgDlgOK();
    case 3:
        return GetMsgDlgCancel();
    case 4:
        return GetMsgDlgAbort();
    case 5:
        return GetMsgDlgRetry();
    case 6:
        return GetMsgDlgIgnore();
    case 7:
        return GetMsgDlgAll();
    case 8:
        return GetMsgDlgNoToAll();
    case 9:
        // The key of this caption is "YesToAll", without the "MsgDlg" that the other button keys
        // begin with.
        return GetYesToAll();
    case 10:
        return GetMsgDlgHelp();
    default:
        return {};
    }
}

std::span<const TqrMessage> TqrRSStore::Messages()
{
#define QR_MESSAGE_ROW(key, englishText) {#key, englishText},
    // Built from the same table as the getters, so the two cannot drift apart. The array is static
    // because the returned span only points at it.
    static constexpr TqrMessage rows[] = {QR_RS_STORE_MESSAGES(QR_MESSAGE_ROW)};
#undef QR_MESSAGE_ROW
    return rows;
}
