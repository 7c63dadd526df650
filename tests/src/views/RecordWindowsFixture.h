#pragma once

#include "DefaultRowSources.h"
#include "TestSupport.h"
#include "qrDomainBase.h"
#include "secrets/Note.h"

#include <gtest/gtest.h>

namespace morvallin::test
{

// A new data file with the program's record types, open as the current file, the settings in a
// folder of the test program's own.
class RecordWindowsFixture : public testing::Test
{
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A saved note with the given title, content brief and priority.
    int NewNote(const QString& title, const QString& brief = QString(), int priority = 2);
    TDomainPtr<TNote> LoadNote(int id);

    TempDir dir_;
    TTestDefaultRowSources rowSources_;
};

} // namespace morvallin::test
