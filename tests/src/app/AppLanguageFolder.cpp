/*
 * Points the language manager at a temporary folder on the first call, and on every call clears
 * what earlier tests left there.
 */
#include "AppLanguageFolder.h"

#include "TestSupport.h"
#include "qrMultiLang.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

QString ResetAppLanguageFolder()
{
    // Static, so the folder lasts until the program ends.
    static const morvallin::test::TempDir root;
    const QString languageFolder = root.file(QStringLiteral("Language"));
    TqrMultiLang* lang = TqrMultiLang::GetInstance();
    // The manager reports its folder with a closing slash. Comparing without it would repeat the
    // setup, and QFile::copy fails when the target exists.
    if (lang->GetLanguageFolder() != languageFolder + u'/') {
        QDir(root.path()).mkpath(QStringLiteral("Language"));
        const QString source = morvallin::test::testDataPath(QStringLiteral("lang/German.lng"));
        if (!QFile::copy(source, QDir(languageFolder).filePath(QStringLiteral("German.lng"))))
            ADD_FAILURE() << "cannot copy the test language file";
        lang->SetLanguageFolder(languageFolder);
        lang->SetUserChoiceFolder(root.file(QStringLiteral("config")));
    }
    lang->SetLanguage(QStringLiteral("English.lng"));
    // Follows the language switch, so a choice stored by that switch would be removed too.
    QDir(root.file(QStringLiteral("config"))).removeRecursively();
    QFile::remove(root.file(QStringLiteral("Links.ini")));
    QDir folder(languageFolder);
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (entry.fileName() == QStringLiteral("German.lng"))
            continue;
        if (entry.isDir())
            QDir(entry.filePath()).removeRecursively();
        else
            QFile::remove(entry.filePath());
    }
    return languageFolder;
}
