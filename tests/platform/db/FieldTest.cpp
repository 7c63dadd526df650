/*
 * Checks the typed field layer of the in-memory data set: how values convert on write, how they
 * read back, and which field objects outlive a change of rows or structure. The tests fill a data
 * set from a small table of definitions and rows, move its cursor or edit a row, and read through
 * field objects that follow the current row. Writes need the data set in edit or insert state, and
 * Post or Cancel ends that state. Two parameterised suites drive one body each from a table of
 * cases: one for conversions, one for changes that move the store's rows or arrays. A few tests
 * call the value conversions directly, without a data set.
 */
#include "DataSetTestRows.h"
#include "DatabaseError.h"
#include "FieldValue.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <ostream>
#include <string>

namespace
{

// One column for each field type used here, with a full row and a row of nulls. Tests rely on the
// column order: C_Text is at index 6 and C_Memo at 7, so a column added before them changes those
// expectations.
TestTable AllTypes()
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_Int"), ftInteger);
    table.defs.Add(QStringLiteral("C_Small"), ftSmallint);
    table.defs.Add(QStringLiteral("C_Tiny"), ftByte);
    table.defs.Add(QStringLiteral("C_Float"), ftFloat);
    table.defs.Add(QStringLiteral("C_When"), ftDateTime);
    table.defs.Add(QStringLiteral("C_Flag"), ftBoolean);
    table.defs.Add(QStringLiteral("C_Text"), ftString, 20);
    table.defs.Add(QStringLiteral("C_Memo"), ftMemo);
    table.defs.Add(QStringLiteral("C_Blob"), ftBlob);
    // The -5 in C_Tiny lies outside the 0 to 255 that a write accepts. It is expected back as
    // -5.0, so loading a row does not apply the range check of SetValue. 45000.75 is a day number
    // whose fraction is the time of day: 0.75 of 24 hours is 18:00. The second row must hold as
    // many nulls as there are definitions, nine.
    table.rows = {{7, 300, -5, 2.5, 45000.75, true, QStringLiteral("12"), QStringLiteral("memo"),
                      QByteArray("\x01\x02", 2)},
        std::vector<QVariant>(9)};
    return table;
}

// Each test starts on the first row of a freshly loaded table, in browse state, so a test that
// writes has to call Edit or Append first.
class Fields : public testing::Test
{
protected:
    void SetUp() override { LoadTable(dataSet, AllTypes()); }
    // Dereferencing is fine for an unknown name too, because FieldByName throws EDatabaseError
    // instead of returning null. The reference belongs to the data set and is looked up anew after
    // a load that changes the structure.
    TField& F(const char* name) { return *dataSet.FieldByName(QString::fromLatin1(name)); }
    TDataSet dataSet;
};

// One write to one column of the first row. When the flag is set, the write must throw and leave
// the value as it was, and the stored member is not looked at.
struct WriteCase {
    const char* field;
    QVariant written;
    QVariant stored;
    bool refused = false;
};

// Fills the stored position in cases that are refused, where a reader of the table sees the word
// instead of an empty variant. It is a separate thing from the member of the same name, which is
// the flag that decides.
const QVariant refused;

// Lets GoogleTest name the case in its messages instead of dumping bytes. It must stay in the
// namespace of WriteCase, where argument-dependent lookup finds it. A null shows as empty text.
std::ostream& operator<<(std::ostream& out, const WriteCase& c)
{
    return out << c.field << " := " << c.written.toString().toStdString();
}

// Holds an unloaded data set; the test body loads it, so each case writes to its own copy of the
// table.
class FieldWrites : public testing::TestWithParam<WriteCase>
{
protected:
    TDataSet dataSet;
};

// Each case goes through the whole path: edit, write, read while the edit is open, post, read
// again. A refused case stops after the write and checks that the field kept its value.
TEST_P(FieldWrites, ConvertToTheFieldTypeOrRefuse)
{
    LoadTable(dataSet, AllTypes());
    dataSet.Edit();
    TField& field = *dataSet.FieldByName(QString::fromLatin1(GetParam().field));
    // Taken as a copy before the write, so that a refused write which had already changed the
    // field would show.
    const QVariant before = field.Value();
    if (GetParam().refused) {
        EXPECT_THROW(field.SetValue(GetParam().written), EDatabaseError);
        EXPECT_EQ(field.Value(), before);
        return;
    }
    field.SetValue(GetParam().written);
    EXPECT_EQ(field.Value(), GetParam().stored);
    // Comparing variants converts between number types, so an integer 3 equals a double 3.0. Only
    // the type check shows that writing the integer 3 to C_Float stores a double, or that a null
    // is stored as an empty variant without a type.
    EXPECT_EQ(field.Value().typeId(), GetParam().stored.typeId());
    // Typed reads of the edited value agree with those of the posted one.
    const QString editedText = field.AsString();
    // Limited to integer columns because AsInteger throws on text that is no number, such as the
    // "bytes" written to C_Memo.
    const int editedInteger = IsIntegerType(field.DataType()) ? field.AsInteger() : 0;
    dataSet.Post();
    EXPECT_EQ(field.Value(), GetParam().stored);
    EXPECT_EQ(editedText, field.AsString());
    // QString treats null and empty text as equal, so the comparison above cannot tell them apart.
    // This check can.
    EXPECT_EQ(editedText.isNull(), field.AsString().isNull());
    if (IsIntegerType(field.DataType())) {
        EXPECT_EQ(editedInteger, field.AsInteger());
    }
}

// An integer column takes trimmed text, rounds 2.6 to 3 and stores True as -1; 3e10 is refused
// because it does not fit 32 bits. Empty text becomes null in C_Int but stays empty text in
// C_Text. Limits are tested on both sides: 32767 and 32768, 255 and 256. Before day zero the
// fraction still counts forward from midnight: 1899-12-29 is day -1 and 06:00 is a quarter of a
// day, which gives -1.25, not -0.75.
INSTANTIATE_TEST_SUITE_P(Table, FieldWrites,
    testing::Values(WriteCase {"C_Int", QStringLiteral(" 42 "), 42}, WriteCase {"C_Int", 2.6, 3},
        WriteCase {"C_Int", true, -1}, WriteCase {"C_Int", QStringLiteral(""), QVariant()},
        WriteCase {"C_Int", QVariant(), QVariant()}, WriteCase {"C_Int", QStringLiteral("4x"), refused, true},
        WriteCase {"C_Int", 3e10, refused, true}, WriteCase {"C_Small", 32767, 32767},
        WriteCase {"C_Small", 32768, refused, true}, WriteCase {"C_Tiny", 255, 255},
        WriteCase {"C_Tiny", 256, refused, true}, WriteCase {"C_Tiny", -1, refused, true},
        WriteCase {"C_Float", QStringLiteral("1.5e2"), 150.0}, WriteCase {"C_Float", 3, 3.0},
        WriteCase {"C_Float", QStringLiteral("1,5"), refused, true},
        WriteCase {"C_When", QStringLiteral("2023-03-15 18:00"), 45000.75},
        WriteCase {"C_When", QDate(1899, 12, 30), 0.0},
        WriteCase {"C_When", QDateTime(QDate(1899, 12, 29), QTime(6, 0)), -1.25},
        WriteCase {"C_When", QStringLiteral("2023-02-30"), refused, true},
        WriteCase {"C_Flag", QStringLiteral("false"), false}, WriteCase {"C_Flag", -1, true},
        WriteCase {"C_Flag", 0, false}, WriteCase {"C_Flag", QStringLiteral("maybe"), refused, true},
        WriteCase {"C_Text", 2.5, QStringLiteral("2.5")},
        WriteCase {"C_Text", false, QStringLiteral("False")},
        WriteCase {"C_Text", QStringLiteral(""), QStringLiteral("")},
        WriteCase {"C_Memo", QByteArray("bytes"), QStringLiteral("bytes")},
        WriteCase {"C_Blob", QStringLiteral("é"), QByteArray("\xc3\xa9")},
        // Values held as the column stores them.
        WriteCase {"C_Int", -7, -7}, WriteCase {"C_Float", 2.25, 2.25},
        WriteCase {"C_Float", std::numeric_limits<double>::infinity(), refused, true},
        WriteCase {"C_When", 45000.5, 45000.5},
        WriteCase {"C_When", std::numeric_limits<double>::quiet_NaN(), refused, true},
        WriteCase {"C_Flag", true, true},
        WriteCase {"C_Memo", QStringLiteral(" 12 "), QStringLiteral(" 12 ")}));

} // namespace

// Reads the full row through conversions other than each column's own type, then the null row,
// where the same calls must give zero values instead of throwing.
TEST_F(Fields, TypedReadsOfValuesAndNulls)
{
    EXPECT_EQ(F("C_Int").AsInteger(), 7);
    EXPECT_EQ(F("C_Small").AsString(), QStringLiteral("300"));
    EXPECT_EQ(F("C_Tiny").AsFloat(), -5.0);
    EXPECT_EQ(F("C_Float").AsString(), QStringLiteral("2.5"));
    EXPECT_EQ(F("C_Float").AsInteger(), 2) << "halves round to even";
    EXPECT_EQ(F("C_When").AsString(), QStringLiteral("2023-03-15 18:00:00"));
    EXPECT_EQ(F("C_When").AsDateTime(), 45000.75);
    EXPECT_TRUE(F("C_Flag").AsBoolean());
    EXPECT_EQ(F("C_Flag").AsString(), QStringLiteral("True"));
    // True reads as -1, the same number that writing True to an integer column stores.
    EXPECT_EQ(F("C_Flag").AsInteger(), -1);
    EXPECT_EQ(F("C_Text").AsInteger(), 12);
    EXPECT_EQ(F("C_Memo").AsBytes(), QByteArray("memo"));
    EXPECT_EQ(F("C_Blob").AsBytes(), QByteArray("\x01\x02", 2));
    EXPECT_TRUE(F("C_Blob").IsBlob());
    // Text converts to a number only if it is one: "12" in C_Text reads as 12 above, while "memo"
    // throws.
    EXPECT_THROW(F("C_Memo").AsInteger(), EDatabaseError);

    dataSet.Next();
    // A null needs no conversion, so even AsFloat on the memo and blob columns answers 0.0 where
    // text that is no number would throw.
    for (int i = 0; i < dataSet.FieldCount(); ++i) {
        TField& field = *dataSet.Fields()[i];
        EXPECT_TRUE(field.IsNull()) << field.FieldName().toStdString();
        EXPECT_TRUE(field.Value().isNull());
        EXPECT_EQ(field.AsString(), QString());
        EXPECT_FALSE(field.AsBoolean());
        EXPECT_EQ(field.AsFloat(), 0.0);
    }
    EXPECT_EQ(F("C_Int").AsInteger(), 0);
    EXPECT_EQ(F("C_When").AsDateTime(), 0.0);
}

// A date-time held in memory that is no point in time (NaN, an infinity, a number beyond any day) has no
// text: no date or time is made of it.
TEST(FieldTexts, ADamagedDateTimeHasNoText)
{
    TestTable table;
    table.defs.Add(QStringLiteral("C_When"), ftDateTime);
    // These rows are loaded, not written, since SetValue refuses such numbers; the table of writes
    // has NaN for this same column. Each value makes a row of its own with a single column.
    for (const double damaged :
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
            -std::numeric_limits<double>::infinity(), 1e300, -1e300})
        table.rows.push_back({damaged});
    TDataSet dataSet;
    LoadTable(dataSet, table);
    // One reference serves the whole loop, because a field reads whichever row the cursor is on.
    const TField& when = *dataSet.FieldByName(QStringLiteral("C_When"));
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next()) {
        SCOPED_TRACE(when.AsDateTime());
        EXPECT_EQ(when.AsString(), QString());
        // The day and the time are checked apart from the text, since callers can convert a day
        // number without going through a field.
        EXPECT_FALSE(TFieldValue::ToDate(when.AsDateTime()).isValid());
        EXPECT_FALSE(TFieldValue::ToTime(when.AsDateTime()).isValid());
    }
}

// Follows the old value through both kinds of change. During an edit it stays "12" while the field
// already reads "new", and Post makes the new value the old one. An appended row has nothing to go
// back to, so its old value is null until it is posted.
TEST_F(Fields, OldValueIsTheValueAsReadOrLastPosted)
{
    TField& text = F("C_Text");
    EXPECT_EQ(text.OldValue(), QVariant(QStringLiteral("12")));
    dataSet.Edit();
    text.SetAsString(QStringLiteral("new"));
    EXPECT_EQ(text.OldValue(), QVariant(QStringLiteral("12")));
    EXPECT_EQ(text.AsString(), QStringLiteral("new"));
    dataSet.Post();
    EXPECT_EQ(text.OldValue(), QVariant(QStringLiteral("new")));
    dataSet.Append();
    text.SetAsString(QStringLiteral("inserted"));
    EXPECT_TRUE(text.OldValue().isNull());
    dataSet.Post();
    EXPECT_EQ(text.OldValue(), QVariant(QStringLiteral("inserted")));
}

// The order of steps matters: Clear has to come before SetReadOnly, or it would be refused as
// well. Once the field is read-only, a write fails even though the data set is in edit state.
// Cancel still brings back the 7, so undoing an edit is not stopped by the read-only mark.
TEST_F(Fields, ClearReadOnlyAndEditStateChecks)
{
    TField& number = F("C_Int");
    EXPECT_THROW(number.SetAsInteger(1), EDatabaseError) << "not in edit state";
    dataSet.Edit();
    number.Clear();
    EXPECT_TRUE(number.IsNull());
    EXPECT_TRUE(dataSet.Modified());
    number.SetReadOnly(true);
    try {
        number.SetAsInteger(5);
        // Reached only if the write did not throw; FAIL ends the test there.
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'C_Int' cannot be modified"));
    }
    dataSet.Cancel();
    EXPECT_EQ(number.AsInteger(), 7);
}

TEST_F(Fields, BlobThroughStreams)
{
    // The length is given because the data starts with a zero byte; without it the array would end
    // there and be empty. The seven bytes are three binary ones and the four letters.
    const QByteArray picture("\x00\xff\x10jpeg", 7);
    QBuffer in;
    in.setData(picture);
    in.open(QIODevice::ReadOnly);
    dataSet.Edit();
    F("C_Blob").LoadFromStream(in);
    dataSet.Post();
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    F("C_Blob").SaveToStream(out);
    EXPECT_EQ(out.data(), picture);
}

// The lookup ignores case, as "c_int" finds C_Int. A missing name gives null from FindField and an
// exception with the name in its message from FieldByName.
TEST_F(Fields, FieldByNameRaisesAndFindFieldAnswersNothing)
{
    EXPECT_EQ(dataSet.FindField(QStringLiteral("c_int")), &F("C_Int"));
    EXPECT_EQ(dataSet.FindField(QStringLiteral("C_Missing")), nullptr);
    try {
        dataSet.FieldByName(QStringLiteral("C_Missing"));
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Field 'C_Missing' not found"));
    }
    EXPECT_EQ(F("C_Text").Size(), 20);
    EXPECT_EQ(F("C_Memo").Index(), 7);
    EXPECT_EQ(&F("C_Int").DataSet(), &dataSet);
}

// Code may hold on to a field and its change handler over a reload, provided the definitions are
// the same. The test loads equal definitions twice, then a table whose C_Int has another type.
TEST_F(Fields, SurviveAReloadOfTheSameStructureOnly)
{
    TField* before = &F("C_Int");
    int changes = 0;
    before->SetOnChange([&](TField&) { ++changes; });
    LoadTable(dataSet, AllTypes());
    EXPECT_EQ(&F("C_Int"), before);
    dataSet.Edit();
    F("C_Int").SetAsInteger(1);
    // Exactly one call: the handler set before the reload is still attached, and the reload itself
    // did not count as a change.
    EXPECT_EQ(changes, 1);
    dataSet.Cancel();

    // Kept fields read the new rows, not the ones before the reload.
    TestTable changed = AllTypes();
    // Differs from the first load in each column, so a field still bound to the earlier arrays
    // would give itself away. The second row stays null.
    changed.rows[0] = {8, 301, -6, 3.5, 45001.0, false, QStringLiteral("new"), QStringLiteral("memo 2"),
        QByteArray("\x03", 1)};
    LoadTable(dataSet, changed);
    EXPECT_EQ(F("C_Int").AsInteger(), 8);
    EXPECT_EQ(F("C_Tiny").AsFloat(), -6.0);
    EXPECT_EQ(F("C_Float").AsFloat(), 3.5);
    EXPECT_FALSE(F("C_Flag").AsBoolean());
    EXPECT_EQ(F("C_Text").AsString(), QStringLiteral("new"));

    // The name is the same but the type is not, which makes it a different structure. The field is
    // looked up again here instead of being reached through the pointer kept from before.
    TestTable other;
    other.defs.Add(QStringLiteral("C_Int"), ftFloat);
    LoadTable(dataSet, other);
    EXPECT_EQ(dataSet.FieldCount(), 1);
    EXPECT_EQ(F("C_Int").DataType(), ftFloat);
}

// Changing the definitions of an open data set prepares a later structure. The fields already made
// must not read their name, type or size from that list.
TEST_F(Fields, KeepTheirDefinitionWhileTheDataSetsDefinitionsChange)
{
    const TField& field = F("C_Text");
    dataSet.FieldDefs().Clear();
    dataSet.FieldDefs().Add(QStringLiteral("C_Other"), ftInteger);
    EXPECT_EQ(field.FieldName(), QStringLiteral("C_Text"));
    EXPECT_EQ(field.DataType(), ftString);
    EXPECT_EQ(field.Size(), 20);
}

TEST_F(Fields, ANameAskedForAgainIsAnsweredByWhatItSaysNow)
{
    // Names are remembered by the address of their characters, which outlives both the structure
    // and the text once found there.
    QString name = QStringLiteral("C_Text");
    // A literal's characters lie in read-only storage, and the first writable access would move
    // them to a new address. Detaching now gives the string its own buffer, so the write through
    // data() below changes the text at the very address looked up before.
    name.detach();
    EXPECT_EQ(dataSet.FindField(name)->Index(), 6);

    TestTable other;
    other.defs.Add(QStringLiteral("C_Other"), ftInteger);
    other.defs.Add(QStringLiteral("C_Text"), ftString, 20);
    LoadTable(dataSet, other);
    // The same address now belongs to another structure, where C_Text is second. A remembered
    // answer of 6 would point past the two fields there are.
    EXPECT_EQ(dataSet.FindField(name)->Index(), 1);

    // Overwrites the six characters in place, with no terminator copied, so address and length
    // both stay the same and only the text differs.
    std::copy_n(u"C_Oops", 6, name.data());
    EXPECT_EQ(dataSet.FindField(name), nullptr);
}

// One QString is used for all lookups, so its characters keep one address while three data sets
// are asked. Each must return its own field object: index 6 in the copied structure, 1 in the
// reordered one and 6 again in the extended one. The first data set is asked once more at the end
// to show that changing copies of its definitions left it alone.
TEST_F(Fields, DataSetsOfOneStructureFindTheirFieldsAndOthersTheirOwn)
{
    const QString name = QStringLiteral("C_Text");
    ASSERT_EQ(dataSet.FindField(name)->Index(), 6);
    TDataSet copy;
    copy.CopyStructure(dataSet);
    copy.CreateDataSet();
    EXPECT_EQ(copy.FindField(name), copy.Fields()[6]);
    // Definitions taken from the others and then changed are a structure of their own.
    TFieldDefs reordered = dataSet.FieldDefs();
    reordered.Clear();
    reordered.Add(QStringLiteral("C_Memo"), ftMemo);
    reordered.Add(name, ftString, 20);
    TDataSet other;
    other.LoadRows(reordered, {});
    EXPECT_EQ(other.FindField(name), other.Fields()[1]);
    TFieldDefs extended = dataSet.FieldDefs();
    extended.Add(QStringLiteral("C_More"), ftInteger);
    other.LoadRows(extended, {});
    EXPECT_EQ(other.FindField(name), other.Fields()[6]);
    EXPECT_EQ(dataSet.FindField(name), dataSet.Fields()[6]);
}

// Midnight is written as a date alone. 45000.999999999 is less than a tenth of a millisecond short
// of midnight, so it rounds up and the date moves on to 2023-03-16 with no time. In the other
// direction the hour 24 and a day-first date are refused.
TEST(FieldValueText, DayNumbersAndTheirText)
{
    EXPECT_EQ(TFieldValue::DateTimeToText(0.0), QStringLiteral("1899-12-30"));
    EXPECT_EQ(TFieldValue::DateTimeToText(-1.25), QStringLiteral("1899-12-29 06:00:00"));
    EXPECT_EQ(TFieldValue::DateTimeToText(45000.999999999), QStringLiteral("2023-03-16"));
    TDateTime value = 0;
    EXPECT_TRUE(TFieldValue::TextToDateTime(QStringLiteral("2024-02-29 23:59:59"), value));
    EXPECT_EQ(TFieldValue::ToDate(value), QDate(2024, 2, 29));
    EXPECT_EQ(TFieldValue::ToTime(value), QTime(23, 59, 59));
    EXPECT_FALSE(TFieldValue::TextToDateTime(QStringLiteral("2024-02-29 24:00"), value));
    EXPECT_FALSE(TFieldValue::TextToDateTime(QStringLiteral("29.02.2024"), value));
}

// QVariant's own isNull is the reference, so no expected answers are listed. The values cover an
// empty variant, typed variants without a value, zeros, empty texts, an invalid date and pointers,
// which are easy to treat alike although isNull tells some of them apart.
TEST(FieldValueNull, AnswersAsQtDoes)
{
    int pointee = 0;
    const QVariant values[] = {QVariant(), QVariant(QMetaType::fromType<int>()),
        QVariant(QMetaType::fromType<QString>()), QVariant(0), QVariant(qint64(5)), QVariant(0.0),
        QVariant(false), QVariant(QString()), QVariant(QStringLiteral("")), QVariant(QByteArray()),
        QVariant(QDate()), QVariant::fromValue<void*>(nullptr), QVariant::fromValue<void*>(&pointee)};
    for (const QVariant& value : values)
        EXPECT_EQ(TFieldValue::IsNull(value), value.isNull()) << value.metaType().name();
}

namespace
{

// A change to a data set that may move or replace the store's arrays, and the ids it leaves visible.
struct StoreChange {
    const char* name;
    std::function<void(TDataSet&)> change;
    std::vector<int> ids;
};

// Shows the name of the change in test messages, since the function itself cannot be printed.
std::ostream& operator<<(std::ostream& out, const StoreChange& c)
{
    return out << c.name;
}

// All values follow from the id, so rows differ from each other: id 7 gives an amount of 1.75, not
// done, and a note of seven letters. Quarters are exact in a double, and the growing notes make
// the text storage grow as well.
void AppendPerson(TDataSet& dataSet, int id)
{
    dataSet.Append();
    dataSet.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(id);
    dataSet.FieldByName(QStringLiteral("C_Name"))->SetAsString(QStringLiteral("Person %1").arg(id));
    dataSet.FieldByName(QStringLiteral("C_Amount"))->SetAsFloat(id / 4.0);
    dataSet.FieldByName(QStringLiteral("C_Done"))->SetAsBoolean(id % 2 == 0);
    dataSet.FieldByName(QStringLiteral("C_Note"))->SetAsString(QString(id, QLatin1Char('n')));
    dataSet.Post();
}

// Both ends are included, so Ids(1, 6) has six entries. The end must not be less than the start
// minus one, or the size would wrap round to a huge number.
std::vector<int> Ids(int from, int to)
{
    std::vector<int> ids(static_cast<size_t>(to - from + 1));
    std::iota(ids.begin(), ids.end(), from);
    return ids;
}

// Leaves the note column, index 5, without a single value, which lets a test load such a column or
// give it its first value.
TestTable PeopleWithoutNotes()
{
    TestTable table = PeopleTable();
    for (auto& row : table.rows)
        row[5] = QVariant();
    return table;
}

class ReadsAfterStoreChange : public testing::TestWithParam<StoreChange>
{
};

} // namespace

// The typed reads of every field in every visible row agree with the rows as the data set shows them
// to controls, after each change that gives the store new arrays or moves its rows.
TEST_P(ReadsAfterStoreChange, TypedReadsAgreeWithTheShownRows)
{
    TDataSet dataSet;
    LoadTable(dataSet, PeopleTable());
    GetParam().change(dataSet);

    // Checks first that the change did what its name says; otherwise the comparison below could
    // agree on the wrong rows.
    EXPECT_EQ(VisibleIds(dataSet), GetParam().ids);
    int index = 0;
    // The index and the cursor advance together, because ValueAt counts visible rows in their
    // shown order, after sorting and filtering.
    for (dataSet.First(); !dataSet.Eof(); dataSet.Next(), ++index) {
        for (int column = 0; column < dataSet.FieldCount(); ++column) {
            const TField& field = *dataSet.Fields()[column];
            const QVariant shown = dataSet.ValueAt(index, column);
            SCOPED_TRACE(field.FieldName().toStdString() + " in row " + std::to_string(index));
            EXPECT_EQ(field.IsNull(), shown.isNull());
            // Nulls go through the same comparisons: an empty variant converts to 0, false or
            // empty text, which is what the typed reads must answer. Types without a branch of
            // their own, such as the small integer of the added column, are compared as text.
            switch (field.DataType()) {
            case ftInteger:
                EXPECT_EQ(field.AsInteger(), shown.toInt());
                break;
            case ftFloat:
            case ftDateTime:
                EXPECT_EQ(field.AsFloat(), shown.toDouble());
                break;
            case ftBoolean:
                EXPECT_EQ(field.AsBoolean(), shown.toBool());
                break;
            default:
                EXPECT_EQ(field.AsString(), shown.toString());
                break;
            }
        }
    }
}

// Each case starts from the six people with ids 1 to 6 and lists the ids expected afterwards in
// shown order. Insert places its row before the current one, so moving to the second row first
// gives 1, 9, 2. Closing and creating anew keeps the columns but no rows, which leaves only the
// three appended later.
INSTANTIATE_TEST_SUITE_P(Table, ReadsAfterStoreChange,
    testing::Values(StoreChange {"appended rows that outgrow every array",
                        [](TDataSet& d) {
                            for (int id = 7; id <= 70; ++id)
                                AppendPerson(d, id);
                        },
                        Ids(1, 70)},
        StoreChange {"a row inserted before the second",
            [](TDataSet& d) {
                d.First();
                d.Next();
                d.Insert();
                d.FieldByName(QStringLiteral("C_ID"))->SetAsInteger(9);
                d.FieldByName(QStringLiteral("C_Note"))->SetAsString(QStringLiteral("inserted"));
                d.Post();
            },
            {1, 9, 2, 3, 4, 5, 6}},
        StoreChange {"a deleted row",
            [](TDataSet& d) {
                d.First();
                d.Next();
                d.Delete();
            },
            {1, 3, 4, 5, 6}},
        StoreChange {
            "a sort", [](TDataSet& d) { d.SetSort(QStringLiteral("C_ID DESC")); }, {6, 5, 4, 3, 2, 1}},
        StoreChange {"a filter",
            [](TDataSet& d) {
                d.SetFilter(QStringLiteral("C_Done = True"));
                d.SetFiltered(true);
            },
            {1, 3}},
        StoreChange {"rows loaded again", [](TDataSet& d) { LoadTable(d, PeopleWithoutNotes()); }, Ids(1, 6)},
        StoreChange {"closed and made anew",
            [](TDataSet& d) {
                d.Close();
                d.CreateDataSet();
                for (int id = 10; id <= 12; ++id)
                    AppendPerson(d, id);
            },
            Ids(10, 12)},
        StoreChange {"a field added",
            [](TDataSet& d) {
                TestTable wider = PeopleTable();
                wider.defs.Add(QStringLiteral("C_Extra"), ftSmallint);
                // Every row needs a value for the added column, or it would be shorter than the
                // definitions. The row with id 3 gets 30.
                for (auto& row : wider.rows)
                    row.push_back(row[0].toInt() * 10);
                LoadTable(d, wider);
            },
            Ids(1, 6)},
        StoreChange {"a Null written over a value",
            [](TDataSet& d) {
                d.First();
                d.Edit();
                // Starts at column 1 so that the id stays and the row can still be recognised.
                for (int column = 1; column < d.FieldCount(); ++column)
                    d.Fields()[column]->Clear();
                d.Post();
            },
            Ids(1, 6)},
        StoreChange {"a memo column's first value",
            [](TDataSet& d) {
                LoadTable(d, PeopleWithoutNotes());
                d.Last();
                d.Edit();
                d.FieldByName(QStringLiteral("C_Note"))->SetAsString(QStringLiteral("first"));
                d.Post();
            },
            Ids(1, 6)}));
