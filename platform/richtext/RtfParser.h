#pragma once

#include "RtfTokenizer.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextList>

#include <optional>
#include <set>
#include <vector>

class QTextTable;

// The state machine behind TRtfReader: groups with their destinations and character and paragraph states,
// and the document being filled. Reading the words is in RtfReader.cpp, building the document's
// paragraphs, lists, tables and pictures in RtfDocumentBuilder.cpp.
namespace RtfReading
{

// No word processor nests groups this deep; deeper input is damaged or hostile.
inline constexpr int MaxGroupDepth = 200;

// Twips (1440 per inch) to screen pixels (96 per inch).
inline double Pixels(int twips)
{
    return twips / 15.0;
}

enum class TDestination {
    Body,
    Skip,
    FontTable,
    ColourTable,
    Picture,
    FieldInstruction,
    ListTable,
    ListOverrideTable,
    OldNumbering
};

// Numbering formats as RTF codes them (\levelnfc, \pndec, ...).
enum class TNumbering {
    None = -1,
    Decimal = 0,
    UpperRoman = 1,
    LowerRoman = 2,
    UpperAlpha = 3,
    LowerAlpha = 4,
    Bullet = 23
};

struct TCharState {
    int Font = -1; // -1: the document's default font
    int HalfPoints = 24;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
    bool Hidden = false;
    QTextCharFormat::VerticalAlignment Vertical = QTextCharFormat::AlignNormal;
    int Colour = 0;
    int Background = 0;
    QString Href;
};

struct TParagraphState {
    Qt::Alignment Alignment = Qt::AlignLeft;
    int Left = 0;
    int Right = 0;
    int First = 0;
    int Before = 0;
    int After = 0;
    bool InTable = false;
    int ListOverride = 0;
    int Level = 0;
    TNumbering OldNumbering = TNumbering::None;
};

struct TGroup {
    TDestination Destination = TDestination::Body;
    TCharState Char;
    TParagraphState Paragraph;
    int UnicodeSkip = 1;
};

struct TFont {
    QString Name;
    int CodePage = 0; // 0: the document's code page
};

struct TCellDefinition {
    int Right = 0;
    bool MergedLeft = false;
    bool MergedUp = false;
};

struct TPicture {
    bool Supported = false;
    QByteArray Hex;
    QByteArray Binary;
    int GoalWidth = 0;
    int GoalHeight = 0;
    int ScaleX = 100;
    int ScaleY = 100;
};

class TRtfParser
{
public:
    TRtfParser(const QByteArray& rtf, QTextCursor& cursor)
        : tokens_(rtf)
        , cursor_(cursor)
    {
        groups_.push_back({});
        groups_.back().Destination = TDestination::Skip; // until "{\rtf"
    }

    bool Run();

private:
    TGroup& Group() { return groups_.back(); }

    void StartGroup();
    bool EndGroup();
    void ControlWord(const QByteArray& word, bool hasParameter, int parameter);
    void ControlSymbol(const QByteArray& symbol, bool hasParameter, int parameter);
    void Text(const QByteArray& text);
    bool StartsDestination(const QByteArray& word);
    void CharacterWord(const QByteArray& word, bool hasParameter, int parameter);
    void ParagraphWord(const QByteArray& word, bool hasParameter, int parameter);
    void TableWord(const QByteArray& word, int parameter);
    void TableDefinitionWord(const QByteArray& word, int parameter);

    void AppendCharacter(QChar character);
    void DecodePendingBytes();
    void FlushText();
    QTextCharFormat CharFormat() const;
    QTextBlockFormat BlockFormat() const;
    void EndParagraph(bool startNext);
    void PlaceInList(QTextBlock block);
    void PlaceInTable();
    void NextCell();
    void LeaveTable();
    // Lays the current row's cells on the grid, widening the grid for cell edges not seen before.
    void OpenRow();
    int GridColumn() const;
    void InsertPicture();
    void DropFinalEmptyParagraph();
    void CommitFont();
    void FinishFieldInstruction();

    TRtfTokenizer tokens_;
    QTextCursor& cursor_;
    std::vector<TGroup> groups_;
    bool starred_ = false;
    int skipCharacters_ = 0;
    QByteArray pendingBytes_;
    QString pendingText_;
    int codePage_ = 1252;
    int defaultFont_ = 0;
    QMap<int, TFont> fonts_;
    int fontNumber_ = 0;
    int fontCodePage_ = 0;
    QByteArray fontName_;
    QList<QColor> colours_;
    std::optional<QColor> colour_;
    QMap<int, TNumbering> listKinds_;
    QMap<int, int> overrides_;
    int listId_ = 0;
    int listLevels_ = 0;
    TNumbering listKind_ = TNumbering::Bullet;
    // The document deletes a list with its last item, so a list kept for later may be gone.
    QHash<QString, QPointer<QTextList>> lists_;
    QByteArray fieldInstruction_;
    QString fieldHref_;
    TPicture picture_;
    std::vector<TCellDefinition> cells_;
    QTextTable* table_ = nullptr;
    int row_ = 0;
    // Rows of the table holding read cells; the table grows ahead of them and gives the rest back at its
    // end.
    int rowsUsed_ = 0;
    int column_ = 0;
    bool rowOpen_ = false;
    // Right edges of the table's columns, from every row read so far: rows whose cells end at different
    // places (how word processors write merged cells) share one grid.
    std::vector<int> columnRights_;
    // First and last grid column of each cell of the current row.
    std::vector<std::pair<int, int>> rowCells_;
    // Cells of the grid (row, column) merged with the cell to their left or above.
    std::set<std::pair<int, int>> mergedLeft_;
    std::set<std::pair<int, int>> mergedUp_;
    bool paragraphHasContent_ = false;
    bool paragraphStarted_ = false;
};

} // namespace RtfReading
