/*
 * Reads RTF token by token and fills the document at a cursor. A stack of groups carries the
 * current destination and formatting: an opening brace copies the top, a closing one drops it,
 * which restores the outer state. The destination decides whether a token becomes body text, a
 * font, colour or list entry, picture data or nothing. Body text waits as bytes, then as decoded
 * characters, until a flush inserts it, so whatever changes the formatting or the group has to
 * flush first. Fonts, colours and lists are looked up when text or paragraphs are placed, so their
 * tables must come earlier in the input.
 */
#include "RtfReader.h"

#include "RtfCodePages.h"
#include "RtfParser.h"

#include <QRegularExpression>

namespace RtfReading
{

// In the switch, "continue" goes on to the next token, while "break" reaches the break below it
// and ends the reading. The edit block makes the whole insertion one undo step. Content read
// before a failure stays in the document.
bool TRtfParser::Run()
{
    cursor_.beginEditBlock();
    bool ok = true;
    bool started = false;
    for (;;) {
        auto token = tokens_.Next();
        if (token.Kind == TRtfTokenizer::TKind::End)
            break;
        switch (token.Kind) {
        case TRtfTokenizer::TKind::GroupStart:
            // The stack starts with one entry outside all groups, so 200 nested groups are
            // accepted and the 201st ends the reading with false.
            if (groups_.size() > MaxGroupDepth) {
                ok = false;
                break;
            }
            StartGroup();
            continue;
        case TRtfTokenizer::TKind::GroupEnd:
            if (!EndGroup())
                break;
            continue;
        case TRtfTokenizer::TKind::ControlWord:
            // Size 2 means the outermost group. Until this word the destination is Skip, so
            // anything before it is dropped.
            if (token.Word == "rtf" && groups_.size() == 2 && !started) {
                started = true;
                Group().Destination = TDestination::Body;
                continue;
            }
            if (token.Word == "bin" && token.HasParameter) {
                // The bytes are taken from the tokenizer even outside a picture, because braces
                // and backslashes in them would otherwise be read as RTF.
                auto data = tokens_.ReadBinary(token.Parameter);
                if (Group().Destination == TDestination::Picture)
                    picture_.Binary = data.Word;
                continue;
            }
            ControlWord(token.Word, token.HasParameter, token.Parameter);
            continue;
        case TRtfTokenizer::TKind::ControlSymbol:
            ControlSymbol(token.Word, token.HasParameter, token.Parameter);
            continue;
        case TRtfTokenizer::TKind::Text:
            Text(token.Word);
            continue;
        default:
            continue;
        }
        break;
    }
    // LeaveTable comes before the check for an empty last paragraph, because it moves the cursor
    // to the block after the table, and that check looks at the cursor's block.
    if (started) {
        FlushText();
        if (paragraphHasContent_)
            EndParagraph(false);
        LeaveTable();
        DropFinalEmptyParagraph();
    }
    cursor_.endEditBlock();
    return ok && started;
}

// Text read so far belongs to the outer group, so it is flushed before the copy is pushed. The
// copy lets inner groups start with the outer formatting and change it without affecting the outer
// group.
void TRtfParser::StartGroup()
{
    FlushText();
    TGroup group = Group();
    // Tables, pictures and field instructions read their nested groups; other destinations skip them.
    static const std::set<TDestination> nesting
        = {TDestination::Body, TDestination::Picture, TDestination::ListTable,
            TDestination::ListOverrideTable, TDestination::FontTable, TDestination::FieldInstruction};
    if (!nesting.contains(group.Destination))
        group.Destination = TDestination::Skip;
    groups_.push_back(group);
    starred_ = false;
}

// Flushing comes before the pop, while the group's font and format still apply. Returning false
// ends the reading without making it a failure.
bool TRtfParser::EndGroup()
{
    FlushText();
    // A closing brace without its opening one ends the reading; the state outside every group stays.
    if (groups_.size() <= 1)
        return false;
    const TDestination ending = Group().Destination;
    groups_.pop_back();
    const TDestination parent = Group().Destination;
    // Nested groups inherit these destinations, so comparing with the parent makes the picture or
    // field finish once, at its outermost brace. In the font table it is the inner groups that
    // count: each may hold a font whose name lacked the closing semicolon.
    if (ending == TDestination::Picture && parent != TDestination::Picture)
        InsertPicture();
    else if (ending == TDestination::FieldInstruction && parent != TDestination::FieldInstruction)
        FinishFieldInstruction();
    else if (ending == TDestination::FontTable && parent == TDestination::FontTable && !fontName_.isEmpty())
        CommitFont();
    return true;
}

// Returns true when the word was used up here, either as a destination or as a wrapper whose group
// keeps the destination it inherited. An unknown word after \* turns its group to Skip; without
// the star it is left to the caller as an ordinary word.
bool TRtfParser::StartsDestination(const QByteArray& word)
{
    static const QHash<QByteArray, TDestination> destinations = {
        {"fonttbl", TDestination::FontTable},
        {"colortbl", TDestination::ColourTable},
        {"pict", TDestination::Picture},
        {"fldinst", TDestination::FieldInstruction},
        {"listtable", TDestination::ListTable},
        {"listoverridetable", TDestination::ListOverrideTable},
        {"pn", TDestination::OldNumbering},
        {"stylesheet", TDestination::Skip},
        {"info", TDestination::Skip},
        {"header", TDestination::Skip},
        {"headerl", TDestination::Skip},
        {"headerr", TDestination::Skip},
        {"headerf", TDestination::Skip},
        {"footer", TDestination::Skip},
        {"footerl", TDestination::Skip},
        {"footerr", TDestination::Skip},
        {"footerf", TDestination::Skip},
        {"footnote", TDestination::Skip},
        {"annotation", TDestination::Skip},
        {"pntext", TDestination::Skip},
        {"listtext", TDestination::Skip},
        {"nonshppict", TDestination::Skip},
        {"xe", TDestination::Skip},
        {"tc", TDestination::Skip},
        {"txe", TDestination::Skip},
        {"object", TDestination::Skip},
    };
    // Groups that only wrap body content.
    if (word == "shppict" || word == "fldrslt" || word == "result" || word == "field") {
        // The link was found when the instruction group closed. It is set on the result group
        // alone, so it ends with that group's brace, and a new field clears it so that an earlier
        // link is not reused.
        if (word == "fldrslt" && !fieldHref_.isEmpty())
            Group().Char.Href = fieldHref_;
        if (word == "field")
            fieldHref_.clear();
        starred_ = false;
        return true;
    }
    const auto found = destinations.constFind(word);
    const bool known = found != destinations.constEnd();
    if (!known && !starred_)
        return false;
    starred_ = false;
    TDestination destination = known ? *found : TDestination::Skip;
    const TDestination current = Group().Destination;
    // A picture counts only in body text. In a skipped group, such as the \nonshppict copy of a
    // picture, it stays skipped and is not inserted a second time.
    if (destination == TDestination::Picture) {
        picture_ = {};
        if (current != TDestination::Body)
            destination = TDestination::Skip;
    }
    if (destination == TDestination::FieldInstruction)
        fieldInstruction_.clear();
    if (destination == TDestination::FontTable)
        fontName_.clear();
    // Limiting this to body groups also guarantees a parent group: the bottom of the stack is
    // never Body, so ControlWord can reach one entry below.
    if (destination == TDestination::OldNumbering && current != TDestination::Body)
        destination = TDestination::Skip;
    Group().Destination = destination;
    return true;
}

void TRtfParser::ControlWord(const QByteArray& word, bool hasParameter, int parameter)
{
    if (word != "u")
        FlushText();
    if (StartsDestination(word))
        return;
    TGroup& group = Group();
    switch (group.Destination) {
    case TDestination::Skip:
    case TDestination::FieldInstruction:
        return;
    case TDestination::FontTable:
        if (word == "f") {
            // A font number while a name is still waiting means the previous entry had no
            // semicolon, so it is stored before its number is overwritten.
            if (!fontName_.isEmpty())
                CommitFont();
            fontNumber_ = parameter;
            fontCodePage_ = 0;
        } else if (word == "fcharset") {
            fontCodePage_ = TRtfCodePages::FromCharset(parameter);
        } else if (word == "cpg") {
            fontCodePage_ = parameter;
        }
        return;
    case TDestination::ColourTable:
        if (word == "red" || word == "green" || word == "blue") {
            // Components build up in colour_ until the semicolon; those not given count as 0, so
            // \red255 alone is pure red.
            QColor colour = colour_.value_or(QColor(0, 0, 0));
            const int value = std::clamp(parameter, 0, 255);
            if (word == "red")
                colour.setRed(value);
            else if (word == "green")
                colour.setGreen(value);
            else
                colour.setBlue(value);
            colour_ = colour;
        }
        return;
    case TDestination::Picture:
        if (word == "pngblip" || word == "jpegblip")
            picture_.Supported = true;
        else if (word == "picwgoal")
            picture_.GoalWidth = parameter;
        else if (word == "pichgoal")
            picture_.GoalHeight = parameter;
        else if (word == "picscalex")
            picture_.ScaleX = parameter;
        else if (word == "picscaley")
            picture_.ScaleY = parameter;
        return;
    case TDestination::ListTable:
        if (word == "list") {
            listLevels_ = 0;
            listKind_ = TNumbering::Bullet;
        } else if (word == "listlevel") {
            // Only the first level's format is kept, and it serves for every level of the list. It
            // is stored under the list's id when \listid arrives, so the id has to follow the
            // levels.
            ++listLevels_;
        } else if (word == "levelnfc" && listLevels_ == 1) {
            listKind_ = TNumbering(parameter);
        } else if (word == "listid") {
            listKinds_[parameter] = listKind_;
        }
        return;
    case TDestination::ListOverrideTable:
        // \listid comes before \ls: \listid7 \ls1 stores 7 under override 1, and PlaceInList
        // follows that id to the list's kind.
        if (word == "listid")
            listId_ = parameter;
        else if (word == "ls")
            overrides_[parameter] = listId_;
        return;
    case TDestination::OldNumbering: {
        // The numbering is described in a group of its own, so it is written to the parent's
        // paragraph state; in its own group it would vanish with the closing brace.
        TParagraphState& target = groups_[groups_.size() - 2].Paragraph;
        if (word == "pnlvlblt")
            target.OldNumbering = TNumbering::Bullet;
        else if (word == "pnlvlbody" && target.OldNumbering == TNumbering::None)
            target.OldNumbering = TNumbering::Decimal;
        else if (word == "pnucrm" || word == "pnlcrm" || word == "pnucltr" || word == "pnlcltr")
            target.OldNumbering = word == "pnucrm" ? TNumbering::UpperRoman
                : word == "pnlcrm"                 ? TNumbering::LowerRoman
                : word == "pnucltr"                ? TNumbering::UpperAlpha
                                                   : TNumbering::LowerAlpha;
        return;
    }
    case TDestination::Body:
        break;
    }

    if (word == "ansicpg")
        codePage_ = parameter;
    else if (word == "mac")
        codePage_ = 10000;
    else if (word == "deff")
        defaultFont_ = parameter;
    else if (word == "uc")
        group.UnicodeSkip = std::clamp(parameter, 0, 16);
    else if (word == "u") {
        // Parameters are signed 16-bit numbers, so values from 0x8000 up arrive negative: -3913 +
        // 65536 = 61623, which is U+F0B7. A pair of surrogates arrives as two words and joins up
        // in the text.
        AppendCharacter(QChar(char16_t(parameter < 0 ? parameter + 65536 : parameter)));
        skipCharacters_ = group.UnicodeSkip;
    } else if (word == "par" || word == "page" || word == "sect" || word == "nestcell" || word == "nestrow")
        EndParagraph(true);
    else if (word == "line")
        AppendCharacter(QChar::LineSeparator);
    else if (word == "tab")
        AppendCharacter(QLatin1Char('\t'));
    else if (word == "emdash" || word == "endash" || word == "bullet" || word == "lquote" || word == "rquote"
        || word == "ldblquote" || word == "rdblquote") {
        static const QHash<QByteArray, char16_t> specials
            = {{"emdash", u'\u2014'}, {"endash", u'\u2013'}, {"bullet", u'\u2022'}, {"lquote", u'\u2018'},
                {"rquote", u'\u2019'}, {"ldblquote", u'\u201C'}, {"rdblquote", u'\u201D'}};
        AppendCharacter(QChar(specials.value(word)));
    } else if (word == "cell" || word == "row" || word == "trowd" || word == "cellx" || word.startsWith("clm")
        || word.startsWith("clvm"))
        TableWord(word, parameter);
    else if (word == "pard" || word == "intbl" || word == "itap" || word == "ls" || word == "ilvl"
        || (word.size() == 2 && word[0] == 'q') || word == "li" || word == "ri" || word == "fi"
        || word == "sb" || word == "sa")
        ParagraphWord(word, hasParameter, parameter);
    else
        CharacterWord(word, hasParameter, parameter);
}

void TRtfParser::CharacterWord(const QByteArray& word, bool hasParameter, int parameter)
{
    TCharState& state = Group().Char;
    // A bare word switches on and a parameter of 0 switches off: \b and \b1 start bold, \b0 ends
    // it.
    const bool on = !hasParameter || parameter != 0;
    if (word == "plain") {
        // The link comes from the enclosing field and not from the character formatting, so \plain
        // must not remove it from the middle of a result.
        const QString href = state.Href;
        state = {};
        state.Href = href;
    } else if (word == "b")
        state.Bold = on;
    else if (word == "i")
        state.Italic = on;
    else if (word == "ulnone")
        state.Underline = false;
    else if (word.startsWith("ul") && word != "ulc")
        state.Underline = on;
    else if (word == "strike" || word == "striked")
        state.StrikeOut = on;
    else if (word == "v")
        state.Hidden = on;
    else if (word == "f")
        state.Font = parameter;
    else if (word == "fs")
        state.HalfPoints = parameter > 0 ? std::min(parameter, 3276) : 24;
    else if (word == "cf")
        state.Colour = parameter;
    else if (word == "cb" || word == "chcbpat" || word == "highlight")
        state.Background = parameter;
    else if (word == "super")
        state.Vertical = QTextCharFormat::AlignSuperScript;
    else if (word == "sub")
        state.Vertical = QTextCharFormat::AlignSubScript;
    else if (word == "nosupersub")
        state.Vertical = QTextCharFormat::AlignNormal;
    else if (word == "up")
        state.Vertical = on ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
    else if (word == "dn")
        state.Vertical = on ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
}

void TRtfParser::ParagraphWord(const QByteArray& word, bool hasParameter, int parameter)
{
    TParagraphState& state = Group().Paragraph;
    // The reset also clears the table and list settings, so the next paragraph is outside the
    // table and without a list until \intbl or \ls comes again.
    if (word == "pard")
        state = {};
    else if (word == "intbl")
        state.InTable = true;
    else if (word == "itap")
        state.InTable = !hasParameter || parameter > 0;
    else if (word == "ls")
        state.ListOverride = parameter;
    else if (word == "ilvl")
        state.Level = std::clamp(parameter, 0, 8);
    else if (word == "ql")
        state.Alignment = Qt::AlignLeft;
    else if (word == "qr")
        state.Alignment = Qt::AlignRight;
    else if (word == "qc")
        state.Alignment = Qt::AlignHCenter;
    else if (word == "qj")
        state.Alignment = Qt::AlignJustify;
    else if (word == "li")
        state.Left = parameter;
    else if (word == "ri")
        state.Right = parameter;
    else if (word == "fi")
        state.First = parameter;
    else if (word == "sb")
        state.Before = parameter;
    else if (word == "sa")
        state.After = parameter;
}

void TRtfParser::TableWord(const QByteArray& word, int parameter)
{
    if (word == "cell") {
        // The paragraph ends before column_ moves on, so its last text still goes into this cell.
        // No new block is opened, because the next cell already has one.
        EndParagraph(false);
        ++column_;
    } else if (word == "row") {
        // This only moves the position; the grid grows when the next content is placed, so a last
        // \row leaves no extra row. cells_ is kept, and a following row without \trowd uses the
        // same definitions.
        if (table_) {
            ++row_;
            column_ = 0;
            rowOpen_ = false;
        }
    } else {
        TableDefinitionWord(word, parameter);
    }
}

// Merge flags come before the \cellx that closes their cell, so cells_ ends with an open entry
// collecting them: after \trowd and two \cellx there are three entries, two of them complete. The
// words marking the first cell of a merge need no handling, since LeaveTable finds it by walking
// back from the marked ones.
void TRtfParser::TableDefinitionWord(const QByteArray& word, int parameter)
{
    if (word == "trowd") {
        cells_.clear();
        cells_.push_back({});
    } else if (word == "cellx") {
        if (cells_.empty())
            cells_.push_back({});
        cells_.back().Right = parameter;
        cells_.push_back({});
    } else if (!cells_.empty() && word == "clmrg") {
        cells_.back().MergedLeft = true;
    } else if (!cells_.empty() && word == "clvmrg") {
        cells_.back().MergedUp = true;
    }
}

void TRtfParser::ControlSymbol(const QByteArray& symbol, bool hasParameter, int parameter)
{
    const char ch = symbol.at(0);
    if (ch == '\'' && hasParameter) {
        if (skipCharacters_ > 0) {
            --skipCharacters_;
            return;
        }
        if (Group().Destination == TDestination::Body)
            pendingBytes_.append(char(parameter));
        else if (Group().Destination == TDestination::FontTable)
            fontName_.append(char(parameter));
        return;
    }
    FlushText();
    if (ch == '*') {
        starred_ = true;
        return;
    }
    const bool literal = ch == '\\' || ch == '{' || ch == '}';
    // The instruction holds its own backslashes as escaped ones, and the pattern in
    // FinishFieldInstruction needs them to recognise the \l switch.
    if (literal && Group().Destination == TDestination::FieldInstruction)
        fieldInstruction_.append(ch);
    if (Group().Destination != TDestination::Body)
        return;
    if (literal)
        AppendCharacter(QLatin1Char(ch));
    else if (ch == '~')
        AppendCharacter(QChar::Nbsp);
    else if (ch == '_')
        AppendCharacter(QChar(u'\u2011'));
}

void TRtfParser::Text(const QByteArray& text)
{
    QByteArray bytes = text;
    // With two characters to skip, "--x" leaves "x". A text shorter than the count leaves the
    // remainder for the next text or hex byte.
    if (skipCharacters_ > 0) {
        const int skipped = std::min<int>(skipCharacters_, int(bytes.size()));
        bytes.remove(0, skipped);
        skipCharacters_ -= skipped;
    }
    switch (Group().Destination) {
    case TDestination::Body:
        // Decoding waits because a plain letter can be the second byte of a character begun in
        // hex: \'83 followed by A is one Shift_JIS character.
        pendingBytes_.append(bytes);
        return;
    case TDestination::FontTable:
        for (const char ch : bytes) {
            if (ch == ';')
                CommitFont();
            else
                fontName_.append(ch);
        }
        return;
    case TDestination::ColourTable:
        for (const char ch : bytes) {
            if (ch == ';') {
                // A semicolon without components before it adds an invalid colour. The entry still
                // has to be there, or all later colours would move down by one index.
                colours_.append(colour_.value_or(QColor()));
                colour_.reset();
            }
        }
        return;
    case TDestination::Picture:
        picture_.Hex.append(bytes);
        return;
    case TDestination::FieldInstruction:
        fieldInstruction_.append(bytes);
        return;
    default:
        return;
    }
}

// Waiting bytes are decoded first, so that the character lands after them and not in front.
void TRtfParser::AppendCharacter(QChar character)
{
    if (Group().Destination != TDestination::Body)
        return;
    DecodePendingBytes();
    pendingText_.append(character);
}

// The font's code page goes before the document's, which is used when the font is unknown or has
// page 0. The font is read from the current group, so this has to run before the group or its font
// changes.
void TRtfParser::DecodePendingBytes()
{
    if (pendingBytes_.isEmpty())
        return;
    const TCharState& state = Group().Char;
    const int font = state.Font >= 0 ? state.Font : defaultFont_;
    const int fontCodePage = fonts_.value(font).CodePage;
    pendingText_ += TRtfCodePages::Decode(pendingBytes_, fontCodePage ? fontCodePage : codePage_);
    pendingBytes_.clear();
}

// The name is decoded with the font's own character set, which therefore has to come before the
// semicolon. A number used twice keeps the later entry.
void TRtfParser::CommitFont()
{
    QString name = TRtfCodePages::Decode(fontName_, fontCodePage_ ? fontCodePage_ : codePage_).trimmed();
    fonts_[fontNumber_] = {name, fontCodePage_};
    fontName_.clear();
}

void TRtfParser::FinishFieldInstruction()
{
    // Takes the quoted text after HYPERLINK, with or without the \l switch: HYPERLINK "page.html"
    // gives page.html. Any other instruction clears the link, and its result is read as ordinary
    // text.
    static const QRegularExpression hyperlink(QStringLiteral("^\\s*HYPERLINK\\s+(?:\\\\l\\s+)?\"([^\"]*)\""),
        QRegularExpression::CaseInsensitiveOption);
    const auto match = hyperlink.match(QString::fromLatin1(fieldInstruction_));
    fieldHref_ = match.hasMatch() ? match.captured(1) : QString();
}

} // namespace RtfReading

bool TRtfReader::Insert(const QByteArray& rtf, QTextCursor& cursor)
{
    // Checked before the parser is created, so other input leaves the document untouched.
    if (!IsRtf(rtf))
        return false;
    return RtfReading::TRtfParser(rtf, cursor).Run();
}

bool TRtfReader::IsRtf(const QByteArray& bytes)
{
    // Leading white space is allowed; Run drops it too, as it comes before the first group.
    return bytes.trimmed().startsWith("{\\rtf");
}
