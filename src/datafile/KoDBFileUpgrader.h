#pragma once

#include <QString>

#include <memory>

class IKoDBFileDialogs;
class QObject;
class TKoDBFileBase;

// Files of the first format (".kof") are never opened as they are: the upgrader converts a copy with
// the current extension into the current format and leaves the first-format file untouched. It also
// gives the names and dialog filters of both formats.
class TKoDBFileUpgrader
{
public:
    enum TFileKind : int { AskKind = 0, FirstFormat = 1, CurrentFormat = 2 };

    // FirstFormat for a name with the first-format extension (letter case ignored), else CurrentFormat.
    static TFileKind GetFileKind(const QString& fileName);
    // The name itself when the file exists; a new name with the first-format extension takes the
    // current one.
    static QString NormalizeNewFileName(const QString& fileName);
    // "*" followed by the current extension.
    static QString GetFileMask();
    // "<product> Files (*.ext)|*.ext" for the extension of dbFileClass.
    static QString GetSaveFilter(const TKoDBFileBase& dbFileClass);
    // The current format's filter; for opening also the first format's; last all files.
    static QString GetFileFilter(bool isSave);
    static QString FirstFormatExt();
    static QString CurrentExt();
    // fileName with its extension replaced by ext (with its dot).
    static QString ChangeExt(const QString& fileName, const QString& ext);

    // The name to open: fileName itself for a file of the current format; for a first-format file the
    // converted copy (the user is told), or empty when the conversion was refused or failed (the cause
    // was shown). kind AskKind takes it from the name.
    static QString ConvertIfOld(
        const QString& fileName, TFileKind kind, IKoDBFileDialogs& dialogs, QObject* owner);
    // A save dialog proposing the old name with the first free number and dbFileClass's extension;
    // false when cancelled.
    static bool AskConvertedFileName(const QString& fileName, const TKoDBFileBase& dbFileClass,
        QString& newName, IKoDBFileDialogs& dialogs, QObject* owner);

private:
    // Raises after showing why the conversion failed (the partial copy deleted).
    static QString ConvertOldFile(const QString& fileName, IKoDBFileDialogs& dialogs, QObject* owner);
    // The first-format file (or its copy) opened beside the open file, asking its password under
    // displayName; nullptr (the cause shown) when it cannot be opened or the password was not given.
    static std::unique_ptr<TKoDBFileBase> OpenOldFile(
        const QString& fileName, const QString& displayName, IKoDBFileDialogs& dialogs, QObject* owner);
};
