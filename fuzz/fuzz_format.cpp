// Format texts as a language file's translation brings them: formatted with every kind of argument,
// and judged by the translation fit check against the English texts' usual shapes.
#include "FuzzInput.h"
#include "qrFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString fmt = FuzzText(data, size);
    static const QVariantList args = {42, QStringLiteral("text"), 3.25, qint64(-7), QChar(u'x'), 12, 5.0};
    try {
        Format(fmt, args);
    } catch (const EConvertError&) {
        // a malformed format or an argument of the wrong kind is refused
    }
    for (const QString& english :
        {QStringLiteral("%s"), QStringLiteral("%d of %d"), QStringLiteral("%.2f %s")})
        TranslationFitsFormat(fmt, english);
    return 0;
}
