#pragma once

#include "Exception.h"

#include <QString>

// A failure of the data-set layer: a missing field, an operation in the wrong state, a malformed
// filter or sort text. The texts are the layer's own (English, like the database's messages).
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// Errors of the data file engine. Statement, transaction and write-back failures are EqrDBException;
// opening a file tells apart a wrong password, a file that is not ours and a file another process holds.
class EqrDBException : public Exception
{
public:
    using Exception::Exception;
};

// The file is missing, is not a database, is not one of ours, or cannot be opened for another reason.
class EqrDBInvalidFileFormat : public EqrDBException
{
public:
    EqrDBInvalidFileFormat();
    using EqrDBException::EqrDBException;
};

// The file is a Jet database of the Windows edition, which this engine cannot read; the message says so.
class EqrDBJetDatabaseFile : public EqrDBInvalidFileFormat
{
public:
    explicit EqrDBJetDatabaseFile(const QString& message)
        : EqrDBInvalidFileFormat(message)
    {
    }
};

// The password does not match the file's password verifier.
class EqrDBInvalidPassword : public EqrDBException
{
public:
    EqrDBInvalidPassword();
    using EqrDBException::EqrDBException;
};

// Another process (or another connection) holds a lock on the file.
class EqrDBFileLocked : public EqrDBException
{
public:
    EqrDBFileLocked();
    using EqrDBException::EqrDBException;
};

// A commit whose rows reached the file, after which the disk failed to confirm the write: the data is
// there, but not yet safe from a crash.
class EqrDBCommitEndFailed : public EqrDBException
{
public:
    using EqrDBException::EqrDBException;
};

// The texts of EDatabaseError and EqrDBException, one function per situation; the filter and sort
// parsers put the reason of a malformed text in InvalidFilter or InvalidSort.
// The connection of the persistence framework replaces the opening errors' texts by the message-table
// texts of the current language.
class TDBErrorText
{
public:
    static QString FieldNotFound(const QString& fieldName);
    static QString DuplicateFieldName(const QString& fieldName);
    static QString DataSetClosed();
    static QString DataSetOpen();
    static QString NotEditing();
    static QString DataSetEmpty();
    static QString DataSetReadOnly();
    static QString FieldReadOnly(const QString& fieldName);
    static QString RecordNotFound();
    static QString InvalidValue(const QString& fieldName, const QString& text);
    static QString NoFieldDefs();
    static QString FieldCountMismatch(int expected, int actual);
    static QString InvalidSort(const QString& sortText, const QString& reason);
    static QString SortItemMalformed(const QString& item);
    static QString SortDirectionUnknown(const QString& word);
    static QString InvalidFilter(const QString& filterText, int position, const QString& reason);
    static QString FilterTooDeep(int maximumDepth);
    static QString InvalidLikePattern(const QString& pattern);
    // Reasons of a malformed filter text, for InvalidFilter.
    static QString FilterUnexpected(const QString& token);
    static QString FilterParenNotClosed();
    static QString FilterRightParenExpected();
    static QString FilterConditionExpectedAtEnd();
    static QString FilterFieldNameExpected(const QString& token);
    static QString FilterNullExpectedAfterIs();
    static QString FilterLikeNeedsTextField(const QString& fieldName);
    static QString FilterPatternExpected();
    static QString FilterComparisonExpected(const QString& fieldName);
    static QString FilterNullComparison();
    static QString FilterValueExpected(const QString& op);
    static QString FilterFieldNotComparable(const QString& fieldName);
    static QString FilterUnexpectedCharacter(QChar character);
    static QString FilterTextNotClosed();
    static QString FilterDateNotClosed();
    static QString FilterNotADate(const QString& text);
    static QString FilterNameNotClosed();
    static QString FilterNotANumber(const QString& text);

    static QString InvalidFileFormat();
    static QString InvalidPassword();
    static QString FileLocked();
    static QString NotOpen();
    static QString DataSetDisconnected();
    static QString JournalModeNotSet();
    static QString TransactionRolledBack();
    static QString CommitEndFailed(const QString& reason);
    static QString NoTransaction();
    static QString NoStatement();
    static QString SeveralStatements();
    static QString NulInSql();
    static QString NulInText();
    static QString UnterminatedSql(const QString& what, qsizetype position);
    static QString UnsupportedSql(const QString& what);
    static QString UnsupportedTableDefinition(const QString& what);
    static QString UnexpectedTableDefinition(const QString& createSql);
    static QString NoSuchTable(const QString& tableName);
    static QString ConstraintViolated(const QString& tableName);
    static QString InvalidDateLiteral(const QString& literal);
    static QString RowToUpdateGone();
    static QString RowToDeleteGone();
    static QString MissingReferencedRow(const QString& row, const QString& table, const QString& referenced);
    static QString VerifierFailed();
    static QString NoRandomNumbers();
    static QString CannotWrite(const QString& path, const QString& reason);
    static QString CannotCreateBeside(const QString& path, const QString& reason);
    static QString CannotReplace(const QString& path, const QString& reason);
};
