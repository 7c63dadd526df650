#pragma once

#include "ListFile.h"
#include "contacts/Contact.h"

#include <functional>

namespace morvallin::test
{

// A data file with the program's record classes, the contact windows registered and the settings in a
// fresh configuration folder.
class ContactWindowsTest : public ListFileTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A saved contact; the setup runs on it first.
    int SaveContact(const std::function<void(TContact&)>& setup);
    TDomainPtr<TContact> LoadContact(int id) { return TDomainObject::Create<TContact>(id); }
    // Writes a column that the contact has no setter of.
    static void SetColumn(TContact& contact, const QString& fieldName, const QString& value);
    int ContactTypeID() const { return TContact::ClassType().GetInfoTypeID(); }

    TempDir config_;
};

} // namespace morvallin::test
