#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

// Kinds of published properties (the Q_PROPERTY declarations of a QObject class below QObject itself),
// numbered as kind filters count them.
enum TTypeKind : int {
    tkUnknown = 0,
    tkInteger = 1,
    tkChar = 2,
    tkEnumeration = 3, // bool included
    tkFloat = 4, // double and float, TDateTime included
    tkString = 5,
    tkSet = 6, // Q_FLAG types
    tkClass = 7,
    tkMethod = 8,
    tkWChar = 9, // QChar
    tkLString = 10, // QString
    tkWString = 11,
    tkVariant = 12,
    tkArray = 13,
    tkRecord = 14,
    tkInterface = 15,
    tkInt64 = 16,
    tkDynArray = 17,
};

// A kind filter: bit n for kind n.
using TTypeKinds = std::uint32_t;
constexpr TTypeKinds tkAny = 0x3FFFF;
constexpr TTypeKinds tkClassOnly = 0x80;
constexpr TTypeKinds tkStrings = 0xC20;
constexpr TTypeKinds tkMethods = 0x100;
// The kinds read and written as one integer (GetOrd, SetOrd).
constexpr TTypeKinds tkOrdinals
    = (1u << tkInteger) | (1u << tkChar) | (1u << tkEnumeration) | (1u << tkSet) | (1u << tkWChar);

constexpr bool KindInFilter(TTypeKind kind, TTypeKinds kinds)
{
    return kind >= 0 && kind < 32 && (kinds & (TTypeKinds {1} << kind)) != 0;
}

// One published property of one instance, with typed access. Access of the wrong kind is an
// assertion failure.
class TPublishedPropItem
{
public:
    TPublishedPropItem(QObject* instance, const QMetaProperty& property);
    // The published property of that name (letter case ignored); an assertion failure when there is none.
    TPublishedPropItem(QObject* instance, const QString& name);

    QString GetName() const;
    TTypeKind GetKind() const { return kind_; }
    bool IsWritable() const { return property_.isWritable(); }
    QObject* GetInstance() const { return instance_; }

    // Integer, character, enumeration (bool included), set and wide character properties.
    int GetOrd() const;
    void SetOrd(int value);
    // False for a value an enumeration property does not declare, or that sets a flag its set does
    // not declare; true for every value of the other ordinal kinds.
    bool AcceptsOrd(int value) const;
    qint64 GetInt64() const;
    void SetInt64(qint64 value);
    double GetFloat() const;
    void SetFloat(double value);
    // The string kinds.
    QString GetStr() const;
    void SetStr(const QString& value);
    // The object a class property holds (nullptr when none); with a minimum class, an assertion
    // failure when the object is not of it.
    QObject* GetObject(const QMetaObject* minClass = nullptr) const;

private:
    void CheckKind(TTypeKinds kinds) const;
    void Write(const QVariant& value);

    QObject* instance_;
    QMetaProperty property_;
    TTypeKind kind_;
};

// The published properties of an instance whose kind is in a filter, ancestors' first; a property
// that a class declares again keeps its ancestor's place.
class TPublishedPropIterator
{
public:
    TPublishedPropIterator(QObject* instance, TTypeKinds kinds);

    void First() { position_ = 0; }
    void Next() { ++position_; }
    bool IsDone() const { return position_ >= items_.size(); }
    // The item at the position; an assertion failure when done.
    TPublishedPropItem& Current();

private:
    std::vector<std::unique_ptr<TPublishedPropItem>> items_;
    std::size_t position_ = 0;
};

// Finding and reading published properties by name.
class TTypInfoUtils
{
public:
    // The kind of a property.
    static TTypeKind KindOf(const QMetaProperty& property);
    // The published properties of a class in property order.
    static std::vector<QMetaProperty> PublishedProperties(const QMetaObject& metaObject);

    // Every QObject class has a description of its properties.
    static bool HasTypeInfo(const QObject* instance) { return instance != nullptr; }
    // The first property of the instance with the name (letter case ignored) and a kind in the filter;
    // failing that, the objects its class properties hold are searched the same way, depth first.
    // nullptr when nothing matches.
    static std::unique_ptr<TPublishedPropItem> FindPropItem(
        QObject* instance, const QString& name, TTypeKinds kinds);
    // True, with the object, when a class property of that name holds an object of at least minClass.
    static bool FindObjectProp(
        QObject* instance, const QString& name, const QMetaObject& minClass, QObject*& obj);
    // True, with the value, when a string property of that name is found; the value is cleared first.
    static bool FindStrProp(QObject* instance, const QString& name, QString& value);
    // The value of the instance's own published property (enumerations as their number); an invalid
    // variant when it has none or reading fails.
    static QVariant SafeGetPropValue(const QObject* instance, const QString& name);
    // Sets the instance's own published property when it has one; failures are ignored.
    static void SafeSetPropValue(QObject* instance, const QString& name, const QVariant& value);
    static bool GetBoolPropDef(const QObject* instance, const QString& name, bool defaultValue);
    static int GetIntPropDef(const QObject* instance, const QString& name, int defaultValue);
};
