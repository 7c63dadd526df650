/*
 * Exercises the options pages one at a time, without the dialog around them. A test takes a page
 * from LoadedPage, changes its controls as a user would, then runs its check through Fault or
 * calls Save. Save returns the flags of the options groups it changed, and the tests compare that
 * with what the options, the settings file or the desktop's folders hold afterwards. Message boxes
 * are answered by a script and fonts come from a chooser function, so no test waits for a person.
 */
#include "AppInfo.h"
#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "Options.h"
#include "OptionsFixture.h"
#include "contacts/ContactTypes.h"
#include "controls/qrColorEdit.h"
#include "controls/qrColorPalette.h"
#include "controls/qrSpinEdit.h"
#include "dialogs/qrPrompter.h"
#include "options/CalendarOptionsFram.h"
#include "options/ContactOptionsFram.h"
#include "options/FontOptionsFram.h"
#include "options/GeneralOptionsFram.h"
#include "qrShellUtils.h"
#include "qrUtils.h"
#include "records/InfoTypeTable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

using morvallin::test::OptionsFixture;

// Adds page helpers to the options fixture. The font chooser is shared by the whole program, so it
// has to be taken back after each test.
class OptionPagesTest : public OptionsFixture
{
protected:
    void TearDown() override
    {
        // One test's chooser captures a local counter by reference; left in place, it would point
        // to a variable that is gone.
        SetOptionsFontChooser({});
        OptionsFixture::TearDown();
    }

    // Load is a separate step after construction, so the page returned already shows the stored
    // options and a Save can be compared with them.
    template <class TPage> std::unique_ptr<TPage> LoadedPage()
    {
        auto page = std::make_unique<TPage>();
        page->Load();
        return page;
    }

    // Runs the page's check, answering its message box; the message, empty when it passed.
    static QString Fault(TOptionsBaseFrame& page)
    {
        // The script has to be in place before Validate runs, since the box is opened and answered
        // inside that call.
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        try {
            page.Validate({});
        } catch (const EAbort&) {
            // An abort without any message box gives "?", because an empty string would read as a
            // passed check.
            return script.Asked().empty() ? QStringLiteral("?") : script.Asked()[0].text;
        }
        return {};
    }
};

// Each page loaded and saved at once writes nothing and reports nothing; one edit reports its group.
TEST_F(OptionPagesTest, SavingWithoutAnEditWritesNothingAndOneEditReportsItsGroup)
{
    using TEdit = std::function<void(TOptionsBaseFrame&)>;
    // Every edit must move its control away from the stored value, otherwise Save would return 0
    // instead of the flag. The three contact pages share ocfContact, so the flag names the group
    // and not the page.
    const struct {
        const char* page;
        std::function<std::unique_ptr<TOptionsBaseFrame>()> make;
        TEdit edit;
        TOptionsChangedFlags flag;
    } cases[] = {
        {"General", [this] { return LoadedPage<TGeneralOptionsFrame>(); },
            [](TOptionsBaseFrame& page) {
                static_cast<TGeneralOptionsFrame&>(page).cbWorkPageList->setCurrentIndex(1);
            },
            ocfGeneral},
        {"Today", [this] { return LoadedPage<TTodayOptionsFrame>(); },
            [](TOptionsBaseFrame& page) {
                static_cast<TTodayOptionsFrame&>(page).edtShowDaysInToday->setValue(3);
            },
            ocfTodayPage},
        {"Calendar", [this] { return LoadedPage<TCalendarOptionsFrame>(); },
            [](TOptionsBaseFrame& page) {
                static_cast<TCalendarOptionsFrame&>(page).cbTimeScale->setCurrentIndex(0);
            },
            ocfCalendar},
        {"Contacts", [this] { return LoadedPage<TContactOptionsFrame>(); },
            [](TOptionsBaseFrame& page) {
                static_cast<TContactOptionsFrame&>(page).edtDefaultCountry->setText(
                    QStringLiteral("Iceland"));
            },
            ocfContact},
        {"Custom Fields", [this] { return LoadedPage<TContactCustomFieldsOptionsFrame>(); },
            [](TOptionsBaseFrame& page) {
                // The blanks around the title are deliberate input: the reload at the end of the
                // loop must report no change, whatever Save does with them.
                static_cast<TContactCustomFieldsOptionsFrame&>(page).edtCustomFieldTitles[5]->setText(
                    QStringLiteral(" Shoe size "));
            },
            ocfContact},
        {"Address Layout", [this] { return LoadedPage<TContactAddressOrderOptionsFrame>(); },
            [](TOptionsBaseFrame& page) {
                auto& layout = static_cast<TContactAddressOrderOptionsFrame&>(page);
                // The button moves the selected part, and the first row is one that can still go
                // down.
                layout.lbAddressParts->setCurrentRow(0);
                QTest::mouseClick(layout.btnMoveDown, Qt::LeftButton);
            },
            ocfContact},
        {"Desktop Notes", [this] { return LoadedPage<TStickyNoteOptionsFrame>(); },
            [](TOptionsBaseFrame& page) {
                static_cast<TStickyNoteOptionsFrame&>(page).edtDefaultBackColor->Palette()->Cell(0)->click();
            },
            ocfStickyNotes},
        {"Fonts", [this] { return LoadedPage<TFontOptionsFrame>(); },
            [](TOptionsBaseFrame& page) {
                // Takes the place of the font dialog: it enlarges the font by 3 points, and true
                // means the choice was accepted. It must be set before the click that asks for a
                // font.
                SetOptionsFontChooser([](QWidget*, TFontSetting& font) {
                    font.Font.setPointSize(font.Font.pointSize() + 3);
                    return true;
                });
                QTest::mouseClick(static_cast<TFontOptionsFrame&>(page).btnFonts[2], Qt::LeftButton);
            },
            ocfFonts},
    };
    for (const auto& c : cases) {
        // Taken anew for each case, since the cases before it have already changed the stored
        // options.
        const QByteArray before = StoredOptions();
        {
            // The unedited page is gone before the edited one is made, so the second page loads
            // from the store and shares nothing with the first.
            auto page = c.make();
            EXPECT_EQ(page->Save(), 0) << c.page;
            EXPECT_EQ(StoredOptions(), before) << c.page;
        }
        auto page = c.make();
        c.edit(*page);
        EXPECT_EQ(page->Save(), c.flag) << c.page;
        EXPECT_NE(StoredOptions(), before) << c.page;
        // Saved once: a second save reports nothing.
        EXPECT_EQ(page->Save(), 0) << c.page;
        // A fresh page compares its controls with the saved values, so a value that does not
        // survive the trip through the store would show up here as a change.
        EXPECT_EQ(c.make()->Save(), 0) << c.page << ": loaded again from what was saved";
    }
}

TEST_F(OptionPagesTest, TheStoredStartPageIsFoundWhateverTheCaseOfItsGuid)
{
    TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    options.StartupShowWorkPageKind = wpkInfo;
    // The lower-case text differs from the usual spelling only if the GUID has letters in it; a
    // plain, case-sensitive comparison would then miss the page.
    options.StartupShowInfoTypeGUIDString
        = TInfoTypeTable::ContactGUID().toString(QUuid::WithBraces).toLower();
    auto page = LoadedPage<TGeneralOptionsFrame>();
    EXPECT_EQ(page->cbWorkPageList->currentText(), "Contacts");
    // The page leaves the stored spelling alone: a difference in case is not an edit.
    EXPECT_EQ(page->Save(), 0);

    // A well-formed GUID that belongs to no page falls back to the first entry of the list.
    options.StartupShowInfoTypeGUIDString = QStringLiteral("{00000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(LoadedPage<TGeneralOptionsFrame>()->cbWorkPageList->currentIndex(), 0) << "no such page";
}

TEST_F(OptionPagesTest, NameChecksRefuseEmptyAndDuplicateNames)
{
    auto contacts = LoadedPage<TContactOptionsFrame>();
    EXPECT_EQ(Fault(*contacts), QString());
    // Title 3 becomes title 1 in lower case with two blanks in front. It is still refused, so the
    // comparison ignores both case and outer blanks.
    contacts->edtIMTitles[3]->setText(QStringLiteral("  ") + contacts->edtIMTitles[1]->text().toLower());
    EXPECT_EQ(Fault(*contacts), "Name cannot be duplicated!");
    // Two blanks are not a name either: the text is trimmed before it is tested for being empty.
    contacts->edtIMTitles[3]->setText(QStringLiteral("  "));
    EXPECT_EQ(Fault(*contacts), "Name cannot be empty!");

    auto fields = LoadedPage<TContactCustomFieldsOptionsFrame>();
    EXPECT_EQ(fields->edtCustomFieldTitles[0]->text(), "Custom 1");
    EXPECT_EQ(Fault(*fields), QString());
    // Titles are numbered from 1 and the edits from 0, so this clashes with the edit at index 1,
    // again in spite of the lower case.
    fields->edtCustomFieldTitles[4]->setText(QStringLiteral("custom 2"));
    EXPECT_EQ(Fault(*fields), "Name cannot be duplicated!");
}

TEST_F(OptionPagesTest, TheWorkTimeMustBeATimeAndEndAfterItStarts)
{
    // Builds the texts with the program's own formatter, so the cases do not depend on how a short
    // time is written on the machine running them.
    const auto time
        = [](int hour) { return TDateUtils::FormatShortTime(TDateUtils::EncodeTime(hour, 0, 0, 0)); };
    // An empty fault means the pair passes. Equal times are refused like reversed ones, so the end
    // must be strictly later; "25:00" has the shape of a time but no such hour exists.
    const struct {
        QString start;
        QString finish;
        const char* fault;
    } cases[] = {
        {time(9), time(18), ""},
        {time(9), time(9), "The end time must be later than the start time."},
        {time(18), time(9), "The end time must be later than the start time."},
        {QStringLiteral("soon"), time(9), "Invalid time format."},
        {time(9), QStringLiteral("25:00"), "Invalid time format."},
    };
    auto page = LoadedPage<TCalendarOptionsFrame>();
    for (const auto& c : cases) {
        page->cbWorkStart->setCurrentText(c.start);
        page->cbWorkFinish->setCurrentText(c.finish);
        EXPECT_EQ(Fault(*page), QString::fromLatin1(c.fault))
            << c.start.toStdString() << "-" << c.finish.toStdString();
    }
    // The same page saves once its times are valid: the refused attempts before leave nothing
    // behind that blocks it.
    page->cbWorkStart->setCurrentText(time(7));
    page->cbWorkFinish->setCurrentText(time(15));
    EXPECT_EQ(page->Save(), ocfCalendar);
    EXPECT_TRUE(
        TDateUtils::SameTime(TOptions::GetInstance()->GetWorkStart(), TDateUtils::EncodeTime(7, 0, 0, 0)));
}

TEST_F(OptionPagesTest, TheCalendarPageWritesTheWorkWeek)
{
    auto page = LoadedPage<TCalendarOptionsFrame>();
    ASSERT_EQ(page->clbWorkdays->count(), 7);
    EXPECT_EQ(page->clbWorkdays->item(0)->checkState(), Qt::Unchecked) << "Sunday";
    EXPECT_EQ(page->clbWorkdays->item(1)->checkState(), Qt::Checked) << "Monday";
    // Without any calendar loaded there is no alternate calendar to enable.
    EXPECT_FALSE(page->cbUseSpareCalendar->isEnabled());
    EXPECT_FALSE(page->cbCalendarList->isEnabled());
    // Sunday is added and Friday, item 5, is taken out, so the result tests both directions at
    // once.
    page->clbWorkdays->item(0)->setCheckState(Qt::Checked);
    page->clbWorkdays->item(5)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(page->Save(), ocfCalendar);
    // Sunday is the first item but bit 7, while Monday to Thursday are bits 1 to 4: 128 + 2 + 4 +
    // 8 + 16 = 158. Reading the item index as the bit number would put Sunday at bit 0.
    EXPECT_EQ(TOptions::GetInstance()->GetWorkdays(),
        TWeekDaySet((1 << 7) | (1 << 1) | (1 << 2) | (1 << 3) | (1 << 4)));
}

TEST_F(OptionPagesTest, TheAddressLayoutMovesParts)
{
    auto page = LoadedPage<TContactAddressOrderOptionsFrame>();
    // An empty order stands for the default layout; the rest of the test relies on starting from
    // it.
    ASSERT_TRUE(TOptions::GetInstance()->GetEnterAddressOrder().isEmpty());
    EXPECT_FALSE(page->btnMoveUp->isEnabled());
    EXPECT_TRUE(page->btnMoveDown->isEnabled());
    EXPECT_EQ(page->Save(), 0);
    EXPECT_TRUE(TOptions::GetInstance()->GetEnterAddressOrder().isEmpty()) << "the default stays unwritten";
    // Row 4 is the last one, so only the way up is open. Moving it swaps it with row 3, and the
    // selection follows the part so that it can be moved again.
    page->lbAddressParts->setCurrentRow(4);
    EXPECT_FALSE(page->btnMoveDown->isEnabled());
    const QString country = page->lbAddressParts->item(4)->text();
    QTest::mouseClick(page->btnMoveUp, Qt::LeftButton);
    EXPECT_EQ(page->lbAddressParts->item(3)->text(), country);
    EXPECT_EQ(page->lbAddressParts->currentRow(), 3);
    EXPECT_EQ(page->Save(), ocfContact);
    // The stored text is parsed back into an order, which counts its parts from 0 as the list
    // counts its rows.
    EXPECT_EQ(TEnterAddressOrder(TOptions::GetInstance()->GetEnterAddressOrder()).GetPart(3),
        TAddressPart::Country);
}

TEST_F(OptionPagesTest, DesktopNotesWriteOnlyWhatChanged)
{
    auto page = LoadedPage<TStickyNoteOptionsFrame>();
    // Read before the edit, to tell afterwards whether saving the colour also wrote a font.
    const QString font = TOptions::GetInstance()->ReadDefaultStickyNoteFont();
    page->edtDefaultBackColor->SetColor(QColor(Qt::cyan));
    EXPECT_EQ(page->Save(), ocfStickyNotes);
    EXPECT_EQ(TOptions::GetInstance()->GetDefaultStickyNoteBackColor(), QColor(Qt::cyan));
    EXPECT_EQ(TOptions::GetInstance()->ReadDefaultStickyNoteFont(), font) << "the font stays unwritten";
}

TEST_F(OptionPagesTest, ChoosingTheSameFontAgainWritesNothing)
{
    auto page = LoadedPage<TFontOptionsFrame>();
    int asked = 0;
    // Accepts the dialog but leaves the font as it was. The counter proves that the chooser really
    // ran, without which a Save returning 0 would show nothing.
    SetOptionsFontChooser([&asked](QWidget*, TFontSetting&) {
        ++asked;
        return true;
    });
    // A double click on the sample label asks for a font just as the button does, hence two calls
    // in all.
    QTest::mouseDClick(page->lblFonts[4], Qt::LeftButton);
    QTest::mouseClick(page->btnFonts[0], Qt::LeftButton);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(page->Save(), 0);
    // Still empty, so the default font was not written out as if the user had picked it.
    EXPECT_TRUE(TOptions::GetInstance()->ReadDefaultNoteFont().isEmpty());
}

TEST_F(OptionPagesTest, SpinEditsCorrectWhatIsTyped)
{
    // The range is 0 to 100: 500 is cut to 100, -3 is raised to 0, and text that is no number
    // becomes 0.
    const struct {
        const char* typed;
        int value;
    } cases[] = {{"abc", 0}, {"500", 100}, {"-3", 0}, {"42", 42}};
    auto page = LoadedPage<TContactOptionsFrame>();
    // A widget that is not visible cannot hold the keyboard focus, which the loop gives and takes
    // away.
    page->show();
    for (const auto& c : cases) {
        TqrSpinEdit* spin = page->edtDefaultRemindBirthdayBeforeDays;
        spin->setFocus();
        // With the old text selected, typing replaces it; otherwise the keys would be added to the
        // value left by the previous case.
        spin->selectAll();
        QTest::keyClicks(spin, QString::fromLatin1(c.typed));
        // Leaving the field, pressing Enter and interpreting the text may each commit what was
        // typed; the value has to be right after all three.
        spin->clearFocus();
        QTest::keyClick(spin, Qt::Key_Enter);
        spin->interpretText();
        EXPECT_EQ(spin->value(), c.value) << c.typed;
        // The static function is held to the same table, so that it and the control cannot drift
        // apart.
        EXPECT_EQ(TqrSpinEdit::CorrectedValue(QString::fromLatin1(c.typed), 0, 100), c.value) << c.typed;
    }
}

// Starting with the session, the file association and the menu entry are files under the desktop's folders.
TEST_F(OptionPagesTest, DesktopEntriesAppearAndDisappear)
{
    const QString autostart = TShellUtils::GetShortcutFolder(TShortcutFolder::Startup)
        + TAppInfo::GetProductName() + QStringLiteral(".desktop");
    const QString menuEntry = TShellUtils::GetShortcutFolder(TShortcutFolder::StartMenu)
        + TAppInfo::GetProductName() + QStringLiteral(".desktop");
    // Checked before the first Save: if a path lay outside the fixture's folders, the test would
    // stop here and not create or delete entries in someone's real desktop.
    ASSERT_TRUE(autostart.startsWith(configHome_.path()));
    ASSERT_TRUE(menuEntry.startsWith(dataHome_.path()));

    auto general = LoadedPage<TGeneralOptionsFrame>();
    EXPECT_FALSE(general->cbRunOnWindowsStartup->isChecked());
    general->cbRunOnWindowsStartup->setChecked(true);
    EXPECT_EQ(general->Save(), ocfGeneral);
    EXPECT_TRUE(QFile::exists(autostart));
    EXPECT_TRUE(LoadedPage<TGeneralOptionsFrame>()->cbRunOnWindowsStartup->isChecked());
    // The first page is used again after its own Save, so the change must be measured against what
    // was last saved, not what was first loaded.
    general->cbRunOnWindowsStartup->setChecked(false);
    EXPECT_EQ(general->Save(), ocfGeneral);
    EXPECT_FALSE(QFile::exists(autostart));

    auto portable = LoadedPage<TPortableOptionsFrame>();
    EXPECT_EQ(portable->cbAssociate->text(), "Associate &with .mor files");
    EXPECT_FALSE(portable->cbAssociate->isChecked());
    EXPECT_FALSE(portable->cbStartMenu->isChecked());
    EXPECT_TRUE(portable->cbQuickLaunch->isHidden());
    portable->cbAssociate->setChecked(true);
    portable->cbStartMenu->setChecked(true);
    // This page returns 0 even though it has just written files: its switches belong to no options
    // group that open windows would have to hear of.
    EXPECT_EQ(portable->Save(), 0);
    EXPECT_TRUE(TShellUtils::IsFileTypeRegistered(
        TAppInfo::DataFileExtension, QCoreApplication::applicationFilePath()));
    EXPECT_TRUE(QFile::exists(menuEntry));
    // Registering the file type refreshes the MIME folder once, not once per switch.
    EXPECT_EQ(desktop_.refreshedMimeFolders.size(), 1);
    // The switches of a new page are read from the desktop's files, which shows that the state is
    // really found there.
    auto reloaded = LoadedPage<TPortableOptionsFrame>();
    EXPECT_TRUE(reloaded->cbAssociate->isChecked());
    EXPECT_TRUE(reloaded->cbStartMenu->isChecked());
    reloaded->cbAssociate->setChecked(false);
    reloaded->cbStartMenu->setChecked(false);
    EXPECT_EQ(reloaded->Save(), 0);
    EXPECT_FALSE(TShellUtils::IsFileTypeRegistered(
        TAppInfo::DataFileExtension, QCoreApplication::applicationFilePath()));
    EXPECT_FALSE(QFile::exists(menuEntry));
}

} // namespace
