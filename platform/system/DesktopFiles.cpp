#include "DesktopFiles.h"

#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>

namespace
{

// The escapes that string values of a desktop entry need.
QString EscapeValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'\\':
            escaped += QStringLiteral("\\\\");
            break;
        case u'\n':
            escaped += QStringLiteral("\\n");
            break;
        case u'\t':
            escaped += QStringLiteral("\\t");
            break;
        case u'\r':
            escaped += QStringLiteral("\\r");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// One argument of the Exec key, always in double quotes so that no character of it is special.
QString QuoteArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c == u'%' ? QStringLiteral("%%") : QString(c);
    }
    return quoted + u'"';
}

bool SaveText(const QString& fileName, const QString& text)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    return TWholeFile::Save(fileName, text.toUtf8());
}

} // namespace

QString DesktopEntry::ToText() const
{
    QStringList command {QuoteArgument(program)};
    for (const QString& argument : arguments)
        command.append(QuoteArgument(argument));
    // "--" ends the options: a file whose name starts with "-" is still a file.
    if (withFileArgument)
        command.append(QStringLiteral("-- %f"));

    QString text = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\n");
    text += QStringLiteral("Name=%1\n").arg(EscapeValue(name));
    if (!comment.isEmpty())
        text += QStringLiteral("Comment=%1\n").arg(EscapeValue(comment));
    text += QStringLiteral("Exec=%1\n").arg(EscapeValue(command.join(u' ')));
    if (!workingFolder.isEmpty())
        text += QStringLiteral("Path=%1\n").arg(EscapeValue(workingFolder));
    if (!icon.isEmpty())
        text += QStringLiteral("Icon=%1\n").arg(EscapeValue(icon));
    if (!mimeTypes.isEmpty())
        text += QStringLiteral("MimeType=%1;\n").arg(EscapeValue(mimeTypes.join(u';')));
    if (!categories.isEmpty())
        text += QStringLiteral("Categories=%1;\n").arg(EscapeValue(categories.join(u';')));
    return text;
}

bool DesktopEntry::Save(const QString& fileName) const
{
    if (!SaveText(fileName, ToText()))
        return false;
    // Desktops trust launchers on the desktop only when they are executable.
    QFile::setPermissions(fileName, QFile::permissions(fileName) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

bool DesktopEntry::IsValidFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    bool inEntry = false;
    bool isApplication = false;
    bool hasCommand = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inEntry = line == QLatin1String("[Desktop Entry]");
        else if (inEntry && line == QLatin1String("Type=Application"))
            isApplication = true;
        else if (inEntry && line.startsWith(QLatin1String("Exec=")) && line.size() > 5)
            hasCommand = true;
    }
    return isApplication && hasCommand;
}

QString MimeTypePackage::ToText() const
{
    QString text;
    QXmlStreamWriter xml(&text);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), type);
    xml.writeTextElement(QStringLiteral("comment"), comment);
    xml.writeEmptyElement(QStringLiteral("glob"));
    xml.writeAttribute(QStringLiteral("pattern"), glob);
    xml.writeEndDocument();
    return text;
}

bool MimeTypePackage::Save(const QString& fileName) const
{
    return SaveText(fileName, ToText());
}
