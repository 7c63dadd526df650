/*
 * Turns a first-format data file into a current-format one beside it, and supplies the names and
 * dialog filters of both. ConvertIfOld decides by the given kind or the extension; ConvertOldFile
 * then opens the old file through OpenOldFile, settles the new name and runs the conversion under
 * the busy display. A refusal travels up as a null pointer or an empty name, a failed conversion
 * as an exception that ConvertIfOld turns into an empty name, so its caller tests only for that.
 */
#include "KoDBFileUpgrader.h"

#include "AppInfo.h"
#include "Exception.h"
#include "FileBeside.h"
#include "Ko2AccessDBFile.h"
#include "KoAccessDBFile.h"
#include "KoDBFileEncryptionFacade.h"
#include "KoDBFileMgrIntf.h"
#include "KoMultiLang.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "qrMultiLang.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

QString FilterOf(const QString& name, const QString& ext)
{
    return Format(TKoRSStore::GetInstance()->GetKoDBFileFilterFmt(), {name, u'*' + ext});
}

} // namespace

QString TKoDBFileUpgrader::FirstFormatExt()
{
    return TKoAccessDBFile().GetDefaultExt();
}

QString TKoDBFileUpgrader::CurrentExt()
{
    return TKoDBFileBase::CreateOfRegisteredClass()->GetDefaultExt();
}

QString TKoDBFileUpgrader::ChangeExt(const QString& fileName, const QString& ext)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    // The extra 1 takes away the dot: "a.b.kof" has 7 characters and a suffix of 3, so the first
    // 3, "a.b", stay and ext follows. Only the last suffix goes, and a name without one is kept
    // whole.
    const QString stem = suffix.isEmpty() ? fileName : fileName.left(fileName.size() - suffix.size() - 1);
    return stem + ext;
}

TKoDBFileUpgrader::TFileKind TKoDBFileUpgrader::GetFileKind(const QString& fileName)
{
    return fileName.endsWith(FirstFormatExt(), Qt::CaseInsensitive) ? FirstFormat : CurrentFormat;
}

QString TKoDBFileUpgrader::NormalizeNewFileName(const QString& fileName)
{
    // An existing file keeps even the first-format extension, because a changed name would point
    // to another file.
    if (QFileInfo::exists(fileName) || GetFileKind(fileName) != FirstFormat)
        return fileName;
    return ChangeExt(fileName, CurrentExt());
}

QString TKoDBFileUpgrader::GetFileMask()
{
    return u'*' + CurrentExt();
}

QString TKoDBFileUpgrader::GetSaveFilter(const TKoDBFileBase& dbFileClass)
{
    return FilterOf(TAppInfo::GetProductName(), dbFileClass.GetDefaultExt());
}

QString TKoDBFileUpgrader::GetFileFilter(bool isSave)
{
    QString filter = FilterOf(TAppInfo::GetProductName(), CurrentExt());
    if (!isSave) {
        const QString firstFormatName = Format(TKoRSStore::GetInstance()->GetProductNameWithVerFmt(),
            {TAppInfo::GetProductName(), QStringLiteral("1.X")});
        filter += u'|' + FilterOf(firstFormatName, FirstFormatExt());
    }
    return filter + u'|' + TqrRSStore::GetInstance()->GetOpenAllFilesDialogFilter();
}

QString TKoDBFileUpgrader::ConvertIfOld(
    const QString& fileName, TFileKind kind, IKoDBFileDialogs& dialogs, QObject* owner)
{
    QString newName = fileName;
    try {
        // Only AskKind is worked out from the name; a kind given by the caller wins over the
        // extension.
        if (kind == AskKind)
            kind = GetFileKind(fileName);
        if (kind == FirstFormat)
            newName = ConvertOldFile(fileName, dialogs, owner);
    } catch (const Exception&) {
        // An Exception ends in the same empty name as a refusal, which also skips the success
        // message below.
        newName.clear();
    }
    // Absolute paths are compared, so a file that needed no conversion is not announced as
    // upgraded, however its path was written.
    if (!newName.isEmpty() && QFileInfo(newName).absoluteFilePath() != QFileInfo(fileName).absoluteFilePath())
        dialogs.ShowInformation(Format(TKoRSStore::GetInstance()->GetUpgradeFileSuccessFmt(),
            {QFileInfo(fileName).fileName(), QFileInfo(newName).fileName()}));
    return newName;
}

QString TKoDBFileUpgrader::ConvertOldFile(const QString& fileName, IKoDBFileDialogs& dialogs, QObject* owner)
{
    // Opening an encrypted file decrypts it where it lies: a copy beside it is opened instead, so that the
    // file stays as it was found. A conversion killed half-way leaves only the copy, decrypted, which the
    // next conversion clears first (the program runs once per user, so no other conversion holds it).
    TFileBeside::RemoveLeftovers(fileName);
    // Declared before oldFile and closeAfterwards, and so destroyed after them: the old file has
    // been closed and released by the time the copy's object goes.
    std::unique_ptr<TFileBeside> decryptedCopy;
    QString openedName = fileName;
    if (TToBeOpenedKoDBFile(fileName).IsEncrypted()) {
        decryptedCopy = std::make_unique<TFileBeside>(fileName);
        TFileUtils::CopyFile(fileName, decryptedCopy->Path());
        openedName = decryptedCopy->Path();
    }
    // From here openedName may be the copy, while fileName stays the name for messages and for
    // deriving the new name and the attachment folder.
    const std::unique_ptr<TKoDBFileBase> oldFile = OpenOldFile(openedName, fileName, dialogs, owner);
    if (!oldFile)
        return {};
    // The first-format file is closed again in every case; it is no open-file singleton, so it is
    // neither encrypted nor backed up.
    struct TCloseAfterwards {
        TKoDBFileBase& file;
        ~TCloseAfterwards() { file.Close(true); }
    } closeAfterwards {*oldFile};

    const std::unique_ptr<TKoDBFileBase> current = TKoDBFileBase::CreateOfRegisteredClass();
    QString newName = ChangeExt(fileName, current->GetDefaultExt());
    // The dialog is needed only when the plain new name is taken, and it replaces newName through
    // the reference. Cancelling returns before anything of the new file is written.
    if (QFileInfo::exists(newName) && !AskConvertedFileName(fileName, *current, newName, dialogs, owner))
        return {};
    // Looked up before the conversion starts, because afterwards nobody could tell a folder it
    // made from one that was there already; the failure path deletes the folder only in the first
    // case.
    const QString newFolder = TKoDBFileBase::AttachmentFolderOf(newName, false);
    const bool hadFolder = QFileInfo(newFolder).isDir();
    try {
        dialogs.RunBusy([&] {
            TKo2AccessDBFile::ConvertFromOldFormat(
                *oldFile, TKoDBFileBase::AttachmentFolderOf(fileName, false), newName);
        });
    } catch (const Exception& e) {
        dialogs.ShowInformation(Format(TKoRSStore::GetInstance()->GetUpgradeFileFailFmt(),
            {QFileInfo(fileName).fileName(), QFileInfo(newName).fileName(), e.Message()}));
        // The new name is taken only by a whole conversion: a file there now is not ours to remove.
        if (!hadFolder)
            QDir(newFolder).removeRecursively();
        // The message has been shown by now; the exception goes on only so that ConvertIfOld gives
        // back an empty name.
        throw;
    }
    return newName;
}

std::unique_ptr<TKoDBFileBase> TKoDBFileUpgrader::OpenOldFile(
    const QString& fileName, const QString& displayName, IKoDBFileDialogs& dialogs, QObject* owner)
{
    auto file = std::make_unique<TKoAccessDBFile>();
    // The format is checked before the password is asked, so nobody has to type one for a file
    // that is refused anyway.
    if (file->IsInvalidFile(fileName)) {
        dialogs.ShowInformation(Format(
            TKoRSStore::GetInstance()->GetInvalidFileFormatFmt(), {displayName, TAppInfo::GetProductName()}));
        return nullptr;
    }
    QString password;
    if (file->HasPassword(fileName)
        && !dialogs.AskPassword(fileName, displayName, *file, {}, password, owner))
        return nullptr;
    file->SetExclusive(false);
    try {
        // The inner try deals with one case, a file that was not closed properly: it is repaired,
        // keeping its password, and opened a second time. The outer one reports a failure of the
        // first opening, of the repair or of the second opening in the same way.
        try {
            file->Open(fileName, password);
        } catch (const EKoDBFileNotCloseOK&) {
            dialogs.RunBusy([&] {
                file->Repair(fileName, password, password);
                file->Open(fileName, password);
            });
        }
    } catch (const Exception& e) {
        dialogs.ShowInformation(
            Format(TKoRSStore::GetInstance()->GetCannotOpenKoDBFileFmt(), {displayName, e.Message()}));
        return nullptr;
    }
    return file;
}

bool TKoDBFileUpgrader::AskConvertedFileName(const QString& fileName, const TKoDBFileBase& dbFileClass,
    QString& newName, IKoDBFileDialogs& dialogs, QObject* owner)
{
    const QFileInfo old(fileName);
    QString proposed;
    // Counts up until a name is free: for "plan.kof" with the names for plan1 and plan2 taken, n
    // stops at 3. completeBaseName drops only the last suffix, so "a.b.kof" leads to "a.b1" and
    // the extension.
    for (int n = 1;; ++n) {
        proposed
            = old.dir().filePath(old.completeBaseName() + QString::number(n) + dbFileClass.GetDefaultExt());
        if (!QFileInfo::exists(proposed))
            break;
    }
    TKoFileDialogRequest request;
    request.Kind = TKoFileDialogKind::Save;
    request.Filter = GetSaveFilter(dbFileClass);
    request.DefaultExt = dbFileClass.GetDefaultExtNoDot();
    request.FileName = proposed;
    QString chosen = proposed;
    // newName is assigned only after a choice was made, so a cancelled dialog leaves the caller's
    // value as it was. An empty choice counts as cancelled.
    if (!dialogs.AskFileName(request, chosen, owner) || chosen.isEmpty())
        return false;
    newName = chosen;
    return true;
}
