/*
 * Drives the whole options dialog: its page tree, the check when leaving a page, and the saving
 * behind Apply and OK. Tests edit controls on pages taken from the form, click its buttons, and
 * read the outcome from the stored options and from notified_, the list of flags the fixture has
 * received. A refused check or a failed save opens a message box, so a prompter script must exist
 * before the click or selection that causes it.
 */
#include "KoDataGatewayBase.h"
#include "Options.h"
#include "OptionsFixture.h"
#include "Screenshot.h"
#include "contacts/Contact.h"
#include "dialogs/qrPrompter.h"
#include "events/Event.h"
#include "events/Task.h"
#include "main/MainActions.h"
#include "main/OptionsOpener.h"
#include "options/CalendarOptionsFram.h"
#include "options/ContactOptionsFram.h"
#include "options/GeneralOptionsFram.h"
#include "options/OptionsFrm.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "secrets/Note.h"
#include "secrets/StickyNote.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::OptionsFixture;
using morvallin::test::SavedScreenshot;

// Helpers for reading the tree. A node carries its page index as user data on column 0, so nodes
// are found by page and not by their position or text.
class OptionsDialogTest : public OptionsFixture
{
protected:
    // The node texts, children indented by two blanks.
    static QStringList TreeTexts(const QTreeWidget& tree)
    {
        // Goes one level deep, which is enough as long as only top-level pages have children.
        QStringList texts;
        for (int i = 0; i < tree.topLevelItemCount(); ++i) {
            const QTreeWidgetItem* node = tree.topLevelItem(i);
            texts.append(node->text(0));
            for (int j = 0; j < node->childCount(); ++j)
                texts.append(QStringLiteral("  ") + node->child(j)->text(0));
        }
        return texts;
    }

    static QTreeWidgetItem* Node(const QTreeWidget& tree, int pageIndex)
    {
        // The iterator accepts only a non-const tree, hence the cast; nothing is changed through
        // it. A page without a node gives null.
        for (QTreeWidgetItemIterator it(const_cast<QTreeWidget*>(&tree)); *it; ++it) {
            if ((*it)->data(0, Qt::UserRole).toInt() == pageIndex)
                return *it;
        }
        return nullptr;
    }

    static int CurrentPageIndex(const TOptionsForm& form)
    {
        return form.tvOptionsSubType->currentItem()->data(0, Qt::UserRole).toInt();
    }
};

TEST_F(OptionsDialogTest, TheTreeHoldsThePagesAndOpensAtThePageAsked)
{
    // The expected texts below have no portable page, so they hold only outside that edition.
    ASSERT_FALSE(TOptions::IsPortableEdition());
    TOptionsForm form(nullptr, TOptionsForm::piPortable);
    form.show();
    EXPECT_EQ(TreeTexts(*form.tvOptionsSubType),
        QStringList({"General", "Today", "Calendar", "Contacts", "  Custom Fields", "  Address Layout",
            "Events", "Tasks", "Desktop Notes", "Fonts"}));
    // Outside the portable edition its page has no node: the first node is selected.
    EXPECT_EQ(CurrentPageIndex(form), TOptionsForm::piGeneral);
    EXPECT_EQ(form.VisiblePage(), form.Page(TOptionsForm::piGeneral));
    EXPECT_EQ(form.lblOptionsSubTypeTitle->text(), " General");
    // Contacts keeps its children in sight.
    QTreeWidgetItem* contacts = Node(*form.tvOptionsSubType, TOptionsForm::piContacts);
    // Collapsing is undone at once by the form, so the two child pages stay reachable.
    form.tvOptionsSubType->collapseItem(contacts);
    EXPECT_TRUE(contacts->isExpanded());

    for (int page : {TOptionsForm::piToday, TOptionsForm::piContactAddressOrder, TOptionsForm::piFonts}) {
        // The starting page is an argument of the constructor, so each page needs a new form. The
        // selection is already made without showing it.
        TOptionsForm other(nullptr, page);
        EXPECT_EQ(CurrentPageIndex(other), page);
        EXPECT_EQ(other.VisiblePage(), other.Page(page));
    }
}

TEST_F(OptionsDialogTest, EachWorkPageOpensThePageThatSuitsIt)
{
    // NullInteger marks a work page that is tied to no record type. Cases without a fitting page
    // all end at Fonts.
    const struct {
        TWorkPageKind kind;
        int infoTypeID;
        int page;
    } cases[] = {
        {wpkToday, NullInteger, TOptionsForm::piToday},
        {wpkCalendar, NullInteger, TOptionsForm::piCalendar},
        {wpkInfo, TContact::ClassType().GetInfoTypeID(), TOptionsForm::piContacts},
        {wpkInfo, TEvent::ClassType().GetInfoTypeID(), TOptionsForm::piEvents},
        {wpkInfo, TTask::ClassType().GetInfoTypeID(), TOptionsForm::piTasks},
        {wpkInfo, TStickyNote::ClassType().GetInfoTypeID(), TOptionsForm::piStickyNotes},
        // A record type without a page of its own, and the pages of no record type.
        {wpkInfo, TNote::ClassType().GetInfoTypeID(), TOptionsForm::piFonts},
        {wpkAdvancedFind, NullInteger, TOptionsForm::piFonts},
        {wpkRecycleBin, NullInteger, TOptionsForm::piFonts},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TOptionsForm::PageIndexForWorkPage(c.kind, c.infoTypeID), c.page)
            << c.kind << " " << c.infoTypeID;
}

TEST_F(OptionsDialogTest, ApplySendsOneNotificationAndASecondApplyNone)
{
    TOptionsForm form(nullptr, TOptionsForm::piGeneral);
    form.show();
    QTest::mouseClick(form.btnApply, Qt::LeftButton);
    EXPECT_TRUE(notified_.empty()) << "nothing edited";

    // Two pages are edited, the second without ever being selected, so Apply has to save more than
    // the page in view.
    auto* general = static_cast<TGeneralOptionsFrame*>(form.Page(TOptionsForm::piGeneral));
    auto* today = static_cast<TTodayOptionsFrame*>(form.Page(TOptionsForm::piToday));
    general->cbCloseButtonToMinimize->setChecked(!general->cbCloseButtonToMinimize->isChecked());
    today->cbHideCompletedTask->setChecked(!today->cbHideCompletedTask->isChecked());
    QTest::mouseClick(form.btnApply, Qt::LeftButton);
    // Both flags arrive joined in one value: listeners are called once per Apply, not once per
    // changed page.
    EXPECT_EQ(notified_, std::vector<TOptionsChangedFlags>({ocfGeneral | ocfTodayPage}));
    QTest::mouseClick(form.btnApply, Qt::LeftButton);
    EXPECT_EQ(notified_.size(), 1u);
    EXPECT_TRUE(form.isVisible());

    // Only General changes after the last Apply, so OK sends ocfGeneral alone; the Today flag must
    // not be sent again.
    general->cbMinimizeToSystemTray->setChecked(!general->cbMinimizeToSystemTray->isChecked());
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(notified_, std::vector<TOptionsChangedFlags>({ocfGeneral | ocfTodayPage, ocfGeneral}));
}

TEST_F(OptionsDialogTest, AFaultOnAHiddenPageShowsThatPageAndSavesNothing)
{
    TOptionsForm form(nullptr, TOptionsForm::piGeneral);
    form.show();
    auto* general = static_cast<TGeneralOptionsFrame*>(form.Page(TOptionsForm::piGeneral));
    auto* calendar = static_cast<TCalendarOptionsFrame*>(form.Page(TOptionsForm::piCalendar));
    const bool closeToMinimize = TOptions::GetInstance()->GetMinimizeOnClose();
    general->cbCloseButtonToMinimize->setChecked(!closeToMinimize);
    // Equal start and finish times make the calendar page fail, while the edit on the General page
    // is valid and would be saved if its page were handled by itself.
    calendar->cbWorkStart->setCurrentText(TDateUtils::FormatShortTime(TDateUtils::EncodeTime(9, 0, 0, 0)));
    calendar->cbWorkFinish->setCurrentText(TDateUtils::FormatShortTime(TDateUtils::EncodeTime(9, 0, 0, 0)));
    // Compared after the click: the General edit must not reach the store, so every page has to
    // pass its check before the first one is saved.
    const QByteArray before = StoredOptions();

    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, "The end time must be later than the start time.");
    EXPECT_TRUE(form.isVisible());
    // The form brings the faulty page into view without selecting its node, so here the visible
    // page and the tree disagree on purpose.
    EXPECT_EQ(form.VisiblePage(), calendar);
    EXPECT_EQ(CurrentPageIndex(form), TOptionsForm::piGeneral) << "the tree keeps its selection";
    // The whole start time is selected, ready to be typed over.
    EXPECT_EQ(calendar->cbWorkStart->lineEdit()->selectedText(), calendar->cbWorkStart->currentText());
    EXPECT_EQ(StoredOptions(), before);
    EXPECT_EQ(TOptions::GetInstance()->GetMinimizeOnClose(), closeToMinimize);
    EXPECT_TRUE(notified_.empty());
}

TEST_F(OptionsDialogTest, LeavingAPageWithAFaultIsRefused)
{
    TOptionsForm form(nullptr, TOptionsForm::piContacts);
    form.show();
    form.activateWindow();
    auto* contacts = static_cast<TContactOptionsFrame*>(form.Page(TOptionsForm::piContacts));
    // Title 0 in capitals with two blanks behind it: a duplicate only if case and outer blanks are
    // ignored.
    contacts->edtIMTitles[2]->setText(contacts->edtIMTitles[0]->text().toUpper() + QStringLiteral("  "));

    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    // Selecting another node runs the check of the page being left. When it fails, the selection
    // goes back to Contacts, as the checks below expect.
    form.tvOptionsSubType->setCurrentItem(Node(*form.tvOptionsSubType, TOptionsForm::piFonts));
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, "Name cannot be duplicated!");
    EXPECT_EQ(CurrentPageIndex(form), TOptionsForm::piContacts);
    EXPECT_EQ(form.VisiblePage(), contacts);
    // Focus changes may still be waiting in the event queue, so the queue is emptied before asking
    // who has the focus.
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), contacts->edtIMTitles[0]) << "the first of the two is reported";
}

// A page that fails to save leaves the pages before it saved: the open windows still hear of them.
TEST_F(OptionsDialogTest, AnErrorWhileSavingAnnouncesThePagesSavedBeforeIt)
{
    TOptionsForm form(nullptr, TOptionsForm::piEvents);
    form.show();
    auto* general = static_cast<TGeneralOptionsFrame*>(form.Page(TOptionsForm::piGeneral));
    general->cbCloseButtonToMinimize->setChecked(!general->cbCloseButtonToMinimize->isChecked());
    auto* events = form.Page(TOptionsForm::piEvents);
    auto* edit = events->findChild<QLineEdit*>(QStringLiteral("edt1"));
    // Typed and not set by setText, because a QLineEdit emits textEdited only for a user's typing.
    edit->selectAll();
    QTest::keyClicks(edit, QStringLiteral("Meeting"));
    // The trigger makes any update of a row in the label table fail. The check of the page still
    // passes and the error comes only during saving, after the General page has been saved.
    TKoDataGateway::GetConnection().ExecSQL(
        QStringLiteral("CREATE TRIGGER refuse_labels BEFORE UPDATE ON T_EventLabel BEGIN SELECT RAISE(ABORT, "
                       "'labels locked'); END"));

    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(form.btnOK, Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_TRUE(script.Asked()[0].text.contains(QStringLiteral("labels locked")));
    EXPECT_TRUE(form.isVisible());
    // The form stays open with the error, yet the General change is stored already and is
    // announced; the flag of the failed page is left out.
    EXPECT_EQ(notified_, std::vector<TOptionsChangedFlags>({ocfGeneral}));
}

TEST_F(OptionsDialogTest, EveryPageLooksRight)
{
    TOptionsForm form(nullptr, TOptionsForm::piGeneral);
    form.show();
    for (int page = 0; page < TOptionsForm::PageCount; ++page) {
        // The portable page has no node in the tree here, so it is shown directly; Node would
        // return null for it.
        if (page == TOptionsForm::piPortable) {
            form.ShowPage(form.Page(page));
        } else {
            form.tvOptionsSubType->setCurrentItem(Node(*form.tvOptionsSubType, page));
        }
        // The page index names the picture, so changing the order of the pages also changes which
        // picture belongs to which page.
        EXPECT_TRUE(SavedScreenshot(form, QStringLiteral("options/page-%1.png").arg(page))) << page;
    }
}

TEST_F(OptionsDialogTest, TheModuleOffersTheCommandAndTheOpener)
{
    RegisterOptionsModule();
    EXPECT_TRUE(static_cast<bool>(TMainCommands::Find(QStringLiteral("actToolsOptions"))));
    EXPECT_TRUE(HasOptionsOpener());
    // The command and the opener are registered for the whole program, so both are replaced by
    // empty ones before the next test runs.
    TMainCommands::Register(QStringLiteral("actToolsOptions"), {});
    SetOptionsOpener({});
    EXPECT_FALSE(HasOptionsOpener());
}

} // namespace
