/*
 * Gives each test a newly made data file with the program's own record types registered, and frees
 * the file object afterwards. The persistence and record model classes are registered before the
 * file is made.
 */
#include "ProgramDataFile.h"

#include "KoPersistence.h"
#include "records/InfoType.h"
#include "records/InfoTypeMgr.h"
#include "records/InfoTypeTable.h"
#include "records/RecordModel.h"

#include <cstring>

namespace morvallin::test
{

void ProgramDataFileTest::SetUp()
{
    RegisterPersistenceClasses();
    // The record model's own types and labels in place of the test sources' made-up ones.
    RegisterRecordModelClasses();
    NewFile(QStringLiteral("records.mor"));
}

void ProgramDataFileTest::TearDown()
{
    TKoDBFileBase::FreeInstance();
}

void ProgramDataFileTest::NewFile(const QString& name)
{
    if (DBFile().IsOpen())
        DBFile().Close(true);
    DBFile().New(dir_.file(name), QString());
}

int ProgramDataFileTest::InfoTypeID(const char* className)
{
    // The GUID links the program's table row to the type in the open file, where its ID is looked
    // up. An unknown name fails the test and yields 0.
    for (const TInfoTypeRow& row : TInfoTypeTable::Rows()) {
        if (std::strcmp(row.ClassName, className) == 0)
            return TInfoTypeMgr::GetInstance()->FindByGUID(row.GetGUID())->GetID();
    }
    ADD_FAILURE() << "no record type " << className;
    return 0;
}

} // namespace morvallin::test
