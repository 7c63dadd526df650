#include "ContactFixture.h"

#include "Options.h"
#include "contacts/ContactModule.h"
#include "editors/EditInfoFormRegistry.h"

namespace morvallin::test
{

void ContactWindowsTest::SetUp()
{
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

} // namespace morvallin::test
