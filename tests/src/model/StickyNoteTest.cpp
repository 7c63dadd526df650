/*
 * Saves and reloads sticky notes and checks how content, window bounds, settings, colour and font
 * get through the database. Saving fits the window to the text until the user resizes it, and
 * keeps the position stored last even if the note object was loaded earlier. Text is measured by a
 * fixed rule that the fixture installs, so expected sizes can be worked out by hand. The settings
 * and the transparency texts are also checked without a database.
 */
#include "secrets/StickyNote.h"

#include "Options.h"
#include "RecordFile.h"

#include <QRegularExpression>

namespace morvallin::test
{
namespace
{

// Text measured as the windowing layer would for a fixed font: 7 pixels a character, 14 a line.
QSize measureFixed(const QString& text, const QFont&)
{
    // Both kinds of line break separate lines. An empty text still counts as one line and measures
    // 0 by 14.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")));
    qsizetype widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, line.size());
    return {static_cast<int>(widest) * 7, static_cast<int>(lines.size()) * 14};
}

// The measurer is static state shared by the notes, so it is installed before a test and removed
// again afterwards; otherwise it would stay in force for later tests.
class StickyNoteTest : public RecordFileTest
{
protected:
    void SetUp() override
    {
        RecordFileTest::SetUp();
        TStickyNote::SetTextMeasurer(&measureFixed);
    }
    void TearDown() override
    {
        TStickyNote::SetTextMeasurer({});
        RecordFileTest::TearDown();
    }

    // What the desktop window does when the user moves or resizes it.
    static void MoveWindow(int id, const QRect& bounds) { TStickyNoteMapper::StoreWindowBounds(id, bounds); }
};

TEST_F(StickyNoteTest, ANewNoteIsSmallOnTheDesktopWithAGradientAndSomeTransparency)
{
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    EXPECT_EQ(note->GetFormBounds(), QRect(10, 10, 20, 20));
    EXPECT_TRUE(note->GetShowOnDesktop());
    // Parsed from the field's text, which shows that the default settings are in the record before
    // the first save.
    TStickyNoteSettings stored(note->FieldByName(QStringLiteral("C_Settings")).AsString());
    EXPECT_TRUE(stored.GetFormUseGradientBackground());
    EXPECT_EQ(stored.GetFormTransparency(), 30);
    EXPECT_FALSE(stored.GetAlwaysOnTop());
    note->Save();
    // The note has no content and keeps its 20 by 20 window. An unknown ID gives an empty
    // rectangle, not an error.
    EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(note->GetID()), QRect(10, 10, 20, 20));
    EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(note->GetID() + 100), QRect(0, 0, 0, 0));
}

TEST(StickyNoteSettings, TransparencyGoesDownToItsStepsWithinTheBounds)
{
    // Values are held between 0 and 90 and cut down to a multiple of ten, not rounded: 37 gives 30
    // and 95 gives 90. The loop checks the same result again after a trip through the XML.
    const std::pair<int, int> cases[] {{0, 0}, {37, 30}, {-5, 0}, {95, 90}, {90, 90}, {10, 10}};
    for (const auto& [set, expected] : cases) {
        TStickyNoteSettings settings;
        settings.SetFormTransparency(set);
        EXPECT_EQ(settings.GetFormTransparency(), expected) << set;
        EXPECT_EQ(TStickyNoteSettings(settings.GetXML()).GetFormTransparency(), expected) << set;
        EXPECT_EQ(settings.IsTransparent(), expected > 0) << set;
    }
    TStickyNoteSettings settings;
    settings.SetFormTransparency(30);
    // Alpha is the opaque share of 255, with halves rounded up: 255 * 70 / 100 = 178.5 gives 179,
    // and 255 * 10 / 100 = 25.5 gives 26.
    EXPECT_EQ(settings.GetAlphaBlendValue(), 179);
    settings.SetFormTransparency(90);
    EXPECT_EQ(settings.GetAlphaBlendValue(), 26);
}

TEST_F(StickyNoteTest, AnAutoSizedNoteFitsItsTextUntilTheUserResizesIt)
{
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    note->SetContent(QStringLiteral("one\nthree\nfive5"));
    note->Save();
    const int id = note->GetID();
    // The widest line has 5 characters and there are 3 lines, so the window is 35 + 8 = 43 wide
    // and 42 + 8 = 50 high. The position stays at 10, 10.
    EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(id), QRect(10, 10, 5 * 7 + 8, 3 * 14 + 8));

    auto edited = TDomainObject::Create<TStickyNote>(id);
    edited->SetContent(QStringLiteral("a longer first line"));
    edited->Save();
    // One line of 19 characters gives 133 + 8 = 141 wide and 22 high. Loading the note again did
    // not end the automatic sizing.
    EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(id).size(), QSize(19 * 7 + 8, 20 + 2));

    // 400 by 90 is not the fitted size, so the window counts as resized by the user and the next
    // save leaves its bounds alone, although the text is shorter.
    MoveWindow(id, QRect(300, 200, 400, 90));
    auto later = TDomainObject::Create<TStickyNote>(id);
    later->SetContent(QStringLiteral("short"));
    later->Save();
    EXPECT_EQ(TStickyNoteGateway::GetWindowBounds(id), QRect(300, 200, 400, 90));
}

TEST_F(StickyNoteTest, TheStoredPositionWinsOverTheOneTheEditorLoaded)
{
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    note->SetContent(QStringLiteral("text"));
    note->Save();
    const int id = note->GetID();
    // Loaded before the window moves, so the editor still holds the old position. The move passes
    // on the editor's own width and height and so changes the position alone.
    auto editor = TDomainObject::Create<TStickyNote>(id);
    MoveWindow(id, QRect(500, 40, editor->GetFormBounds().width(), editor->GetFormBounds().height()));
    editor->SetContent(QStringLiteral("text edited"));
    // Writing the position the editor holds would throw the window back to 10, 10.
    editor->Save();
    const QRect stored = TStickyNoteGateway::GetWindowBounds(id);
    EXPECT_EQ(stored.topLeft(), QPoint(500, 40));
    EXPECT_EQ(ValueOf(QStringLiteral("T_StickyNote"), id, QStringLiteral("C_Content")).toString(),
        QStringLiteral("text edited"));
}

TEST_F(StickyNoteTest, TheNameIsTheFirstLineOfTheTrimmedContent)
{
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    // The content begins with empty lines and spaces. Without trimming, the first line, and with
    // it the name, would be empty.
    note->SetContent(QStringLiteral("\r\n\r\n  Call Ann\r\nabout the trip"));
    EXPECT_EQ(note->GetName(), QStringLiteral("Call Ann"));
}

TEST_F(StickyNoteTest, ACopyKeepsTheWholeContentBehindTheCopyPrefix)
{
    // Unlike the name, the content is not trimmed: the padded text keeps its spaces on both sides.
    // A percent sign must come through as plain text, and empty content gives the prefix alone.
    const std::pair<QString, QString> cases[] {
        {QStringLiteral("Call Ann\r\nabout the trip"), QStringLiteral("Copy of Call Ann\r\nabout the trip")},
        {QStringLiteral("  padded  "), QStringLiteral("Copy of   padded  ")},
        {QString(), QStringLiteral("Copy of ")},
        {QStringLiteral("100% sure"), QStringLiteral("Copy of 100% sure")},
    };
    for (const auto& [content, expected] : cases) {
        auto note = TDomainObject::Create<TStickyNote>(NullInteger);
        note->SetContent(content);
        note->SetNameAsCopy();
        EXPECT_EQ(note->GetContent(), expected) << content.toStdString();
    }
}

TEST_F(StickyNoteTest, TheBackColourIsStoredRedByteLowest)
{
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    EXPECT_EQ(note->GetBackColor(), TOptions::GetInstance()->GetDefaultStickyNoteBackColor());
    note->SetContent(QStringLiteral("colour"));
    note->SetBackColor(QColor(0x12, 0x34, 0x56));
    note->Save();
    // Red 0x12 is the lowest byte, green 0x34 the middle one and blue 0x56 the highest. QColor's
    // own rgb value has red and blue the other way round, so the bytes have to be swapped on the
    // way in and out.
    EXPECT_EQ(ValueOf(QStringLiteral("T_StickyNote"), note->GetID(), QStringLiteral("C_BackColor")).toInt(),
        0x563412);
    EXPECT_EQ(TDomainObject::Create<TStickyNote>(note->GetID())->GetBackColor(), QColor(0x12, 0x34, 0x56));
}

TEST(StickyNoteUtils, TransparencyTextsSayOpaqueUpToZeroAndThePercentAboveIt)
{
    // No upper limit applies to the text: 150 is shown as it is, while the settings would hold it
    // at 90.
    const std::pair<int, const char*> cases[] {{0, "Opaque"}, {-10, "Opaque"}, {10, "10% Transparent"},
        {90, "90% Transparent"}, {150, "150% Transparent"}};
    for (const auto& [percent, text] : cases)
        EXPECT_EQ(TStickyNoteUtils::GetTransparencyText(percent), QLatin1String(text)) << percent;
}

TEST_F(StickyNoteTest, AFontSurvivesTheFontColumns)
{
    auto fontOf = [](const QString& family, int pointSize, bool fixed, bool bold, bool italic, bool underline,
                      bool strikeOut, QColor color) {
        TFontSetting font {QFont(family, pointSize), color};
        font.Font.setFixedPitch(fixed);
        font.Font.setBold(bold);
        font.Font.setItalic(italic);
        font.Font.setUnderline(underline);
        font.Font.setStrikeOut(strikeOut);
        return font;
    };
    // At 96 dots per inch, 8, 12 and 20 points are 10.67, 16 and 26.67 pixels, so the stored
    // heights are -11, -16 and -27.
    const TFontSetting cases[] {
        fontOf(QStringLiteral("Tahoma"), 8, false, false, false, false, false, QColor(0, 0, 0)),
        fontOf(QStringLiteral("Courier New"), 12, true, true, false, true, false, QColor(255, 0, 0)),
        fontOf(QStringLiteral("Verdana"), 20, false, false, true, false, true, QColor(18, 52, 86)),
    };
    for (const TFontSetting& font : cases) {
        auto note = TDomainObject::Create<TStickyNote>(NullInteger);
        note->SetContent(QStringLiteral("font"));
        note->AssignFromFont(font);
        note->Save();
        // A new object reads the font from the database, so the comparison covers the columns and
        // not just the note filled above.
        auto loaded = TDomainObject::Create<TStickyNote>(note->GetID());
        TFontSetting read;
        loaded->AssignToFont(read);
        const std::string name = font.Font.family().toStdString();
        EXPECT_EQ(read.Font.family(), font.Font.family()) << name;
        EXPECT_EQ(read.Font.pointSize(), font.Font.pointSize()) << name;
        EXPECT_EQ(read.Font.fixedPitch(), font.Font.fixedPitch()) << name;
        EXPECT_EQ(read.Font.bold(), font.Font.bold()) << name;
        EXPECT_EQ(read.Font.italic(), font.Font.italic()) << name;
        EXPECT_EQ(read.Font.underline(), font.Font.underline()) << name;
        EXPECT_EQ(read.Font.strikeOut(), font.Font.strikeOut()) << name;
        EXPECT_EQ(read.Color, font.Color) << name;
        // The height is the size in pixels at 96 dots per inch, stored negative.
        EXPECT_EQ(
            loaded->GetAsInteger(QStringLiteral("C_FontHeight")), -qRound(font.Font.pointSize() * 96.0 / 72))
            << name;
    }
}

TEST_F(StickyNoteTest, AFontInPixelsIsStoredWithItsPointSize)
{
    TFontSetting font {QFont(QStringLiteral("Arial")), QColor(1, 2, 3)};
    // A font sized in pixels reports -1 as its point size, so the points have to be worked out: 16
    // * 72 / 96 = 12. The height takes the 16 directly.
    font.Font.setPixelSize(16);
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    note->AssignFromFont(font);
    EXPECT_EQ(note->GetAsInteger(QStringLiteral("C_FontHeight")), -16);
    EXPECT_EQ(note->GetAsInteger(QStringLiteral("C_FontSize")), 12);
    TFontSetting read;
    note->AssignToFont(read);
    EXPECT_EQ(read.Font.pointSize(), 12);
}

TEST_F(StickyNoteTest, ChangedSettingsAreWrittenOnSave)
{
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    note->Save();
    // Cleared so that the flag checked below can come from the settings change alone: the settings
    // object has to mark its note as modified.
    note->SetModified(false);
    note->GetSettings().SetAlwaysOnTop(true);
    EXPECT_TRUE(note->GetModified());
    note->Save();
    const auto loaded = TDomainObject::Create<TStickyNote>(note->GetID());
    EXPECT_TRUE(loaded->GetSettings().GetAlwaysOnTop());
    // The default transparency is still there, so changing one setting does not lose the others on
    // the way through the database.
    EXPECT_EQ(loaded->GetSettings().GetFormTransparency(), 30);
}

} // namespace
} // namespace morvallin::test
