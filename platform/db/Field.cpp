/*
 * Reads and converts the values of a data set's columns, and builds and searches the set of
 * fields. A TField goes to its TDataSet to read or write a value, while BindColumn gives it direct
 * pointers into the column's storage. The number, date and Boolean conversions try the edited
 * value first and convert Value only when that does not hold the wanted type. TFields keeps its
 * fields in one block that Rebuild replaces whole, so TField pointers taken earlier are no longer
 * valid.
 */
#include "Field.h"

#include "DataSet.h"
#include "DatabaseError.h"
#include "FieldValue.h"

#include <QIODevice>

#include <atomic>
#include <cstring>
#include <memory>

namespace
{

// Every set of fields built gets a number of its own (0 stands for none).
std::atomic<quint64> nextBuildNumber {1};

// Spelt alike, letter case included.
bool SameSpelling(const QString& a, const QString& b)
{
    // The sizes are compared first, so memcmp stays within both strings; it counts bytes, hence
    // the factor sizeof(QChar).
    return a.size() == b.size() && std::memcmp(a.constData(), b.constData(), a.size() * sizeof(QChar)) == 0;
}

} // namespace

// The integer, real and Boolean slots follow from the type alone. The text slot waits for
// BindColumn, because it also depends on how the store keeps the column.
TField::TField(TDataSet& dataSet, const TFieldDef& def, int index)
    : dataSet_(dataSet)
    , storedSlot_(dataSet.storedSlot_)
    , def_(def)
    , index_(index)
    , integerSlot_(SlotWhen(IsIntegerType(def.DataType())))
    , realSlot_(SlotWhen(def.DataType() == ftFloat || def.DataType() == ftDateTime))
    , booleanSlot_(SlotWhen(def.DataType() == ftBoolean))
    , textSlot_(&kNoSlot)
{
}

// Returns an address rather than a number, so whoever reads through it sees the current
// storedSlot_ without choosing again.
const int* TField::SlotWhen(bool storeAnswers) const
{
    return storeAnswers ? &storedSlot_ : &kNoSlot;
}

// The pointers hold only until the column's storage is reallocated; after that the column must be
// bound again.
void TField::BindColumn(const TRowStore::Column& column)
{
    column_ = &column;
    switch (column.storage) {
    case TRowStore::Storage::Integer:
        values_.integers = column.integers.data();
        break;
    case TRowStore::Storage::Real:
        values_.reals = column.reals.data();
        break;
    case TRowStore::Storage::Boolean:
        values_.booleans = column.booleans.data();
        break;
    case TRowStore::Storage::Text:
        values_.texts = column.texts.data();
        break;
    case TRowStore::Storage::Blob:
    case TRowStore::Storage::Variant:
        values_.other = nullptr; // read through the data set
        break;
    }
    textSlot_ = SlotWhen(IsTextType(DataType()) && TRowStore::KeepsEntries(column));
}

QVariant TField::Value() const
{
    return dataSet_.FieldValue(index_);
}

void TField::SetValue(const QVariant& value)
{
    dataSet_.SetFieldValue(*this, value);
}

QVariant TField::OldValue() const
{
    return dataSet_.FieldOldValue(index_);
}

QVariant TField::Converted(const QVariant& value, TFieldType type) const
{
    return TFieldValue::Convert(value, type, FieldName());
}

// nullptr means either that nothing is edited or that the edited value is of another type, Null
// included; callers then take the converting path.
template <class T> const T* TField::EditedHeld() const
{
    const QVariant* edited = dataSet_.EditedValue(index_);
    return edited ? TFieldValue::Held<T>(*edited) : nullptr;
}

// An exception leaving a noexcept function ends the program, so the conversion runs inside
// CatchInto.
TColdResult<int> TField::ConvertedInteger() const noexcept
{
    if (const int* edited = EditedHeld<int>())
        return {*edited, nullptr};
    return CatchInto<int>([this] { return Converted(Value(), ftInteger).toInt(); });
}

TColdResult<double> TField::ConvertedFloat() const noexcept
{
    if (const double* edited = EditedHeld<double>())
        return {*edited, nullptr};
    return CatchInto<double>([this] { return Converted(Value(), ftFloat).toDouble(); });
}

// Not noexcept, unlike its neighbours: a failed conversion is thrown straight to the caller.
TDateTime TField::ConvertedDateTime() const
{
    if (const double* edited = EditedHeld<double>())
        return *edited;
    return Converted(Value(), ftDateTime).toDouble();
}

TColdResult<bool> TField::ConvertedBoolean() const noexcept
{
    if (const bool* edited = EditedHeld<bool>())
        return {*edited, nullptr};
    return CatchInto<bool>([this] { return Converted(Value(), ftBoolean).toBool(); });
}

const QString* TField::EditedText() const noexcept
{
    // An edited value is kept converted to the column's type or Null, so an edited text needs no
    // conversion.
    static const QString unset;
    const QVariant* edited = dataSet_.EditedValue(index_);
    if (!edited || !IsTextType(DataType()))
        return nullptr;
    if (const QString* text = TFieldValue::Held<QString>(*edited))
        return text;
    // An edited Null gives the empty unset text; nullptr sends the caller to the converting path.
    return TFieldValue::IsValid(*edited) ? nullptr : &unset;
}

bool TField::ValueIsNull() const
{
    if (const QVariant* edited = dataSet_.EditedValue(index_))
        return TFieldValue::IsNull(*edited);
    return TFieldValue::IsNull(Value());
}

TColdResult<QString> TField::ConvertedString() const noexcept
{
    return CatchInto<QString>([this] { return TFieldValue::ToText(Value(), DataType()); });
}

// Text is given as UTF-8, so a single "é" becomes two bytes.
QByteArray TField::AsBytes() const
{
    const QVariant value = Value();
    return IsTextType(DataType()) ? value.toString().toUtf8() : value.toByteArray();
}

void TField::LoadFromStream(QIODevice& stream)
{
    SetAsBytes(stream.readAll());
}

void TField::SaveToStream(QIODevice& stream) const
{
    const QByteArray bytes = AsBytes();
    // A short write and the error result -1 both differ from the size, so both raise.
    if (stream.write(bytes) != bytes.size())
        throw EDatabaseError(stream.errorString());
}

TField* TFields::FindField(const QString& name) const
{
    // Without a lookup the column is -1, and the search goes on by spelling.
    if (const int column = nameLookup_ ? nameLookup_->Find(name) : -1; column >= 0)
        return fields_ + column;
    if (TField* field = FindSpeltAlike(name)) {
        // Only an exact spelling is remembered; a name found by folding case is searched again
        // each time.
        if (nameLookup_)
            nameLookup_->Remember(name, field->Index());
        return field;
    }
    // Letter case is folded, character by character, only when no column is spelt so.
    for (TField* field = fields_; field != fields_ + count_; ++field) {
        const QString& fieldName = field->FieldName();
        if (fieldName.size() == name.size() && fieldName.compare(name, Qt::CaseInsensitive) == 0)
            return field;
    }
    return nullptr;
}

TField* TFields::FindSpeltAlike(const QString& name) const
{
    for (TField* field = fields_; field != fields_ + count_; ++field) {
        if (SameSpelling(field->FieldName(), name))
            return field;
    }
    return nullptr;
}

TFields::~TFields()
{
    Free();
}

void TFields::Rebuild(const TFieldDefs& defs, TDataSet& dataSet)
{
    Free();
    std::shared_ptr<const std::vector<TFieldDef>> held = defs.Definitions();
    const int count = static_cast<int>(held->size());
    // Raw memory, because each field is constructed in place with its own arguments and index.
    TField* fields = std::allocator<TField>().allocate(static_cast<size_t>(count));
    int made = 0;
    try {
        for (; made < count; ++made)
            std::construct_at(fields + made, dataSet, (*held)[static_cast<size_t>(made)], made);
    } catch (...) {
        // Destroys only the fields already made: if the third one throws, made is 2. The set stays
        // empty, as Free has already run.
        std::destroy_n(fields, made);
        std::allocator<TField>().deallocate(fields, static_cast<size_t>(count));
        throw;
    }
    fields_ = fields;
    count_ = count;
    // Keeps the definitions alive as long as the fields built from them; Free lets go of them only
    // after destroying the fields.
    defs_ = std::move(held);
    nameLookup_ = defs.NameLookup();
    buildNumber_ = nextBuildNumber++;
}

void TFields::Free()
{
    if (!fields_)
        return;
    std::destroy_n(fields_, count_);
    std::allocator<TField>().deallocate(fields_, static_cast<size_t>(count_));
    fields_ = nullptr;
    count_ = 0;
    defs_.reset();
    buildNumber_ = 0;
}

// For callers that need the field to exist; FindField returns nullptr instead of raising.
TField* TFields::FieldByName(const QString& name) const
{
    TField* field = FindField(name);
    if (!field)
        throw EDatabaseError(TDBErrorText::FieldNotFound(name));
    return field;
}
