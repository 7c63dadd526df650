/*
 * Converts between a QObject's published properties and a tree of XML elements. Saving starts at a
 * root element and WriteObject walks the properties, then the list items; loading parses the whole
 * text first and ReadObject walks the same properties, looking each one up in the element. Both
 * directions call themselves again for held objects and list items, so nesting in the XML follows
 * nesting of the objects. Since writing puts class properties before list items and marks only the
 * latter, reading can tell the two kinds of child apart.
 */
#include "qrXmlSerializer.h"

#include "qrTypInfo.h"
#include "qrUtils.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace
{

const QString IsListItemName = QStringLiteral("IsListItem");

QString WithoutTrailingZeros(QString digits)
{
    // Without a decimal point the zeros are part of the number: "100" must not become "1".
    if (!digits.contains(u'.'))
        return digits;
    while (digits.endsWith(u'0'))
        digits.chop(1);
    // "2.000" has lost its zeros by now and is "2.", so the point goes as well.
    if (digits.endsWith(u'.'))
        digits.chop(1);
    return digits;
}

// The general number format: up to 15 significant digits, fixed notation unless the exponent is
// 15 or more or below -5, "." as decimal point whatever the locale.
QString FormatFloat(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Negative zero compares equal to zero and is written as "0" too.
    if (value == 0)
        return QStringLiteral("0");
    // The exponent is read from the text already rounded to 15 digits, so a value that rounds up
    // to the next power of ten gets the right one. For 0.5 the text is "5.00000000000000e-01", the
    // exponent -1, and fixed notation with 14 + 1 = 15 decimals is trimmed to "0.5". For 1e15 the
    // exponent is 15 and the result "1E15".
    const QString scientific = QString::number(value, 'e', 14);
    const qsizetype e = scientific.indexOf(u'e');
    const int exponent = scientific.mid(e + 1).toInt();
    if (exponent >= 15 || exponent < -5)
        return WithoutTrailingZeros(scientific.left(e)) + u'E' + QString::number(exponent);
    return WithoutTrailingZeros(QString::number(value, 'f', 14 - exponent));
}

double ParseFloat(const QString& text)
{
    bool ok = false;
    double value = text.trimmed().toDouble(&ok);
    // Text with the system's own decimal sign, such as "1,5", is tried only after the "." form has
    // failed, so what FormatFloat wrote does not depend on the locale.
    if (!ok)
        value = QLocale::system().toDouble(text.trimmed(), &ok);
    if (!ok)
        throw EXmlError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return value;
}

int ParseInteger(const QString& text)
{
    int value = 0;
    if (!TStrUtils::TryStrToInt(text.trimmed(), value))
        throw EXmlError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

qint64 ParseInt64(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    if (!ok)
        throw EXmlError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// A list-item mark counts when its text reads as true: "True" in any letter case or a non-zero number.
bool IsListItem(const TqrXMLElement& element)
{
    // A missing attribute becomes empty text, which is neither "True" nor a number, so an unmarked
    // element is no list item. "-1" counts as a mark, "0" does not.
    const QString mark = element.Attribute(IsListItemName).value_or(QString()).trimmed();
    if (mark.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    bool isNumber = false;
    const double number = mark.toDouble(&isNumber);
    return isNumber && number != 0;
}

void WriteProperty(TPublishedPropItem& item, TqrXMLElement& element)
{
    // A property whose kind matches none of the branches leaves no trace in the XML.
    const TTypeKind kind = item.GetKind();
    if (KindInFilter(kind, tkOrdinals))
        element.SetAttribute(item.GetName(), QString::number(item.GetOrd()));
    else if (kind == tkInt64)
        element.SetAttribute(item.GetName(), QString::number(item.GetInt64()));
    else if (kind == tkFloat)
        element.SetAttribute(item.GetName(), FormatFloat(item.GetFloat()));
    else if (KindInFilter(kind, tkStrings))
        element.SetAttribute(item.GetName(), item.GetStr());
    else if (kind == tkClass) {
        TqrXMLElement& child = TXmlSerializer::AddListItemNode(item.GetName(), false, element);
        if (QObject* held = item.GetObject()) // an empty property is an empty element
            TXmlSerializer::WriteObject(*held, child);
    }
}

void ReadObjectProperty(TPublishedPropItem& item, const TqrXMLElement& element)
{
    // The first child of that name decides. WriteObject adds the property elements before the list
    // items, so an item whose class name equals a property name does not hide the property.
    const auto& children = element.Children();
    const auto child = std::find_if(
        children.begin(), children.end(), [&](const auto& c) { return c->Name() == item.GetName(); });
    // Reading fills the object already held and creates none: a property holding nullptr stays so,
    // whatever the XML contains.
    QObject* held = item.GetObject();
    if (child != children.end() && !IsListItem(**child) && held != nullptr)
        TXmlSerializer::ReadObject(*held, **child);
}

void ReadProperty(TPublishedPropItem& item, const TqrXMLElement& element)
{
    const TTypeKind kind = item.GetKind();
    // Class properties are handled before the IsWritable test because the held object is filled in
    // place and the property itself is not set.
    if (kind == tkClass) {
        ReadObjectProperty(item, element);
        return;
    }
    // A missing attribute and an empty one look the same from here on, so a string saved as empty
    // does not clear the text an object already has.
    const QString text = element.Attribute(item.GetName()).value_or(QString());
    if (text.isEmpty() || !item.IsWritable())
        return;
    if (KindInFilter(kind, tkOrdinals)) {
        // A number the enumeration does not declare is skipped like an unknown property.
        const int value = ParseInteger(text);
        if (item.AcceptsOrd(value))
            item.SetOrd(value);
    } else if (kind == tkInt64)
        item.SetInt64(ParseInt64(text));
    else if (kind == tkFloat)
        item.SetFloat(ParseFloat(text));
    else if (KindInFilter(kind, tkStrings))
        item.SetStr(text);
}

void ReadList(IXmlSerializableList& list, const TqrXMLElement& element)
{
    // The old items go even when the element has no marked children, so an empty element empties
    // the list.
    list.Clear();
    // Unmarked children belong to class properties and are passed over. The item's class comes
    // from AddNew; the element name is not compared with it.
    for (const auto& child : element.Children())
        if (IsListItem(*child))
            TXmlSerializer::ReadObject(*list.AddNew(), *child);
}

void ReadRoot(QObject& obj, const TqrXMLDocument& document)
{
    // The root's name is not checked against the object's class.
    if (const TqrXMLElement* root = document.Root())
        TXmlSerializer::ReadObject(obj, *root);
}

} // namespace

QString TXmlSerializer::SaveToXml(QObject& obj)
{
    const auto document = TqrXMLDocFactory::CreateDocument();
    WriteObject(obj, document->CreateRoot(QString::fromLatin1(obj.metaObject()->className())));
    return document->ToText();
}

void TXmlSerializer::LoadFromXml(QObject& obj, const QString& text)
{
    // An empty text passes this test as well, since all_of is true for an empty range.
    const bool blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= u' '; });
    if (blank)
        return;
    // Parsing ends before the first property is set, so malformed text leaves the object
    // unchanged; a value that does not convert stops the reading midway.
    ReadRoot(obj, *TqrXMLDocument::Parse(text));
}

void TXmlSerializer::LoadFromStream(QObject& obj, QIODevice& device)
{
    if (device.atEnd())
        return;
    ReadRoot(obj, *TqrXMLDocument::Parse(device));
}

void TXmlSerializer::WriteObject(QObject& obj, TqrXMLElement& element)
{
    for (TPublishedPropIterator items(&obj, tkAny); !items.IsDone(); items.Next())
        WriteProperty(items.Current(), element);
    // The list interface is no base of QObject, so only a dynamic cast on the actual object can
    // find it.
    if (const auto* list = dynamic_cast<const IXmlSerializableList*>(&obj))
        for (int index = 0; index < list->Count(); ++index) {
            QObject* item = list->Item(index);
            WriteObject(
                *item, AddListItemNode(QString::fromLatin1(item->metaObject()->className()), true, element));
        }
}

void TXmlSerializer::ReadObject(QObject& obj, const TqrXMLElement& element)
{
    for (TPublishedPropIterator items(&obj, tkAny); !items.IsDone(); items.Next())
        ReadProperty(items.Current(), element);
    if (auto* list = dynamic_cast<IXmlSerializableList*>(&obj))
        ReadList(*list, element);
}

TqrXMLElement& TXmlSerializer::AddListItemNode(const QString& name, bool isListItem, TqrXMLElement& parent)
{
    // The element is owned through a unique_ptr, so the returned reference stays valid when more
    // children are added to the parent.
    TqrXMLElement& child = parent.AddChild(name);
    if (isListItem)
        child.SetAttribute(IsListItemName, QStringLiteral("True"));
    return child;
}
