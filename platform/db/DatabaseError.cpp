/*
 * Builds the message texts of the data layer and the default messages of three file exceptions.
 * Each function returns a fixed English text, with the caller's names, values or reasons put in
 * its numbered places where it has such places, and none keeps state. InvalidFilter and
 * InvalidSort take a second text as their reason, so the texts made for them are fragments without
 * a closing full stop. The constructors at the end hand their text to the base class, so throwing
 * one without arguments still carries a message.
 */
#include "DatabaseError.h"

QString TDBErrorText::FieldNotFound(const QString& fieldName)
{
    return QStringLiteral("Field '%1' not found").arg(fieldName);
}

QString TDBErrorText::DuplicateFieldName(const QString& fieldName)
{
    return QStringLiteral("Duplicate field name '%1'").arg(fieldName);
}

QString TDBErrorText::DataSetClosed()
{
    return QStringLiteral("Cannot perform this operation on a closed dataset");
}

QString TDBErrorText::DataSetOpen()
{
    return QStringLiteral("Cannot perform this operation on an open dataset");
}

QString TDBErrorText::NotEditing()
{
    return QStringLiteral("Dataset not in edit or insert mode");
}

QString TDBErrorText::DataSetEmpty()
{
    return QStringLiteral("Cannot perform this operation on an empty dataset");
}

QString TDBErrorText::DataSetReadOnly()
{
    return QStringLiteral("Cannot modify a read-only dataset");
}

QString TDBErrorText::FieldReadOnly(const QString& fieldName)
{
    return QStringLiteral("Field '%1' cannot be modified").arg(fieldName);
}

QString TDBErrorText::RecordNotFound()
{
    return QStringLiteral("Record not found");
}

// The field comes first among the parameters, but the value comes first in the text. One arg call
// fills both places in a single pass, so a value typed as "%2" is shown as typed.
// InvalidValue("Price", "abc") gives: 'abc' is not a valid value for field 'Price'.
QString TDBErrorText::InvalidValue(const QString& fieldName, const QString& text)
{
    return QStringLiteral("'%1' is not a valid value for field '%2'").arg(text, fieldName);
}

QString TDBErrorText::NoFieldDefs()
{
    return QStringLiteral("Missing data provider or data packet: no field definitions");
}

// The chained calls follow the order of the text, not of the parameters: actual fills %1 and
// expected fills %2. FieldCountMismatch(3, 2) gives "2 values were given for 3 fields".
QString TDBErrorText::FieldCountMismatch(int expected, int actual)
{
    return QStringLiteral("%1 values were given for %2 fields").arg(actual).arg(expected);
}

// The reason ends the message, after the quoted sort text. For the sort text "Name UP" and the
// reason SortDirectionUnknown("UP") it reads: Sort "Name UP": 'UP' is not ASC or DESC.
QString TDBErrorText::InvalidSort(const QString& sortText, const QString& reason)
{
    return QStringLiteral("Sort \"%1\": %2").arg(sortText, reason);
}

// The position counts from 0 but is shown counting from 1, as a user counts characters. For "Price
// >", which ends at position 7, with the reason FilterValueExpected(">"), it reads: Filter "Price
// >", position 8: a value expected after '>'.
QString TDBErrorText::InvalidFilter(const QString& filterText, int position, const QString& reason)
{
    return QStringLiteral("Filter \"%1\", position %2: %3").arg(filterText).arg(position + 1).arg(reason);
}

QString TDBErrorText::InvalidLikePattern(const QString& pattern)
{
    return QStringLiteral("Invalid pattern string '%1': a '[' is not closed").arg(pattern);
}

// Quotes the whole item of the sort text, where SortDirectionUnknown quotes a single word.
QString TDBErrorText::SortItemMalformed(const QString& item)
{
    return QStringLiteral("'%1' is not a field with an optional ASC or DESC").arg(item);
}

QString TDBErrorText::SortDirectionUnknown(const QString& word)
{
    return QStringLiteral("'%1' is not ASC or DESC").arg(word);
}

// The limit is passed in, so the text stays right when the limit changes.
QString TDBErrorText::FilterTooDeep(int maximumDepth)
{
    return QStringLiteral("more than %1 nested parentheses or NOTs").arg(maximumDepth);
}

QString TDBErrorText::FilterUnexpected(const QString& token)
{
    return QStringLiteral("unexpected '%1'").arg(token);
}

// Names the parenthesis that was opened, while FilterRightParenExpected names the one that is
// missing.
QString TDBErrorText::FilterParenNotClosed()
{
    return QStringLiteral("'(' is not closed");
}

QString TDBErrorText::FilterRightParenExpected()
{
    return QStringLiteral("')' expected");
}

QString TDBErrorText::FilterConditionExpectedAtEnd()
{
    return QStringLiteral("a condition expected at the end");
}

QString TDBErrorText::FilterFieldNameExpected(const QString& token)
{
    return QStringLiteral("a field name expected instead of '%1'").arg(token);
}

QString TDBErrorText::FilterNullExpectedAfterIs()
{
    return QStringLiteral("NULL expected after IS");
}

QString TDBErrorText::FilterLikeNeedsTextField(const QString& fieldName)
{
    return QStringLiteral("LIKE needs a text field, and '%1' is not one").arg(fieldName);
}

QString TDBErrorText::FilterPatternExpected()
{
    return QStringLiteral("a quoted pattern expected after LIKE");
}

QString TDBErrorText::FilterComparisonExpected(const QString& fieldName)
{
    return QStringLiteral("a comparison expected after '%1'").arg(fieldName);
}

// States a rule of the filter language: a field may be tested with = NULL or <> NULL, but an
// ordering such as < NULL is an error.
QString TDBErrorText::FilterNullComparison()
{
    return QStringLiteral("only = and <> compare with NULL");
}

QString TDBErrorText::FilterValueExpected(const QString& op)
{
    return QStringLiteral("a value expected after '%1'").arg(op);
}

QString TDBErrorText::FilterFieldNotComparable(const QString& fieldName)
{
    return QStringLiteral("field '%1' cannot be compared").arg(fieldName);
}

// A QChar goes in as the character itself, not as its code, so a stray ! is shown as '!'.
QString TDBErrorText::FilterUnexpectedCharacter(QChar character)
{
    return QStringLiteral("unexpected character '%1'").arg(character);
}

QString TDBErrorText::FilterTextNotClosed()
{
    return QStringLiteral("text not closed by a quote");
}

QString TDBErrorText::FilterDateNotClosed()
{
    return QStringLiteral("date not closed by '#'");
}

// In the format shown to the user nn stands for the minutes, because mm is already the month.
QString TDBErrorText::FilterNotADate(const QString& text)
{
    return QStringLiteral("'%1' is not a date as yyyy-mm-dd hh:nn:ss").arg(text);
}

QString TDBErrorText::FilterNameNotClosed()
{
    return QStringLiteral("field name not closed by ']'");
}

QString TDBErrorText::FilterNotANumber(const QString& text)
{
    return QStringLiteral("'%1' is not a number").arg(text);
}

QString TDBErrorText::InvalidFileFormat()
{
    return QStringLiteral("Invalid file format.");
}

QString TDBErrorText::InvalidPassword()
{
    return QStringLiteral("Invalid password.");
}

QString TDBErrorText::FileLocked()
{
    return QStringLiteral("The file is in use by another program.");
}

QString TDBErrorText::NotOpen()
{
    return QStringLiteral("The data file is not open.");
}

QString TDBErrorText::DataSetDisconnected()
{
    return QStringLiteral("The data set is not connected to an open data file.");
}

QString TDBErrorText::JournalModeNotSet()
{
    return QStringLiteral("The file's journal mode cannot be set to DELETE.");
}

// Must not read like a failed save, since the rows are already in the file. The reason stands in
// parentheses inside the sentence, so a short phrase fits best. The two adjacent literals are
// joined into one before the string is made.
QString TDBErrorText::CommitEndFailed(const QString& reason)
{
    return QStringLiteral("The changes were written to the file, but the disk reported an error as the save "
                          "ended (%1); a failure of the computer now could still undo them.")
        .arg(reason);
}

QString TDBErrorText::TransactionRolledBack()
{
    return QStringLiteral("The database rolled the transaction back.");
}

QString TDBErrorText::NoTransaction()
{
    return QStringLiteral("No transaction is open.");
}

QString TDBErrorText::NoStatement()
{
    return QStringLiteral("The SQL text holds no statement.");
}

QString TDBErrorText::SeveralStatements()
{
    return QStringLiteral("The SQL text holds more than one statement.");
}

QString TDBErrorText::NulInSql()
{
    return QStringLiteral("The SQL text holds a NUL character.");
}

QString TDBErrorText::NulInText()
{
    return QStringLiteral("A text to look for or to store in a condition cannot hold a NUL character.");
}

// Takes a position counted from 0 and shows it from 1, like InvalidFilter:
// UnterminatedSql("comment", 0) gives "Unterminated comment at position 1 of the SQL text."
QString TDBErrorText::UnterminatedSql(const QString& what, qsizetype position)
{
    return QStringLiteral("Unterminated %1 at position %2 of the SQL text.").arg(what).arg(position + 1);
}

QString TDBErrorText::UnsupportedSql(const QString& what)
{
    return QStringLiteral("Unsupported SQL: %1").arg(what);
}

QString TDBErrorText::UnsupportedTableDefinition(const QString& what)
{
    return QStringLiteral("Unsupported table definition: %1").arg(what);
}

QString TDBErrorText::UnexpectedTableDefinition(const QString& createSql)
{
    return QStringLiteral("Unexpected table definition: %1").arg(createSql);
}

QString TDBErrorText::NoSuchTable(const QString& tableName)
{
    return QStringLiteral("No such table: %1").arg(tableName);
}

QString TDBErrorText::ConstraintViolated(const QString& tableName)
{
    return QStringLiteral("The rows of %1 do not satisfy the new constraint.").arg(tableName);
}

// Adds no quotes of its own, so the literal appears with whatever delimiters the caller passed,
// such as #2024-13-01#.
QString TDBErrorText::InvalidDateLiteral(const QString& literal)
{
    return QStringLiteral("Invalid date literal %1.").arg(literal);
}

// Names both possible causes, a change and a deletion, without claiming either.
QString TDBErrorText::RowToUpdateGone()
{
    return QStringLiteral("The row to update was not found: it was changed or deleted since it was read.");
}

QString TDBErrorText::RowToDeleteGone()
{
    return QStringLiteral("The row to delete was not found: it was changed or deleted since it was read.");
}

// The row is passed as text, so the caller decides how its key is written.
// MissingReferencedRow("7", "Orders", "Customers") gives "Row 7 of Orders refers to a missing row
// of Customers."
QString TDBErrorText::MissingReferencedRow(
    const QString& row, const QString& table, const QString& referenced)
{
    return QStringLiteral("Row %1 of %2 refers to a missing row of %3.").arg(row, table, referenced);
}

QString TDBErrorText::VerifierFailed()
{
    return QStringLiteral("The password verifier cannot be computed.");
}

QString TDBErrorText::NoRandomNumbers()
{
    return QStringLiteral("No random numbers for the password salt.");
}

// The reason closes the message and no full stop is added after it, so a system error text can be
// passed with its own punctuation.
QString TDBErrorText::CannotWrite(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot write %1: %2").arg(path, reason);
}

QString TDBErrorText::CannotCreateBeside(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot create a temporary file beside %1: %2").arg(path, reason);
}

QString TDBErrorText::CannotReplace(const QString& path, const QString& reason)
{
    return QStringLiteral("Cannot replace %1: %2").arg(path, reason);
}

// For a throw that has nothing more exact to say; the inherited constructors take another message,
// as EqrDBJetDatabaseFile does.
EqrDBInvalidFileFormat::EqrDBInvalidFileFormat()
    : EqrDBException(TDBErrorText::InvalidFileFormat())
{
}

EqrDBInvalidPassword::EqrDBInvalidPassword()
    : EqrDBException(TDBErrorText::InvalidPassword())
{
}

EqrDBFileLocked::EqrDBFileLocked()
    : EqrDBException(TDBErrorText::FileLocked())
{
}
