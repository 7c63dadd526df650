#include "qrCommaTextParser.h"

#include <QStringDecoder>

#include <algorithm>

namespace
{

enum class TCommaTextState { FieldStart, Unquoted, Quoted, AfterQuote };

class TCommaTextRecordWriter
{
public:
    TCommaTextRecordWriter(int width, TCommaTextValues& values)
        : width_(width)
        , values_(values)
    {
    }

    // The buffer keeps its room for the values that follow.
    void Store(QString& buffer)
    {
        if (width_ <= 0 || count_ < width_) {
            values_.Append(buffer);
            ++count_;
        }
        buffer.resize(0);
    }

    void EndRecord(qsizetype lines)
    {
        values_.EndRecord(lines);
        count_ = 0;
    }

private:
    const int width_;
    TCommaTextValues& values_;
    int count_ = 0;
};

// Appends the characters from start up to the next one that stops the run (or the end) to buffer in
// one go, and answers the index of the last one taken.
template <class TStops> qsizetype AppendRun(QStringView text, qsizetype start, QString& buffer, TStops stops)
{
    qsizetype end = start + 1;
    while (end < text.size() && !stops(text[end]))
        ++end;
    buffer.append(text.sliced(start, end - start));
    return end - 1;
}

// The index of the line break (CR, LF or CR LF) that ends the line starting at start, or the text's
// length when none does.
qsizetype LineEnd(QStringView text, qsizetype start)
{
    qsizetype end = start;
    while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
        ++end;
    return end;
}

// The index after the line break at position (which may be the text's end).
qsizetype AfterLineBreak(QStringView text, qsizetype position)
{
    if (position >= text.size())
        return position;
    return text[position] == u'\r' && position + 1 < text.size() && text[position + 1] == u'\n'
        ? position + 2
        : position + 1;
}

// Whether every line of the text, the last one too, ends with CR LF.
bool EndsEveryLineWithCrLf(QStringView text)
{
    if (!text.isEmpty() && !text.endsWith(u"\r\n"))
        return false;
    qsizetype lineFeeds = 0;
    for (qsizetype lf = text.indexOf(u'\n'); lf >= 0; lf = text.indexOf(u'\n', lf + 1), ++lineFeeds) {
        if (lf == 0 || text[lf - 1] != u'\r')
            return false;
    }
    // Each LF follows a CR of its own, so as many CRs as LFs leave no CR without one.
    return text.count(u'\r') == lineFeeds;
}

// The lines of the text, each ended by CR LF, whichever break ended it in the text; a last line that
// no break ends gets one, and the text's last break adds no empty line. The text itself when its lines
// end so already (as most files' do), else lines made so.
QStringView LinesEndedByCrLf(QStringView text, QString& lines)
{
    if (EndsEveryLineWithCrLf(text))
        return text;
    lines.reserve(text.size() + 2);
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype end = LineEnd(text, start);
        lines.append(text.sliced(start, end - start)).append(u"\r\n");
        start = AfterLineBreak(text, end);
    }
    return lines;
}

} // namespace

QString TCommaTextValues::ValueAt(qsizetype index) const
{
    const qsizetype start = index > 0 ? ends_[size_t(index - 1)] : 0;
    const qsizetype end = ends_[size_t(index)];
    return end > start ? characters_.sliced(start, end - start) : QString();
}

qsizetype TCommaTextValues::RecordEnd(qsizetype record) const
{
    return record + 1 < RecordCount() ? records_[size_t(record + 1)] : static_cast<qsizetype>(ends_.size());
}

QString TCommaTextValues::Value(qsizetype record, qsizetype column) const
{
    if (record < 0 || record >= RecordCount() || column < 0)
        return {};
    const qsizetype index = records_[size_t(record)] + column;
    return index < RecordEnd(record) ? ValueAt(index) : QString();
}

QStringList TCommaTextValues::ToList() const
{
    QStringList values;
    for (qsizetype record = 0; record < RecordCount(); ++record) {
        const qsizetype count = RecordEnd(record) - records_[size_t(record)];
        for (qsizetype column = 0; column < std::max<qsizetype>(count, width_); ++column)
            values.append(Value(record, column));
    }
    return values;
}

qsizetype TCommaTextValues::FirstLine(qsizetype record) const
{
    const auto jump = std::upper_bound(lineJumps_.begin(), lineJumps_.end(), record,
        [](qsizetype wanted, const std::pair<qsizetype, qsizetype>& known) { return wanted < known.first; });
    if (jump == lineJumps_.begin())
        return record + 1;
    const auto& [jumpRecord, jumpLine] = *std::prev(jump);
    return jumpLine + (record - jumpRecord);
}

void TCommaTextValues::Append(QStringView value)
{
    if (!recordOpen_) {
        const qsizetype record = RecordCount();
        if (FirstLine(record) != nextLine_)
            lineJumps_.emplace_back(record, nextLine_);
        records_.push_back(static_cast<qsizetype>(ends_.size()));
        recordOpen_ = true;
    }
    characters_.append(value);
    ends_.push_back(characters_.size());
}

void TCommaTextValues::EndRecord(qsizetype lines)
{
    // Every record has a first value, stored before its end: the next value starts the next record.
    recordOpen_ = false;
    nextLine_ += lines;
}

TCommaTextValues TCommaTextParser::Parse(QStringView text, int width, bool* unterminatedQuote)
{
    TCommaTextValues values(width);
    TCommaTextRecordWriter writer(width, values);
    QString buffer;
    TCommaTextState state = TCommaTextState::FieldStart;
    // Line breaks inside the quoted values of the record being read.
    qsizetype quotedBreaks = 0;
    const qsizetype length = text.size();
    for (qsizetype i = 0; i < length; ++i) {
        const QChar c = text[i];
        const bool lineEnd = c == u'\r' && state != TCommaTextState::Quoted;
        if (lineEnd) {
            writer.Store(buffer);
            if (i + 1 < length && text[i + 1] == u'\n')
                ++i;
            writer.EndRecord(1 + quotedBreaks);
            quotedBreaks = 0;
            state = TCommaTextState::FieldStart;
            continue;
        }
        switch (state) {
        case TCommaTextState::FieldStart:
            if (c == u',') {
                writer.Store(buffer);
            } else if (c == u'"') {
                buffer.resize(0);
                state = TCommaTextState::Quoted;
            } else {
                buffer = c;
                state = TCommaTextState::Unquoted;
            }
            break;
        case TCommaTextState::Unquoted:
            if (c == u',') {
                writer.Store(buffer);
                state = TCommaTextState::FieldStart;
            } else {
                i = AppendRun(text, i, buffer, [](QChar next) { return next == u',' || next == u'\r'; });
            }
            break;
        case TCommaTextState::Quoted:
            if (c == u'"') {
                state = TCommaTextState::AfterQuote;
            } else {
                const qsizetype start = i;
                i = AppendRun(text, i, buffer, [](QChar next) { return next == u'"'; });
                quotedBreaks += text.sliced(start, i + 1 - start).count(u'\r');
            }
            break;
        case TCommaTextState::AfterQuote:
            if (c == u',') {
                writer.Store(buffer);
                state = TCommaTextState::FieldStart;
            } else if (c == u'"') {
                buffer.append(c);
                state = TCommaTextState::Quoted;
            } else {
                buffer.append(c);
                state = TCommaTextState::Unquoted;
            }
            break;
        }
    }
    if (unterminatedQuote)
        *unterminatedQuote = state == TCommaTextState::Quoted;
    if (!buffer.isEmpty()) {
        writer.Store(buffer);
        writer.EndRecord(1 + quotedBreaks);
    }
    return values;
}

QString TCommaTextTable::DecodeText(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.mid(2));
    const QByteArray body = bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (!utf8.hasError())
        return text;
    return QString::fromLatin1(body);
}

TCommaTextTable TCommaTextTable::Read(const QString& text)
{
    TCommaTextTable table;
    const QStringView all(text);
    const qsizetype headerEnd = LineEnd(all, 0);
    table.Header = TCommaTextParser::Parse(all.first(headerEnd), 0).ToList();
    if (table.Header.isEmpty() || table.Header.size() > MaxWidth)
        return table;
    QString lines;
    table.Values
        = TCommaTextParser::Parse(LinesEndedByCrLf(all.sliced(AfterLineBreak(all, headerEnd)), lines),
            static_cast<int>(table.Header.size()), &table.UnterminatedQuote);
    return table;
}
