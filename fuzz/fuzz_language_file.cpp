// Language files: the [General] readers, then every translated message put through the fit check
// against its English text and formatted when it fits.
#include "FuzzInput.h"
#include "qrFormat.h"
#include "qrMultiLang.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("fuzz.lng"));
    {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    try {
        const TqrLanguageIniFile language(fileName);
        language.LanguageName();
        language.LangID();
        language.SubLangIDs();
        language.FontName(QStringLiteral("Sans"));
        language.FontSize(9);
        language.UseSystemFont();
        for (const TqrMessage& message : TqrRSStore::Messages()) {
            const QString english = QString::fromUtf8(message.EnglishText);
            const QString translated
                = language.ReadString(QStringLiteral("qrStrings"), QString::fromLatin1(message.Key), english);
            if (TranslationFitsFormat(translated, english)) {
                try {
                    Format(translated, {QStringLiteral("a"), QStringLiteral("b"), 1, 2});
                } catch (const EConvertError&) {
                    // the English text's own arguments are not known here
                }
            }
        }
    } catch (const Exception&) {
        // a file without its byte-order mark is refused
    }
    return 0;
}
