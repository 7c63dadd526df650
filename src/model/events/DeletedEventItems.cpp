#include "events/DeletedEventItems.h"

#include "qrUtils.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

TDeletedEventItems::TDeletedEventItems(const QString& text)
{
    SetText(text);
}

void TDeletedEventItems::SetText(const QString& text)
{
    items_.clear();
    if (!text.isEmpty()) {
        static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
        for (const QString& line : text.split(lineBreak))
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
    return std::any_of(items_.cbegin(), items_.cend(),
        [occurrence](TDateTime value) { return TDateUtils::SameDateTime(value, occurrence); });
}

void TDeletedEventItems::Clear()
{
    if (items_.isEmpty())
        return;
    items_.clear();
    modified_ = true;
}

TDateTime TDeletedEventItems::ReadLine(const QString& line)
{
    QString number = line.trimmed();
    // Written under a locale with a decimal comma; day numbers never carry group separators.
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    return ok ? value : 0;
}
