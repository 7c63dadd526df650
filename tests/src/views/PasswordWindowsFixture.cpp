/*
 * Prepares tests that need the password views and editors on top of the open data file that the
 * base fixture makes, and gives them helpers to store records, reload them and set the hiding
 * options. Set-up starts with the base class and tear-down ends with it, so the forms are freed
 * and their pending deletions carried out while the data file is still there.
 */
#include "PasswordWindowsFixture.h"

#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "passwords/PasswordEditFrms.h"
#include "passwords/PasswordViewFrms.h"
#include "qrUtils.h"
#include "records/InfoClass.h"

#include <QCoreApplication>

namespace morvallin::test
{

void PasswordWindowsTest::SetUp()
{
    ProgramDataFileTest::SetUp();
    RegisterPasswordViews();
    RegisterPasswordEditors();
}

void PasswordWindowsTest::TearDown()
{
    TEditInfoFormRegistry::GetInstance().FreeAll();
    FreeClosedEditors();
    ProgramDataFileTest::TearDown();
}

int PasswordWindowsTest::NewRecord(const TInfoClass& infoClass, const TFieldValues& values)
{
    TDomainPtr<TDomainObject> record = infoClass.Create(NullInteger, true);
    for (const auto& [fieldName, value] : values)
        record->FieldByName(QLatin1String(fieldName)).SetAsString(value);
    record->Save();
    return record->GetID();
}

TDomainPtr<TDomainObject> PasswordWindowsTest::LoadRecord(const TInfoClass& infoClass, int id)
{
    return infoClass.Create(id, false);
}

void PasswordWindowsTest::SetHidePasswords(bool inView, bool inEdit)
{
    TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    options.HidePasswordInView = inView;
    options.HidePasswordInEdit = inEdit;
    TFileOptions::GetInstance()->Save();
}

void PasswordWindowsTest::FreeClosedEditors()
{
    // A null receiver covers every object with a pending deleteLater, so no event loop has to run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace morvallin::test
