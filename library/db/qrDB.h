#pragma once

#include "DataSet.h"
#include "DatabaseError.h"
#include "DateTime.h"
#include "QueryKind.h"
#include "qrClasses.h"
#include "qrContnrs.h"
#include "qrTypes.h"
#include "qrXmlSerializer.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// The database exceptions EqrDBException, EqrDBInvalidFileFormat, EqrDBInvalidPassword and
// EqrDBFileLocked come from the data file engine (DatabaseError.h).

// One data set and its cursor; a domain object reads and writes its row through it. Each operation
// forwards to the data set.
class IDataSetSource
{
public:
    virtual ~IDataSetSource() = default;

    virtual TDataSet& GetDataSet() const = 0;
    virtual void Insert() = 0;
    virtual void Edit() = 0;
    virtual void Delete() = 0;
    virtual void Post() = 0;
    virtual void First() = 0;
    virtual void Next() = 0;
    virtual void Prior() = 0;
    virtual void Last() = 0;
    virtual bool Bof() const = 0;
    virtual bool Eof() const = 0;
    virtual int FieldCount() const = 0;
    virtual TFields& Fields() const = 0;
    // Raises EDatabaseError when the column does not exist.
    virtual TField& FieldByName(const QString& name) const = 0;
};

// Sources are shared; the data set goes with the last reference.
using IDataSetSourcePtr = std::shared_ptr<IDataSetSource>;

// IDataSetSource over one data set, which it owns.
class TDataSetSource final : public IDataSetSource
{
public:
    explicit TDataSetSource(std::unique_ptr<TDataSet> dataSet);
    static IDataSetSourcePtr Create(std::unique_ptr<TDataSet> dataSet);

    TDataSet& GetDataSet() const override { return *dataSet_; }
    void Insert() override { dataSet_->Insert(); }
    void Edit() override { dataSet_->Edit(); }
    void Delete() override { dataSet_->Delete(); }
    void Post() override { dataSet_->Post(); }
    void First() override { dataSet_->First(); }
    void Next() override { dataSet_->Next(); }
    void Prior() override { dataSet_->Prior(); }
    void Last() override { dataSet_->Last(); }
    bool Bof() const override { return dataSet_->Bof(); }
    bool Eof() const override { return dataSet_->Eof(); }
    int FieldCount() const override { return dataSet_->FieldCount(); }
    TFields& Fields() const override { return dataSet_->Fields(); }
    TField& FieldByName(const QString& name) const override { return *dataSet_->FieldByName(name); }

private:
    std::unique_ptr<TDataSet> dataSet_;
};

// Copying field values between data sets with columns of the same names.
class TDataSetUtils
{
public:
    // For every field of dest with a namesake in source: a null source clears it, a differing
    // value is taken, an equal one is left. Fields without a namesake are left alone. Dest must be
    // in edit or insert state when anything changes.
    static void CopyFieldValues(const TDataSet& source, TDataSet& dest);
    static void CopyFieldValues(const IDataSetSource& source, IDataSetSource& dest);
    // For every field of dest not edited since its row was read (its value equals its old value,
    // compared only when both are of one kind), the value of source's field of the same name when
    // it differs. Source must have every such field (EDatabaseError otherwise).
    static void CopyUnchangedFieldValues(const TDataSet& source, TDataSet& dest);
};

// One sort column, published for the XML serializer (the direction as its number).
class TFieldSortInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName READ FieldName WRITE SetFieldName)
    Q_PROPERTY(int SortDirection READ SortDirectionNumber WRITE SetSortDirectionNumber)

public:
    explicit TFieldSortInfo(QString fieldName = QString(), TSortDirection direction = sdAscending);

    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& value) { fieldName_ = value; }
    TSortDirection SortDirection() const { return sortDirection_; }
    void SetSortDirection(TSortDirection value) { sortDirection_ = value; }

private:
    int SortDirectionNumber() const { return sortDirection_; }
    // A number outside the directions reads as sdNone.
    void SetSortDirectionNumber(int value);

    QString fieldName_;
    TSortDirection sortDirection_;
};

// A sort description: an ordered list of sort columns, stored by the XML serializer as the list of
// its items' published properties.
class TDataSetSortInfo : public QObject, public TNoRefInterfacedObject, public IXmlSerializableList
{
    Q_OBJECT

public:
    TDataSetSortInfo();
    ~TDataSetSortInfo() override;

    void AddField(const QString& fieldName, TSortDirection direction);
    // Appends an item with an empty field name sorting ascending and answers it; the list owns it.
    TFieldSortInfo* AddNew() override;
    void Clear() override;
    int Count() const override;
    // Raises EListError for an index outside the items.
    TFieldSortInfo* Item(int index) const override;
    QString GetFieldName(int index) const;
    TSortDirection GetSortDirection(int index) const;

    // Empty without items; else " ORDER BY" and the columns, the first after a blank, the others
    // after a comma, each followed by " DESC" when it sorts descending: " ORDER BY C_A DESC,C_B".
    QString GetOrderByClause() const;

    // The SQL text up to its ORDER BY clause (the whole text when it has none), then the clause. Only
    // the statement's own ORDER BY counts: a column such as C_Order, a text literal or an ORDER BY
    // inside parentheses is not cut at.
    static QString ReplaceOrderBy(const QString& sql, const QString& orderByClause);
    // The clause without any "ORDER BY" (in any letter case), trimmed: the client-side sort text.
    static QString StripOrderBy(const QString& clause);

private:
    std::vector<std::unique_ptr<TFieldSortInfo>> items_;
};

// Which columns GetFieldNames lists.
enum class TFieldNamesKind : int {
    All = 0,
    AllButBlobs = 1, // all but byte blobs
    Text = 2, // strings and memos
    ShortText = 3, // strings only
};

// How EscapeLikePattern makes the wildcards literal: doubled ("%%", "__", "**") or in brackets
// ("[%]", "[_]", "[*]").
enum class TLikeEscapeStyle : int { Doubled = 0, Bracketed = 1 };

// The database connection: data sets of three query kinds, statements, transactions and the SQL
// literals of its dialect. Query kinds: 0 read-only; 1 disconnected, editable in memory; 2
// editable and connected, its posts written back. The connection keeps a structure cache of empty
// data sets by table name, emptied by every Connect and Disconnect.
class TqrConnectionBase
{
public:
    TqrConnectionBase();
    virtual ~TqrConnectionBase();
    TqrConnectionBase(const TqrConnectionBase&) = delete;
    TqrConnectionBase& operator=(const TqrConnectionBase&) = delete;

    // An empty data set with the table's columns; editable ones are connected and write back the
    // rows posted to them, others are read-only and detached.
    virtual std::unique_ptr<TDataSet> OpenEmptyTable(const QString& tableName, bool editable) = 0;
    // An open, empty data set in memory with the field definitions of the template.
    virtual std::unique_ptr<TDataSet> CreateMemoryDataSet(const TDataSet& templateDataSet) = 0;
    virtual void Open(const QString& fileName, const QString& password, bool exclusive) = 0;
    virtual void Close() = 0;
    virtual bool IsConnected() const = 0;
    // Transactions nest; BeginTrans answers the new level. Commit and rollback end the innermost.
    virtual int BeginTrans() = 0;
    virtual void CommitTrans() = 0;
    virtual void RollbackTrans() = 0;
    // The number of open levels; 0 outside a transaction.
    virtual int TransactionLevel() const = 0;
    // Rolls back every open level at once: their pending commits raise, their rollbacks do nothing.
    virtual void AbandonTransaction() = 0;
    virtual IDataSetSourcePtr OpenReadOnlyQuery(const QString& sql) = 0;
    // Reads firstColumns of every row at once and the others as they are asked for; all at once
    // when there are none.
    virtual IDataSetSourcePtr OpenDisconnectedQuery(const QString& sql, const QStringList& firstColumns) = 0;
    virtual IDataSetSourcePtr OpenEditableQuery(const QString& sql) = 0;
    // Runs a statement and answers the number of rows it affected.
    virtual int ExecSQL(const QString& sql) = 0;
    // The same for a statement whose ? placeholders take params in order: outside values stay out
    // of the SQL text, and a statement run again and again is prepared once.
    virtual int ExecSQL(const QString& sql, const QVariantList& params) = 0;
    // Whether the data set is connected to this kind of connection; a data set of another kind is
    // a broken contract (assertion failure).
    virtual bool OwnsDataSet(const TDataSet& dataSet) const = 0;
    // Reads the source's rows again with sql, its controls disabled meanwhile; a disconnected
    // source is connected for the read only.
    virtual void Requery(IDataSetSource& source, const QString& sql) = 0;
    // With requery, the source's SQL gets orderBy (a clause as GetOrderByClause makes it) in place
    // of its ORDER BY and is read again; without, the rows are sorted in memory.
    virtual void ApplySort(IDataSetSource& source, const QString& orderBy, bool requery) = 0;

    // SQL literals.
    virtual QString IntToSQL(int value) const;
    virtual QString Int64ToSQL(qint64 value) const;
    // With "." and as many digits as the value needs to read back unchanged.
    virtual QString FloatToSQL(double value) const;
    virtual QString CurrToSQL(double value) const;
    // "-1" for true, "0" for false.
    virtual QString BoolToSQL(bool value) const;
    // In single quotes, inner single quotes doubled.
    virtual QString StrToSQL(const QString& value) const;
    virtual QString WideStrToSQL(const QString& value) const;
    virtual QString DateTimeToSQL(TDateTime value) const = 0;
    virtual QString GetAnyCharsWildcard() const;
    virtual QString GetOneCharWildcard() const;
    // The wildcards of a text made literal for LIKE in the style; a number outside the styles is an
    // assertion failure.
    virtual QString EscapeLikePattern(const QString& pattern, TLikeEscapeStyle style) const;
    // The null test of the client filter of open data sets.
    virtual QString GetIsNullText() const;

    // Empties the structure cache, then Open.
    void Connect(const QString& fileName, const QString& password, bool exclusive);
    // Empties the structure cache, then Close.
    void Disconnect();
    // A number outside the kinds is an assertion failure; so are first columns for another kind than
    // Disconnected.
    IDataSetSourcePtr OpenQuery(const QString& sql, const TQueryRead& read);
    bool OwnsSource(const IDataSetSource& source) const;
    // The cached empty, read-only data set of the table, opened on first use.
    TDataSet& GetTableStructure(const QString& tableName);
    // A source for one new row of the table: editable, an empty connected query into which rows are
    // inserted and posted; else an in-memory data set with the table's columns.
    IDataSetSourcePtr NewRowSource(const QString& tableName, bool editable);
    // The table's column names of the kind in order, joined by "," without blanks; a number outside
    // the kinds is an assertion failure.
    QString GetFieldNames(const QString& tableName, TFieldNamesKind kind);
    // The literal of a value by its kind: integers, floats, Booleans, texts and date-times (as
    // QDateTime or QDate). Null and other kinds are an assertion failure: callers write IS NULL.
    QString VariantToSQL(const QVariant& value) const;

private:
    std::shared_ptr<IqrStrObjMap<TDataSet>> structureCache_;
};
