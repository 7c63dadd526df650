// The operations of the settings that go beyond one key: portable mode, window bounds, recent files,
// records not saved and starting with the desktop session.
#include "AppFolders.h"
#include "AppInfo.h"
#include "AppParamInfo.h"
#include "MRUFileList.h"
#include "Options.h"
#include "qrFileUtils.h"
#include "qrShellUtils.h"
#include "qrVersionInfo.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{

const QString FormBounds = QStringLiteral("FormBounds");
const QString RecentFiles = QStringLiteral("RecentFiles");
const QString RecordsNotSaved = QStringLiteral("RecordsNotSaved");

// A record a key, "Record" and its number, holding its parts as a JSON object: a title or a reason may
// hold line breaks, which a value of the settings file cannot.
QString RecordText(const TRecordNotSaved& record)
{
    QJsonObject parts {{QStringLiteral("Kind"), record.Kind}, {QStringLiteral("Reason"), record.Reason},
        {QStringLiteral("File"), record.FileName}};
    // A title left out here reads back as an empty string in RecordOfText, so the record comes
    // back equal to the one written.
    if (!record.Title.isEmpty())
        parts.insert(QStringLiteral("Title"), record.Title);
    // Compact JSON has no line breaks of its own, and those inside a string are escaped, so the
    // value fits on one line of the settings file.
    return QString::fromUtf8(QJsonDocument(parts).toJson(QJsonDocument::Compact));
}

TRecordNotSaved RecordOfText(const QString& text)
{
    // Text that is not valid JSON gives an empty object and so a record with four empty parts, not
    // an error.
    const QJsonObject parts = QJsonDocument::fromJson(text.toUtf8()).object();
    return {parts.value(QStringLiteral("Kind")).toString(), parts.value(QStringLiteral("Title")).toString(),
        parts.value(QStringLiteral("Reason")).toString(), parts.value(QStringLiteral("File")).toString()};
}

} // namespace

bool TOptions::IsPortableEdition()
{
    return TAppFolders::IsPortableEdition();
}

QString TOptions::ToStoredPath(const QString& path)
{
    // Paths on Linux are told apart by letter case, so the program's folder is too.
    const QString programFolder = TAppFolders::GetProgramFolder();
    // With a program folder of "/opt/app/", the path "/opt/app/data/a.dat" is stored as
    // "data/a.dat" and still fits after the folder is moved. Paths outside the folder stay
    // absolute.
    if (IsPortableEdition() && path.startsWith(programFolder))
        return path.mid(programFolder.size());
    return path;
}

QString TOptions::FromStoredPath(const QString& stored)
{
    // Undoes ToStoredPath: only a relative path gets the folder put in front, as an absolute one
    // was stored whole.
    if (IsPortableEdition() && TFileUtils::IsRelativePath(stored))
        return TAppFolders::GetProgramFolder() + stored;
    return stored;
}

TFormBounds TOptions::ReadFormBounds(const QString& name) const
{
    // A missing key reads as an empty string, which splits into one part, so it ends in the
    // default bounds just as a wrong number of parts does.
    const QStringList parts = file_->ReadString(FormBounds, name, QString()).split(QLatin1Char(','));
    if (parts.size() != 5)
        return {};
    // A part that is no number becomes -1 and the others are kept: "0,10,x,300,200" gives 0, 10,
    // -1, 300, 200.
    const auto part = [&parts](int index) {
        bool ok = false;
        const int value = parts[index].trimmed().toInt(&ok);
        return ok ? value : -1;
    };
    return {part(0), part(1), part(2), part(3), part(4)};
}

void TOptions::WriteFormBounds(const QString& name, const TFormBounds& bounds)
{
    // ReadFormBounds takes the parts by position, so the order and the count of five must stay the
    // same in both.
    const QString text = QStringLiteral("%1,%2,%3,%4,%5")
                             .arg(bounds.State)
                             .arg(bounds.Left)
                             .arg(bounds.Top)
                             .arg(bounds.Width)
                             .arg(bounds.Height);
    Change([&](TCustomIniFile& file) { file.WriteString(FormBounds, name, text); });
}

void TOptions::LoadRecentFiles(TMRUFileList& list) const
{
    list.Clear();
    for (int number = 1; number <= list.GetMaxItems(); ++number) {
        const QString stored
            = file_->ReadString(RecentFiles, list.GetKeyPrefix() + QString::number(number), {});
        // An empty or missing number is skipped without ending the loop, so a gap does not lose
        // the files after it.
        if (!stored.isEmpty())
            list.Append(FromStoredPath(stored));
    }
}

void TOptions::SaveRecentFiles(const TMRUFileList& list)
{
    const QStringList& items = list.GetItems();
    Change([&](TCustomIniFile& file) {
        for (int number = 1; number <= list.GetMaxItems(); ++number) {
            const QString key = list.GetKeyPrefix() + QString::number(number);
            // The loop covers all places, not just the filled ones, to clear keys left from a
            // longer list: with 3 items and a limit of 5, numbers 1 to 3 are written and 4 and 5
            // deleted.
            if (number > items.size())
                file.DeleteKey(RecentFiles, key);
            else
                file.WriteString(RecentFiles, key, ToStoredPath(items[number - 1]));
        }
    });
}

void TOptions::AddRecordsNotSaved(const QList<TRecordNotSaved>& records)
{
    if (records.isEmpty())
        return;
    Change([&](TCustomIniFile& file) {
        // Numbers go on from the count of keys present, so earlier records are kept: with two
        // stored, the next is "Record3". This needs numbering without gaps, which holds while
        // records are only added here and erased all together.
        qsizetype number = file.ReadSection(RecordsNotSaved).size();
        for (const TRecordNotSaved& record : records)
            file.WriteString(RecordsNotSaved, QStringLiteral("Record%1").arg(++number), RecordText(record));
    });
}

// An entry is "key=value". Taking everything after the first "=" keeps any further "=" that a
// title or reason holds.
QList<TRecordNotSaved> TOptions::ReadRecordsNotSaved() const
{
    QList<TRecordNotSaved> records;
    // One read of the section: key by key, each read would search it again.
    for (const QString& entry : file_->ReadSectionValues(RecordsNotSaved))
        records.append(RecordOfText(entry.section(QLatin1Char('='), 1)));
    return records;
}

void TOptions::ForgetRecordsNotSaved()
{
    if (file_->SectionExists(RecordsNotSaved))
        Change([](TCustomIniFile& file) { file.EraseSection(RecordsNotSaved); });
}

bool TOptions::GetRunAtStartup()
{
    // A shortcut under either product name counts, so SetRunAtStartup has to delete both to switch
    // the start off.
    return TShellUtils::ShortcutExistsInFolder(TShortcutFolder::Startup, TAppInfo::GetProductName())
        || TShellUtils::ShortcutExistsInFolder(TShortcutFolder::Startup, TqrVersionInfo::GetProductName());
}

void TOptions::SetRunAtStartup(bool value)
{
    if (!value) {
        TShellUtils::DeleteShortcutInFolder(TShortcutFolder::Startup, TAppInfo::GetProductName());
        TShellUtils::DeleteShortcutInFolder(TShortcutFolder::Startup, TqrVersionInfo::GetProductName());
        return;
    }
    if (GetRunAtStartup())
        return;
    TShellUtils::CreateShortcutInFolder(TShortcutFolder::Startup, QCoreApplication::applicationFilePath(),
        {TAppParamInfo::AutoStartArgument}, TAppInfo::GetProductName());
}
