#pragma once

#include "KoDBFileBase.h"
#include "TestSupport.h"
#include "qrDB.h"

#include <QVariant>

#include <gtest/gtest.h>

namespace morvallin::test
{

// The program's data-file and record classes, started once for the test program with settings in a
// folder of their own; each test has a temporary folder, and the file it opens is closed after it.
class DemoFileFixture : public testing::Test
{
protected:
    void TearDown() override;

    static TKoDBFileBase& DBFile() { return *TKoDBFileBase::GetInstance(); }
    static TqrConnectionBase& Connection() { return *DBFile().Connection(); }
    // The first column of the first row of a query on the open file; Null without a row.
    static QVariant Value(const QString& sql);
    static QString Text(const QString& text) { return Connection().StrToSQL(text); }

    TempDir dir_;
};

} // namespace morvallin::test
