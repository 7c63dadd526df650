#pragma once

#include <QByteArray>

// Splits RTF into groups, control words, control symbols and text. Raw line breaks are not text.
class TRtfTokenizer
{
public:
    enum class TKind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, Text, Binary };

    struct TToken {
        TKind Kind = TKind::End;
        QByteArray Word; // control word name, the symbol, the text or the binary data
        bool HasParameter = false;
        int Parameter = 0; // clamped to the int range
    };

    explicit TRtfTokenizer(const QByteArray& rtf);

    TToken Next();
    // After \binN: the next N bytes (fewer at the end of the input) are data, not RTF.
    TToken ReadBinary(int count);

private:
    const QByteArray& rtf_;
    qsizetype at_ = 0;
};
