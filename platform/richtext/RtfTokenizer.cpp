/*
 * Cuts a byte buffer into RTF tokens, one per call, moving a single read position forward. Next
 * picks the kind of token from the first byte it meets. After a \bin word the caller has to call
 * ReadBinary before Next, which would otherwise read the data as RTF. The buffer is held by
 * reference, so it must outlive the tokenizer.
 */
#include "RtfTokenizer.h"

#include <algorithm>
#include <climits>

namespace
{

bool IsLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

int HexValue(char ch)
{
    if (IsDigit(ch))
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

} // namespace

TRtfTokenizer::TRtfTokenizer(const QByteArray& rtf)
    : rtf_(rtf)
{
}

TRtfTokenizer::TToken TRtfTokenizer::Next()
{
    TToken token;
    while (at_ < rtf_.size() && (rtf_[at_] == '\r' || rtf_[at_] == '\n'))
        ++at_;
    if (at_ >= rtf_.size())
        return token;
    const char ch = rtf_[at_];
    if (ch == '{' || ch == '}') {
        ++at_;
        token.Kind = ch == '{' ? TKind::GroupStart : TKind::GroupEnd;
        return token;
    }
    if (ch != '\\') {
        const qsizetype start = at_;
        while (at_ < rtf_.size() && rtf_[at_] != '\\' && rtf_[at_] != '{' && rtf_[at_] != '}'
            && rtf_[at_] != '\r' && rtf_[at_] != '\n')
            ++at_;
        token.Kind = TKind::Text;
        token.Word = rtf_.mid(start, at_ - start);
        return token;
    }
    // A lone backslash at the end of the input yields the End token.
    ++at_;
    if (at_ >= rtf_.size())
        return token;
    const char next = rtf_[at_];
    if (!IsLetter(next)) {
        ++at_;
        token.Kind = TKind::ControlSymbol;
        token.Word = QByteArray(1, next);
        if (next == '\'') {
            // Both hex digits must be there: \'e9 gives 14 * 16 + 9 = 233. Otherwise the symbol
            // has no parameter and what follows the quote is read as ordinary input.
            const int high = at_ < rtf_.size() ? HexValue(rtf_[at_]) : -1;
            const int low = at_ + 1 < rtf_.size() ? HexValue(rtf_[at_ + 1]) : -1;
            if (high >= 0 && low >= 0) {
                token.HasParameter = true;
                token.Parameter = high * 16 + low;
                at_ += 2;
            }
        } else if (next == '\r' || next == '\n') {
            // A backslash before a raw line break is a paragraph mark.
            token.Kind = TKind::ControlWord;
            token.Word = "par";
        }
        return token;
    }
    const qsizetype start = at_;
    while (at_ < rtf_.size() && IsLetter(rtf_[at_]) && at_ - start < 32)
        ++at_;
    token.Kind = TKind::ControlWord;
    token.Word = rtf_.mid(start, at_ - start);
    bool negative = false;
    // A minus counts only before a digit; elsewhere it stays in the input as text.
    if (at_ < rtf_.size() && rtf_[at_] == '-' && at_ + 1 < rtf_.size() && IsDigit(rtf_[at_ + 1])) {
        negative = true;
        ++at_;
    }
    if (at_ < rtf_.size() && IsDigit(rtf_[at_])) {
        long long value = 0;
        while (at_ < rtf_.size() && IsDigit(rtf_[at_])) {
            // Clamping after each digit keeps a long run of digits from overflowing.
            value = std::min<long long>(value * 10 + (rtf_[at_] - '0'), INT_MAX);
            ++at_;
        }
        token.HasParameter = true;
        token.Parameter = int(negative ? -value : value);
    }
    // One space ends the word and belongs to it; a second one is text.
    if (at_ < rtf_.size() && rtf_[at_] == ' ')
        ++at_;
    return token;
}

TRtfTokenizer::TToken TRtfTokenizer::ReadBinary(int count)
{
    TToken token;
    token.Kind = TKind::Binary;
    // A negative count reads nothing.
    const qsizetype length = std::clamp<qsizetype>(count, 0, rtf_.size() - at_);
    token.Word = rtf_.mid(at_, length);
    at_ += length;
    return token;
}
