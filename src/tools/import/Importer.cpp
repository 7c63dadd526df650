#include "import/Importer.h"

#include "DataSet.h"
#include "Exception.h"
#include "Field.h"
#include "KoCurrentDBFile.h"
#include "KoSerializedPasswords.h"
#include "SettingsSnapshot.h"
#include "import/ImportInfoHelpers.h"
#include "qrDB.h"
#include "qrDomainBase.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

#include <set>

namespace
{

class TImportRun
{
public:
    TImportRun(TqrConnectionBase& connection, const TInfoClass& infoClass, IImportFieldMapping& mapping,
        IImportDataProvider& provider, int infoTypeID, int folderID, const IImportOriginalDataParser& parser)
        : connection_(connection)
        , infoClass_(infoClass)
        , provider_(provider)
        , parser_(parser)
        , infoTypeID_(infoTypeID)
        , folderID_(folderID)
        , helper_(TImportInfoHelper::CreateFor(infoClass))
        , rows_(connection.NewRowSource(infoClass.GetTableName(), true))
    {
        for (int column = 0; column < provider.GetFieldCount(); ++column)
            targets_.append(mapping.GetTargetFieldAt(column));
    }

    // Answers the error of the record, empty when it was written.
    QString ImportRecord()
    {
        connection_.BeginTrans();
        std::vector<TImportPendingSecret> secrets;
        try {
            WriteRecord();
            secrets = helper_->TakeSecrets();
            connection_.CommitTrans();
        } catch (const Exception& error) {
            return Undo(error.Message());
        } catch (const std::exception& error) {
            return Undo(QString::fromUtf8(error.what()));
        }
        for (TImportPendingSecret& secret : secrets)
            pendingSecrets_.push_back(std::move(secret));
        return {};
    }

    // Puts the secrets of the written records into their stores and saves them, still inside the
    // run's transaction.
    void StoreSecrets()
    {
        for (const TImportPendingSecret& secret : pendingSecrets_) {
            secret.Store->SetPassword(secret.RecordID, secret.Secret);
            touchedStores_.insert(secret.Store);
        }
        for (TKoSerializedPasswords* store : touchedStores_)
            store->Save();
    }

    // After a rollback: the stores forget the secrets of records that were never committed.
    void ForgetSecrets()
    {
        for (TKoSerializedPasswords* store : touchedStores_) {
            for (const TImportPendingSecret& secret : pendingSecrets_) {
                if (secret.Store == store)
                    store->Remove(secret.RecordID);
            }
        }
    }

private:
    QString Undo(const QString& reason)
    {
        TDataSet& dataSet = rows_->GetDataSet();
        if (dataSet.State() == dsInsert)
            dataSet.Cancel();
        helper_->TakeSecrets();
        connection_.RollbackTrans();
        return reason;
    }

    void WriteRecord()
    {
        // Appended: inserting before the current row would shift every row posted so far.
        rows_->GetDataSet().Append();
        TDomainPtr<> record = infoClass_.CreateOnSource(rows_, false, true, false);
        helper_->BeforeFields(*record);
        for (int column = 0; column < targets_.size(); ++column) {
            const QString& fieldName = targets_.at(column);
            if (fieldName.isEmpty())
                continue;
            const QVariant value = provider_.GetFieldValue(column);
            TField& field = rows_->FieldByName(helper_->MapFieldName(fieldName));
            QVariant converted;
            if (Convert(field, value, converted))
                helper_->SetFieldValue(field, fieldName, converted);
        }
        helper_->PrepareRecord(*record);
        rows_->Post();
        helper_->AfterPost(*record);
        const int id = record->GetID();
        record.reset();
        connection_.ExecSQL(
            QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_FolderID, C_InfoID) VALUES (?, ?, ?)"),
            {infoTypeID_, folderID_, id});
    }

    bool Convert(const TField& field, const QVariant& value, QVariant& result) const
    {
        const QString& name = field.FieldName();
        switch (field.DataType()) {
        case ftString:
        case ftMemo:
            return parser_.ParseString(name, value, result);
        case ftInteger:
        case ftSmallint:
        case ftByte:
            return parser_.ParseInteger(name, value, result);
        case ftBoolean:
            return parser_.ParseBoolean(name, value, result);
        case ftDateTime:
            return parser_.ParseDateTime(name, value, result);
        case ftFloat:
            return parser_.ParseFloat(name, value, result);
        default:
            return false;
        }
    }

    TqrConnectionBase& connection_;
    const TInfoClass& infoClass_;
    IImportDataProvider& provider_;
    const IImportOriginalDataParser& parser_;
    const int infoTypeID_;
    const int folderID_;
    std::unique_ptr<TImportInfoHelper> helper_;
    IDataSetSourcePtr rows_;
    QStringList targets_;
    std::vector<TImportPendingSecret> pendingSecrets_;
    std::set<TKoSerializedPasswords*> touchedStores_;
};

} // namespace

TImportResult TImporter::Run(IImportFieldMapping& mapping, IImportDataProvider& provider,
    const TProgress& progress, int infoTypeID, int folderID, const IImportOriginalDataParser& parser)
{
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
    QR_ASSERT(infoClass != nullptr);
    return Run(*TKoCurrentDBFile::GetConnection(), *infoClass, mapping, provider, progress, infoTypeID,
        folderID, parser);
}

TImportResult TImporter::Run(TqrConnectionBase& connection, const TInfoClass& infoClass,
    IImportFieldMapping& mapping, IImportDataProvider& provider, const TProgress& progress, int infoTypeID,
    int folderID, const IImportOriginalDataParser& parser)
{
    // Every record asks the same settings again (a contact's name composition reads several).
    const TSettingsSnapshot settings;
    TImportResult result;
    const int total = provider.GetRecordCount();
    TImportRun run(connection, infoClass, mapping, provider, infoTypeID, folderID, parser);
    bool cancel = false;
    const auto report = [&](int position) {
        if (progress)
            progress(position, cancel, total);
        return cancel;
    };
    connection.BeginTrans();
    try {
        if (!report(0)) {
            int count = 0;
            for (provider.First(); !provider.Eof(); provider.Next()) {
                ++count;
                const QString error = run.ImportRecord();
                if (error.isEmpty())
                    ++result.Imported;
                else
                    result.Skipped.push_back({count, error});
                if (report(count))
                    break;
            }
            if (!cancel)
                report(total);
        }
        if (cancel) {
            connection.RollbackTrans();
            result.Cancelled = true;
            result.Imported = 0;
            return result;
        }
        run.StoreSecrets();
        connection.CommitTrans();
    } catch (...) {
        if (connection.TransactionLevel() > 0)
            connection.RollbackTrans();
        run.ForgetSecrets();
        throw;
    }
    return result;
}
