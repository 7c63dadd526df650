/*
 * Adds the task's own steps around the shared saving, checking and deleting of records. A new
 * series that is already completed is saved twice, since TTask::BeforeSave can only complete an
 * instance of a stored series.
 */
#include "events/TaskMapper.h"

#include "KoMultiLang.h"
#include "events/Task.h"
#include "qrDataSchema.h"
#include "qrDomainTransaction.h"
#include "qrFormat.h"
#include "qrSaveRollback.h"
#include "qrUtils.h"
#include "records/InfoObjectGatewayBase.h"

namespace
{

TTask& taskOf(TDomainObject& object)
{
    auto* task = dynamic_cast<TTask*>(&object);
    QR_ASSERT(task != nullptr);
    return *task;
}

// The test for a null C_RegularTaskID leaves out the completed copies, which are also new,
// recurring and completed when BeforeSave saves them.
bool isNewCompletedSeries(const TTask& task)
{
    return task.IsRecurring() && task.IsNew() && task.GetRegularTaskID() == NullInteger
        && task.GetState() == tsCompleted;
}

} // namespace

void TTaskMapper::Save(TDomainObject& object)
{
    TTask& task = taskOf(object);
    if (!isNewCompletedSeries(task)) {
        TInfoObjectMapper::Save(object);
        return;
    }
    TqrConnectionBase& connection = GetConnection();
    TSaveRollback::Guard(object, connection, [&] {
        TDomainTransaction transaction(connection);
        task.SetState(tsNotStarted);
        TInfoObjectMapper::Save(object);
        // The series now has an ID for the copy to point at, and its loaded state is not started,
        // so BeforeSave sees a completion.
        task.SetState(tsCompleted);
        TInfoObjectMapper::Save(object);
        transaction.Commit();
    });
}

void TTaskMapper::Validate(TDomainObject& object)
{
    TInfoObjectMapper::Validate(object);
    const TTask& task = taskOf(object);
    const TDateTime start = task.GetStartTime();
    const TDateTime end = task.GetEndTime();
    // A missing start or due time passes, and so do equal ones.
    if (!TDateUtils::IsNullDate(start) && !TDateUtils::IsNullDate(end)
        && TDateUtils::CompareDateTime(start, end) > 0) {
        throw EqrInvalidFieldValueException(TKoRSStore::GetInstance()->GetStartTimeCannotLaterThanEndTime(),
            task.GetTableName(), QStringLiteral("C_StartTime"));
    }
}

void TTaskMapper::DoDelete(TDomainObject& object)
{
    TTask& task = taskOf(object);
    if (task.GetDeletedFlag()) {
        const TInfoClass& infoClass = task.GetInfoClass();
        QList<int> purged = TInfoObjectGateway::GetDescendantIDs(infoClass.GetTableName(),
            infoClass.GetIDFieldName(), infoClass.GetParentFieldName(), task.GetID(), true);
        // For task 7 with subtasks 8 and 9 the list holds 8, 9 and 7, so copies of all three lose
        // their link.
        purged.append(task.GetID());
        ExecuteSQL(
            Format(QStringLiteral("UPDATE %s SET C_RegularTaskID = NULL WHERE C_RegularTaskID IN (%s)"),
                {infoClass.GetTableName(), TStrUtils::JoinIntegers(purged, QStringLiteral(","))}));
    }
    TInfoObjectMapper::DoDelete(object);
}
