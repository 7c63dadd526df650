/*
 * Drives date boxes with simulated mouse and keyboard input and checks how typed text becomes a
 * date, both in an event editor with its recurrence rule and in a contact's birthday. A test opens
 * a new record's editor, selects or types text in a box, and then leaves the box, steps it or
 * saves. A prompter script created before the deciding key or click records the messages that come
 * up and supplies the answer where one is expected. The tests then compare the box's date with its
 * text, and the last one also reads the stored row back.
 */
#include "KoDBFileBase.h"
#include "ListPagesFixture.h"
#include "contacts/ContactDetailsPage.h"
#include "contacts/EditContactFrm.h"
#include "controls/qrDateEdit.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditEventFrm.h"
#include "editors/RecurrenceSettingFram.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "qrDB.h"
#include "qrUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

#include <functional>
#include <stdexcept>

namespace morvallin::test
{
namespace
{

class DateTypingTest : public ListPagesFixture
{
protected:
    // A click on the editor's tool button of the action, which leaves the focus where it is.
    static void ClickToolButton(QToolBar& bar, QAction* action)
    {
        QTest::mouseClick(bar.widgetForAction(action), Qt::LeftButton);
        Settle();
    }
    static QLineEdit& TextOf(const TqrDateEditBase& box)
    {
        // QAbstractSpinBox keeps its lineEdit() protected, so the text field is looked up as a
        // child of the date editor.
        return *box.DateEditor()->findChild<QLineEdit*>();
    }
};

// Over a date the box shows, keys that select all of it and a date typed in a form it reads give
// that date, without a word; in the event's start and in a rule's range alike.
TEST_F(DateTypingTest, TypingOverTheWholeSelectedDateReplacesIt)
{
    // Both ways must select the same text, but they reach the box as different key events, so each
    // is tried on its own.
    const struct {
        const char* keys;
        std::function<void(QWidget*)> selectAll;
    } selections[] = {
        {"Ctrl+A", [](QWidget* box) { QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); }},
        {"Home, Shift+End",
            [](QWidget* box) {
                QTest::keyClick(box, Qt::Key_Home);
                QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
            }},
    };
    auto& editor = NewRecordOnPanel<TEditEventForm>("pnlCalendars", "actCalendarViewActionNewEvent");
    ClickTab(*editor.pcMain, editor.tsRecurrence);
    // The click lands near the left edge, over the check mark, because a check box ignores clicks
    // beyond its mark and caption, and the middle of a wide one may lie there.
    QTest::mouseClick(
        editor.cbRecurrenceFlag, Qt::LeftButton, {}, QPoint(6, editor.cbRecurrenceFlag->height() / 2));
    // The frame is fetched after the recurrence box is ticked, and the table below dereferences
    // it, so a null has to end the test here.
    TRecurrenceSettingFrame* rule = editor.ExistingRecurrenceFrame();
    ASSERT_NE(rule, nullptr);
    const struct {
        const char* box;
        QWidget* page;
        TqrDateEdit* edit;
    } boxes[] = {
        {"event start", editor.tsGeneral, editor.edtStartDate},
        {"range start", editor.tsRecurrence, rule->edtStartDate},
    };
    // The day rises before each use, so the four passes type 21, 22, 23 and 24 December 2026. A
    // date left over from an earlier pass can therefore not satisfy a later check.
    int day = 20;
    for (const auto& box : boxes) {
        for (const auto& selection : selections) {
            SCOPED_TRACE(std::string(box.box) + ", " + selection.keys);
            // The two boxes sit on different tabs, and the mouse and keys need the box's own page
            // in front.
            ClickTab(*editor.pcMain, box.page);
            QDateEdit* dates = box.edit->DateEditor();
            QTest::mouseClick(&TextOf(*box.edit), Qt::LeftButton);
            selection.selectAll(dates);
            // Confirms that the keys selected the full text; with a partial selection the typing
            // would mix with the old date and the later checks would fail for another reason.
            EXPECT_EQ(TextOf(*box.edit).selectedText(), TextOf(*box.edit).text());
            TqrPrompter::TScript script;
            const QDate typed(2026, 12, ++day);
            QTest::keyClicks(dates, typed.toString(QStringLiteral("d MMM yyyy")));
            // Tab moves the focus out of the box, which is the moment the typed text has to be
            // accepted as a date.
            QTest::keyClick(dates, Qt::Key_Tab);
            Settle();
            EXPECT_TRUE(script.Asked().empty())
                << (script.Asked().empty() ? "" : script.Asked().front().text.toStdString());
            EXPECT_EQ(TDateUtils::ToQDate(box.edit->Date()), typed);
            // The text is compared in the box's own display format and locale, so the typed form
            // must have been rewritten and not merely kept.
            EXPECT_EQ(TextOf(*box.edit).text(), dates->locale().toString(typed, dates->displayFormat()));
        }
    }
    editor.FreeWithoutQuery();
}

// Up, Down and the page keys over a date typed over the shown one step the typed date, in the part under the
// caret; text that is no date is refused with a message as Tab refuses it, and nothing steps.
TEST_F(DateTypingTest, StepKeysStepTheTypedDate)
{
    auto& editor = NewRecordOnPanel<TEditEventForm>("pnlCalendars", "actCalendarViewActionNewEvent");
    TqrDateEdit& start = *editor.edtStartDate;
    QDateEdit* dates = start.DateEditor();
    // Up and Down move by one day, while Page Up moves by ten, the page step of a Qt spin box: 6
    // December becomes 16 December.
    const struct {
        const char* typed;
        Qt::Key key;
        QDate stepped;
    } steps[] = {
        {"6 Dec 2026", Qt::Key_Up, QDate(2026, 12, 7)},
        {"24 Dec 2026", Qt::Key_Down, QDate(2026, 12, 23)},
        {"6 Dec 2026", Qt::Key_PageUp, QDate(2026, 12, 16)},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(std::string(step.typed) + ", " + QKeySequence(step.key).toString().toStdString());
        // The caret in the day.
        QTest::mouseClick(&TextOf(start), Qt::LeftButton, {}, QPoint(3, TextOf(start).height() / 2));
        QTest::keyClick(dates, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dates, QString::fromLatin1(step.typed));
        TqrPrompter::TScript script;
        QTest::keyClick(dates, step.key);
        Settle();
        EXPECT_TRUE(script.Asked().empty());
        // No Tab is sent before this check, so the step key alone must have read the typed text
        // and stored the result.
        EXPECT_EQ(TDateUtils::ToQDate(start.Date()), step.stepped);
        EXPECT_EQ(TextOf(start).text().toStdString(),
            dates->locale().toString(step.stepped, dates->displayFormat()).toStdString());
    }

    // The last step left 16 December 2026 here; the refused text below must not change it.
    const TDateTime shown = start.Date();
    QTest::keyClick(dates, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(dates, QStringLiteral("6 Dexember"));
    TqrPrompter::TScript script;
    // The answer is queued before the key press, because the message comes up while that key is
    // being handled.
    script.NextAnswer(TqrAnswer::Ok);
    QTest::keyClick(dates, Qt::Key_Up);
    Settle();
    ASSERT_EQ(script.Asked().size(), 1U);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Invalid date"));
    EXPECT_EQ(start.Date(), shown);
    // The refused text and the focus both stay in the box, so the user can correct what was typed.
    EXPECT_EQ(TextOf(start).text().toStdString(), "6 Dexember");
    EXPECT_EQ(QApplication::focusWidget(), dates);
    editor.FreeWithoutQuery();
}

// A birthday the box cannot read is refused when the editor would save it by its tool button, which
// leaves the focus in the box, or close; one it reads is saved.
TEST_F(DateTypingTest, ABirthdayTheBoxCannotReadIsRefusedOnSave)
{
    auto& editor = NewRecordOnPanel<TEditContactForm>("pnlContact", "actActionNewInfo");
    QTest::mouseClick(editor.findChild<QLineEdit*>(QStringLiteral("edtFirstName")), Qt::LeftButton);
    QTest::keyClicks(editor.findChild<QLineEdit*>(QStringLiteral("edtFirstName")), QStringLiteral("Ada"));
    ClickTab(*editor.pcMain, editor.tsDetail);
    auto* birthday = editor.tsDetail->findChild<TqrDBDateEdit*>(QStringLiteral("edtBirthday"));
    // The box starts without a date, so the text typed next is the only content it can have.
    ASSERT_TRUE(birthday->IsDateEmpty());
    QTest::mouseClick(&TextOf(*birthday), Qt::LeftButton);
    QTest::keyClicks(birthday->DateEditor(), QStringLiteral("12Mar1985"));
    // Both ways run in turn on the same editor, so the first refusal must leave the form open, the
    // record new and the text untouched for the second to start from.
    const struct {
        const char* how;
        std::function<void()> leave;
    } leavings[] = {
        {"Save and Close", [&editor] { ClickToolButton(*editor.tbMain, editor.actFileSaveAndClose); }},
        {"Escape", [birthday] { QTest::keyClick(birthday->DateEditor(), Qt::Key_Escape); }},
    };
    for (const auto& leaving : leavings) {
        SCOPED_TRACE(leaving.how);
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        leaving.leave();
        Settle();
        ASSERT_EQ(script.Asked().size(), 1U);
        EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Invalid date"));
        EXPECT_TRUE(editor.isVisible());
        EXPECT_TRUE(editor.IsNewRecord());
        EXPECT_EQ(QApplication::focusWidget(), birthday->DateEditor());
        EXPECT_EQ(TextOf(*birthday).text(), QStringLiteral("12Mar1985"));
    }

    // Selecting the old text first makes the readable form with spaces replace the refused one
    // instead of being added to it.
    QTest::keyClick(birthday->DateEditor(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(birthday->DateEditor(), QStringLiteral("12 Mar 1985"));
    // Saving may delete the form, and a QPointer turns null when that happens, so the check after
    // the click never touches a dead object. Either a deleted or a hidden form counts as closed.
    QPointer<TEditContactForm> saving(&editor);
    TqrPrompter::TScript quiet;
    ClickToolButton(*editor.tbMain, editor.actFileSaveAndClose);
    EXPECT_TRUE(quiet.Asked().empty());
    EXPECT_TRUE(saving.isNull() || !saving->isVisible());
    // The birthday is read from the database and not from the editor, which may be gone by now;
    // the first name typed above finds the row.
    const IDataSetSourcePtr saved = TKoDBFileBase::GetInstance()->Connection()->OpenQuery(
        QStringLiteral("SELECT C_Birthday FROM T_Contact WHERE C_FirstName = 'Ada'"), TQueryKind::ReadOnly);
    // Without a row there is no field to read, so the test stops here if the contact was not
    // stored.
    ASSERT_FALSE(saved->Eof());
    EXPECT_EQ(TDateUtils::ToQDate(saved->Fields()[0]->AsFloat()), QDate(1985, 3, 12));
}

} // namespace
} // namespace morvallin::test
