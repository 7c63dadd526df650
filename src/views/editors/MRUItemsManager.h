#pragma once

#include <QString>
#include <QStringList>

// The recent-entry lists that text boxes offer in their drop-downs, one UTF-8 text file per list with
// an entry a line, newest first: "<name>.txt" in the folder of recent-entry lists
// (TAppInfo::GetMRUItemsFolder). A value the user saves joins its list at once (AddItem).
class TMRUItemsManager
{
public:
    // The lists' names, which are also their files' names.
    static inline const QString CompaniesList = QStringLiteral("Companies");
    static inline const QString DepartmentsList = QStringLiteral("Departments");
    static inline const QString SalutationsList = QStringLiteral("Salutations");
    static inline const QString WorkPositionsList = QStringLiteral("WorkPositions");
    static inline const QString SoundFilesList = QStringLiteral("SoundFiles");
    static inline const QString FindTextsList = QStringLiteral("FindTexts");
    static inline const QString LocationsList = QStringLiteral("Locations");

    // A list keeps at most this many entries, the newest.
    static constexpr qsizetype MaxEntries = 200;

    // The first MaxEntries entries of the list's file in its order, read from its first MiB up to the
    // last whole line there; empty when the file is missing, cannot be read or is no regular file (a
    // pipe, a device, a folder), which is never waited for.
    static QStringList LoadItems(const QString& name);
    // With Replace, or when the list has no file yet, writes the entries as given. Otherwise appends to
    // the file's entries, which keep their order, each given entry that the file does not hold yet
    // (letter case ignored). An entry with a line break is never written, and the file keeps the first
    // MaxEntries entries. The file is replaced through a file beside it, a link at its name replaced
    // rather than written through; raises Exception when it cannot be written, or when the entry at its
    // name is no regular file or cannot be read, which then stays as it is.
    static void SaveItems(const QString& name, const QStringList& items, bool replace);
    // Puts the item first in the list, where an entry equal to it with letter case ignored leaves its
    // place, and returns the list (at most MaxEntries entries); the file is left alone when it already
    // begins with the item, or the item holds a line break (it is never listed). Raises Exception as
    // SaveItems does.
    static QStringList AddItem(const QString& name, const QString& item);

    static QStringList LoadCompanies() { return LoadItems(CompaniesList); }
    static void SaveCompanies(const QStringList& items, bool replace)
    {
        SaveItems(CompaniesList, items, replace);
    }
    static QStringList LoadDepartments() { return LoadItems(DepartmentsList); }
    static void SaveDepartments(const QStringList& items, bool replace)
    {
        SaveItems(DepartmentsList, items, replace);
    }
    static QStringList LoadSalutations() { return LoadItems(SalutationsList); }
    static void SaveSalutations(const QStringList& items, bool replace)
    {
        SaveItems(SalutationsList, items, replace);
    }
    static QStringList LoadWorkPositions() { return LoadItems(WorkPositionsList); }
    static void SaveWorkPositions(const QStringList& items, bool replace)
    {
        SaveItems(WorkPositionsList, items, replace);
    }
    static QStringList LoadSoundFiles() { return LoadItems(SoundFilesList); }
    static void SaveSoundFiles(const QStringList& items, bool replace)
    {
        SaveItems(SoundFilesList, items, replace);
    }
    static QStringList LoadFindTexts() { return LoadItems(FindTextsList); }
    static void SaveFindTexts(const QStringList& items, bool replace)
    {
        SaveItems(FindTextsList, items, replace);
    }
    static QStringList LoadLocations() { return LoadItems(LocationsList); }
    static void SaveLocations(const QStringList& items, bool replace)
    {
        SaveItems(LocationsList, items, replace);
    }
};
