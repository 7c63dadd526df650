/*
 * Tests how a stored scheme number becomes names, toolkit looks, office colours and an application
 * palette, and how a change reaches open windows. Table tests check the mappings for the schemes 0
 * to 7 and for numbers outside them. The fixture installs a setting backed by a plain integer; a
 * test writes the integer and calls the notification, after which palettes, panels and listening
 * widgets are inspected. Setting, colour provider and palette are shared by the whole process, so
 * the tests that change them put them back.
 */
#include "forms/qrInterfaceScheme.h"

#include "Exception.h"
#include "Screenshot.h"
#include "controls/QrPanel.h"
#include "forms/qrInterfaceSchemeBroadcast.h"
#include "forms/qrOfficeTheme.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace
{

// The settings' [View] InterfaceScheme as the scheme code sees it.
struct TStoredScheme {
    // The same number that GetDefaultInterfaceScheme returns, so an untouched setting means the
    // default scheme.
    int Scheme = 4;
    // Both functions capture this, so the object must stay in place and outlive the installed
    // setting; the fixture uninstalls before its member is destroyed.
    TInterfaceSchemeSetting Setting()
    {
        return {[this] { return Scheme; }, [this](int scheme) { Scheme = scheme; }};
    }
};

// Records the order in which it and its children hear of a scheme change.
class TSchemeEar : public QWidget
{
public:
    TSchemeEar(QString name, QStringList& heard, QWidget* parent = nullptr)
        : QWidget(parent)
        , name_(std::move(name))
        , heard_(heard)
    {
    }

protected:
    // Only notes the event and hands it on to QWidget, so normal handling is unchanged.
    bool event(QEvent* event) override
    {
        if (event->type() == InterfaceSchemeChangedEvent)
            heard_ << name_;
        return QWidget::event(event);
    }

private:
    QString name_;
    // A reference to the test's list, which must be alive whenever a scheme event can arrive.
    QStringList& heard_;
};

class InterfaceSchemeTest : public ::testing::Test
{
protected:
    void SetUp() override { InstallInterfaceScheme(stored.Setting()); }
    // Uninstalls first, while the stored value still exists, and then restores the default palette
    // so that scheme colours do not leak into later tests.
    void TearDown() override
    {
        UninstallInterfaceScheme();
        QApplication::setPalette(QPalette());
    }

    // What the main window's scheme menu does.
    void ChooseScheme(int scheme)
    {
        // Stored before notifying, because the notified code reads the scheme back through the
        // setting.
        stored.Scheme = scheme;
        NotifyInterfaceSchemeChanged();
    }

    TStoredScheme stored;
};

struct TLookCase {
    int Scheme;
    const char* Name;
    bool XP;
    const char* ToolbarTheme;
    TToolbarColorVariant Toolbar;
    TGridOfficeVariant Grid;
    TAdvNavBarStyle NavBar;
    // The row of the colour table to use: the scheme's own number for 0 to 7, and 3 for the
    // unknown 9.
    int ColorScheme;
};

const TLookCase LookCases[] = {
    {0, "XP Blue", true, "Office2003", TToolbarColorVariant::Blue, TGridOfficeVariant::Blue,
        TAdvNavBarStyle::esOffice2003Blue, 0},
    {1, "XP Metallic", true, "Office2003", TToolbarColorVariant::Metallic, TGridOfficeVariant::Metallic,
        TAdvNavBarStyle::esOffice2003Silver, 1},
    {2, "XP Olive", true, "Office2003", TToolbarColorVariant::Olive, TGridOfficeVariant::Olive,
        TAdvNavBarStyle::esOffice2003Olive, 2},
    {3, "2000 Classic", true, "Office2003", TToolbarColorVariant::None, TGridOfficeVariant::None,
        TAdvNavBarStyle::esOffice2003Classic, 3},
    {4, "Vista Blue", false, "Office2007", TToolbarColorVariant::Blue, TGridOfficeVariant::Blue,
        TAdvNavBarStyle::esOffice2007Luna, 4},
    {5, "Vista Metallic", false, "Office2007", TToolbarColorVariant::Metallic, TGridOfficeVariant::Metallic,
        TAdvNavBarStyle::esOffice2007Silver, 5},
    {6, "Vista Olive", false, "Office2007", TToolbarColorVariant::Olive, TGridOfficeVariant::Olive,
        TAdvNavBarStyle::esOffice2007Olive, 6},
    {7, "Vista Obsidian", false, "Office2007", TToolbarColorVariant::None, TGridOfficeVariant::None,
        TAdvNavBarStyle::esOffice2007Obsidian, 7},
    // A stored value no scheme has looks like the classic XP scheme but has no name and is not XP.
    {9, "", false, "Office2003", TToolbarColorVariant::None, TGridOfficeVariant::None,
        TAdvNavBarStyle::esOffice2003Classic, 3},
};

TEST(InterfaceSchemeLook, EverySchemeMapsToItsNameAndKitLooks)
{
    for (const TLookCase& c : LookCases) {
        SCOPED_TRACE(c.Scheme);
        EXPECT_EQ(GetInterfaceSchemeName(c.Scheme), QString::fromUtf8(c.Name));
        EXPECT_EQ(IsXPInterfaceScheme(c.Scheme), c.XP);
        // The look bundles the toolbar, grid and navigation bar choices, so one call gives all
        // four values compared below.
        const TInterfaceSchemeLook look = GetInterfaceSchemeLook(c.Scheme);
        EXPECT_EQ(look.ToolbarTheme, QString::fromUtf8(c.ToolbarTheme));
        EXPECT_EQ(look.ToolbarColorVariant, c.Toolbar);
        EXPECT_EQ(look.GridOfficeVariant, c.Grid);
        EXPECT_EQ(look.NavBarStyle, c.NavBar);
        EXPECT_EQ(GetOfficeColorSchemeOf(c.Scheme), c.ColorScheme);
    }
}

TEST(InterfaceSchemeLook, TheNavigationBarStyleNumberIsTheSchemeLooksStyle)
{
    // 0..4 unchanged, 5 -> 9, 6 -> 10, 7 -> 5, any other -> 3: the numbers the navigation bar takes.
    const struct {
        int Scheme;
        int Style;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 9}, {6, 10}, {7, 5}, {8, 3}, {9, 3}, {10, 3},
        {-1, 3}, {INT_MIN, 3}, {INT_MAX, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scheme);
        EXPECT_EQ(InterfaceSchemeToNavBarStyle(c.Scheme), c.Style);
        // Ties the number to the enumerator in the look: for scheme 5 both must be 9, so
        // renumbering the enumeration or changing one mapping alone fails here.
        EXPECT_EQ(InterfaceSchemeToNavBarStyle(c.Scheme), int(GetInterfaceSchemeLook(c.Scheme).NavBarStyle));
    }
}

// Values no scheme has have no name; the XP test is "below 4", so a negative value counts as XP.
TEST(InterfaceSchemeLook, ValuesOfNoSchemeHaveNoNameAndAreXPOnlyBelowFour)
{
    // -1 and 8 are the nearest values outside the range 0 to 7, and the two integer limits are the
    // farthest.
    const struct {
        int Scheme;
        const char* Name;
        bool XP;
    } cases[] = {{-1, "", true}, {INT_MIN, "", true}, {8, "", false}, {INT_MAX, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scheme);
        EXPECT_EQ(GetInterfaceSchemeName(c.Scheme), QString::fromUtf8(c.Name));
        EXPECT_EQ(IsXPInterfaceScheme(c.Scheme), c.XP);
    }
}

TEST(OfficeColors, EachSchemeHasItsTableColoursAndTheSplitterFollowsTheSection)
{
    struct TCase {
        int Scheme;
        QColor CaptionStart, CaptionFont, SectionStop, Frame, SepShadow;
    };
    // Schemes 3 and 7 take their separator shadow from the desktop's dark colour instead of a
    // fixed one, so the expected value is read from the current palette.
    const QPalette desktop = QApplication::palette();
    const TCase cases[] = {
        {0, QColor(89, 135, 214), Qt::white, QColor(160, 191, 245), QColor(0, 45, 150),
            QColor(106, 140, 203)},
        {3, QColor(128, 128, 128), Qt::white, QColor(214, 210, 202), QColor(128, 128, 128),
            desktop.color(QPalette::Dark)},
        {5, QColor(246, 247, 248), QColor(21, 66, 139), QColor(243, 245, 245), QColor(111, 112, 116),
            QColor(110, 109, 143)},
        {7, QColor(240, 241, 242), QColor(55, 60, 67), QColor(238, 239, 240), QColor(76, 83, 92),
            desktop.color(QPalette::Dark)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Scheme);
        const TqrOfficeSchemeColors colors = TqrOfficeColors::SchemeColors(c.Scheme);
        EXPECT_EQ(colors.CaptionGradientStart, c.CaptionStart);
        EXPECT_EQ(colors.CaptionFontColor, c.CaptionFont);
        EXPECT_EQ(colors.SectionGradientStop, c.SectionStop);
        // The splitter has no column of its own in the table because it must equal the section's
        // stop colour.
        EXPECT_EQ(colors.SplitterColor, c.SectionStop);
        EXPECT_EQ(colors.FrameColor, c.Frame);
        EXPECT_EQ(colors.SepLineShadowColor, c.SepShadow);
    }
}

TEST(OfficeColors, WithoutAProviderTheDefaultSchemeIsVistaBlue)
{
    // An empty provider removes whatever an earlier test installed, and the colour getters then
    // work with scheme 4.
    SetOfficeColorSchemeProvider({});
    EXPECT_EQ(GetOfficeColorScheme(), 4);
    EXPECT_EQ(GetDefaultInterfaceScheme(), 4);
    EXPECT_EQ(TqrOfficeColors::GetCaptionGradientStop(), QColor(175, 210, 255));
}

TEST(OfficeColors, ASchemeOutsideTheTableFailsNamingTheUnit)
{
    for (int scheme : {-1, 8}) {
        // The getter takes its scheme from the provider, so a bad number can be fed in without
        // touching a stored setting.
        SetOfficeColorSchemeProvider([scheme] { return scheme; });
        try {
            TqrOfficeColors::GetFrameColor();
            ADD_FAILURE() << scheme;
        } catch (const EAssertionFailed& error) {
            // Caught by hand rather than with EXPECT_THROW, because the message is checked as well
            // as the type.
            EXPECT_TRUE(QString(error.what()).contains(QStringLiteral("qrOfficeTheme"))) << error.what();
        }
    }
    // The last provider still returns 8 and would make the colour getters fail in later tests.
    SetOfficeColorSchemeProvider({});
}

TEST_F(InterfaceSchemeTest, EachSchemeColoursASampleWindow)
{
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new QLineEdit(QStringLiteral("Dentist"), &window);
    layout->addWidget(edit);
    window.show();
    // The window is already open, so each round proves that a scheme change recolours existing
    // widgets, not just new ones.
    for (int scheme = 0; scheme < 8; ++scheme) {
        SCOPED_TRACE(scheme);
        ChooseScheme(scheme);
        const TqrOfficeSchemeColors colors = TqrOfficeColors::SchemeColors(scheme);
        EXPECT_EQ(window.palette().color(QPalette::Window), colors.SectionGradientStart);
        // Read from the child edit, which shows that the palette reaches nested controls as well
        // as the window.
        EXPECT_EQ(edit->palette().color(QPalette::Button), colors.SectionGradientStart);
        EXPECT_EQ(edit->palette().color(QPalette::Highlight), colors.CaptionGradientStop);
        EXPECT_EQ(edit->palette().color(QPalette::HighlightedText), colors.CaptionFontColor);
    }
}

TEST(InterfaceSchemePaletteOf, ADarkDesktopKeepsItsBackgroundsAndTakesTheSelectionColours)
{
    // The desktop palette is passed in as an argument, so a dark desktop can be tried without
    // changing the application's own palette.
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    dark.setColor(QPalette::Button, QColor(50, 50, 50));
    const QPalette palette = InterfaceSchemePalette(0, dark);
    EXPECT_EQ(palette.color(QPalette::Window), QColor(40, 40, 40));
    EXPECT_EQ(palette.color(QPalette::Button), QColor(50, 50, 50));
    // The selection colour comes from scheme 0 although the dark window and button colours above
    // were kept.
    EXPECT_EQ(palette.color(QPalette::Highlight), QColor(3, 56, 147));
}

TEST_F(InterfaceSchemeTest, TheBroadcastReachesEveryWindowAndControlDepthFirst)
{
    QStringList heard;
    TSchemeEar window(QStringLiteral("window"), heard);
    auto* outer = new TSchemeEar(QStringLiteral("outer"), heard, &window);
    // A child of outer, created before sibling: depth first it is heard third, whereas going level
    // by level would put sibling ahead of it.
    new TSchemeEar(QStringLiteral("inner"), heard, outer);
    new TSchemeEar(QStringLiteral("sibling"), heard, &window);
    window.show();

    NotifyInterfaceSchemeChanged();

    // The exact list also rules out a widget hearing the same change twice.
    EXPECT_EQ(heard, (QStringList {"window", "outer", "inner", "sibling"}));
}

TEST_F(InterfaceSchemeTest, ChoosingXPMetallicRepaintsCaptionPanelsOnce)
{
    QWidget window;
    auto* panel = new TQrPanel(&window);
    auto* caption = new QLabel(QStringLiteral("Contacts"), panel);
    // Set before the scheme is chosen, so the panel has to replace colours it already took from
    // the default scheme.
    panel->SetOffice2003CaptionStyle(true);
    QStringList heard;
    // Stands beside the panel to count the broadcasts; one entry means that the change was
    // announced once.
    new TSchemeEar(QStringLiteral("ear"), heard, &window);
    window.show();

    ChooseScheme(1);

    EXPECT_EQ(stored.Scheme, 1);
    EXPECT_EQ(heard.size(), 1);
    EXPECT_EQ(panel->GradientStartColor(), QColor(165, 164, 189));
    EXPECT_EQ(panel->GradientStopColor(), QColor(117, 116, 149));
    // The label is a plain child of the panel, so this shows that the caption's font colour is
    // passed on to the text inside it.
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), QColor(Qt::white));
    window.resize(200, 40);
    EXPECT_TRUE(morvallin::test::SavedScreenshot(window, QStringLiteral("qrpanel-xp-metallic.png")));
}

TEST_F(InterfaceSchemeTest, ADesktopThemeChangeDropsTheChosenScheme)
{
    ChooseScheme(1);
    // Created after the first choice, so the list holds only what the theme change causes.
    QStringList heard;
    TSchemeEar window(QStringLiteral("window"), heard);
    window.show();
    QWidget* listener = nullptr;
    // The listener is a hidden helper that the test has no pointer to, so it is found by its type
    // among the top-level widgets.
    for (QWidget* candidate : QApplication::topLevelWidgets())
        if (dynamic_cast<TWindowsThemeChangedListener*>(candidate))
            listener = candidate;
    ASSERT_NE(listener, nullptr);

    QEvent themeChange(QEvent::ThemeChange);
    // Sent directly to the listener, which imitates the desktop's notice without changing the real
    // theme.
    QCoreApplication::sendEvent(listener, &themeChange);

    // The chosen 1 has been overwritten by the default 4, and the open window has been told once
    // and repainted to match.
    EXPECT_EQ(stored.Scheme, GetDefaultInterfaceScheme());
    EXPECT_EQ(heard, QStringList {"window"});
    EXPECT_EQ(
        window.palette().color(QPalette::Window), TqrOfficeColors::SchemeColors(4).SectionGradientStart);
}

TEST_F(InterfaceSchemeTest, APanelStyleForcesItsColoursAndExcludesTheOtherStyle)
{
    TQrPanel panel;
    panel.SetOffice2003CaptionStyle(true);
    // Turning the section style on has to switch the caption style off, as a panel can follow one
    // of them at a time.
    panel.SetOffice2003SectionStyle(true);
    EXPECT_FALSE(panel.Office2003CaptionStyle());
    EXPECT_TRUE(panel.Office2003SectionStyle());

    // While a style is on, an assigned colour gives way to the scheme's colour; once the style is
    // off, the same call takes effect.
    panel.SetGradientStartColor(Qt::red);
    EXPECT_EQ(panel.GradientStartColor(), TqrOfficeColors::GetSectionGradientStart());

    panel.SetOffice2003SectionStyle(false);
    panel.SetGradientStartColor(Qt::red);
    EXPECT_EQ(panel.GradientStartColor(), QColor(Qt::red));
}

TEST_F(InterfaceSchemeTest, ACaptionPanelKeepsItsTextColourWhenItsFontChanges)
{
    ChooseScheme(0);
    TQrPanel panel;
    panel.SetOffice2003CaptionStyle(true);
    QPalette palette = panel.palette();
    // Overwrites the white caption text of scheme 0, so that the font change below has something
    // to put right.
    palette.setColor(QPalette::WindowText, Qt::black);
    panel.setPalette(palette);

    QFont font = panel.font();
    font.setPointSize(font.pointSize() + 3);
    panel.setFont(font);

    // White again, so changing the font makes the panel apply its caption colour anew instead of
    // keeping the black set by hand.
    EXPECT_EQ(panel.palette().color(QPalette::WindowText), QColor(Qt::white));
}

} // namespace
