#pragma once

#include "KoRSStoreTable.h"
#include "qrMultiLang.h"

#include <QString>

#include <span>

// The application's message table: one getter per key of KoRSStoreTable.h, each giving the language
// file's [Strings] text or the built-in English text.
class TKoRSStore
{
public:
    // The single instance, made on first use when asked; freed when the program ends.
    static TKoRSStore* GetInstance(bool createIfMissing = true);

#define KO_DECLARE_MESSAGE_GETTER(key, englishText) QString Get##key() const;
    KO_RS_STORE_MESSAGES(KO_DECLARE_MESSAGE_GETTER)
#undef KO_DECLARE_MESSAGE_GETTER

    // The main window's caption format; a fixed text that no language file changes.
    QString GetThreePartCaptionFmt() const;

    // Every row of the table, in table order.
    static std::span<const TqrMessage> Messages();
};
