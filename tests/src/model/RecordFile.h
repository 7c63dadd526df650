#pragma once

#include "TestSupport.h"
#include "qrAttachments.h"
#include "qrDBContext.h"
#include "qrDomainNotificationMgr.h"
#include "qrSqliteDB.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"

#include <QList>
#include <QMap>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace morvallin::test
{

// A note: a flat record type without manual order, its title in C_Title.
class TTestNote : public TInfoObject
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
};

// A task: a tree of records in a manual order; its title in C_Content.
class TTestTask : public TInfoObject
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

protected:
    void InitNewRecord() override;
};

// What the bulk and single observers of one domain class heard, in order.
class RecordingObserver : public IDomainObserver, public IDomainDataSetObserver
{
public:
    explicit RecordingObserver(const TDomainClass& domainClass);
    ~RecordingObserver() override;

    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;
    void DeletedFlagChanged(const TDomainClass& domainClass, const QList<int>& ids, bool deleted) override;
    void ObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids) override;

    // "inserted 3", "updated 3", "deleted 3", "flag 1 4,5", "flag 0 4", "purged 4,5".
    QStringList heard;

private:
    const TDomainClass& domainClass_;
};

// Attachment options that copy every added file into the folder given.
class CopyingAttachmentOptions : public IAttachmentOptions
{
public:
    explicit CopyingAttachmentOptions(QString folder)
        : folder_(std::move(folder))
    {
    }
    QString GetAttachmentFolder() const override { return folder_; }
    bool GetAutoCopyAttachFiles() const override { return true; }
    bool GetAutoCopyAttachFilesBaseOnSize() const override { return false; }
    int GetNotAutoCopyAttachFileWhenGreaterThanMB() const override { return 0; }
    TAttachmentViewStyle GetAttachmentViewStyle() const override { return TAttachmentViewStyle::LargeIcons; }
    void SetAttachmentViewStyle(TAttachmentViewStyle) override { }

private:
    QString folder_;
};

// A new data file made by the program's schema and default rows, open as the current file, with
// the record model's classes and the two test record types registered.
class RecordFileTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Closes the file as TearDown does and opens the data file at path in its place, as SetUp opens its own.
    void ReopenAs(const QString& path);

    // Inserts a row with the given values; required columns left out get 0 (texts: their column's
    // name). Answers the C_ID given.
    int InsertRow(const QString& table, const QMap<QString, QVariant>& values);
    int CountRows(const QString& table, const QString& condition = QStringLiteral("1=1"));
    QVariant ValueOf(const QString& table, int id, const QString& column);
    // The sorted C_InfoIDs of a link table's rows for the type and linked row.
    QList<int> LinkedInfoIDs(const QString& linkTable, int infoTypeID);
    // "infoID:linkedID" of every row of a link table, sorted.
    QStringList LinkRows(const QString& linkTable);
    // A saved note or task with the given title, in the given groups and categories.
    int NewNote(const QString& title, const QList<int>& folders = {}, const QList<int>& categories = {});
    int NewTask(const QString& title, int parentID = -2147483647 - 1);
    int NewFolder(int infoTypeID, const QString& name, int parentID = -2147483647 - 1);
    int NewCategory(int infoTypeID, const QString& name);
    int NoteTypeID() const;
    int TaskTypeID() const;

    TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("records.mor"));
    TqrSqliteConnection connection_;
    std::unique_ptr<TqrDBContext> context_;

private:
    void ConnectFile(const QString& path);
    void DisconnectFile();
};

} // namespace morvallin::test
