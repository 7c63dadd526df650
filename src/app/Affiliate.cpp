/*
 * Derives the path of an INI file from the language folder and reads the news address through it,
 * opening the file anew on each call.
 */
#include "Affiliate.h"

#include "qrMultiLang.h"

#include <QDir>

QString TAffiliate::GetLinksIniFileName()
{
    // cleanPath resolves the "..": "/data/Language/../Links.ini" becomes "/data/Links.ini".
    const QDir dataFolder(TqrMultiLang::GetInstance()->GetLanguageFolder() + QStringLiteral(".."));
    return QDir::cleanPath(dataFolder.absoluteFilePath(QStringLiteral("Links.ini")));
}

std::unique_ptr<TIniFile> TAffiliate::OpenLinksIni()
{
    return std::make_unique<TIniFile>(GetLinksIniFileName());
}

QString TAffiliate::GetNewsInfoURL()
{
    return OpenLinksIni()->ReadString(QStringLiteral("General"), QStringLiteral("NewsInfoURL"), {});
}
