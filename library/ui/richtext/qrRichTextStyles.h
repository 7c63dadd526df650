#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QTextCharFormat>

// A named text style of the rich-text editor's style sheet.
struct TqrRichTextStyle {
    QString Name;
    QTextCharFormat Format;
};

// The editor's style sheet: the eight text styles every rich text starts from ("Normal text",
// "Heading", "Subheading", "Keywords", "Jump 1", "Jump 2", "Superscript", "Subscript", all Arial). Qt keeps
// the formats of every run in the document, so a style is the set of properties applied when it is chosen.
class TqrRichTextStyleSheet
{
public:
    enum TTextStyle { NormalText = 0, Heading, Subheading, Keywords, Jump1, Jump2, Superscript, Subscript };

    TqrRichTextStyleSheet();

    const QList<TqrRichTextStyle>& TextStyles() const { return textStyles_; }
    const TqrRichTextStyle& TextStyle(TTextStyle style) const { return textStyles_[style]; }
    // The first text style with the name, letter case ignored; null when none has it.
    const TqrRichTextStyle* FindTextStyle(const QString& name) const;
    // Name of the text style a run of text is in: "Superscript" or "Subscript" for raised and lowered text,
    // else "Normal text".
    QString TextStyleNameOf(const QTextCharFormat& format) const;

    // Normal text and the heading, keyword and jump styles take the font name and size, Normal text also
    // the colour; Superscript and Subscript take the name, the size less one point and the colour.
    void SetDefaultFont(const QString& name, int pointSize, const QColor& colour);

private:
    QList<TqrRichTextStyle> textStyles_;
};
