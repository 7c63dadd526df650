/*
 * Gives typed access to INI settings over two kinds of storage. The public methods of
 * TCustomIniFile reduce to Inspect for reads and Change for edits, and the typed ones pass through
 * ReadString and WriteString. TIniFile keeps the parsed file under a stamp, parses it again when
 * the stamp differs and saves each real change at once; TMemIniFile edits memory until UpdateFile.
 * Both run the callbacks with their lock held, so a callback must not call back into the same
 * object.
 */
#include "qrIniFiles.h"

#include "WholeFile.h"
#include "qrFileUtils.h"
#include "qrUtils.h"

#include <QFile>
#include <QLocale>
#include <QTime>

#include <cmath>
#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace
{

const QByteArray Utf8Mark("\xEF\xBB\xBF");
constexpr double MSecsPerDay = 86400000.0;

// The fixed notation is tried first, so "1.5" reads the same under any user settings; "1,5" fails
// there and reads as 1.5 where the comma is the system's decimal separator.
std::optional<double> ParseFloat(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = trimmed.toDouble(&ok);
    if (!ok)
        value = QLocale::system().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The fixed formats come before the system's, so text from WriteTime reads back whatever the
// locale. "H" takes "7:05" as well as "07:05".
std::optional<QTime> ParseTime(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const QString& format :
        {QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"), QStringLiteral("H:mm:ss.zzz")}) {
        const QTime time = QTime::fromString(trimmed, format);
        if (time.isValid())
            return time;
    }
    const QLocale locale = QLocale::system();
    for (const QLocale::FormatType format : {QLocale::LongFormat, QLocale::ShortFormat}) {
        const QTime time = locale.toTime(trimmed, format);
        if (time.isValid())
            return time;
    }
    return std::nullopt;
}

} // namespace

TCustomIniFile::TCustomIniFile(QString fileName)
    : fileName_(std::move(fileName))
{
}

TCustomIniFile::~TCustomIniFile() = default;

template <class Result>
Result TCustomIniFile::Query(const std::function<Result(const TIniContent&)>& query) const
{
    // The result is copied out of the callback, because the content may be used only while Inspect
    // holds the lock.
    Result result {};
    Inspect([&](const TIniContent& content) { result = query(content); });
    return result;
}

QString TCustomIniFile::ReadString(
    const QString& section, const QString& key, const QString& defaultValue) const
{
    return Query<QString>(
        [&](const TIniContent& content) { return content.Value(section, key).value_or(defaultValue); });
}

void TCustomIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    // Names that would read back differently are refused: a key "a=b" with value "c" would be read
    // as key "a" with value "b=c".
    QR_ASSERT(!key.isEmpty() && key == key.trimmed() && !key.contains(u'=') && !key.contains(u'\n')
        && !key.contains(u'\r'));
    QR_ASSERT(section == section.trimmed() && !section.contains(u'\n') && !section.contains(u'\r'));
    // Blanks around a value do not survive reading, so they are not written either.
    const QString stored = value.trimmed();
    // Tested after trimming, so "x\n" is stored as "x" while "a\nb" raises.
    if (stored.contains(u'\n') || stored.contains(u'\r'))
        throw EIniFileException(
            QStringLiteral("Cannot write a line break to [%1] %2 of %3").arg(section, key, fileName_));
    Change([&](TIniContent& content) { content.SetValue(section, key, stored); });
}

int TCustomIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    int value = 0;
    return TStrUtils::TryStrToInt(ReadString(section, key, QString()), value) ? value : defaultValue;
}

void TCustomIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, QString::number(value));
}

bool TCustomIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    // The default travels as 1 or 0, so text that is no integer, such as "yes", also gives the
    // default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TCustomIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TCustomIniFile::ReadFloat(const QString& section, const QString& key, double defaultValue) const
{
    return ParseFloat(ReadString(section, key, QString())).value_or(defaultValue);
}

void TCustomIniFile::WriteFloat(const QString& section, const QString& key, double value)
{
    // Writes the fewest digits that read back as the same double, so 0.1 is stored as "0.1".
    WriteString(section, key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

TDateTime TCustomIniFile::ReadTime(const QString& section, const QString& key, TDateTime defaultValue) const
{
    const std::optional<QTime> time = ParseTime(ReadString(section, key, QString()));
    // Milliseconds become a fraction of a day: 06:00 is 21600000 / 86400000 = 0.25.
    return time ? time->msecsSinceStartOfDay() / MSecsPerDay : defaultValue;
}

void TCustomIniFile::WriteTime(const QString& section, const QString& key, TDateTime value)
{
    // The whole days and the sign are dropped: -1.25 gives 0.25, written as 06:00:00.
    const double fraction = std::fabs(value - std::trunc(value));
    // A fraction such as 0.9999999999 rounds to 86400000, which is past the day's last millisecond
    // and no valid QTime, hence the cap.
    const int msecs = std::min(static_cast<int>(std::lround(fraction * MSecsPerDay)), 86399999);
    WriteString(section, key, QTime::fromMSecsSinceStartOfDay(msecs).toString(QStringLiteral("HH:mm:ss")));
}

QStringList TCustomIniFile::ReadSections() const
{
    return Query<QStringList>([](const TIniContent& content) { return content.SectionNames(); });
}

QStringList TCustomIniFile::ReadSection(const QString& section) const
{
    return Query<QStringList>([&](const TIniContent& content) {
        QStringList keys;
        for (const auto& [key, value] : content.Entries(section))
            keys.append(key);
        return keys;
    });
}

QStringList TCustomIniFile::ReadSectionValues(const QString& section) const
{
    return Query<QStringList>([&](const TIniContent& content) {
        QStringList lines;
        for (const auto& [key, value] : content.Entries(section))
            lines.append(key + u'=' + value);
        return lines;
    });
}

bool TCustomIniFile::SectionExists(const QString& section) const
{
    return Query<bool>([&](const TIniContent& content) { return content.HasSection(section); });
}

bool TCustomIniFile::ValueExists(const QString& section, const QString& key) const
{
    // A key with an empty value exists too, as Value then returns an empty string and not nullopt.
    return Query<bool>([&](const TIniContent& content) { return content.Value(section, key).has_value(); });
}

void TCustomIniFile::EraseSection(const QString& section)
{
    Change([&](TIniContent& content) { content.EraseSection(section); });
}

void TCustomIniFile::DeleteKey(const QString& section, const QString& key)
{
    Change([&](TIniContent& content) { content.DeleteKey(section, key); });
}

QString TCustomIniFile::LoadText(const QString& fileName, bool markRequired)
{
    if (fileName.isEmpty() || (markRequired && !TFileUtils::IsUTF8TextFile(fileName)))
        return {};
    return TFileUtils::LoadUTF8TextFile(fileName);
}

void TCustomIniFile::SaveText(const QString& fileName, const QString& text, bool withMark)
{
    const QByteArray bytes = (withMark ? Utf8Mark : QByteArray()) + text.toUtf8();
    if (fileName.isEmpty() || !TWholeFile::Save(fileName, bytes))
        throw EIniFileWriteError(QStringLiteral("Unable to write to %1").arg(fileName));
}

TIniFile::TIniFile(QString fileName)
    : TCustomIniFile(std::move(fileName))
{
}

// Device and inode tell a file that was replaced by renaming from the old one, even at equal size
// and time; the change time also moves when the modification time is set back.
TIniFile::TFileStamp TIniFile::Stamp() const
{
    struct stat status {
    };
    // The empty stamp has size -1, so it never equals that of a real file, not even of one with
    // zero bytes.
    if (FileName().isEmpty() || ::stat(QFile::encodeName(FileName()).constData(), &status) != 0)
        return {};
    constexpr qint64 NSecsPerSec = 1000000000;
    return {quint64(status.st_dev), quint64(status.st_ino), qint64(status.st_size),
        qint64(status.st_mtim.tv_sec) * NSecsPerSec + status.st_mtim.tv_nsec,
        qint64(status.st_ctim.tv_sec) * NSecsPerSec + status.st_ctim.tv_nsec};
}

const TIniContent& TIniFile::FileContent() const
{
    // The stamp is taken before the text is loaded. If the file changes in between, the older
    // stamp is kept and the next read parses again; the other order could keep old text under the
    // new stamp.
    const TFileStamp stamp = Stamp();
    // A missing file keeps the empty stamp, so that reading it again does not try to open it each time.
    if (!(stamp == cachedStamp_)) {
        cached_ = TIniContent::Parse(LoadText(FileName(), false));
        cachedStamp_ = stamp;
    }
    return cached_;
}

const TIniContent& TIniFile::Content() const
{
    return held_ ? cached_ : FileContent();
}

void TIniFile::SetContentHeld(bool held)
{
    std::lock_guard locked(cacheLock_);
    // The content is brought up to date once, when the hold begins; a second call with true does
    // not refresh it.
    if (held && !held_)
        FileContent();
    held_ = held;
}

void TIniFile::Inspect(const std::function<void(const TIniContent&)>& reader) const
{
    std::lock_guard locked(cacheLock_);
    reader(Content());
}

// The change is made on a copy, so when the callback or the save throws, the cache still shows
// what was read from the file.
void TIniFile::Change(const std::function<void(TIniContent&)>& change)
{
    std::lock_guard locked(cacheLock_);
    // A write merges into the file as it is now, also while the content is held.
    TIniContent content = FileContent();
    const QString before = content.Text();
    change(content);
    const QString after = content.Text();
    // An edit that leaves the text as it was, such as deleting a missing key, does not touch the
    // file or its time.
    if (after == before)
        return;
    // No byte-order mark is written, even if the file began with one.
    SaveText(FileName(), after, false);
    // Read back from here while held; otherwise the changed stamp has the file parsed again.
    cached_ = std::move(content);
}

TMemIniFile::TMemIniFile(QString fileName)
    : TMemIniFile(std::move(fileName), false)
{
}

// The base class is built first, so FileName() can be used for loading; the parameter fileName has
// been moved from by then.
TMemIniFile::TMemIniFile(QString fileName, bool markRequired)
    : TCustomIniFile(std::move(fileName))
    , markRequired_(markRequired)
    , content_(TIniContent::Parse(LoadText(FileName(), markRequired)))
{
}

void TMemIniFile::UpdateFile()
{
    // GetText releases its lock before the save starts, so other threads are not held up by the
    // disk.
    SaveText(FileName(), GetText(), markRequired_);
}

QString TMemIniFile::GetText() const
{
    std::shared_lock reading(lock_);
    return content_.Text();
}

void TMemIniFile::SetText(const QString& text)
{
    std::unique_lock writing(lock_);
    content_ = TIniContent::Parse(text);
}

void TMemIniFile::Clear()
{
    std::unique_lock writing(lock_);
    content_.Clear();
}

void TMemIniFile::Inspect(const std::function<void(const TIniContent&)>& reader) const
{
    std::shared_lock reading(lock_);
    // The shared lock lets several readers run side by side; Change, SetText and Clear wait for
    // them.
    reader(content_);
}

void TMemIniFile::Change(const std::function<void(TIniContent&)>& change)
{
    // Changes memory only; nothing reaches the file before UpdateFile.
    std::unique_lock writing(lock_);
    change(content_);
}

TUTF8IniFile::TUTF8IniFile(QString fileName)
    : TMemIniFile(std::move(fileName), true)
{
}
