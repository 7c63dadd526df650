// Comma-separated import files: decoded from their bytes, split into header and records, and parsed
// once more without a width. Each record begins on a line below the one before it.
#include "qrCommaTextParser.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString text = TCommaTextTable::DecodeText(bytes);
    const TCommaTextTable table = TCommaTextTable::Read(text);
    // No record is read wider than the header.
    const int width = int(table.Header.size());
    if (!table.Header.isEmpty() && table.Values.ToList().size() != table.Values.RecordCount() * width)
        __builtin_trap();
    for (qsizetype record = 1; record < table.Values.RecordCount(); ++record) {
        if (table.Values.FirstLine(record) <= table.Values.FirstLine(record - 1))
            __builtin_trap();
    }
    TCommaTextParser::Parse(text, 0);
    return 0;
}
