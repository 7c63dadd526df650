#pragma once

#include "qrIniFiles.h"
#include "qrRSStoreTable.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

// Told after a language switch, so that an object re-applies the texts the translation walk cannot
// reach: texts made from message keys, menus built at run time, fonts.
class ILanguageChangeListener
{
public:
    virtual ~ILanguageChangeListener() = default;
    virtual void LanguageChanged() = 0;
};

// A language file: UTF-8 INI text that must begin with the byte-order mark, with the readers of its
// [General] section. Sections: [General], [Strings] (application texts), [qrStrings] (library texts)
// and one section per window, frame or data module class, keyed by component name.
class TqrLanguageIniFile : public TUTF8IniFile
{
public:
    explicit TqrLanguageIniFile(QString fileName);

    // Name of the language as the language menu shows it; empty when missing.
    QString LanguageName() const;
    // Primary language identifier, hexadecimal without prefix; 9 (English) when missing or unreadable.
    int LangID() const;
    // Comma-separated hexadecimal sub-language identifiers; items are not trimmed and one that does
    // not read as hexadecimal counts as 0. A missing key gives the single item 0.
    QList<int> SubLangIDs() const;
    // Character set of the interface font; 1 (the default set) when missing.
    int FontCharset() const;
    QString FontName(const QString& defaultName) const;
    int FontSize(int defaultSize) const;
    // True: the interface uses the system menu font unchanged.
    bool UseSystemFont() const;
};

// One language file of the language folder.
struct TLanguageFileInfo {
    QString FileName; // full path
    QString LanguageName;
    int LangID = 0;
    QList<int> SubLangIDs;
};
using TLanguageFileInfoDynArray = QList<TLanguageFileInfo>;

// The interface font a language file asks for. An empty face name or a size of 0 means the
// system menu font's.
struct TqrLanguageFont {
    bool UseSystemFont = false;
    QString FaceName;
    int PointSize = 0;
};

// The kind of root a translation starts from; kept on the root's kTranslationRootProperty so that a
// walk over a window treats nested frames and embedded windows as roots of their own.
enum class TqrTranslationRoot { Form = 1, Frame = 2, DataModule = 3 };
inline constexpr char kTranslationRootProperty[] = "qrTranslationRoot";

// The translation walk over components. The user-interface library registers one, so that this
// library needs no widgets; without one, windows are not translated and only listeners are told.
class IqrComponentTranslator
{
public:
    virtual ~IqrComponentTranslator() = default;
    // Gives the root's components the texts of the loaded language file.
    virtual void TranslateComponent(QObject* root, bool notify) = 0;
    // Every window of the screen, in the screen's order.
    virtual QList<QObject*> Forms() const = 0;
};

// The language manager: chooses the language at start-up, remembers the user's choice, answers the
// message tables with the text of a key, translates windows by the names of their components and tells
// listeners when the language changes. English is built in; other languages come from "*.lng" files in
// the language folder.
class TqrMultiLang
{
public:
    TqrMultiLang();
    ~TqrMultiLang();
    TqrMultiLang(const TqrMultiLang&) = delete;
    TqrMultiLang& operator=(const TqrMultiLang&) = delete;

    // The single instance, made on first use when asked; nullptr when none exists and creation is not asked.
    static TqrMultiLang* GetInstance(bool createIfMissing = true);

    // Language folder with a trailing "/": the "Language" folder of the program's read-only data
    // (TAppFolders) unless another is set; setting an empty name restores that one.
    QString GetLanguageFolder() const;
    void SetLanguageFolder(const QString& folder);
    // Where the choice is kept when the language folder cannot be written: the folder of the files the
    // program writes (TAppFolders) unless another is set; with a trailing "/".
    QString GetUserChoiceFolder() const;
    void SetUserChoiceFolder(const QString& folder);

    QString GetLanguageIniFileName() const;
    QString GetLanguageFilePath(const QString& fileName) const;
    // One entry per "*.lng" file of the language folder, in file-name order.
    TLanguageFileInfoDynArray GetLanguageFileInfos() const;
    // Index of the entry that fits the user's language best, -1 when none does and none is English.
    static int FindLanguageForUser(const TLanguageFileInfoDynArray& infos);
    static int FindLanguageForUser(const TLanguageFileInfoDynArray& infos, int userLangID);
    // File name (without folder) of the language to use: the stored choice while its file exists,
    // else the user's language (stored as the new choice), else "English.lng" (built-in English).
    QString GetLanguageFileName() const;
    // The stored choice: the file name without extension; empty when none is stored.
    QString ReadLanguageChoice() const;
    // Stores the file name part of FileName without its extension when it differs from the stored choice.
    // Goes to the user's configuration folder when the language folder cannot be written; raises
    // EIniFileException when neither can.
    void SaveLanguageChoice(const QString& fileName) const;

    // Switches the language; FileName is a file name without folder. Saves the choice, tells the early
    // listeners, loads the file, translates every window and data module, then tells the listeners.
    void SetLanguage(const QString& fileName);
    // SetLanguage with GetLanguageFileName; called once at start-up before any window exists.
    void LoadLanguage();
    QString GetCurrentFileName() const;
    // True while no language file is loaded or "English.lng" is current: lookups give the English texts.
    bool IsBuiltInLanguage() const;
    // LangID of the loaded file, 9 when none is loaded.
    int GetLangID() const;
    // SubLangIDs of the loaded file, empty when none is loaded.
    QList<int> GetSubLangIDs() const;

    // Text of a key of [Strings] (application texts) with "{CrLf}" made line breaks; Default in built-in
    // mode or when the key is missing. A key present with an empty value gives empty text. A translation
    // whose placeholders do not fit those of Default (TranslationFitsFormat) gives Default.
    QString GetString(const QString& key, const QString& defaultText) const;
    // The same for [qrStrings] (the in-house library's texts).
    QString GetLibString(const QString& key, const QString& defaultText) const;
    // Raw text of a [General] key; Default when no file is loaded or the key is missing.
    QString ReadGeneralValue(const QString& key, const QString& defaultText) const;
    // Point sizes for larger captions (default 10) and the largest ones (default 12).
    int GetLargerFontSize() const;
    int GetLargestFontSize() const;
    // The interface font of the loaded file; nothing when no file is loaded.
    std::optional<TqrLanguageFont> GetLanguageFont() const;
    // Raw value of a key, and of the key followed by "." and Suffix; empty when missing or no file is loaded.
    QString ReadText(const QString& section, const QString& key) const;
    QString ReadSubText(const QString& section, const QString& key, const QString& suffix) const;
    // Every "{CrLf}" replaced by a line break (CR LF).
    static QString ReplaceLineBreakTags(const QString& text);

    // Translation roots: each runs the walk over its components and then, when Notify is set and the root
    // is an ILanguageChangeListener, calls its LanguageChanged.
    void TranslateForm(QObject* form, bool notify);
    void TranslateFrame(QObject* frame, bool notify);
    void TranslateDataModule(QObject* dataModule, bool notify);
    // The walk alone, over a root whose kind is already marked (or told by its type).
    void TranslateComponent(QObject* root, bool notify);
    // Components translated during the current switch; a window translated by its owner is not again.
    void MarkTranslated(const QObject* component);
    bool IsTranslated(const QObject* component) const;
    // The walk of the user-interface library (not owned; nullptr removes it).
    void SetComponentTranslator(IqrComponentTranslator* translator);
    // Data modules that a switch translates, in registration order.
    void AddDataModule(QObject* dataModule);
    void RemoveDataModule(QObject* dataModule);

    // Early listeners are told at the start of a switch, after the choice is saved and before the new
    // file is loaded; listeners at its end, after every window is translated. Each list holds a listener
    // once; removing an absent one does nothing.
    void AddEarlyLanguageChangeListener(ILanguageChangeListener* listener);
    void RemoveEarlyLanguageChangeListener(ILanguageChangeListener* listener);
    void AddLanguageChangeListener(ILanguageChangeListener* listener);
    void RemoveLanguageChangeListener(ILanguageChangeListener* listener);

private:
    QString LookUp(const QString& section, const QString& key, const QString& defaultText) const;
    void LoadLanguageFile(const QString& fileName);
    void TranslateRoot(QObject* root, TqrTranslationRoot kind, bool notify);
    QString UserChoiceFileName() const;
    // Saves the choice and answers whether it could; a choice that cannot be stored anywhere is only
    // logged, so a start never fails on it.
    bool TrySaveLanguageChoice(const QString& fileName) const;
    QString ChoiceFileName() const;

    QString languageFolder_;
    QString userChoiceFolder_;
    QString currentFileName_;
    std::unique_ptr<TqrLanguageIniFile> languageFile_;
    // Guards the loaded file and its name: the news worker thread reads a text while a switch may
    // replace them.
    mutable std::mutex fileMutex_;
    std::vector<ILanguageChangeListener*> earlyListeners_;
    std::vector<ILanguageChangeListener*> listeners_;
    QSet<const QObject*> translated_;
    QList<QObject*> dataModules_;
    IqrComponentTranslator* componentTranslator_ = nullptr;
};

// One row of a message table: the language-file key and the built-in English text.
struct TqrMessage {
    const char* Key;
    const char* EnglishText;
};

// The in-house library's message table: one getter per key of qrRSStoreTable.h, each giving the
// language file's [qrStrings] text or the built-in English text.
class TqrRSStore
{
public:
    // The single instance, made on first use when asked; freed together with the language manager.
    static TqrRSStore* GetInstance(bool createIfMissing = true);

#define QR_DECLARE_MESSAGE_GETTER(key, englishText) QString Get##key() const;
    QR_RS_STORE_MESSAGES(QR_DECLARE_MESSAGE_GETTER)
#undef QR_DECLARE_MESSAGE_GETTER

    // Caption of a message-box button by its kind, in this order: 0 Yes, 1 No, 2 OK, 3 Cancel, 4 Abort,
    // 5 Retry, 6 Ignore, 7 All, 8 No to All, 9 Yes to All, 10 Help; any other kind gives empty text.
    QString GetMsgDlgButtonCaption(int button) const;

    // Every row of the table, in table order.
    static std::span<const TqrMessage> Messages();
};
