#include "import/Importer.h"

#include "Clock.h"
#include "DataSet.h"
#include "Exception.h"
#include "Field.h"
#include "KoCurrentDBFile.h"
#include "KoMultiLang.h"
#include "KoSerializedPasswords.h"
#include "SettingsSnapshot.h"
#include "import/ImportDayMonthSurvey.h"
#include "import/ImportInfoHelpers.h"
#include "qrDB.h"
#include "qrDomainBase.h"
#include "qrFormat.h"
#include "qrTextCut.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

#include <QLocale>

#include <functional>
#include <optional>
#include <set>

namespace
{

// Records go to the file in batches, each under one savepoint: a savepoint per record made the engine
// copy every page that each record touched. A batch in which a record fails is undone and written
// again one savepoint per record, so that a failure still leaves nothing of its record and only of it.
constexpr std::size_t kBatchSize = 256;

// Cuts the texts of the row that are longer than their field's size (in characters, as the schema
// counts them) to that size, between visible characters; answers how many it cut.
int CutTextsToFieldSize(const TDataSet& row)
{
    int cut = 0;
    for (int index = 0; index < row.FieldCount(); ++index) {
        TField& field = *row.Fields()[index];
        if (field.DataType() != ftString || field.Size() <= 0 || field.IsNull())
            continue;
        const QString text = field.AsString();
        const QString kept = TTextCut::ToCharacters(text, field.Size());
        if (kept.size() < text.size()) {
            field.SetAsString(kept);
            ++cut;
        }
    }
    return cut;
}

// A value of a skipped record as the wizard's words quote it: a whole cell would take the window's
// layout as long as it is.
QString Quoted(const QString& text)
{
    constexpr qsizetype kQuotedCharacters = 60;
    const QString kept = TTextCut::ToCharacters(text, kQuotedCharacters);
    return kept.size() < text.size() ? kept + QStringLiteral("...") : kept;
}

// A source value that says something: not missing and not blank.
bool IsGiven(const QVariant& value)
{
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

// What records' values went through on their way into their rows.
struct TValueChanges {
    int Shortened = 0;
    int Unreadable = 0;
    std::vector<TImportRecordPlace> MovedEnds;

    TValueChanges& operator+=(const TValueChanges& other)
    {
        Shortened += other.Shortened;
        Unreadable += other.Unreadable;
        MovedEnds.insert(MovedEnds.end(), other.MovedEnds.begin(), other.MovedEnds.end());
        return *this;
    }
    void AddTo(TImportResult& result) const
    {
        result.Shortened += Shortened;
        result.Unreadable += Unreadable;
        result.MovedEnds.insert(result.MovedEnds.end(), MovedEnds.begin(), MovedEnds.end());
    }
};

class TImportRun
{
public:
    // Called with the count of records done; answers true to stop.
    using TRecordDone = std::function<bool(int done)>;

    TImportRun(TqrConnectionBase& connection, const TInfoClass& infoClass, IImportFieldMapping& mapping,
        IImportDataProvider& provider, int infoTypeID, int folderID, const IImportOriginalDataParser& parser)
        : connection_(connection)
        , infoClass_(infoClass)
        , provider_(provider)
        , parser_(parser)
        , infoTypeID_(infoTypeID)
        , folderID_(folderID)
        , helper_(TImportInfoHelper::CreateFor(infoClass))
    {
        for (int column = 0; column < provider.GetFieldCount(); ++column)
            targets_.append(mapping.GetTargetFieldAt(column));
    }

    // Decides the order of day and month of each date column from its cells, and tells the result how
    // the file's dates decided it and the dates left to the locale's order. Leaves the provider on its
    // first record.
    void SurveyDayMonthOrders(TImportResult& result)
    {
        rows_ = connection_.NewRowSource(infoClass_.GetTableName(), true);
        FindTargetFields();
        std::vector<std::pair<int, TTwoDigitYearWindow>> dateColumns;
        for (int column = 0; column < targets_.size(); ++column) {
            const TField* field = targetFields_[size_t(column)];
            if (field && field->DataType() == ftDateTime)
                dateColumns.emplace_back(column, parser_.TwoDigitYearWindow(field->FieldName()));
        }
        TImportDayMonthSurvey survey(int(targets_.size()), Clock::Current().Today());
        if (!dateColumns.empty()) {
            for (provider_.First(); !provider_.Eof(); provider_.Next()) {
                for (const auto& [column, window] : dateColumns)
                    survey.Look(column, provider_.GetFieldValue(column), window);
            }
        }
        provider_.First();
        dayMonthOrders_ = survey.Decide();
        const TDayMonthOrder localeOrder = TCsvDateFormats::LocaleOrder(QLocale());
        for (int column = 0; column < int(dayMonthOrders_.Columns.size()); ++column) {
            const TImportColumnDayMonthOrder& order = dayMonthOrders_.Columns[size_t(column)];
            if (dayMonthOrders_.DecidedOtherwiseThan(localeOrder, column))
                result.DecidedOrders.push_back(
                    {Quoted(provider_.GetFieldName(column)), order.Order, order.OnlyOrderDates});
        }
        result.UndecidedOrderDates = dayMonthOrders_.Undecided;
        result.ConflictingOrderDates = dayMonthOrders_.Conflicting;
    }

    // Reads the mapped values of the next batch of records from the provider's current record on.
    void ReadBatch()
    {
        batch_.clear();
        for (; batch_.size() < kBatchSize && !provider_.Eof(); provider_.Next()) {
            TSourceRecord record {provider_.GetRecordLine(), TRecordValues(size_t(targets_.size()))};
            for (int column = 0; column < targets_.size(); ++column) {
                if (!targets_.at(column).isEmpty())
                    record.Values[size_t(column)] = provider_.GetFieldValue(column);
            }
            batch_.push_back(std::move(record));
        }
    }

    // Writes the batch read last; done counts the records of the run done so far. Answers false when
    // recordDone asked to stop; the batch is then undone.
    bool WriteBatch(TImportResult& result, int& done, const TRecordDone& recordDone)
    {
        const int before = done;
        std::vector<TImportPendingSecret> secrets;
        // The data set keeps every row posted through it, which the run never reads again: a new one
        // per batch holds the run's memory to a batch's rows.
        rows_ = connection_.NewRowSource(infoClass_.GetTableName(), true);
        FindTargetFields();
        TValueChanges changes;
        std::vector<int> ids;
        ids.reserve(batch_.size());
        connection_.BeginTrans();
        for (const TSourceRecord& record : batch_) {
            if (Attempt([&] { ids.push_back(WriteRecord(record)); }))
                return WriteOneByOne(result, before, done, recordDone);
            changes += recordChanges_;
            AppendSecrets(secrets);
            if (recordDone(++done)) {
                connection_.RollbackTrans();
                return false;
            }
        }
        if (Attempt([&] { LinkToGroup(ids); }))
            return WriteOneByOne(result, before, done, recordDone);
        connection_.CommitTrans();
        result.Imported += int(batch_.size());
        changes.AddTo(result);
        MoveToPending(secrets);
        return true;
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
    using TRecordValues = std::vector<QVariant>;
    struct TSourceRecord {
        int Line;
        TRecordValues Values;
    };

    // After a record of the batch failed and the batch was undone: writes its records again, each under
    // a savepoint of its own. Records before the one that failed were reported done already.
    bool WriteOneByOne(TImportResult& result, int before, int& done, const TRecordDone& recordDone)
    {
        const int reported = done;
        for (std::size_t i = 0; i < batch_.size(); ++i) {
            const int row = before + int(i) + 1;
            if (std::optional<TImportSkippedRecord> skipped = ImportRecord(batch_[i])) {
                skipped->Line = batch_[i].Line;
                result.Skipped.push_back(std::move(*skipped));
            } else {
                ++result.Imported;
                recordChanges_.AddTo(result);
            }
            if (row <= reported)
                continue;
            done = row;
            if (recordDone(done))
                return false;
        }
        return true;
    }

    // Answers the record as skipped (its line still to be set) when it could not be written.
    std::optional<TImportSkippedRecord> ImportRecord(const TSourceRecord& record)
    {
        connection_.BeginTrans();
        if (std::optional<TImportSkippedRecord> skipped
            = Attempt([&] { LinkToGroup({WriteRecord(record)}); }))
            return skipped;
        std::vector<TImportPendingSecret> secrets;
        AppendSecrets(secrets);
        connection_.CommitTrans();
        MoveToPending(secrets);
        return std::nullopt;
    }

    // Runs the write; on an error undoes the innermost savepoint and answers the record as skipped, its
    // line still to be set.
    template <class TWrite> std::optional<TImportSkippedRecord> Attempt(TWrite&& write)
    {
        try {
            write();
            return std::nullopt;
        } catch (const Exception& error) {
            return Skip(error.Message());
        } catch (const std::exception& error) {
            return Skip(QString::fromUtf8(error.what()));
        }
    }

    TImportSkippedRecord Skip(const QString& reason)
    {
        TImportSkippedRecord skipped {{0, RowTitle()}, reason};
        Undo();
        return skipped;
    }

    // The title of the row written last, as far as its values went in.
    QString RowTitle() const
    {
        const TField* title = rows_->GetDataSet().FindField(infoClass_.GetTitleFieldName());
        return title && !title->IsNull() ? Quoted(title->AsString()) : QString();
    }

    void Undo()
    {
        TDataSet& dataSet = rows_->GetDataSet();
        if (dataSet.State() == dsInsert)
            dataSet.Cancel();
        helper_->TakeSecrets();
        connection_.RollbackTrans();
    }

    void AppendSecrets(std::vector<TImportPendingSecret>& secrets)
    {
        for (TImportPendingSecret& secret : helper_->TakeSecrets())
            secrets.push_back(std::move(secret));
    }

    void MoveToPending(std::vector<TImportPendingSecret>& secrets)
    {
        for (TImportPendingSecret& secret : secrets)
            pendingSecrets_.push_back(std::move(secret));
    }

    // The field of each mapped column in the batch's rows, found once for all its records.
    void FindTargetFields()
    {
        targetFields_.assign(size_t(targets_.size()), nullptr);
        for (int column = 0; column < targets_.size(); ++column) {
            if (!targets_.at(column).isEmpty())
                targetFields_[size_t(column)]
                    = rows_->GetDataSet().FindField(helper_->MapFieldName(targets_.at(column)));
        }
    }

    // A mapped column's field; rows without such a column fail each record, as its lookup raises.
    TField& TargetField(int column) const
    {
        if (TField* field = targetFields_[size_t(column)])
            return *field;
        return rows_->FieldByName(helper_->MapFieldName(targets_.at(column)));
    }

    // Writes the record's row and answers its key; its link to the group is left to LinkToGroup.
    int WriteRecord(const TSourceRecord& source)
    {
        const TRecordValues& values = source.Values;
        // Appended: inserting before the current row would shift every row posted so far.
        rows_->GetDataSet().Append();
        recordChanges_ = {};
        leftOut_.clear();
        unreadableRequired_.clear();
        TDomainPtr<> record = infoClass_.CreateOnSource(rows_, false, true, false);
        helper_->BeforeFields(*record);
        for (int column = 0; column < targets_.size(); ++column) {
            const QString& fieldName = targets_.at(column);
            const QVariant& value = values[size_t(column)];
            if (fieldName.isEmpty() || helper_->TakeValue(*record, fieldName, value))
                continue;
            TField& field = TargetField(column);
            if (leftOut_.contains(&field))
                continue;
            QVariant converted;
            if (Convert(field, value, converted, dayMonthOrders_.Of(column)))
                helper_->SetFieldValue(field, fieldName, converted);
            else if (IsGiven(value))
                LeaveOut(field, value);
        }
        // Raised once every value is in, so that a skipped record is told by its title.
        if (!unreadableRequired_.isEmpty())
            throw Exception(
                Format(TKoRSStore::GetInstance()->GetImportUnreadableDateFmt(), {unreadableRequired_}));
        try {
            helper_->PrepareRecord(*record);
        } catch (const EImportDateOutsideCalendar& outside) {
            const QString cells = CellsOf(values, outside.Column());
            throw Exception(cells.isEmpty() ? outside.Message() : outside.MessageFor(cells));
        }
        if (helper_->MovedEndToStart())
            recordChanges_.MovedEnds.push_back({source.Line, RowTitle()});
        // As the record classes cut what they store: a text too long for its column would slow every
        // list that shows it.
        recordChanges_.Shortened = CutTextsToFieldSize(rows_->GetDataSet());
        rows_->Post();
        helper_->AfterPost(*record);
        return record->GetID();
    }

    // Links the records to the group in one statement: a statement per record cost a sixth of the run.
    void LinkToGroup(const std::vector<int>& ids)
    {
        if (ids.empty())
            return;
        QString sql = QStringLiteral("INSERT INTO T_InfoFolder (C_InfoTypeID, C_FolderID, C_InfoID) VALUES ");
        QVariantList params;
        params.reserve(qsizetype(ids.size()) * 3);
        for (const int id : ids) {
            sql += params.isEmpty() ? QStringLiteral("(?, ?, ?)") : QStringLiteral(", (?, ?, ?)");
            params << infoTypeID_ << folderID_ << id;
        }
        connection_.ExecSQL(sql, params);
    }

    // The given cells of the record that went into the column, as the source writes them (a date and
    // a time of one column, for instance), quoted as the wizard's words quote a value.
    QString CellsOf(const TRecordValues& values, const QString& column) const
    {
        QStringList cells;
        for (int index = 0; index < targets_.size(); ++index) {
            const TField* field = targetFields_[size_t(index)];
            if (field && field->FieldName().compare(column, Qt::CaseInsensitive) == 0
                && IsGiven(values[size_t(index)]))
                cells.append(values[size_t(index)].toString().trimmed());
        }
        return cells.isEmpty() ? QString() : Quoted(cells.join(u' '));
    }

    // The record goes without a value its field cannot take. A date field is emptied: the new record's
    // day would pass for the source's, and so would the other part of a date written in two columns,
    // which therefore is not written either. A record that cannot be without the date is not imported.
    void LeaveOut(TField& field, const QVariant& value)
    {
        if (field.DataType() == ftDateTime) {
            if (field.Required() && unreadableRequired_.isEmpty())
                unreadableRequired_ = Quoted(value.toString().trimmed());
            field.Clear();
        }
        leftOut_.append(&field);
        ++recordChanges_.Unreadable;
    }

    bool Convert(const TField& field, const QVariant& value, QVariant& result, TDayMonthOrder order) const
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
            return parser_.ParseDateTime(name, value, result, order);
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
    // The current batch's rows.
    IDataSetSourcePtr rows_;
    QStringList targets_;
    // By column: the field of rows_ a mapped column goes into; nullptr for a column not imported or
    // not found.
    std::vector<TField*> targetFields_;
    std::vector<TSourceRecord> batch_;
    TImportDayMonthOrders dayMonthOrders_;
    // What the values of the last record written went through.
    TValueChanges recordChanges_;
    // The fields of the record being written that went without their value.
    QList<const TField*> leftOut_;
    // The first value of the record being written that its required date field could not read.
    QString unreadableRequired_;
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
    const int outerLevel = connection.TransactionLevel();
    connection.BeginTrans();
    try {
        if (!report(0)) {
            int done = 0;
            run.SurveyDayMonthOrders(result);
            while (!provider.Eof()) {
                run.ReadBatch();
                if (!run.WriteBatch(result, done, report))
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
        // Also the savepoint of a batch that the error left open.
        while (connection.TransactionLevel() > outerLevel)
            connection.RollbackTrans();
        run.ForgetSecrets();
        throw;
    }
    return result;
}
