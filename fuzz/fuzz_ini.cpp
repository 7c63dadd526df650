// INI texts (settings, language and rule files) parsed, listed, changed and written back.
#include "FuzzInput.h"
#include "qrIniContent.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TIniContent content = TIniContent::Parse(FuzzText(data, size));
    for (const QString& section : content.SectionNames()) {
        for (const auto& [key, value] : content.Entries(section))
            content.Value(section, key);
    }
    content.SetValue(QStringLiteral("General"), QStringLiteral("Key"), QStringLiteral("value"));
    content.DeleteKey(QStringLiteral("General"), QStringLiteral("Other"));
    const QString written = content.Text();
    TIniContent::Parse(written);
    return 0;
}
