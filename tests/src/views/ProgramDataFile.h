#pragma once

#include "ConfigHome.h"
#include "DefaultRowSources.h"
#include "KoDBFileBase.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

// A new data file of the program's record types, open as the current file, with program settings of
// its own; closed and freed after each test.
class ProgramDataFileTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The open file's C_ID of the record type whose class has this name ("TContact").
    static int InfoTypeID(const char* className);
    static TKoDBFileBase& DBFile() { return *TKoDBFileBase::GetInstance(); }
    // Closes the open file and makes a new one of the name inside the test's folder.
    void NewFile(const QString& name);

    ConfigHome home_;
    TempDir dir_;

private:
    TTestDefaultRowSources rowSources_;
};

} // namespace morvallin::test
