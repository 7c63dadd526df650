#pragma once

#include "Exception.h"
#include "FieldDefs.h"
#include "qrObjectList.h"

#include <QString>

#include <functional>
#include <memory>

class IDomainRecord;
class IRecordFinder;

// A rule on one column. Size is the longest text in characters (0 or less: no limit); the two
// formats replace the library's messages when set (one argument, the caption; two for the size
// message, the caption and the size).
class TqrFieldDef
{
public:
    TqrFieldDef(QString name, QString displayName, TFieldType fieldType, bool required, int size,
        QString cannotBeNullFmt = QString(), QString sizeTooLongFmt = QString());

    const QString& Name() const { return name_; }
    const QString& DisplayName() const { return displayName_; }
    TFieldType FieldType() const { return fieldType_; }
    bool Required() const { return required_; }
    int Size() const { return size_; }
    const QString& CannotBeNullFmt() const { return cannotBeNullFmt_; }
    const QString& SizeTooLongFmt() const { return sizeTooLongFmt_; }

private:
    QString name_;
    QString displayName_;
    TFieldType fieldType_;
    bool required_;
    int size_;
    QString cannotBeNullFmt_;
    QString sizeTooLongFmt_;
};

class TqrFieldDefs : public TqrObjectList<TqrFieldDef>
{
public:
    // The first rule of that column in any letter case; nullptr when none.
    TqrFieldDef* FindField(const QString& name) const;
};

// A unique combination of columns (the column rules belong to the table). FieldName is the column
// reported when it fails, the last column when empty; MessageFmt replaces the library's message
// when set (one argument: the captions joined by "+").
class TqrUniqueDef : public TqrObjectList<TqrFieldDef>
{
public:
    TqrUniqueDef(QString fieldName, QString messageFmt);

    void AddField(TqrFieldDef* fieldDef) { Add(fieldDef); }
    const QString& FieldName() const { return fieldName_; }
    const QString& MessageFmt() const { return messageFmt_; }
    // FieldName, or the last column; a rule without columns is an assertion failure.
    QString ReportedFieldName() const;
    // The column names joined by ";".
    QString FieldNames() const;

private:
    QString fieldName_;
    QString messageFmt_;
};

using TqrUniqueDefs = TqrObjectList<TqrUniqueDef>;

class TqrTableDef
{
public:
    explicit TqrTableDef(QString name);

    const QString& Name() const { return name_; }
    TqrFieldDefs& Fields() { return fields_; }
    const TqrFieldDefs& Fields() const { return fields_; }
    TqrUniqueDefs& Uniques() { return uniques_; }
    const TqrUniqueDefs& Uniques() const { return uniques_; }

private:
    QString name_;
    TqrFieldDefs fields_;
    TqrUniqueDefs uniques_;
};

class TqrTableDefs : public TqrObjectList<TqrTableDef>
{
public:
    // The first table of that name in any letter case; nullptr when none.
    TqrTableDef* FindTable(const QString& name) const;
};

// A rule failed: the message names the column, and TableName and FieldName tell an editor which
// control to focus. Other checks raise it directly for the same reason.
class EqrInvalidFieldValueException : public Exception
{
public:
    EqrInvalidFieldValueException(const QString& message, QString tableName, QString fieldName);

    const QString& TableName() const { return tableName_; }
    const QString& FieldName() const { return fieldName_; }

private:
    QString tableName_;
    QString fieldName_;
};

// "%0:s cannot be empty!"
class EqrFieldCannotBeNullException : public EqrInvalidFieldValueException
{
public:
    EqrFieldCannotBeNullException(const QString& tableName, const TqrFieldDef& fieldDef);
};

// "%0:s cannot be more than %1:d characters in size!"
class EqrFieldSizeTooLongException : public EqrInvalidFieldValueException
{
public:
    EqrFieldSizeTooLongException(const QString& tableName, const TqrFieldDef& fieldDef);
};

// "%0:s cannot be duplicated!"
class EqrDupFieldValueException : public EqrInvalidFieldValueException
{
public:
    EqrDupFieldValueException(const QString& tableName, const TqrUniqueDef& uniqueDef);

    // The rule's column names joined by ";".
    const QString& FieldNames() const { return fieldNames_; }

private:
    QString fieldNames_;
};

// The validation rules per table: required columns, text lengths and unique column combinations.
// One instance exists, made from the class registered at start-up.
class TqrDataSchema
{
public:
    using TFactory = std::function<std::unique_ptr<TqrDataSchema>()>;

    TqrDataSchema() = default;
    virtual ~TqrDataSchema() = default;
    TqrDataSchema(const TqrDataSchema&) = delete;
    TqrDataSchema& operator=(const TqrDataSchema&) = delete;

    // Registers the class of the schemas that data-file contexts make from now on.
    static void SetSchemaClass(TFactory factory);
    template <class T> static void SetSchemaClass()
    {
        SetSchemaClass([] { return std::unique_ptr<TqrDataSchema>(std::make_unique<T>()); });
    }
    // A new schema of the registered class; nullptr when no class is registered.
    static std::unique_ptr<TqrDataSchema> CreateInstance();
    // The schema of the open data file's context, made when asked; nullptr when no file is open or no
    // class is registered.
    static TqrDataSchema* GetInstance(bool create = true);

    TqrTableDefs& Tables() { return tables_; }
    const TqrTableDefs& Tables() const { return tables_; }
    const QString& TablePrefix() const { return tablePrefix_; }
    const QString& FieldPrefix() const { return fieldPrefix_; }
    // FieldPrefix + "ID": the key column, asked for on every save, made once per prefix; the same for
    // FieldPrefix + "Name", the name column of a plain domain object.
    const QString& IDFieldName() const { return idFieldName_; }
    const QString& NameFieldName() const { return nameFieldName_; }
    // Name without a leading FieldPrefix in any letter case.
    QString RemoveFieldPrefix(const QString& name) const;

    // Checks the record's table rules in order and raises the first failure: required columns
    // (not the ID column), sizes, and, when a finder is given, the unique rules (the record's own
    // row never counts). A table without rules passes.
    void Validate(IDomainRecord& record, IRecordFinder* finder) const;

protected:
    void SetPrefixes(QString tablePrefix, QString fieldPrefix);

private:
    void CheckField(const IDomainRecord& record, const QString& tableName, const TqrFieldDef& fieldDef) const;
    void CheckUnique(IDomainRecord& record, const QString& tableName, const TqrUniqueDef& unique,
        IRecordFinder& finder) const;

    TqrTableDefs tables_;
    QString tablePrefix_;
    QString fieldPrefix_;
    QString idFieldName_ = QStringLiteral("ID");
    QString nameFieldName_ = QStringLiteral("Name");
};
