/*
 * Finds, reads and writes the properties a QObject's class declares below QObject, by name and
 * kind. A lookup lists them through PublishedProperties, classifies them with KindOf and wraps a
 * match in a TPublishedPropItem, which ties one property to one instance and checks the kind
 * before each typed access. SafeGetPropValue and SafeSetPropValue do without items: they look only
 * at the instance itself and answer a missing property with an invalid value or no action instead
 * of an assertion failure.
 */
#include "qrTypInfo.h"

#include "Exception.h"

#include <optional>

namespace
{

// The published property of that name, letter case ignored.
std::optional<QMetaProperty> FindProperty(const QMetaObject& metaObject, const QString& name)
{
    for (const QMetaProperty& property : TTypInfoUtils::PublishedProperties(metaObject))
        if (QString::fromLatin1(property.name()).compare(name, Qt::CaseInsensitive) == 0)
            return property;
    return std::nullopt;
}

bool IsSmallIntegerType(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Char:
        return true;
    default:
        return false;
    }
}

} // namespace

TTypeKind TTypInfoUtils::KindOf(const QMetaProperty& property)
{
    // isEnumType also holds for flag types, so the flag test has to come first or sets would be
    // reported as enumerations.
    if (property.isFlagType())
        return tkSet;
    if (property.isEnumType())
        return tkEnumeration;
    const QMetaType type = property.metaType();
    if (type.flags().testFlag(QMetaType::PointerToQObject))
        return tkClass;
    switch (type.id()) {
    case QMetaType::Bool:
        return tkEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return tkInteger;
    case QMetaType::Char:
        return tkChar;
    case QMetaType::QChar:
        return tkWChar;
    case QMetaType::Double:
    case QMetaType::Float:
        return tkFloat;
    case QMetaType::QString:
        return tkLString;
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
        return tkInt64;
    case QMetaType::QVariant:
        return tkVariant;
    // Kind 0 still has a bit in tkAny (0x3FFFF covers bits 0 to 17), so properties of other types
    // pass that filter, but none of the typed accessors takes them.
    default:
        return tkUnknown;
    }
}

std::vector<QMetaProperty> TTypInfoUtils::PublishedProperties(const QMetaObject& metaObject)
{
    std::vector<QMetaProperty> properties;
    QList<QByteArray> seen;
    // Qt numbers inherited properties first, so starting at QObject's own count leaves out
    // objectName and lists ancestors before descendants.
    for (int index = QObject::staticMetaObject.propertyCount(); index < metaObject.propertyCount(); ++index) {
        const QByteArray name = metaObject.property(index).name();
        // With Caption at index 1 and declared again at index 3, index 1 yields the declaration of
        // index 3, and index 3 is skipped here.
        if (seen.contains(name))
            continue;
        seen.append(name);
        // A redeclared property keeps the first place, with the most derived declaration.
        properties.push_back(metaObject.property(metaObject.indexOfProperty(name.constData())));
    }
    return properties;
}

// The item keeps a plain pointer, so the instance has to outlive it. The kind is worked out once
// and later checks use the stored one.
TPublishedPropItem::TPublishedPropItem(QObject* instance, const QMetaProperty& property)
    : instance_(instance)
    , property_(property)
    , kind_(TTypInfoUtils::KindOf(property))
{
    QR_ASSERT(instance_ != nullptr);
}

TPublishedPropItem::TPublishedPropItem(QObject* instance, const QString& name)
    : instance_(instance)
{
    QR_ASSERT(instance_ != nullptr);
    const std::optional<QMetaProperty> property = FindProperty(*instance->metaObject(), name);
    QR_ASSERT(property.has_value());
    property_ = *property;
    kind_ = TTypInfoUtils::KindOf(property_);
}

QString TPublishedPropItem::GetName() const
{
    return QString::fromLatin1(property_.name());
}

void TPublishedPropItem::CheckKind(TTypeKinds kinds) const
{
    QR_ASSERT(KindInFilter(kind_, kinds));
}

void TPublishedPropItem::Write(const QVariant& value)
{
    // The write is itself the asserted expression, so the macro has to evaluate it. A refusal by
    // Qt, as for a read-only property, ends as an assertion failure.
    QR_ASSERT(property_.write(instance_, value));
}

int TPublishedPropItem::GetOrd() const
{
    CheckKind(tkOrdinals);
    const QVariant value = property_.read(instance_);
    switch (property_.metaType().id()) {
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    case QMetaType::QChar:
        return value.value<QChar>().unicode();
    case QMetaType::Char:
        return value.value<char>();
    default:
        return property_.isEnumType() ? value.toInt() : value.value<int>();
    }
}

void TPublishedPropItem::SetOrd(int value)
{
    CheckKind(tkOrdinals);
    // Bool, QChar and char get a variant of their exact type; the others pass an int for Qt to
    // convert. Any non-zero number stores true in a bool, so 2 reads back as 1. AcceptsOrd is not
    // consulted, so checking the value first is up to the caller.
    switch (property_.metaType().id()) {
    case QMetaType::Bool:
        Write(value != 0);
        break;
    case QMetaType::QChar:
        Write(QVariant::fromValue(QChar(static_cast<char16_t>(value))));
        break;
    case QMetaType::Char:
        Write(QVariant::fromValue(static_cast<char>(value)));
        break;
    default:
        Write(value);
    }
}

bool TPublishedPropItem::AcceptsOrd(int value) const
{
    if (!property_.isEnumType())
        return true;
    const QMetaEnum enumerator = property_.enumerator();
    if (!enumerator.isFlag())
        return enumerator.valueToKey(value) != nullptr;
    // All declared flags are merged into one mask: with 1, 2 and 4 it is 7, so 5 is accepted, 8 is
    // refused because its bit lies outside, and 0 passes.
    int declared = 0;
    for (int i = 0; i < enumerator.keyCount(); ++i)
        declared |= enumerator.value(i);
    return (value & ~declared) == 0;
}

qint64 TPublishedPropItem::GetInt64() const
{
    CheckKind(1u << tkInt64);
    return property_.read(instance_).toLongLong();
}

void TPublishedPropItem::SetInt64(qint64 value)
{
    CheckKind(1u << tkInt64);
    Write(value);
}

double TPublishedPropItem::GetFloat() const
{
    CheckKind(1u << tkFloat);
    return property_.read(instance_).toDouble();
}

void TPublishedPropItem::SetFloat(double value)
{
    CheckKind(1u << tkFloat);
    Write(value);
}

QString TPublishedPropItem::GetStr() const
{
    CheckKind(tkStrings);
    return property_.read(instance_).toString();
}

void TPublishedPropItem::SetStr(const QString& value)
{
    CheckKind(tkStrings);
    Write(value);
}

QObject* TPublishedPropItem::GetObject(const QMetaObject* minClass) const
{
    CheckKind(tkClassOnly);
    QObject* held = property_.read(instance_).value<QObject*>();
    QR_ASSERT(held == nullptr || minClass == nullptr || held->metaObject()->inherits(minClass));
    return held;
}

// The list is fixed at construction, while values are read when an item is asked. The instance
// must not be null, as its metaobject is read at once.
TPublishedPropIterator::TPublishedPropIterator(QObject* instance, TTypeKinds kinds)
{
    for (const QMetaProperty& property : TTypInfoUtils::PublishedProperties(*instance->metaObject()))
        if (KindInFilter(TTypInfoUtils::KindOf(property), kinds))
            items_.push_back(std::make_unique<TPublishedPropItem>(instance, property));
}

TPublishedPropItem& TPublishedPropIterator::Current()
{
    QR_ASSERT(!IsDone());
    return *items_[position_];
}

// The instance's own properties are tried before any nested object, and one with the right name
// but the wrong kind is passed over. The item found may belong to a nested object, which
// GetInstance tells.
std::unique_ptr<TPublishedPropItem> TTypInfoUtils::FindPropItem(
    QObject* instance, const QString& name, TTypeKinds kinds)
{
    if (instance == nullptr)
        return nullptr;
    const std::vector<QMetaProperty> properties = PublishedProperties(*instance->metaObject());
    for (const QMetaProperty& property : properties)
        if (KindInFilter(KindOf(property), kinds)
            && QString::fromLatin1(property.name()).compare(name, Qt::CaseInsensitive) == 0)
            return std::make_unique<TPublishedPropItem>(instance, property);
    for (const QMetaProperty& property : properties)
        if (KindOf(property) == tkClass)
            if (auto found = FindPropItem(property.read(instance).value<QObject*>(), name, kinds))
                return found;
    return nullptr;
}

bool TTypInfoUtils::FindObjectProp(
    QObject* instance, const QString& name, const QMetaObject& minClass, QObject*& obj)
{
    const auto item = FindPropItem(instance, name, tkClassOnly);
    // GetObject is called without a minimum class because a mismatch must give false here, not an
    // assertion failure. The first property found decides: if it holds nothing suitable, no
    // further one is tried, and obj stays as it was.
    QObject* held = item ? item->GetObject() : nullptr;
    if (held == nullptr || !held->metaObject()->inherits(&minClass))
        return false;
    obj = held;
    return true;
}

bool TTypInfoUtils::FindStrProp(QObject* instance, const QString& name, QString& value)
{
    value.clear();
    const auto item = FindPropItem(instance, name, tkStrings);
    if (!item)
        return false;
    value = item->GetStr();
    return true;
}

QVariant TTypInfoUtils::SafeGetPropValue(const QObject* instance, const QString& name)
{
    if (instance == nullptr)
        return {};
    const std::optional<QMetaProperty> property = FindProperty(*instance->metaObject(), name);
    if (!property)
        return {};
    const QVariant value = property->read(instance);
    // Sets pass this test too. Turning both into an int lets GetIntPropDef accept them, since it
    // goes by the type of the value.
    if (property->isEnumType() && value.isValid())
        return value.toInt();
    return value;
}

void TTypInfoUtils::SafeSetPropValue(QObject* instance, const QString& name, const QVariant& value)
{
    if (instance == nullptr)
        return;
    if (const std::optional<QMetaProperty> property = FindProperty(*instance->metaObject(), name))
        property->write(instance, value);
}

bool TTypInfoUtils::GetBoolPropDef(const QObject* instance, const QString& name, bool defaultValue)
{
    const QVariant value = SafeGetPropValue(instance, name);
    // Only a real bool counts; an integer property holding 1 yields the default.
    return value.typeId() == QMetaType::Bool ? value.toBool() : defaultValue;
}

int TTypInfoUtils::GetIntPropDef(const QObject* instance, const QString& name, int defaultValue)
{
    const QVariant value = SafeGetPropValue(instance, name);
    return IsSmallIntegerType(value.typeId()) ? value.toInt() : defaultValue;
}
