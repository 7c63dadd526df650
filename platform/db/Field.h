#pragma once

#include "ColdResult.h"
#include "DateTime.h"
#include "FieldDefs.h"
#include "FieldNameLookup.h"
#include "RowStore.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QIODevice;
class TDataSet;
class TField;

using TFieldNotifyEvent = std::function<void(TField&)>;

// One column of a data set, reading and writing the value of the current row. Reads work in every
// open state; writes need the data set in edit or insert state. A field is owned by its data set
// and lives until the data set is given another structure.
class TField
{
public:
    TField(TDataSet& dataSet, const TFieldDef& def, int index);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    TDataSet& DataSet() const { return dataSet_; }
    const QString& FieldName() const { return def_.Name(); }
    TFieldType DataType() const { return def_.DataType(); }
    // Declared length of a string column in characters; 0 for other types.
    int Size() const { return def_.Size(); }
    bool Required() const { return def_.Required(); }
    // Position in the data set's fields, from 0.
    int Index() const { return index_; }
    bool IsBlob() const { return DataType() == ftBlob || DataType() == ftMemo; }

    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool value) { readOnly_ = value; }

    // The value of the current row: int, double (floats and date-times), bool, QString,
    // QByteArray, or Null (an invalid QVariant).
    QVariant Value() const;
    // Converts and stores the value; raises EDatabaseError when the data set is not being edited,
    // the field is read-only or the value does not convert. OnValidate may refuse by raising,
    // which leaves the old value; OnChange runs after the value is stored.
    void SetValue(const QVariant& value);
    QVariant AsVariant() const { return Value(); }
    void SetAsVariant(const QVariant& value) { SetValue(value); }
    bool IsNull() const
    {
        return storedSlot_ >= 0 ? TRowStore::IsNull(*column_, storedSlot_) : ValueIsNull();
    }
    void Clear() { SetValue(QVariant()); }

    // The value as read from the data file or last posted; Null on an inserted row.
    QVariant OldValue() const;
    // While OnChange runs, the value the field held before the write that set it off; else Value.
    QVariant ValueBeforeChange() const
    {
        return valueBeforeChange_ != nullptr ? *valueBeforeChange_ : Value();
    }

    // Typed access. A Null reads as 0, 0.0, False or the empty text; a value that does not
    // convert raises EDatabaseError.
    int AsInteger() const
    {
        const int slot = *integerSlot_;
        return slot >= 0 ? values_.integers[slot] : ConvertedInteger().Take();
    }
    void SetAsInteger(int value) { SetValue(value); }
    double AsFloat() const
    {
        if (const int slot = *realSlot_; slot >= 0)
            return values_.reals[slot];
        if (const int slot = *integerSlot_; slot >= 0)
            return values_.integers[slot];
        return ConvertedFloat().Take();
    }
    void SetAsFloat(double value) { SetValue(value); }
    TDateTime AsDateTime() const
    {
        const int slot = *realSlot_;
        return slot >= 0 ? values_.reals[slot] : ConvertedDateTime().Take();
    }
    void SetAsDateTime(TDateTime value) { SetValue(value); }
    bool AsBoolean() const
    {
        const int slot = *booleanSlot_;
        return slot >= 0 ? values_.booleans[slot] != 0 : ConvertedBoolean().Take();
    }
    void SetAsBoolean(bool value) { SetValue(value); }
    QString AsString() const
    {
        const int slot = *textSlot_;
        if (slot >= 0)
            return values_.texts[slot];
        if (const QString* edited = EditedText())
            return *edited;
        return ConvertedString().Take();
    }
    void SetAsString(const QString& value) { SetValue(value); }
    // Blob and memo contents as bytes (a memo as UTF-8).
    QByteArray AsBytes() const;
    void SetAsBytes(const QByteArray& value) { SetValue(value); }
    // Blob contents through a stream: the whole of the device from its current position, and
    // the whole value written at the device's current position.
    void LoadFromStream(QIODevice& stream);
    void SaveToStream(QIODevice& stream) const;

    // Single replaceable handlers; an empty function means none.
    const TFieldNotifyEvent& OnChange() const { return onChange_; }
    void SetOnChange(TFieldNotifyEvent handler) { onChange_ = std::move(handler); }
    const TFieldNotifyEvent& OnValidate() const { return onValidate_; }
    void SetOnValidate(TFieldNotifyEvent handler) { onValidate_ = std::move(handler); }

private:
    friend class TDataSet;

    // Where a kind of typed read finds its row: storedSlot_ when the store answers it, else kNoSlot.
    const int* SlotWhen(bool storeAnswers) const;
    // Reads the store's column from now on; again whenever the column's value array may have moved
    // (a row appended) or taken its first entries, which decide whether the store answers text reads.
    void BindColumn(const TRowStore::Column& column);
    QVariant Converted(const QVariant& value, TFieldType type) const;
    // The typed reads of values that do not come straight from the store: rare in a scan, so kept
    // cold and out of line, and handing back what they raise (see TColdResult).
    [[gnu::cold, gnu::noinline]] TColdResult<int> ConvertedInteger() const noexcept;
    [[gnu::cold, gnu::noinline]] TColdResult<double> ConvertedFloat() const noexcept;
    [[gnu::cold, gnu::noinline]] TColdResult<double> ConvertedDateTime() const noexcept;
    [[gnu::cold, gnu::noinline]] TColdResult<bool> ConvertedBoolean() const noexcept;
    [[gnu::cold, gnu::noinline]] TColdResult<QString> ConvertedString() const noexcept;
    // The text of a text column in the row being edited; nullptr when no row is edited, the column
    // is not text or its value is not held as text. A record's name logic reads its texts many times
    // per edit. It cannot raise, so that a scan calling it from AsString keeps its loop values in
    // registers (see TColdResult).
    const QString* EditedText() const noexcept;
    // IsNull off a stored row: an edited value is tested in place, not copied.
    bool ValueIsNull() const;
    // The value of the row being edited when it is held as T, read in place; nullptr when no row is
    // edited or the value is held otherwise (Null too). An edited value is kept as its column's kind,
    // so its typed reads need no conversion: a record reads its dates and flags again as it is saved.
    template <class T> const T* EditedHeld() const;

    TDataSet& dataSet_;
    // The data set's slot whose values the fields read straight from the store (see
    // TDataSet::storedSlot_); -1 while they come from elsewhere.
    const int& storedSlot_;
    // This field's column in the data set's store, set whenever the store is; read only while
    // storedSlot_ names a row.
    const TRowStore::Column* column_ = nullptr;
    // The start of the column's value array, the member its storage names: a typed read finds its
    // cell without going through the column on every row of a scan. Bound with column_, and again
    // whenever the array may have moved.
    union {
        const qint32* integers;
        const double* reals;
        const std::uint8_t* booleans;
        const QString* texts;
        const void* other;
    } values_ {};
    const TFieldDef& def_; // in the definitions TFields holds
    int index_;
    // Where each typed read finds its row in the store: storedSlot_ for the kinds of read the
    // store answers directly for this column's type, kNoSlot for the others. Decided from the type
    // (and for text, whether the column keeps entries) when the column is bound, so that one test
    // per read tells both that a row is stored and that it answers the kind.
    static constexpr int kNoSlot = -1;
    const int* integerSlot_;
    const int* realSlot_;
    const int* booleanSlot_;
    const int* textSlot_;
    bool readOnly_ = false;
    // Set by the data set while OnChange runs.
    const QVariant* valueBeforeChange_ = nullptr;
    TFieldNotifyEvent onChange_;
    TFieldNotifyEvent onValidate_;
};

// The fields of a data set in column order, owned by it and made in one block: a data set made for
// every new record makes them all at once.
class TFields
{
public:
    TFields() = default;
    ~TFields();
    TFields(const TFields&) = delete;
    TFields& operator=(const TFields&) = delete;

    int Count() const { return count_; }
    // Raises std::out_of_range outside the fields.
    TField* operator[](int index) const
    {
        if (index < 0 || index >= count_)
            throw std::out_of_range("field index");
        return fields_ + index;
    }
    // The field named so in any letter case, or nullptr.
    TField* FindField(const QString& name) const;
    // The field named so; raises EDatabaseError when there is none.
    TField* FieldByName(const QString& name) const;
    // A number of this set of fields alone, so that the index of a field found once can be used
    // while the number stays; 0 while there are none.
    quint64 BuildNumber() const { return buildNumber_; }

private:
    friend class TDataSet;

    // The field named so with the same characters, or nullptr.
    TField* FindSpeltAlike(const QString& name) const;
    void Rebuild(const TFieldDefs& defs, TDataSet& dataSet);
    void Free();

    TField* fields_ = nullptr;
    int count_ = 0;
    std::shared_ptr<const std::vector<TFieldDef>> defs_; // those the fields refer to
    std::shared_ptr<TFieldNameLookup> nameLookup_; // that of the definitions the fields were made of
    quint64 buildNumber_ = 0;
};
