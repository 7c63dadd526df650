#pragma once

#include "qrRSStoreTable.h"

#include <QString>

#include <memory>
#include <mutex>
#include <span>

// One row of a message table: the language-file key and the built-in English text.
struct TqrMessage {
    const char* Key;
    const char* EnglishText;
};

// The language manager: answers the message tables with the text of a key, in English (built in)
// or in the language of the loaded language file.
class TqrMultiLang
{
public:
    // The single instance, made on first use when asked; nullptr when none exists and creation is not asked.
    static TqrMultiLang* GetInstance(bool createIfMissing = true);

    // True while no language file is loaded: every lookup gives the built-in English text.
    bool IsBuiltInLanguage() const;

    // Text of a key of the language file's [Strings] section (the application's messages).
    QString GetString(const QString& key, const QString& defaultText) const;
    // Text of a key of the language file's [qrStrings] section (the in-house library's messages).
    QString GetLibString(const QString& key, const QString& defaultText) const;

    // Every "{CrLf}" of a language-file value replaced by a line break (CR LF).
    static QString ReplaceLineBreakTags(const QString& text);

private:
    QString LookUp(const QString& section, const QString& key, const QString& defaultText) const;

    // Guards the loaded file against a language switch while the news worker thread reads a text.
    mutable std::mutex fileMutex_;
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
