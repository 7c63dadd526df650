/*
 * Keeps XML as a tree of named elements with attributes, and converts it to and from text. Reading
 * and writing both recurse through the tree, and parsing from a string or a device shares one
 * reader loop. Only elements and attributes are kept; text between tags is skipped on reading.
 * Malformed input ends in an EXmlError that gives the position.
 */
#include "qrXML.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>

namespace
{

void WriteElement(QXmlStreamWriter& xml, const TqrXMLElement& element)
{
    xml.writeStartElement(element.Name());
    // Attributes have to be written before any child, because the writer closes the start tag once
    // content follows.
    for (const auto& [name, value] : element.Attributes())
        xml.writeAttribute(name, value);
    for (const auto& child : element.Children())
        WriteElement(xml, *child);
    xml.writeEndElement();
}

// Far deeper than any object the program writes; text nested deeper (a downloaded file, say) is refused
// before reading it, and later freeing it, could exhaust the stack.
constexpr int MaxElementDepth = 256;

// Reads the element whose start the reader stands on, with everything inside it.
void ReadElement(QXmlStreamReader& xml, TqrXMLElement& element, int depth)
{
    // Raising the error on the reader stops the loops at every level, and ReadDocument then turns
    // it into an exception.
    if (depth > MaxElementDepth)
        xml.raiseError(QStringLiteral("Elements are nested too deeply"));
    for (const QXmlStreamAttribute& attribute : xml.attributes())
        element.SetAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
    // Each nested call consumes its own end tag, so the end tag seen here belongs to this element.
    while (!xml.hasError() && xml.readNext() != QXmlStreamReader::EndElement)
        if (xml.isStartElement())
            ReadElement(xml, element.AddChild(xml.qualifiedName().toString()), depth + 1);
}

std::unique_ptr<TqrXMLDocument> ReadDocument(QXmlStreamReader& xml)
{
    auto document = std::make_unique<TqrXMLDocument>();
    while (!xml.atEnd() && !xml.hasError()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            ReadElement(xml, document->CreateRoot(xml.qualifiedName().toString()), 1);
    }
    if (xml.hasError())
        throw EXmlError(QStringLiteral("%1 (line %2, column %3)")
                            .arg(xml.errorString())
                            .arg(xml.lineNumber())
                            .arg(xml.columnNumber()));
    return document;
}

} // namespace

TqrXMLElement::TqrXMLElement(QString name)
    : name_(std::move(name))
{
}

void TqrXMLElement::SetAttribute(const QString& name, const QString& value)
{
    // Replacing an existing value keeps names unique and leaves the attribute in its place in the
    // order.
    const auto existing = std::find_if(
        attributes_.begin(), attributes_.end(), [&](const TAttribute& a) { return a.first == name; });
    if (existing != attributes_.end())
        existing->second = value;
    else
        attributes_.emplace_back(name, value);
}

std::optional<QString> TqrXMLElement::Attribute(const QString& name) const
{
    const auto found = std::find_if(
        attributes_.begin(), attributes_.end(), [&](const TAttribute& a) { return a.first == name; });
    // An absent attribute gives nullopt, which callers can tell from one present with an empty
    // value.
    if (found == attributes_.end())
        return std::nullopt;
    return found->second;
}

TqrXMLElement& TqrXMLElement::AddChild(const QString& name)
{
    // The child lives in its own allocation, so the returned reference stays valid when more
    // children are added.
    return *children_.emplace_back(std::make_unique<TqrXMLElement>(name));
}

TqrXMLElement& TqrXMLDocument::CreateRoot(const QString& name)
{
    if (root_)
        throw EXmlError(QStringLiteral("A document has only one root element"));
    root_ = std::make_unique<TqrXMLElement>(name);
    return *root_;
}

QString TqrXMLDocument::ToText() const
{
    QString text;
    // A document without a root gives empty text.
    if (!root_)
        return text;
    QXmlStreamWriter xml(&text);
    WriteElement(xml, *root_);
    return text;
}

std::unique_ptr<TqrXMLDocument> TqrXMLDocument::Parse(const QString& text)
{
    QXmlStreamReader xml(text);
    return ReadDocument(xml);
}

std::unique_ptr<TqrXMLDocument> TqrXMLDocument::Parse(QIODevice& device)
{
    QXmlStreamReader xml(&device);
    return ReadDocument(xml);
}
