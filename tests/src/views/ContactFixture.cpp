/*
 * Surrounds the base fixture's data file with a private settings folder and the registered contact
 * windows, and saves contacts that a caller's function has filled in.
 */
#include "ContactFixture.h"

#include "Field.h"
#include "Options.h"
#include "contacts/ContactModule.h"
#include "editors/EditInfoFormRegistry.h"

namespace morvallin::test
{

void ContactWindowsTest::SetUp()
{
    // The folder is redirected before the options object is shut down, so settings loaded from
    // here on come from the temporary folder.
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    TOptions::ShutDown();
    ListFileTest::SetUp();
    RegisterContactModule();
}

void ContactWindowsTest::TearDown()
{
    TEditInfoFormRegistry::GetInstance().FreeAll();
    ListFileTest::TearDown();
    TOptions::ShutDown();
}

int ContactWindowsTest::SaveContact(const std::function<void(TContact&)>& setup)
{
    auto contact = TDomainObject::Create<TContact>(NullInteger);
    setup(*contact);
    contact->Save();
    return contact->GetID();
}

void ContactWindowsTest::SetColumn(TContact& contact, const QString& fieldName, const QString& value)
{
    contact.EnsureEditing();
    contact.FieldByName(fieldName).SetValue(value);
}

} // namespace morvallin::test
