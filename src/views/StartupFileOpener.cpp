/*
 * Settles on one file name, then creates or opens that file through the shared data-file object,
 * and tells the main form only once this has worked. Each early return leaves the main form's
 * open-file state and its recent list alone.
 */
#include "StartupFileOpener.h"

#include "AppInfo.h"
#include "AppParamInfo.h"
#include "KoDBFileBase.h"
#include "KoMultiLang.h"
#include "LoginFrm.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "qrInformationBox.h"

#include <QDir>
#include <QFileInfo>

bool TStartupFileOpener::OpenAtStartup(TMainForm& mainForm)
{
    QString fileName = TAppParamInfo::GetStartupFileName();
    bool createIfMissing = false;
    // Only the default file may be created. A named or recent file that is missing ends the
    // start-up opening below with false and no message.
    if (fileName.isEmpty() && mainForm.RecentFiles().GetItems().isEmpty()) {
        fileName = GetDefaultFileName();
        createIfMissing = true;
    } else if (fileName.isEmpty()) {
        fileName = mainForm.RecentFiles().GetItems().first();
    }
    const bool exists = QFileInfo::exists(fileName);
    if (!exists && !createIfMissing)
        return false;
    TKoDBFileBase* file = TKoDBFileBase::GetInstance();
    const auto beforeClose = [&mainForm] { mainForm.BeforeFileClose(); };
    QString password;
    try {
        if (!exists) {
            file->New(fileName, password, beforeClose);
        } else {
            // The login form is shown only for a protected file; cancelling it ends the opening
            // without an error message.
            if (file->HasPassword(fileName) && !TLoginForm::Execute(fileName, password, &mainForm))
                return false;
            // A file that was not closed properly is repaired and opened once more; if that fails
            // too, the outer handler reports it.
            try {
                file->Open(fileName, password, beforeClose);
            } catch (const EKoDBFileNotCloseOK&) {
                file->Repair(fileName, password, password);
                file->Open(fileName, password, beforeClose);
            }
        }
    } catch (const Exception& e) {
        TKoRSStore* texts = TKoRSStore::GetInstance();
        // exists was read before the attempt, so the wording stays right even if a failed creation
        // left a file behind.
        const QString format
            = exists ? texts->GetCannotOpenKoDBFileFmt() : texts->GetCannotCreateKoDBFileFmt();
        TqrInformationBox::Show(Format(format, {fileName, e.Message()}));
        return false;
    }
    mainForm.AfterFileOpen();
    // Added only after success, so a file that failed to open is not put first for the next start.
    mainForm.RecentFiles().Add(fileName);
    return true;
}

QString TStartupFileOpener::GetDefaultFileName()
{
    const QString folder = TFileUtils::GetMyDocumentsFolder();
    // A fresh account may have no documents folder yet.
    QDir().mkpath(folder);
    const QString ext = TKoDBFileBase::CreateOfRegisteredClass()->GetDefaultExt();
    return folder + TAppInfo::GetDefaultFileName() + ext;
}
