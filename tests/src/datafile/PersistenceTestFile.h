#pragma once

#include "KoDataMapperBase.h"
#include "KoModificationTrackObjectBase.h"
#include "TestSupport.h"
#include "qrDBContext.h"
#include "qrDomainBase.h"
#include "qrSqliteDB.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvallin::test
{

// A note: a plain domain object over T_Note. beforeWrite runs in BeforeWrite while set.
class TTestNote : public TDomainObject
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    void BeforeWrite() override;
    void DataLoaded() override { ++dataLoadedCount; }

    int initNewRecordCount = 0;
    int dataLoadedCount = 0;
    static std::function<void(TTestNote&)> beforeWrite;

protected:
    void InitNewRecord() override { ++initNewRecordCount; }
};

// A group: a modification-tracked object over T_Folder, saved by the plain mapper of such objects.
// beforeWrite runs in BeforeWrite, and afterWrite in the DataLoaded that follows a written row, while set.
class TTestFolder : public TKoModificationTrackObjectBase
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    void BeforeWrite() override;
    void DataLoaded() override;

    static std::function<void()> beforeWrite;
    static std::function<void()> afterWrite;
};

// A password-bearing record and an event: rows the validation schema has rules for.
class TTestPassword : public TDomainObject
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
};

class TTestEvent : public TDomainObject
{
public:
    static const TDomainClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }
};

// The mapper of notes, with a step that runs after its own DoSave while set: a nested save, or an
// injected failure after the row was written.
class TTestNoteMapper : public TKoDataMapper
{
public:
    static std::function<void(TDomainObject&)> afterDoSave;

protected:
    void DoSave(TDomainObject& object) override;
};

// A data file of its own with the test tables, opened with a context of the program's persistence
// classes that is registered as the open file's. Tables: T_Note (C_ID, C_Name, C_Content memo, C_Done, C_Due,
// C_Priority), T_Folder (C_ID, C_InfoTypeID, C_ParentID, C_Name, C_CreationTime,
// C_LastModificationTime), T_Password (C_ID, C_Name, C_Password), T_Event (C_ID, C_Name,
// C_StartTime, C_EndTime), T_Contact (C_ID, C_Name, C_Email, C_Email2, C_Birthday, C_Photo image,
// C_Comment memo).
class PersistenceTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Number of rows of a table that meet the condition.
    int CountRows(const QString& table, const QString& condition = QStringLiteral("1=1"));
    // The text of a column of the row with the key; Null when there is none.
    QVariant ValueOf(const QString& table, int id, const QString& column);
    // Opens the file with a new context, as the data file does.
    void OpenFile();
    // Closes the file as the data file does: its listeners hear it closing, and its context goes.
    void CloseFile();
    TDomainNotificationMgr& Notifications() const { return context_->GetNotifications(); }

    TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("data.mor"));
    TqrSqliteConnection connection_;
    std::unique_ptr<TqrDBContext> context_;
};

} // namespace morvallin::test
