#include "qrTextCut.h"

#include <QStringView>
#include <QTextBoundaryFinder>

#include <algorithm>

qsizetype TTextCut::CharacterCount(const QString& text)
{
    return text.size()
        - std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.isLowSurrogate(); });
}

QString TTextCut::ToCharacters(const QString& text, qsizetype characters)
{
    // The end after that many characters, the second half of a pair included.
    qsizetype end = 0;
    for (qsizetype counted = 0; end < text.size(); ++end) {
        if (text.at(end).isLowSurrogate())
            continue;
        if (counted == characters)
            break;
        ++counted;
    }
    if (end == text.size())
        return text;
    // Whether a visible character goes on past the end depends on what comes before the end and on the
    // code point at it alone, so a long text is not read beyond that.
    const QStringView head = QStringView(text).left(std::min(text.size(), end + 2));
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, head);
    graphemes.setPosition(end);
    if (!graphemes.isAtBoundary())
        graphemes.toPreviousBoundary();
    return text.left(graphemes.position());
}
