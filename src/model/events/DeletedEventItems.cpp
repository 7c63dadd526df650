#include "events/DeletedEventItems.h"

#include "events/SameDateTime.h"
#include "qrUtils.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <charconv>

TDeletedEventItems::TDeletedEventItems(const QString& text)
{
    SetText(text);
}

void TDeletedEventItems::SetText(const QString& text)
{
    items_.clear();
    if (!text.isEmpty()) {
        // Every series a reader goes through parses its text: no regular expression, no locale object.
        for (const QStringView line : QStringView(text).split(u'\n'))
            items_.append(ReadLine(line));
    }
    modified_ = false;
}

QString TDeletedEventItems::GetText() const
{
    const QLocale c = QLocale::c();
    QStringList lines;
    lines.reserve(items_.size());
    for (const TDateTime value : items_)
        lines.append(c.toString(value, 'g', QLocale::FloatingPointShortest));
    return lines.join(QStringLiteral("\r\n"));
}

void TDeletedEventItems::Add(TDateTime occurrence)
{
    if (Contains(occurrence))
        return;
    items_.append(occurrence);
    modified_ = true;
}

bool TDeletedEventItems::Contains(TDateTime occurrence) const
{
    return std::any_of(items_.cbegin(), items_.cend(), TSameDateTime(occurrence));
}

void TDeletedEventItems::Clear()
{
    if (items_.isEmpty())
        return;
    items_.clear();
    modified_ = true;
}

TDateTime TDeletedEventItems::ReadLine(QStringView line)
{
    // A day number is short; anything longer is no number.
    std::array<char, 64> digits {};
    const QStringView number = line.trimmed();
    if (number.size() >= qsizetype(digits.size()))
        return 0;
    for (qsizetype i = 0; i < number.size(); ++i) {
        const char16_t c = number[i].unicode();
        // Written under a locale with a decimal comma; day numbers never carry group separators.
        digits[size_t(i)] = c == u',' ? '.' : c < 0x80 ? char(c) : '\0';
    }
    double value = 0;
    const char* end = digits.data() + number.size();
    const auto [parsed, error] = std::from_chars(digits.data(), end, value);
    return error == std::errc() && parsed == end ? value : 0;
}
