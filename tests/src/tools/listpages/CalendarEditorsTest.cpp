/*
 * Opens record editors from the main window by key, works them with clicks and typed dates, and
 * checks what the user then sees: controls that fit, toolbar buttons in sight, a single Tools
 * menu, and the day a weekly rule begins on. NewFromTheMainWindow yields the editor, ClickTab,
 * Click and TypeDate act on it, and the tests read its widgets directly. The tests that open
 * editors in a loop free each one before opening the next, because the lookup returns the first
 * visible editor of the asked type.
 */
#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "controls/qrDateEdit.h"
#include "editors/EditTaskFrm.h"
#include "editors/RecurrenceSettingFram.h"
#include "main/MainFrm.h"
#include "qrUtils.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>

namespace morvallin::test
{
namespace
{

class CalendarEditorsTest : public ListPagesFixture
{
protected:
    // The editor the main window opens on the key of its New menu, as the user presses it.
    template <class TEditor> TEditor* NewFromTheMainWindow(Qt::Key key)
    {
        // Qt matches window shortcuts against the active window, so the main window has to be
        // active before the key is sent to it.
        QApplication::setActiveWindow(window_.get());
        QTest::keyClick(window_.get(), key, Qt::ControlModifier | Qt::ShiftModifier);
        Settle();
        // The top-level widgets include the main window and hidden windows, hence both the cast
        // and the visibility check. Asked for TEditInfoBaseForm, this accepts an editor of
        // whatever kind, so one left open from before could be returned in place of the new one.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<TEditor*>(window); editor != nullptr && editor->isVisible())
                return editor;
        return nullptr;
    }
    static void ClickTab(QTabWidget& tabs, QWidget* page)
    {
        QTabBar* bar = tabs.tabBar();
        // The tab is found by its page rather than by a fixed index, so page must belong to tabs.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs.indexOf(page)).center());
        Settle();
    }
    // On the box of a check box or radio button, where it takes the click.
    static void Click(QAbstractButton* button)
    {
        // A button laid out wider than its text may not take a click at its centre. Six pixels in
        // at half height hits the box: on a button 20 high that is (6, 10).
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        Settle();
    }
    static void TypeDate(TqrDateEditBase& edit, TDateTime date)
    {
        // The date is typed in the editor's own locale and display format: with M/d/yyyy, 5
        // February 2027 is typed as 2/5/2027. Selecting everything first makes the keys replace
        // the old date.
        QDateEdit* editor = edit.DateEditor();
        QApplication::setActiveWindow(editor->window());
        editor->setFocus();
        editor->selectAll();
        QTest::keyClicks(
            editor, editor->locale().toString(TDateUtils::ToQDate(date), editor->displayFormat()));
        // Return makes the date edit take over the typed text and report that editing is finished.
        QTest::keyClick(editor, Qt::Key_Return);
        Settle();
    }

    // The shown controls that stand out of the window or are too narrow for their text.
    static QStringList Unfit(QWidget& window)
    {
        QStringList unfit;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // Controls on tab pages that are not current are not visible to the window, so one
            // call judges only the page now shown; a caller has to click through the pages.
            if (!widget->isVisibleTo(&window) || InsideScrolledArea(*widget, window))
                continue;
            // Nested controls have positions relative to their parents; mapping them to the window
            // makes them comparable with its rectangle. In a window 600 wide, a control at 550
            // fits with a width of 50 and stands out with 51.
            const QRect area(widget->mapTo(&window, QPoint()), widget->size());
            const QString name = widget->objectName().isEmpty()
                ? QString::fromLatin1(widget->metaObject()->className())
                : widget->objectName();
            if (!window.rect().contains(area))
                unfit.append(name + QStringLiteral(" stands out"));
            else if (CutsItsText(*widget))
                unfit.append(name + QStringLiteral(" cuts its text"));
        }
        return unfit;
    }
    static bool CutsItsText(const QWidget& widget)
    {
        // A label that wraps may be narrower than its text, so it is never reported. Others are
        // measured against the minimum size hint, buttons against the full size hint: a button
        // with a hint of 80 laid out at 72 is reported.
        if (const auto* label = qobject_cast<const QLabel*>(&widget))
            return !label->wordWrap() && !label->text().isEmpty()
                && label->width() < label->minimumSizeHint().width();
        if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
            return !button->text().isEmpty() && button->width() < button->sizeHint().width();
        return false;
    }
    // What scrolls in a viewport may lie beyond it.
    static bool InsideScrolledArea(const QWidget& widget, const QWidget& window)
    {
        for (const QWidget* parent = widget.parentWidget(); parent != nullptr && parent != &window;
             parent = parent->parentWidget()) {
            // Only descendants of the viewport are let off. The viewport itself and the scroll
            // bars of the area are still checked, since the viewport is not among their ancestors.
            if (const auto* area = qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()))
                if (area->viewport() == parent)
                    return true;
        }
        return false;
    }

    // Goes through every page and every kind of rule as the user clicks them, and tells what does not
    // fit the editor's own size; each step is saved as a picture to look at.
    static void ExpectEveryPageFits(TEditInfoBaseForm& editor, const QString& shots)
    {
        auto* pages = editor.findChild<QTabWidget*>(QStringLiteral("pcMain"));
        auto* recurrencePage = editor.findChild<QWidget*>(QStringLiteral("tsRecurrence"));
        auto* recurs = editor.findChild<QCheckBox*>(QStringLiteral("cbRecurrenceFlag"));
        // A failed assertion leaves only this function; the calling test goes on and still frees
        // the editor.
        ASSERT_TRUE(pages != nullptr && recurrencePage != nullptr && recurs != nullptr);
        // Taken before the first click, so that growth caused by a later page or rule shows
        // against it.
        const int width = editor.width();
        // Uses expectations, not assertions, so one run reports every step that does not fit. The
        // step names both the trace and the picture, as in task-editor/rbWeekly.png.
        const auto expectFits = [&](const QString& step) {
            SCOPED_TRACE(step.toStdString());
            EXPECT_EQ(editor.width(), width) << "the window grew";
            EXPECT_EQ(Unfit(editor).join(QStringLiteral(", ")).toStdString(), "");
            EXPECT_TRUE(SavedScreenshot(editor, QStringLiteral("%1/%2.png").arg(shots, step)));
        };
        for (int page = 0; page < pages->count(); ++page) {
            ClickTab(*pages, pages->widget(page));
            expectFits(pages->widget(page)->objectName());
        }
        // The loop above saw the pages with the rule off; from here on it is on. The recurrence
        // page must be current, both for the click and because isVisible below is false for
        // buttons on a page that is not shown.
        ClickTab(*pages, recurrencePage);
        Click(recurs);
        auto* frame = editor.findChild<TRecurrenceSettingFrame*>();
        ASSERT_NE(frame, nullptr);
        for (QRadioButton* pattern : {frame->rbDaily, frame->rbWeekly, frame->rbMonthly, frame->rbAnnually,
                 frame->rbRegular, frame->rbOnCompletionTime}) {
            // The editors share the frame, but a pattern that is hidden in this one cannot be
            // clicked and is passed over.
            if (!pattern->isVisible())
                continue;
            Click(pattern);
            expectFits(pattern->objectName());
        }
        // The first page is checked a second time because its contents may differ now that a rule
        // is set.
        ClickTab(*pages, pages->widget(0));
        expectFits(QStringLiteral("general-after-recurrence"));
    }
};

// The task and event editors share the recurrence frame: at the default font every page of both fits
// the editor's default size, which the window keeps.
TEST_F(CalendarEditorsTest, EveryPageOfTheTaskAndEventEditorsFitsTheirWindow)
{
    const struct {
        const char* panel;
        Qt::Key newKey;
        const char* shots;
    } editors[] = {{"pnlTask", Qt::Key_T, "task-editor"}, {"pnlEvent", Qt::Key_E, "event-editor"}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.panel);
        ShowPanel(e.panel);
        TEditInfoBaseForm* editor = NewFromTheMainWindow<TEditInfoBaseForm>(e.newKey);
        ASSERT_NE(editor, nullptr);
        // Checked before the pages are clicked; the width is what ExpectEveryPageFits follows from
        // step to step.
        EXPECT_EQ(editor->height(), 560);
        ExpectEveryPageFits(*editor, QLatin1String(e.shots));
        editor->FreeWithoutQuery();
        Settle();
    }
}

// Close and the other commands of the toolbar are in sight, none behind the toolbar's extension button.
TEST_F(CalendarEditorsTest, EveryEditorShowsEveryCommandOfItsToolbar)
{
    const struct {
        const char* name;
        Qt::Key newKey;
    } editors[] = {{"task", Qt::Key_T}, {"event", Qt::Key_E}, {"contact", Qt::Key_C}, {"note", Qt::Key_N},
        {"diary", Qt::Key_D}, {"password", Qt::Key_P}};
    for (const auto& e : editors) {
        SCOPED_TRACE(e.name);
        TEditInfoBaseForm* editor = NewFromTheMainWindow<TEditInfoBaseForm>(e.newKey);
        ASSERT_NE(editor, nullptr);
        for (QAction* command : editor->tbMain->actions()) {
            if (command->isSeparator() || !command->isVisible())
                continue;
            // A toolbar too narrow for its actions hides the widgets of those it moves behind the
            // extension button, so a visible action with a hidden button is one the user cannot
            // see.
            const QWidget* button = editor->tbMain->widgetForAction(command);
            EXPECT_TRUE(button != nullptr && button->isVisible()) << command->text().toStdString();
        }
        editor->FreeWithoutQuery();
        Settle();
    }
}

// Looks at the visible items of the main menu bar by their text, mnemonic sign included, and wants
// exactly one Tools menu holding both commands. The size is asserted first because tools[0] is
// read afterwards.
TEST_F(CalendarEditorsTest, TheTaskEditorHasOneToolsMenu)
{
    TEditTaskForm* editor = NewFromTheMainWindow<TEditTaskForm>(Qt::Key_T);
    ASSERT_NE(editor, nullptr);
    QList<QMenu*> tools;
    for (QAction* item : editor->tbMainMenu->actions())
        if (item->isVisible() && item->text() == QStringLiteral("&Tools"))
            tools.append(item->menu());
    ASSERT_EQ(tools.size(), 1);
    EXPECT_TRUE(tools[0]->actions().contains(editor->actToolsSkipOneOccurence));
    EXPECT_TRUE(tools[0]->actions().contains(editor->actToolsOptions));
}

// A new rule counts from the task's own date: its start, else its due date, else today (Monday).
TEST_F(CalendarEditorsTest, AWeeklyRuleStartsOnTheDayTheTaskCountsFrom)
{
    const struct {
        const char* name;
        TDateTime start;
        TDateTime due;
        TDateTime ruleStart;
        const char* weekday;
        // The rule was switched on and off again before the dates were typed.
        bool switchedOnBefore;
    } cases[] = {
        {"due Friday", NullDate, TDateUtils::EncodeDate(2027, 2, 5), TDateUtils::EncodeDate(2027, 2, 5),
            "Friday", false},
        {"start Wednesday, due Friday", TDateUtils::EncodeDate(2027, 2, 3),
            TDateUtils::EncodeDate(2027, 2, 5), TDateUtils::EncodeDate(2027, 2, 3), "Wednesday", false},
        {"no dates", NullDate, NullDate, TDateUtils::EncodeDate(2027, 2, 1), "Monday", false},
        {"due Friday typed after the rule was on", NullDate, TDateUtils::EncodeDate(2027, 2, 5),
            TDateUtils::EncodeDate(2027, 2, 5), "Friday", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TEditTaskForm* editor = NewFromTheMainWindow<TEditTaskForm>(Qt::Key_T);
        ASSERT_NE(editor, nullptr);
        // Two clicks leave the rule off again, but the recurrence page has already been used while
        // the task had no due date. The date typed afterwards must still decide: Friday, not the
        // Monday of today.
        if (c.switchedOnBefore) {
            ClickTab(*editor->pcMain, editor->tsRecurrence);
            Click(editor->cbRecurrenceFlag);
            Click(editor->cbRecurrenceFlag);
            ClickTab(*editor->pcMain, editor->tsGeneral);
        }
        // A null date is not typed; the field stays as the new editor filled it.
        if (!TDateUtils::IsNullDate(c.start))
            TypeDate(*editor->edtStartDate, c.start);
        if (!TDateUtils::IsNullDate(c.due))
            TypeDate(*editor->edtEndDate, c.due);
        ClickTab(*editor->pcMain, editor->tsRecurrence);
        Click(editor->cbRecurrenceFlag);
        TRecurrenceSettingFrame* frame = editor->ExistingRecurrenceFrame();
        ASSERT_NE(frame, nullptr);
        Click(frame->rbWeekly);
        // Gathers all ticked days and compares the whole list, so an extra day fails as well as a
        // wrong one.
        QStringList checked;
        for (QCheckBox* day : frame->cbWeekdays)
            if (day->isChecked())
                checked.append(day->text());
        EXPECT_EQ(checked, QStringList {QLatin1String(c.weekday)});
        // Dates are floating-point day numbers, hence the comparison with a tolerance of a few
        // units in the last place.
        EXPECT_DOUBLE_EQ(frame->edtStartDate->Date(), c.ruleStart);
        editor->FreeWithoutQuery();
        Settle();
    }
}

} // namespace
} // namespace morvallin::test
