#pragma once

#include "qrXML.h"

#include <QIODevice>
#include <QObject>
#include <QString>

// A list whose items the XML serializer writes and reads as child elements of the list's own element.
// Implemented by QObject classes beside their published properties.
class IXmlSerializableList
{
public:
    virtual ~IXmlSerializableList() = default;

    // Creates an item of the list's own item class, appends it and returns it; the list owns it.
    virtual QObject* AddNew() = 0;
    // Removes and frees every item.
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    // The item at a 0-based index.
    virtual QObject* Item(int index) const = 0;
};

// Writes an object's published properties as XML text and reads them back.
//
// One object is one element named after its class; ordinal, 64-bit, float and string properties
// are attributes in property order (Booleans 0 or 1, enumerations and sets as numbers, floats with
// "." and up to 15 significant digits); class properties are child elements named after the
// property; list items follow as child elements named after their class with IsListItem="True".
// Reading is driven by the object: what it does not know is skipped, and what the text lacks or
// leaves empty keeps its value. String values, line breaks included, read back exactly.
class TXmlSerializer
{
public:
    static QString SaveToXml(QObject& obj);
    // Nothing happens for an empty or blank text. Raises EXmlError for text that is not well-formed
    // or a value that does not convert; what was read before the failure stays.
    static void LoadFromXml(QObject& obj, const QString& text);
    // From the device's position on, when there is anything left to read.
    static void LoadFromStream(QObject& obj, QIODevice& device);

    static void WriteObject(QObject& obj, TqrXMLElement& element);
    static void ReadObject(QObject& obj, const TqrXMLElement& element);
    static TqrXMLElement& AddListItemNode(const QString& name, bool isListItem, TqrXMLElement& parent);
};
