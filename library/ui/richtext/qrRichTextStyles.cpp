/*
 * Builds the list of text styles and answers look-ups on it. Each style starts from one common
 * base format, which a small function then changes. The list is indexed by TTextStyle, so its
 * order must stay that of the enumeration. SetDefaultFont rewrites the same formats in place, and
 * later look-ups see the result.
 */
#include "richtext/qrRichTextStyles.h"

namespace
{

constexpr int DefaultPointSize = 10;
constexpr int ScriptPointSize = 9;

TqrRichTextStyle MakeStyle(const char* name, auto change)
{
    QTextCharFormat format;
    format.setFontFamilies({QStringLiteral("Arial")});
    format.setFontPointSize(DefaultPointSize);
    // Runs after the base font and size are set, so a style can override them, as Superscript does
    // with its size.
    change(format);
    return {QString::fromLatin1(name), format};
}

void MakeJump(QTextCharFormat& format)
{
    format.setFontUnderline(true);
    format.setForeground(QColor(0, 128, 0));
    // Marks the run as a link; no target is set here.
    format.setAnchor(true);
}

} // namespace

TqrRichTextStyleSheet::TqrRichTextStyleSheet()
{
    textStyles_ = {
        MakeStyle("Normal text", [](QTextCharFormat&) {}),
        MakeStyle("Heading",
            [](QTextCharFormat& f) {
                f.setFontWeight(QFont::Bold);
                f.setForeground(QColor(0, 0, 255));
            }),
        MakeStyle("Subheading",
            [](QTextCharFormat& f) {
                f.setFontWeight(QFont::Bold);
                f.setForeground(QColor(0, 0, 128));
            }),
        MakeStyle("Keywords",
            [](QTextCharFormat& f) {
                f.setFontItalic(true);
                f.setForeground(QColor(128, 0, 0));
            }),
        MakeStyle("Jump 1", MakeJump),
        MakeStyle("Jump 2", MakeJump),
        MakeStyle("Superscript",
            [](QTextCharFormat& f) {
                f.setFontPointSize(ScriptPointSize);
                f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
            }),
        MakeStyle("Subscript",
            [](QTextCharFormat& f) {
                f.setFontPointSize(ScriptPointSize);
                f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
            }),
    };
}

// The result points into the sheet's own list and must not outlive the sheet.
const TqrRichTextStyle* TqrRichTextStyleSheet::FindTextStyle(const QString& name) const
{
    for (const TqrRichTextStyle& style : textStyles_) {
        if (style.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &style;
    }
    return nullptr;
}

QString TqrRichTextStyleSheet::TextStyleNameOf(const QTextCharFormat& format) const
{
    // Only the vertical alignment is examined, so bold blue heading text is also reported as
    // "Normal text".
    switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
        return textStyles_[Superscript].Name;
    case QTextCharFormat::AlignSubScript:
        return textStyles_[Subscript].Name;
    default:
        return textStyles_[NormalText].Name;
    }
}

void TqrRichTextStyleSheet::SetDefaultFont(const QString& name, int pointSize, const QColor& colour)
{
    for (int style = NormalText; style <= Subscript; ++style) {
        QTextCharFormat& format = textStyles_[style].Format;
        format.setFontFamilies({name});
        const bool script = style == Superscript || style == Subscript;
        // A size of 12 gives the two scripts 11, the same step as between the initial 10 and 9.
        format.setFontPointSize(script ? pointSize - 1 : pointSize);
        // The heading, keyword and jump styles keep the colours that tell them apart.
        if (style == NormalText || script)
            format.setForeground(colour);
    }
}
