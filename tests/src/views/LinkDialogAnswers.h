#pragma once

#include <QString>

namespace morvallin::test
{

// Answer the link dialog that the next command opens, once it is up.
// "Related Contacts": the contact of the name selected, then OK.
void AnswerRelatedContacts(const QString& name);
// "Select Groups": the group chosen, then OK.
void AnswerSelectGroups(int folderID);

} // namespace morvallin::test
