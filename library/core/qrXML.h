#pragma once

#include "Exception.h"

#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Text that is not well-formed XML, or an XML value that does not convert.
class EXmlError : public Exception
{
public:
    using Exception::Exception;
};

// An element of a small XML document: a name, attributes in the order they were set and child
// elements in the order they were added. Text content is not kept.
class TqrXMLElement
{
public:
    using TAttribute = std::pair<QString, QString>;

    explicit TqrXMLElement(QString name);

    const QString& Name() const { return name_; }

    // Sets the attribute, at the end when it is new, in its place when it exists.
    void SetAttribute(const QString& name, const QString& value);
    // The attribute of exactly that name, when present.
    std::optional<QString> Attribute(const QString& name) const;
    const std::vector<TAttribute>& Attributes() const { return attributes_; }

    TqrXMLElement& AddChild(const QString& name);
    const std::vector<std::unique_ptr<TqrXMLElement>>& Children() const { return children_; }

private:
    QString name_;
    std::vector<TAttribute> attributes_;
    std::vector<std::unique_ptr<TqrXMLElement>> children_;
};

// A document with one root element, written and read through Qt's XML streams.
class TqrXMLDocument
{
public:
    TqrXMLElement& CreateRoot(const QString& name);
    // The root element; nullptr for an empty document.
    const TqrXMLElement* Root() const { return root_.get(); }

    // The document as text, without declaration or indentation.
    QString ToText() const;

    // Raise EXmlError for text that is not well-formed.
    static std::unique_ptr<TqrXMLDocument> Parse(const QString& text);
    // From the device's position on; the encoding is detected.
    static std::unique_ptr<TqrXMLDocument> Parse(QIODevice& device);

private:
    std::unique_ptr<TqrXMLElement> root_;
};

class TqrXMLDocFactory
{
public:
    // A new, empty document.
    static std::unique_ptr<TqrXMLDocument> CreateDocument() { return std::make_unique<TqrXMLDocument>(); }
};
