#include "import/ImportOriginalDataParser.h"

#include "Clock.h"
#include "KoMultiLang.h"
#include "KoUtils.h"
#include "contacts/ContactTypes.h"
#include "diary/DiaryUtils.h"
#include "events/EventTaskUtils.h"
#include "import/CsvDateFormats.h"
#include "qrUtils.h"
#include "secrets/EmailAccount.h"
#include "secrets/Note.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <functional>
#include <utility>

namespace
{

// The outgoing server of an e-mail account needs a login for the localised name or any text with
// "Login" in it.
int ImportAuthenticationTypeFromText(const QString& text)
{
    const QString login = TKoRSStore::GetInstance()->GetOutgoingServerAuthenticationType_Login();
    const bool needsLogin = text.trimmed().compare(login, Qt::CaseInsensitive) == 0
        || text.contains(QStringLiteral("Login"), Qt::CaseInsensitive);
    return static_cast<int>(
        needsLogin ? TOutgoingAuthenticationType::Login : TOutgoingAuthenticationType::None);
}

struct TGetFieldIntValueFromStrInfo {
    const char* TableName;
    const char* ColumnName;
    std::function<int(const QString&)> TextToCode;
};

const std::vector<TGetFieldIntValueFromStrInfo>& ImportTextCodeTable()
{
    static const std::vector<TGetFieldIntValueFromStrInfo> table {
        {"T_Contact", "C_Gender", TContactTypesUtils::ParseGender},
        {"T_Contact", "C_Priority", TPriorityUtils::ParsePriority},
        {"T_Event", "C_Priority", TPriorityUtils::ParsePriority},
        {"T_Task", "C_Priority", TPriorityUtils::ParsePriority},
        {"T_Task", "C_State",
            [](const QString& text) { return int(TEventTaskUtils::GetTaskStateFromText(text)); }},
        {"T_Diary", "C_IconKind",
            [](const QString& text) { return static_cast<int>(TDiaryUtils::GetIconKindFromText(text)); }},
        {"T_Diary", "C_Priority", TPriorityUtils::ParsePriority},
        {"T_Note", "C_Priority", TPriorityUtils::ParsePriority},
        {"T_StickyNote", "C_Priority", TPriorityUtils::ParsePriority},
        {"T_EmailAccount", "C_OutgoingAuthenticationType", ImportAuthenticationTypeFromText},
    };
    return table;
}

// The "yyyy-MM-dd" form read directly, as most files write their dates: reading through a format text
// sets up a parser each time. Null for any other text.
QDate IsoDate(QStringView text)
{
    const auto digits = [&text](int from, int count) {
        int number = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = text.at(i).unicode();
            if (c < u'0' || c > u'9')
                return -1;
            number = number * 10 + (c - u'0');
        }
        return number;
    };
    if (text.size() != 10 || text.at(4) != u'-' || text.at(7) != u'-')
        return {};
    const int year = digits(0, 4);
    const int month = digits(5, 2);
    const int day = digits(8, 2);
    return year < 0 || month < 0 || day < 0 ? QDate() : QDate(year, month, day);
}

// No locale writes a date in more characters than this (the longest, with weekday and month names,
// take 66), nor a time of day (34, with the zone's name): a longer text is neither, and is not read
// form by form.
constexpr qsizetype kLongestDateText = 80;
constexpr qsizetype kLongestTimeText = 40;

// Columns that can only hold days gone by.
const std::pair<const char*, const char*> PastDayColumns[] {
    {"T_Contact", "C_Birthday"},
    {"T_Contact", "C_Anniversary"},
    {"T_Task", "C_CompletionTime"},
};

// A form of the time of day, and the runs of blanks its texts hold: a time of day that ends a text
// begins after as many of its last runs of blanks, at most.
struct TTimeForm {
    QString Format;
    // Read with QTime's own digits and AM/PM texts rather than the locale's.
    bool LocaleFree = false;
    int BlankRuns = 0;
};

int BlankRuns(QStringView text)
{
    int runs = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace() && (i == 0 || !text.at(i - 1).isSpace()))
            ++runs;
    }
    return runs;
}

TTimeForm TimeForm(const QString& format, bool localeFree, const QLocale& locale)
{
    QString written = format;
    written.remove(u'\'');
    int runs = BlankRuns(written);
    // The AM/PM texts of some languages hold a blank ("p. m.").
    if (!localeFree && written.contains(u'a', Qt::CaseInsensitive))
        runs += std::max(BlankRuns(locale.amText()), BlankRuns(locale.pmText()));
    return {format, localeFree, runs};
}

// The forms of dates and times tried in the program's locale, made again when the locale changes.
struct TLocaleDateTimeForms {
    QLocale Locale;
    QList<TCsvDateFormats::TImportFormat> Dates;
    // Read after the locale's own.
    QStringList LocaleFreeDates;
    // Those that read alike in every language first, then the locale's.
    QList<TTimeForm> Times;
    int MostTimeBlankRuns = 0;
};

const TLocaleDateTimeForms& LocaleDateTimeForms()
{
    static TLocaleDateTimeForms forms {QLocale::c(), {}, {}, {}, 0};
    const QLocale locale;
    if (forms.Dates.isEmpty() || forms.Locale != locale) {
        forms.Locale = locale;
        forms.Dates = TCsvDateFormats::ImportFormats(locale);
        forms.LocaleFreeDates = TCsvDateFormats::LocaleFreeFormats(locale);
        forms.Times.clear();
        for (const char* format : {"H:mm:ss", "H:mm", "h:mm:ss AP", "h:mm AP"})
            forms.Times.append(TimeForm(QLatin1String(format), true, locale));
        for (const QLocale::FormatType type : {QLocale::ShortFormat, QLocale::LongFormat})
            forms.Times.append(TimeForm(locale.timeFormat(type), false, locale));
        forms.MostTimeBlankRuns = 0;
        for (const TTimeForm& form : forms.Times)
            forms.MostTimeBlankRuns = std::max(forms.MostTimeBlankRuns, form.BlankRuns);
    }
    return forms;
}

bool IsTextVariant(const QVariant& value)
{
    return value.typeId() == QMetaType::QString;
}

} // namespace

TImportOriginalDataParser::TImportOriginalDataParser(QString tableName)
    : tableName_(std::move(tableName))
{
}

bool TImportOriginalDataParser::ParseString(const QString&, const QVariant& value, QVariant& result) const
{
    if (value.isNull())
        result = QString();
    else if (value.typeId() == QMetaType::QString)
        result = value; // shares the text read
    else
        result = value.toString();
    return true;
}

bool TImportOriginalDataParser::TextToDateTime(
    const QString& source, double& value, TTwoDigitYearWindow window, TDayMonthOrder order)
{
    const QStringView text = QStringView(source).trimmed();
    if (text.isEmpty())
        return false;
    if (const QDate date = ReadDate(text, window, order); date.isValid()) {
        value = TDateUtils::FromQDate(date);
        return true;
    }
    // "yyyy-MM-dd HH:mm" and its kin, as most files write a date with a time, without the search below.
    if (text.size() > 11 && (text.at(10) == u' ' || text.at(10) == u'T')) {
        const QDate date = IsoDate(text.first(10));
        const QTime time = ReadTime(text.sliced(11), 0);
        if (date.isValid() && time.isValid()) {
            value = TDateUtils::FromQDateAndTime(date, time);
            return true;
        }
    }
    if (const QTime time = ReadTime(text, 0); time.isValid()) {
        value = TDateUtils::FromQTime(time);
        return true;
    }
    // A date and a time of day with blanks or a "T" between them. The parts are read apart: a day number
    // knows no time zone, and reading them as one local time would ask the zone's rules every time. A date
    // may hold blanks itself ("25 12 2026 14:30") and so may a time ("2:30 PM"): the time begins after
    // one of the last runs of blanks, no more of them than a form of the time holds, or after a "T" in
    // the word that follows that run. So the forms tried are as many whatever the text's length.
    const auto readAt = [&](qsizetype dateEnd, qsizetype timeStart, int blankRuns) {
        const QTime time = ReadTime(text.sliced(timeStart), blankRuns);
        if (!time.isValid())
            return false;
        const QDate date = ReadDate(text.first(dateEnd).trimmed(), window, order);
        if (date.isValid())
            value = TDateUtils::FromQDateAndTime(date, time);
        return date.isValid();
    };
    const int mostBlankRuns = LocaleDateTimeForms().MostTimeBlankRuns;
    // No time of day begins before this.
    const qsizetype earliest = std::max<qsizetype>(1, text.size() - kLongestTimeText);
    qsizetype wordEnd = text.size();
    for (int blankRuns = 0; blankRuns <= mostBlankRuns && wordEnd > earliest; ++blankRuns) {
        qsizetype wordStart = wordEnd;
        while (wordStart > earliest && !text.at(wordStart - 1).isSpace())
            --wordStart;
        const qsizetype t = text.sliced(wordStart, wordEnd - wordStart).lastIndexOf(u'T');
        if (t >= 0 && readAt(wordStart + t, wordStart + t + 1, blankRuns))
            return true;
        if (!text.at(wordStart - 1).isSpace())
            break;
        if (readAt(wordStart, wordStart, blankRuns))
            return true;
        wordEnd = wordStart - 1;
        while (wordEnd > earliest && text.at(wordEnd - 1).isSpace())
            --wordEnd;
    }
    return false;
}

QDate TImportOriginalDataParser::ReadDate(
    QStringView source, TTwoDigitYearWindow window, TDayMonthOrder order)
{
    if (const QDate date = IsoDate(source); date.isValid())
        return date;
    if (source.size() > kLongestDateText)
        return {};
    const TLocaleDateTimeForms& forms = LocaleDateTimeForms();
    const QDate today = Clock::Current().Today();
    if (order != TDayMonthOrder::Locale) {
        const auto numeric = TCsvDateFormats::ReadNumericDayMonth(source);
        if (numeric && numeric->Length == source.size()) {
            if (const QDate date = numeric->Read(order == TDayMonthOrder::DayFirst, today, window);
                date.isValid())
                return date;
        }
    }
    const QString text = source.toString();
    for (const TCsvDateFormats::TImportFormat& format : forms.Dates) {
        const QDate date = format.TwoDigitYear
            ? TCsvDateFormats::ReadDate(source, format.Format, forms.Locale, today, window)
            : forms.Locale.toDate(text, format.Format);
        if (date.isValid())
            return date;
    }
    // Read by their fields: QDate's parser spends long on a text that fails them early.
    for (const QString& format : forms.LocaleFreeDates) {
        if (const QDate date = TCsvDateFormats::ReadDate(source, format, QLocale::c(), today, window);
            date.isValid())
            return date;
    }
    return {};
}

QTime TImportOriginalDataParser::ReadTime(QStringView source, int fewestBlankRuns)
{
    if (source.size() > kLongestTimeText)
        return {};
    const QString text = source.toString();
    const TLocaleDateTimeForms& forms = LocaleDateTimeForms();
    for (const TTimeForm& form : forms.Times) {
        if (form.BlankRuns < fewestBlankRuns)
            continue;
        const QTime time
            = form.LocaleFree ? QTime::fromString(text, form.Format) : forms.Locale.toTime(text, form.Format);
        if (time.isValid())
            return time;
    }
    return {};
}

bool TImportOriginalDataParser::ParseDateTime(
    const QString& columnName, const QVariant& value, QVariant& result, TDayMonthOrder order) const
{
    if (IsTextVariant(value)) {
        double day = 0;
        if (!TextToDateTime(value.toString(), day, TwoDigitYearWindow(columnName), order))
            return false;
        result = day;
        return true;
    }
    if (value.typeId() == QMetaType::QDateTime) {
        result = TDateUtils::FromQDateTime(value.toDateTime());
        return true;
    }
    if (value.typeId() == QMetaType::QDate) {
        result = TDateUtils::FromQDate(value.toDate());
        return true;
    }
    return false;
}

TTwoDigitYearWindow TImportOriginalDataParser::TwoDigitYearWindow(const QString& columnName) const
{
    for (const auto& [table, column] : PastDayColumns) {
        if (tableName_.compare(QLatin1String(table), Qt::CaseInsensitive) == 0
            && columnName.compare(QLatin1String(column), Qt::CaseInsensitive) == 0)
            return TTwoDigitYearWindow::EndingToday;
    }
    return TTwoDigitYearWindow::AroundToday;
}

bool TImportOriginalDataParser::ParseBoolean(const QString&, const QVariant& value, QVariant& result) const
{
    if (IsTextVariant(value)) {
        result = TqrUtils::TextToBool(value.toString().trimmed());
        return true;
    }
    if (value.typeId() == QMetaType::Bool) {
        result = value;
        return true;
    }
    return false;
}

bool TImportOriginalDataParser::ParseInteger(
    const QString& columnName, const QVariant& value, QVariant& result) const
{
    if (IsTextVariant(value)) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        const int number = text.toInt(&ok);
        if (ok) {
            result = number;
            return true;
        }
        for (const TGetFieldIntValueFromStrInfo& row : ImportTextCodeTable()) {
            if (tableName_.compare(QLatin1String(row.TableName), Qt::CaseInsensitive) == 0
                && columnName.compare(QLatin1String(row.ColumnName), Qt::CaseInsensitive) == 0) {
                result = row.TextToCode(text) & 0x7F;
                return true;
            }
        }
        return false;
    }
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::UChar:
    case QMetaType::Bool:
        result = value.toInt();
        return true;
    default:
        return false;
    }
}

bool TImportOriginalDataParser::ParseInt64(const QString&, const QVariant& value, QVariant& result) const
{
    if (IsTextVariant(value)) {
        bool ok = false;
        const qint64 number = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            result = number;
        return ok;
    }
    if (value.typeId() == QMetaType::LongLong) {
        result = value;
        return true;
    }
    return false;
}

bool TImportOriginalDataParser::ParseFloat(const QString&, const QVariant& value, QVariant& result) const
{
    if (IsTextVariant(value)) {
        const QString text = value.toString().trimmed();
        bool ok = false;
        double number = QLocale::c().toDouble(text, &ok);
        if (!ok)
            number = QLocale().toDouble(text, &ok);
        if (ok)
            result = number;
        return ok;
    }
    if (value.canConvert<double>() && value.typeId() != QMetaType::QString && !value.isNull()) {
        result = value.toDouble();
        return true;
    }
    return false;
}
