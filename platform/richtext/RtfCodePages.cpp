/*
 * Turns font character sets into code page numbers, and code page numbers into the codec names
 * QStringDecoder knows, with fallbacks for the rest.
 */
#include "RtfCodePages.h"

#include <QStringDecoder>

#include <utility>

int TRtfCodePages::FromCharset(int charset)
{
    static constexpr std::pair<int, int> pages[]
        = {{0, 1252}, {77, 10000}, {128, 932}, {129, 949}, {134, 936}, {136, 950}, {161, 1253}, {162, 1254},
            {163, 1258}, {177, 1255}, {178, 1256}, {186, 1257}, {204, 1251}, {222, 874}, {238, 1250}};
    for (const auto& [set, page] : pages) {
        if (set == charset)
            return page;
    }
    return 0;
}

QString TRtfCodePages::Decode(const QByteArray& bytes, int codePage)
{
    QByteArray name;
    switch (codePage) {
    case 932:
        name = "Shift_JIS";
        break;
    case 936:
        name = "GBK";
        break;
    case 949:
        name = "CP949";
        break;
    case 950:
        name = "Big5";
        break;
    case 10000:
        name = "macintosh";
        break;
    case 65001:
        name = "UTF-8";
        break;
    default:
        // Page 1251 becomes windows-1251; a number no codec matches gives an invalid decoder and
        // takes the fallback below.
        name = "windows-" + QByteArray::number(codePage);
    }
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        decoder = QStringDecoder("windows-1252");
    // Latin-1 needs no codec and maps each byte to one character, so the text is readable even
    // without Windows-1252.
    return decoder.isValid() ? decoder.decode(bytes) : QString::fromLatin1(bytes);
}
