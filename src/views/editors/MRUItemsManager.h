#pragma once

#include <QString>
#include <QStringList>

// The recent-entry lists that text boxes offer in their drop-downs, one UTF-8 text file per list with
// an entry a line: "<name>.txt" in the folder of recent-entry lists (TAppInfo::GetMRUItemsFolder).
// Windows load a list when they are set up and save it, without Replace, when they close.
class TMRUItemsManager
{
public:
    // The entries of the list's file in its order; empty when the file is missing, unreadable or
    // larger than a recent-entry list can grow.
    static QStringList LoadItems(const QString& name);
    // With Replace, or when the list has no file yet, writes the entries as given. Otherwise appends to
    // the file's entries, which keep their order, each given entry that the file does not hold yet
    // (letter case ignored); an unreadable file counts as empty. The file is replaced through a file
    // beside it; raises Exception when it cannot be written.
    static void SaveItems(const QString& name, const QStringList& items, bool replace);

    static QStringList LoadCompanies() { return LoadItems(QStringLiteral("Companies")); }
    static void SaveCompanies(const QStringList& items, bool replace)
    {
        SaveItems(QStringLiteral("Companies"), items, replace);
    }
    static QStringList LoadDepartments() { return LoadItems(QStringLiteral("Departments")); }
    static void SaveDepartments(const QStringList& items, bool replace)
    {
        SaveItems(QStringLiteral("Departments"), items, replace);
    }
    static QStringList LoadSalutations() { return LoadItems(QStringLiteral("Salutations")); }
    static void SaveSalutations(const QStringList& items, bool replace)
    {
        SaveItems(QStringLiteral("Salutations"), items, replace);
    }
    static QStringList LoadWorkPositions() { return LoadItems(QStringLiteral("WorkPositions")); }
    static void SaveWorkPositions(const QStringList& items, bool replace)
    {
        SaveItems(QStringLiteral("WorkPositions"), items, replace);
    }
    static QStringList LoadSoundFiles() { return LoadItems(QStringLiteral("SoundFiles")); }
    static void SaveSoundFiles(const QStringList& items, bool replace)
    {
        SaveItems(QStringLiteral("SoundFiles"), items, replace);
    }
    static QStringList LoadFindTexts() { return LoadItems(QStringLiteral("FindTexts")); }
    static void SaveFindTexts(const QStringList& items, bool replace)
    {
        SaveItems(QStringLiteral("FindTexts"), items, replace);
    }
    static QStringList LoadLocations() { return LoadItems(QStringLiteral("Locations")); }
    static void SaveLocations(const QStringList& items, bool replace)
    {
        SaveItems(QStringLiteral("Locations"), items, replace);
    }
};
