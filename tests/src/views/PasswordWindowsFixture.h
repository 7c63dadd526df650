#pragma once

#include "ProgramDataFile.h"
#include "qrDomainBase.h"

#include <QString>

#include <utility>
#include <vector>

class TInfoClass;

namespace morvallin::test
{

// Field values of a record, by column name.
using TFieldValues = std::vector<std::pair<const char*, QString>>;

// A program data file with the pages, details panes and editors of the records with secrets.
class PasswordWindowsTest : public ProgramDataFileTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A saved record of the class with the values.
    static int NewRecord(const TInfoClass& infoClass, const TFieldValues& values);
    static TDomainPtr<TDomainObject> LoadRecord(const TInfoClass& infoClass, int id);
    // The open file's "Hide Password" settings of lists and editors.
    static void SetHidePasswords(bool inView, bool inEdit);
    // Frees closed editors, as the event loop does.
    static void FreeClosedEditors();
};

} // namespace morvallin::test
