#pragma once

#include "DefaultRowSources.h"
#include "Ko2AccessDBFile.h"
#include "KoCurrentDBFile.h"
#include "KoDBFileSchema.h"
#include "TestSupport.h"
#include "qrClasses.h"
#include "qrDB.h"

#include <QStringList>
#include <QVariant>

#include <gtest/gtest.h>

namespace morvallin::test
{

// Writes what it hears as "label opened NAME PASSWORD" and "label closing NAME".
class TRecordingListener : public TNoRefInterfacedObject, public IDBFileListener
{
public:
    TRecordingListener(QStringList& log, QString label, TqrListenerSide side = TqrListenerSide::Windows);
    void FileOpened(TKoDBFileBase* dbFile) override;
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }
    TqrListenerSide ListenerSide() const override { return side_; }

private:
    QStringList& log_;
    const QString label_;
    const TqrListenerSide side_;
};

// The current class writing an earlier revision of its schema, as files of earlier versions are.
class TRevisionFile : public TKo2AccessDBFile
{
public:
    explicit TRevisionFile(int revision)
        : revision_(revision)
    {
    }
    TKoSchemaVersion GetVersion() const override { return {2, 0, revision_}; }

private:
    const int revision_;
};

// Data files in a folder of their own, with the program's persistence classes and test default-row
// sources; the open-file singleton is freed after each test.
class DBFileTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString Path(const QString& name) const { return dir_.file(name); }
    static TKoDBFileBase& DBFile() { return *TKoDBFileBase::GetInstance(); }
    // A closed file of the revision, made by the current class writing that revision.
    void CreateClosed(
        const QString& path, const QString& password, int revision = TKoDBFileSchema::Current.Revision);
    // Runs statements on a closed file of the current derivation, behind the data file's back.
    void Exec(const QString& path, const QString& password, const QStringList& statements);
    // The first column of the first row of a query on a closed file; Null without a row.
    QVariant Value(const QString& path, const QString& password, const QString& sql);

    TTestDefaultRowSources sources_;
    TempDir dir_;
};

} // namespace morvallin::test
