/*
 * Runs the user's file commands: new, open, start-up, save as, copy, backup, restore and password
 * change, over the one shared data file object. Opening first removes the at-rest encryption
 * through a short-lived stream, then opens the database and, on failure, asks for a password,
 * repairs or falls back to an older file. Commands that copy or replace the open file remember its
 * name, password and attachment folder, close it, do the work and open a file again. The client is
 * asked before a change and told after an opening; messages and questions go through the dialogs
 * object.
 */
#include "KoDBFileMgr.h"

#include "AppInfo.h"
#include "AppParamInfo.h"
#include "Clock.h"
#include "DatabaseError.h"
#include "FileBeside.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoAutoBackup.h"
#include "KoDBFileEncryptionFacade.h"
#include "KoDBFileServices.h"
#include "KoDBFileUpgrader.h"
#include "KoMultiLang.h"
#include "KoPreparedOpen.h"
#include "MRUFileList.h"
#include "Options.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "qrUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <filesystem>

namespace
{

// File names on Linux differ by letter case; a link or a relative path naming the same file is the same.
bool SameName(const QString& a, const QString& b)
{
    // The canonical path is empty for a file that does not exist, which would make two missing
    // files look equal. Such a name is compared by its cleaned absolute path instead: "a/../b" in
    // /home/x becomes /home/x/b.
    const auto resolved = [](const QString& name) {
        const QFileInfo info(name);
        const QString canonical = info.canonicalFilePath();
        return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
    };
    return resolved(a) == resolved(b);
}

// A protected file the manager decrypted is encrypted again unless it ends up open.
class TEncryptAgainUnlessOpened
{
public:
    // Name and password are kept as copies, because Open clears its own password variable when it
    // has to ask again.
    TEncryptAgainUnlessOpened(const QString& fileName, const QString& password)
        : fileName_(fileName)
        , password_(password)
    {
    }
    ~TEncryptAgainUnlessOpened()
    {
        // The file may have been renamed away by the fallback to the older format; then there is
        // nothing under this name to encrypt.
        if (opened_ || !QFileInfo::exists(fileName_))
            return;
        // An exception leaving a destructor would end the program, so failures stop here.
        try {
            TKoDBFileEncryptionFacade::EncryptFile(fileName_, password_);
        } catch (...) {
            // The file stays readable with its password; nothing more can be done here.
        }
    }
    // A copy would run the destructor's encryption a second time for the same file.
    TEncryptAgainUnlessOpened(const TEncryptAgainUnlessOpened&) = delete;
    TEncryptAgainUnlessOpened& operator=(const TEncryptAgainUnlessOpened&) = delete;

    void Opened() { opened_ = true; }

private:
    const QString fileName_;
    const QString password_;
    bool opened_ = false;
};

// Copies a closed data file, made writable, and the files of its attachment folder (when there is one)
// to target and target's attachment folder.
void CopyDataFile(const QString& source, const QString& attachmentFolder, const QString& target)
{
    // The attribute is cleared after the copying, since the target can take over the read-only
    // state of its source. An empty attachment folder name means that only the data file is
    // copied.
    TFileUtils::CopyFile(source, target);
    TFileUtils::SetReadOnlyAttribute(target, false);
    if (!attachmentFolder.isEmpty() && QFileInfo(attachmentFolder).isDir())
        TFileUtils::CopyFolderFiles(attachmentFolder, TKoDBFileBase::AttachmentFolderOf(target, true), true);
}

// Only a file that can be read and is still refused as a data file is positively of another format;
// a locked, unreadable or missing file is never moved aside.
bool IsPositivelyOtherFormat(const QString& fileName)
{
    // Being able to open it is the whole test here; that the format was refused is known from the
    // exception the caller is handling.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly);
}

} // namespace

// The callback given to the data file on closing captures this manager, so the manager has to
// outlive any close that uses it.
TKoDBFileMgr::TKoDBFileMgr(IKoDBFileMgrClient& client, IKoDBFileDialogs& dialogs, TOptions& options)
    : client_(client)
    , dialogs_(dialogs)
    , options_(options)
    , beforeClose_([this] { BeforeFileClose(); })
{
    options_.LoadRecentFiles(client_.GetRecentFiles());
    TKoDBFileServices::SetAutoBackup([this](const QString& fileName) {
        // A failed backup is reported and goes no further, so it does not break off the operation
        // that triggered it.
        try {
            AutoBackup(fileName, options_);
        } catch (const Exception& e) {
            dialogs_.ShowInformation(e.Message());
        }
    });
}

TKoDBFileMgr::~TKoDBFileMgr()
{
    // The registered callback captures this object, so it is removed before anything else is torn
    // down.
    TKoDBFileServices::SetAutoBackup({});
    try {
        options_.SaveRecentFiles(client_.GetRecentFiles());
    } catch (...) {
        // A settings file that cannot be written keeps its former list.
    }
}

TKoDBFileBase& TKoDBFileMgr::DBFile() const
{
    return *TKoDBFileBase::GetInstance();
}

QObject* TKoDBFileMgr::Owner() const
{
    return client_.GetOwnerComponent();
}

void TKoDBFileMgr::BeforeFileClose()
{
    client_.BeforeFileClose();
}

void TKoDBFileMgr::ShowMessage(const QString& format, const QVariantList& args)
{
    dialogs_.ShowInformation(Format(format, args));
}

// ---- file dialogs

bool TKoDBFileMgr::AskFileName(TKoFileDialogKind kind, const QString& title, const QString& filter,
    const QString& defaultExt, QString& fileName, QObject* owner)
{
    TKoFileDialogRequest request;
    request.Kind = kind;
    request.Title = title;
    request.Filter = filter;
    request.DefaultExt = defaultExt;
    request.FileName = fileName;
    // The name passed in is the dialog's proposal and also receives the answer. An accepted dialog
    // with an empty name counts as cancelled.
    return dialogs_.AskFileName(request, fileName, owner ? owner : Owner()) && !fileName.isEmpty();
}

bool TKoDBFileMgr::AskOpenFileName(QString& fileName, QObject* owner)
{
    return AskFileName(TKoFileDialogKind::Open, QString(), TKoDBFileUpgrader::GetFileFilter(false),
        DBFile().GetDefaultExtNoDot(), fileName, owner);
}

bool TKoDBFileMgr::AskNewFileName(QString& fileName, QObject* owner)
{
    if (!AskFileName(TKoFileDialogKind::Save, TKoRSStore::GetInstance()->GetDialogTitleForNewFile(),
            TKoDBFileUpgrader::GetFileFilter(true), DBFile().GetDefaultExtNoDot(), fileName, owner))
        return false;
    // Only a name typed in the dialog is normalized; one handed to New directly is used as it is.
    fileName = TKoDBFileUpgrader::NormalizeNewFileName(fileName);
    return true;
}

bool TKoDBFileMgr::AskSaveAsFileName(QString& fileName)
{
    return AskFileName(TKoFileDialogKind::Save, TKoRSStore::GetInstance()->GetDialogTitleForSaveAsFile(),
        TKoDBFileUpgrader::GetFileFilter(true), DBFile().GetDefaultExtNoDot(), fileName, nullptr);
}

bool TKoDBFileMgr::AskSaveCopyFileName(QString& fileName)
{
    return AskFileName(TKoFileDialogKind::Save, TKoRSStore::GetInstance()->GetDialogTitleForSaveAsFile(),
        TKoDBFileUpgrader::GetSaveFilter(DBFile()), DBFile().GetDefaultExtNoDot(), fileName, nullptr);
}

// ---- new and open

bool TKoDBFileMgr::New(const QString& fileName)
{
    // Asked before any dialog, so a refusal by the client costs the user no input.
    if (!client_.CanChangeFile())
        return false;
    QString name = fileName;
    if (name.isEmpty() && !AskNewFileName(name, nullptr))
        return false;
    try {
        // A new file always starts unprotected.
        dialogs_.RunBusy([&] { DBFile().New(name, QString(), beforeClose_); });
    } catch (const Exception& e) {
        ShowMessage(TKoRSStore::GetInstance()->GetCannotCreateKoDBFileFmt(), {name, e.Message()});
        return false;
    }
    return FinishOpen(name);
}

bool TKoDBFileMgr::OpenFile(const QString& fileName)
{
    return Open(fileName, true);
}

bool TKoDBFileMgr::CheckToBeOpenedPassword(const QString& password)
{
    // The object exists only while DecryptToBeOpened runs, so this is valid only from the password
    // dialog shown there.
    QR_ASSERT(toBeOpened_ != nullptr);
    return toBeOpened_->CheckPassword(password);
}

bool TKoDBFileMgr::DecryptToBeOpened(
    const QString& fileName, const QString& displayName, QString& password, bool& decrypted)
{
    // Set first, so that a cancelled dialog, an exception or an unencrypted file leaves the caller
    // with false and no encryption is owed.
    decrypted = false;
    // Held as a member because the password dialog tests typed passwords on it through
    // CheckToBeOpenedPassword. The local guard below resets it on every way out, exceptions
    // included, so the stream is closed before the caller opens the database.
    toBeOpened_ = std::make_unique<TToBeOpenedKoDBFile>(fileName);
    struct TFree {
        std::unique_ptr<TToBeOpenedKoDBFile>& file;
        ~TFree() { file.reset(); }
    } freeAfterwards {toBeOpened_};
    if (!toBeOpened_->IsEncrypted())
        return true;
    // Without a question the password keeps the caller's value, and that value goes to Decrypt. A
    // sealed head that the empty password opens is handled this way.
    if (toBeOpened_->IsPasswordRequired()) {
        std::unique_ptr<TKoDBFileBase> tester = TKoDBFileBase::CreateOfRegisteredClass();
        if (!dialogs_.AskPassword(
                fileName, displayName, *tester,
                [this](const QString& typed) { return CheckToBeOpenedPassword(typed); }, password, Owner()))
            return false;
    }
    // Raising here keeps the result false for one meaning, a cancelled password dialog. Callers
    // report the two differently.
    if (!toBeOpened_->Decrypt(password))
        throw EqrDBInvalidFileFormat(TqrRSStore::GetInstance()->GetInvalidFileFormat());
    decrypted = true;
    return true;
}

// Each check that can refuse runs before the file is touched: the client's consent, a usable name,
// conversion, the file already open, readability and the read-only question. Only then is the head
// decrypted, and from there on every failing return has to leave a protected file encrypted again.
bool TKoDBFileMgr::Open(const QString& fileName, bool allowOldFormatFallback)
{
    if (!client_.CanChangeFile())
        return false;
    QString name = fileName;
    // A name that no longer exists is treated like no name, but stays as the proposal in the
    // dialog.
    if ((name.isEmpty() || !QFileInfo::exists(name)) && !AskOpenFileName(name, nullptr))
        return false;
    // Password changes, repairs and compaction write a new copy and rename it over the file: through a
    // link they would replace the link and leave the real file as it was.
    if (QFileInfo(name).isSymLink())
        name = QFileInfo(name).canonicalFilePath();
    // The conversion may answer with another file name, which replaces the one asked for; an empty
    // one ends the opening.
    name = TKoDBFileUpgrader::ConvertIfOld(name, TKoDBFileUpgrader::AskKind, dialogs_, Owner());
    if (name.isEmpty())
        return false;
    const TKoDBFileBase& open = DBFile();
    // Compared after links and conversion are resolved, so reaching the open file by another path
    // is noticed too. The file then simply stays open.
    if (open.IsOpen() && SameName(name, open.FileName()))
        return false;
    if (!QFileInfo(name).isReadable()) {
        ShowMessage(TKoRSStore::GetInstance()->GetCannotOpenKoDBFileFmt(),
            {name, TKoRSStore::GetInstance()->GetFileNotReadable()});
        return false;
    }
    if (TFileUtils::IsReadOnlyFile(name) && !dialogs_.AskOpenReadOnlyFile(name, Owner()))
        return false;

    QString password;
    // Declared outside the loop, so that any return below destroys it and encrypts the file again.
    // Only the call to Opened after the loop prevents that.
    std::unique_ptr<TEncryptAgainUnlessOpened> encryptAgain;
    // A connection prepared on the file holds its lock, which a stream of the file opened and closed now
    // would drop: the system's locks of a file go with any of its descriptors the process closes. Its
    // preparation found the head plain.
    const bool connectionPrepared
        = prepared_ && SameName(prepared_->FileName(), name) && prepared_->HoldsConnection();
    try {
        bool decrypted = false;
        if (!connectionPrepared && !DecryptToBeOpened(name, name, password, decrypted))
            return false;
        // Created only when this call removed the encryption; a file that was plain before is not
        // encrypted on failure.
        if (decrypted)
            encryptAgain = std::make_unique<TEncryptAgainUnlessOpened>(name, password);
    } catch (const Exception& e) {
        ShowMessage(TKoRSStore::GetInstance()->GetCannotOpenKoDBFileFmt(), {name, e.Message()});
        return false;
    }

    bool askPassword = false;
    // The first round uses the password the decryption needed, or an empty one. Each refused
    // password leads to another round with a question, until the file opens, the user cancels or
    // another error ends it.
    for (;;) {
        if (askPassword) {
            password.clear();
            if (!dialogs_.AskPassword(name, name, DBFile(), {}, password, Owner()))
                return false;
        }
        try {
            // Moving the prepared opening out of the member limits it to one attempt: a second
            // round finds none and opens by name. The local is destroyed when the try block is
            // left, before a handler runs, so a repair does not meet its connection.
            const std::unique_ptr<TKoPreparedOpen> prepared = std::move(prepared_);
            if (prepared && password.isEmpty() && SameName(prepared->FileName(), name))
                DBFile().Open(*prepared, beforeClose_);
            else
                DBFile().Open(name, password, beforeClose_);
            break;
        } catch (const EqrDBInvalidPassword&) {
            askPassword = true;
        } catch (const EKoDBFileNotCloseOK&) {
            // Reached when the file was not closed properly. Exceptions from the repair or the
            // second opening are caught only by the handler inside, since the handlers below
            // belong to the outer try block; so one repair is tried and a failure ends the
            // opening.
            try {
                dialogs_.RunBusy([&] {
                    DBFile().Repair(name, password, password);
                    DBFile().Open(name, password, beforeClose_);
                });
                break;
            } catch (const Exception& e) {
                ShowMessage(TKoRSStore::GetInstance()->GetCannotOpenKoDBFileFmt(), {name, e.Message()});
                return false;
            }
        } catch (const EqrDBJetDatabaseFile& e) {
            // Handlers are tried in order, so the specific errors have to stand before the general
            // Exception at the end.
            dialogs_.ShowInformation(e.Message());
            return false;
        } catch (const EqrDBInvalidFileFormat&) {
            // A file refused as a data file can stand in the way of an older one with the same
            // base name. For report plus the current extension, report plus the first format's
            // extension is looked for; if it exists, the refused file is renamed with .invalid
            // appended and the older one opened.
            const QString firstFormatName
                = TKoDBFileUpgrader::ChangeExt(name, TKoDBFileUpgrader::FirstFormatExt());
            if (allowOldFormatFallback && name.endsWith(TKoDBFileUpgrader::CurrentExt(), Qt::CaseInsensitive)
                && QFileInfo::exists(firstFormatName) && IsPositivelyOtherFormat(name)) {
                std::error_code error;
                // This overload reports failure in error instead of raising. If the renaming
                // fails, the usual message below is shown.
                std::filesystem::rename(
                    name.toStdString(), (name + QStringLiteral(".invalid")).toStdString(), error);
                // Passing false allows the fallback once, so two unusable files cannot send the
                // opening round in a circle.
                if (!error)
                    return Open(firstFormatName, false);
            }
            ShowMessage(
                TKoRSStore::GetInstance()->GetInvalidFileFormatFmt(), {name, TAppInfo::GetProductName()});
            return false;
        } catch (const Exception& e) {
            // A locked or unreadable file is no invalid one: say why it could not be opened.
            ShowMessage(TKoRSStore::GetInstance()->GetCannotOpenKoDBFileFmt(), {name, e.Message()});
            return false;
        }
    }
    // Called before the remaining steps, because an exception in them would otherwise encrypt the
    // head of a file that is now open.
    if (encryptAgain)
        encryptAgain->Opened();
    TakeFormerAttachments();
    return FinishOpen(name);
}

void TKoDBFileMgr::TakeFormerAttachments()
{
    // No options object means that no former folder is known, so there is nothing to offer.
    TFileOptions* fileOptions = TFileOptions::GetInstance(false);
    if (!fileOptions)
        return;
    // A reference, so the assignment at the end changes the file's own options. The former path is
    // copied out before that.
    TGeneralFileOptions& general = fileOptions->GetGeneralOptions();
    const QString former = general.AttachFilePath;
    const QString own = DBFile().GetAttachmentFolder(false);
    // Only the folder this file had under its own name elsewhere is offered: a folder named inside the
    // file may be anyone's.
    const bool isOwnFormer = !former.isEmpty()
        && QFileInfo(QDir::cleanPath(former)).fileName() == QFileInfo(QDir::cleanPath(own)).fileName();
    // The question comes last, so it appears only when all other conditions hold. With the own
    // folder /new/work, a former /old/work is offered but /old/other is not, since only the last
    // part of the path is compared.
    if (!DBFile().AttachmentFolderExists() && isOwnFormer && !SameName(former, own)
        && QFileInfo(former).isDir()
        && dialogs_.AskYesNo(Format(TKoRSStore::GetInstance()->GetCopyFormerAttachmentsPromptFmt(),
            {QDir::toNativeSeparators(former), QDir::toNativeSeparators(own)}))) {
        try {
            TFileUtils::CopyFolderFiles(former, DBFile().GetAttachmentFolder(true), true);
        } catch (const Exception& e) {
            dialogs_.ShowInformation(e.Message());
        }
    }
    // Stored whatever the answer, and also after a failed copy. With former and own folder the
    // same, the question does not come up again.
    general.AttachFilePath = own;
}

bool TKoDBFileMgr::FinishOpen(const QString& fileName)
{
    // Ends every successful change to another file. It has no failure of its own, so callers
    // return its result directly.
    client_.AfterFileOpen();
    client_.GetRecentFiles().Add(fileName);
    return true;
}

// ---- start-up

namespace
{

TKoStartupFiles startupFiles()
{
    // The order follows the members of the structure: command line, demo, folder for the demo's
    // copy, default file.
    return {TAppParamInfo::GetStartupFileName(), TAppInfo::GetDemoFileName(), TAppInfo::GetUserDataFolder(),
        TKoDBFileMgr::GetDefaultFileName()};
}

} // namespace

bool TKoDBFileMgr::OpenAtStartup(std::unique_ptr<TKoPreparedOpen> prepared)
{
    return OpenAtStartup(startupFiles(), std::move(prepared));
}

// Tells which file the start-up would open, or nothing when that file does not exist yet. Choosing
// can already copy the demo file, so the call may write to the disk.
QString TKoDBFileMgr::StartupFileName()
{
    bool createIfMissing = false;
    const QString name = ChooseStartupFile(startupFiles(), createIfMissing);
    return QFileInfo::exists(name) ? name : QString();
}

// The first match decides: command line, latest recent file, copy of the demo, default file. Only
// the default file may be created when missing; a missing file from the command line or the recent
// list leads to the start-up window instead.
QString TKoDBFileMgr::ChooseStartupFile(const TKoStartupFiles& files, bool& createIfMissing)
{
    createIfMissing = false;
    if (!files.CommandLineFile.isEmpty())
        return files.CommandLineFile;
    const QStringList& recent = client_.GetRecentFiles().GetItems();
    if (!recent.isEmpty())
        return recent.first();
    // With no demo installed the default file is the choice, and the caller may create it.
    if (!QFileInfo::exists(files.DemoFile)) {
        createIfMissing = true;
        return files.DefaultFile;
    }
    // The demo lies among the program's read-only data; the copy goes where the user may write.
    const QString name = QDir(files.DemoCopyFolder)
                             .filePath(Format(TKoRSStore::GetInstance()->GetCopiedNameFmt(),
                                 {QFileInfo(files.DemoFile).fileName()}));
    // An existing copy is used again, so what the user changed in the demo is not overwritten at
    // the next start.
    if (!QFileInfo::exists(name)) {
        try {
            QDir().mkpath(files.DemoCopyFolder);
            TFileUtils::CopyFile(files.DemoFile, name);
            TFileUtils::SetReadOnlyAttribute(name, false);
        } catch (const Exception&) {
            // Without a copy the start-up window offers the choice.
        }
    }
    return name;
}

bool TKoDBFileMgr::OpenAtStartup(const TKoStartupFiles& files, std::unique_ptr<TKoPreparedOpen> prepared)
{
    bool createIfMissing = false;
    const QString name = ChooseStartupFile(files, createIfMissing);
    bool result = false;
    // The prepared opening travels through the member because OpenFile takes only a name; Open
    // uses it if it belongs to the same file.
    if (QFileInfo::exists(name)) {
        prepared_ = std::move(prepared);
        // Not taken, it holds the file's lock no longer.
        const auto drop = qScopeGuard([this] { prepared_.reset(); });
        result = OpenFile(name);
    } else if (createIfMissing) {
        result = New(name);
    }
    // Repeats until a file is open or the user gives up, so a failed choice brings the window
    // back. A file chosen for opening that does not exist is created as a new one.
    while (!result) {
        bool isNew = false;
        QString chosen;
        if (!dialogs_.AskStartupFile(*this, isNew, chosen, Owner()) || chosen.isEmpty())
            return false;
        result = !isNew && QFileInfo::exists(chosen) ? OpenFile(chosen) : New(chosen);
    }
    return true;
}

QString TKoDBFileMgr::GetDefaultFileName()
{
    // The portable edition keeps to its own documents folder and does not look for a file of the
    // first format.
    const QString currentExt = TKoDBFileUpgrader::CurrentExt();
    if (TOptions::IsPortableEdition())
        return TAppInfo::GetDocumentsFolder() + TAppInfo::GetDefaultFileName() + currentExt;
    const QString folder = TFileUtils::GetMyDocumentsFolder();
    // A fresh account may have no documents folder yet.
    QDir().mkpath(folder);
    const QString name = folder + TAppInfo::GetDefaultFileName() + currentExt;
    const QString firstFormatName = TKoDBFileUpgrader::ChangeExt(name, TKoDBFileUpgrader::FirstFormatExt());
    // The older file is answered only while no current one exists; opening it then passes through
    // the conversion in Open.
    if (!QFileInfo::exists(name) && QFileInfo::exists(firstFormatName))
        return firstFormatName;
    return name;
}

// ---- save as, copy, backup

TKoDBFileMgr::TOpenFile TKoDBFileMgr::RememberOpenFile() const
{
    // Has to be called while the file is open, since the values are needed after closing. The
    // attachment folder is empty when it does not exist, which CopyDataFile takes as nothing more
    // to copy.
    const TKoDBFileBase& file = DBFile();
    return {file.FileName(), file.Password(),
        file.AttachmentFolderExists() ? file.GetAttachmentFolder(false) : QString()};
}

bool TKoDBFileMgr::CloseAndCopyTo(const TOpenFile& file, const QString& target, bool report)
{
    // The copy needs a closed file. Closing stands outside the try block, so its exceptions reach
    // the caller, while a copying error only gives false and the caller can open a file again.
    DBFile().Close(true, beforeClose_);
    try {
        CopyDataFile(file.Name, file.AttachmentFolder, target);
        return true;
    } catch (const Exception& e) {
        if (report)
            ShowMessage(TKoRSStore::GetInstance()->GetCannotCopyFileFmt(), {file.Name, target, e.Message()});
        return false;
    }
}

bool TKoDBFileMgr::Reopen(const QString& fileName, const QString& password)
{
    try {
        // The inner block repairs a file that was not closed properly, and the outer one reports
        // whatever still fails. No password is asked for, because the caller already knows it.
        try {
            DBFile().Open(fileName, password);
        } catch (const EKoDBFileNotCloseOK&) {
            dialogs_.RunBusy([&] {
                DBFile().Repair(fileName, password, password);
                DBFile().Open(fileName, password);
            });
        }
        return true;
    } catch (const Exception& e) {
        ShowMessage(TKoRSStore::GetInstance()->GetCannotOpenKoDBFileFmt(), {fileName, e.Message()});
        return false;
    }
}

bool TKoDBFileMgr::SaveAs()
{
    QString name;
    // Copying the open file onto itself is ruled out here, under another spelling or through a
    // link as well.
    if (!client_.CanChangeFile() || !AskSaveAsFileName(name) || SameName(name, DBFile().FileName()))
        return false;
    const TOpenFile file = RememberOpenFile();
    // After a failed copy the former file is opened again instead of the new one, so the user is
    // not left without a file. Whichever was opened joins the recent files.
    const QString opened = CloseAndCopyTo(file, name, true) ? name : file.Name;
    if (!Reopen(opened, file.Password))
        return false;
    return FinishOpen(opened);
}

bool TKoDBFileMgr::SaveCopyAs()
{
    QString name;
    if (!client_.CanChangeFile() || !AskSaveCopyFileName(name) || SameName(name, DBFile().FileName()))
        return false;
    return CopyOpenFileTo(name, true);
}

bool TKoDBFileMgr::BackupTo(const QString& fileName)
{
    // The backup keeps the encrypted head of a protected file.
    return CopyOpenFileTo(fileName, false);
}

bool TKoDBFileMgr::CopyOpenFileTo(const QString& target, bool report)
{
    const TOpenFile file = RememberOpenFile();
    // The original is opened again whether or not the copy succeeded. The result speaks of the
    // copy, except that a failed reopening gives false as well.
    const bool copied = CloseAndCopyTo(file, target, report);
    if (!Reopen(file.Name, file.Password))
        return false;
    client_.AfterFileOpen();
    return copied;
}

// ---- restore

TKoDBFileMgr::TRestoreResult TKoDBFileMgr::PrepareBackup(
    const QString& backupFileName, const QString& temp, QString& password)
{
    // Works on the temporary copy throughout, while questions and messages name the backup the
    // user chose. The password that opens the data is handed back, because Restore may have to
    // replace it.
    bool wasEncrypted = false;
    try {
        if (!DecryptToBeOpened(temp, backupFileName, password, wasEncrypted))
            return TRestoreResult::PasswordNotGiven;
    } catch (const Exception&) {
        return RefuseBackup(backupFileName);
    }
    std::unique_ptr<TKoDBFileBase> tester = TKoDBFileBase::CreateOfRegisteredClass();
    // A plain head does not mean an unprotected database, so the password is asked for here if the
    // decryption did not already settle it.
    if (!wasEncrypted && tester->HasPassword(temp)
        && !dialogs_.AskPassword(temp, backupFileName, *tester, {}, password, Owner()))
        return TRestoreResult::PasswordNotGiven;
    // Checked last, because a sealed head cannot be recognised as a database before it is
    // decrypted.
    if (tester->IsInvalidFile(temp))
        return RefuseBackup(backupFileName);
    return TRestoreResult::Restored;
}

TKoDBFileMgr::TRestoreResult TKoDBFileMgr::RefuseBackup(const QString& backupFileName)
{
    ShowMessage(TKoRSStore::GetInstance()->GetInvalidBackupFileFormatFmt(),
        {backupFileName, TAppInfo::GetProductName()});
    return TRestoreResult::InvalidBackup;
}

TKoDBFileMgr::TRestoreResult TKoDBFileMgr::Restore(const QString& backupFileName)
{
    // Regular files only, also behind a link: the reading of a pipe or a device would never end.
    if (const QFileInfo backup(backupFileName); backup.exists() && !backup.isFile())
        return RefuseBackup(backupFileName);
    // Declared at the top so that it lives to the end of the restore; temp is only its path.
    std::unique_ptr<TFileBeside> copy;
    QString temp;
    try {
        // The copy is the user's data, decrypted below: it stays beside the file it replaces, never in
        // the shared temporary folder, under a name the file's next open clears should the restore be
        // killed. This file holds the open file: what killed restores left beside it is stale.
        TFileBeside::RemoveLeftovers(DBFile().FileName());
        copy = std::make_unique<TFileBeside>(DBFile().FileName());
        temp = copy->Path();
        TFileUtils::CopyFile(backupFileName, temp);
        TFileUtils::SetReadOnlyAttribute(temp, false);
    } catch (const Exception&) {
        return TRestoreResult::CopyFailed;
    }
    QString backupPassword;
    // Everything that can refuse the backup happens while the current file is still open, so a
    // wrong password or format costs the user nothing.
    TRestoreResult result = PrepareBackup(backupFileName, temp, backupPassword);
    if (result != TRestoreResult::Restored)
        return result;

    // Taken before closing: the name is the target of the copy, and the password is both given to
    // the copy and used for reopening.
    const TOpenFile file = RememberOpenFile();
    try {
        // The restored data takes the password of the file it replaces; given to the copy first, so
        // that a failure leaves the open file as it was.
        if (backupPassword != file.Password)
            TKoDBFileBase::CreateOfRegisteredClass()->ChangePassword(temp, backupPassword, file.Password);
    } catch (const Exception& e) {
        ShowMessage(TKoRSStore::GetInstance()->GetCannotChangePasswordFmt(), {backupFileName, e.Message()});
        return TRestoreResult::CopyFailed;
    }
    // From here the user has no open file, so a copying error is only noted in result and the way
    // still leads to Reopen.
    DBFile().Close(true, beforeClose_);
    try {
        // Written beside the open file and renamed over it: never half a file.
        CopyDataFile(temp, TKoDBFileBase::AttachmentFolderOf(backupFileName, false), file.Name);
    } catch (const Exception&) {
        result = TRestoreResult::CopyFailed;
    }
    // The same password fits in both cases: the restored data was given it above, and a file that
    // was not replaced already had it.
    if (!Reopen(file.Name, file.Password))
        return result;
    client_.AfterFileOpen();
    return result;
}

// ---- password

bool TKoDBFileMgr::ChangePassword()
{
    if (!client_.CanChangeFile())
        return false;
    const QString oldPassword = DBFile().Password();
    QString newPassword;
    // An unchanged password ends here, before the file is closed and rewritten for nothing.
    if (!dialogs_.AskNewPassword(oldPassword, DBFile().GetMaxPasswordLength(), newPassword, Owner())
        || newPassword == oldPassword)
        return false;
    const QString name = DBFile().FileName();
    DBFile().CloseWithoutFinish(beforeClose_);
    // Holds the password the file really has, the new one after a successful change and the old
    // one after a failure, so the opening below works either way. True therefore means that the
    // file is open again, not that the password changed.
    QString password = newPassword;
    try {
        DBFile().ChangePassword(name, oldPassword, newPassword);
    } catch (const Exception& e) {
        ShowMessage(TKoRSStore::GetInstance()->GetCannotChangePasswordFmt(), {name, e.Message()});
        password = oldPassword;
    }
    try {
        DBFile().Open(name, password);
    } catch (const Exception& e) {
        ShowMessage(TKoRSStore::GetInstance()->GetCannotOpenKoDBFileFmt(), {name, e.Message()});
        return false;
    }
    client_.AfterFileOpen();
    return true;
}

// ---- automatic backup

void TKoDBFileMgr::AutoBackup(const QString& fileName, const TOptions& options)
{
    // The folder gets its trailing separator before it is used both as the target and for the test
    // for a removable drive. Errors are raised to the caller; the callback set in the constructor
    // shows them.
    const QString folder = TFileUtils::IncludeTrailingPathDelimiter(options.GetAutoBackupPath());
    TKoAutoBackup::Run(fileName, folder, Clock::Current().Today(), TFileUtils::IsOnRemovableDrive(folder));
}
