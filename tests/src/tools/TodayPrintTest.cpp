/*
 * Prints the Today page and the calendar page through the main window's own commands and reads the
 * result back as text. The fixture starts the program's modules at a fixed date, saves a repeating
 * event and two tasks, and puts in a printer that records commands and can write a PDF. On the
 * Today page Run() triggers a command and answers the question whether events or tasks are meant;
 * the calendar tests trigger the action directly, as no question is expected there. PrintedText()
 * then turns the PDF into one line, in which the tests count subjects and look for dates.
 */
#include "CalendarFixture.h"
#include "Clock.h"
#include "DocumentPrinter.h"
#include "GeneralFileOptions.h"
#include "ProgramModulesFixture.h"
#include "Screenshot.h"
#include "WaitBounds.h"
#include "editors/EditTaskFrm.h"
#include "events/Event.h"
#include "events/Task.h"
#include "export/ExportModule.h"
#include "export/SelectEventOrTaskTypeFrm.h"
#include "lists/EventListModule.h"
#include "lists/TaskViewModule.h"
#include "main/MainActions.h"
#include "page/CalendarCommands.h"
#include "page/CalendarFrm.h"
#include "page/CalendarTaskPaneFram.h"
#include "page/CalendarsNavigatorFram.h"
#include "page/KoCalendarUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"
#include "today/TodayFrm.h"
#include "today/TodayModule.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTextDocument>
#include <QTimer>

namespace morvallin::test
{
namespace
{

// Monday (bit 1) to Sunday (bit 7).
constexpr TWeekDaySet kEveryDay = 0xFE;

// The report is loaded and printed in the event loop after the command returns, and one event can
// post the next, so several passes are made.
void RunPendingEvents()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Uses the default locale's short format, so that the expected dates match the printed ones
// whatever locale the tests run under.
QString ShortDate(int year, int month, int day)
{
    return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
}

// Shows the preview as the user sees it, keeps a screenshot of it, and records it like the others.
class PreviewShootingPrinter : public RecordingDocumentPrinter
{
public:
    void PrintPreview(QWidget* parent, const QTextDocument& document) override
    {
        // The base class is called first to enter the command and the text in its lists, which the
        // tests read just as they do for a print.
        RecordingDocumentPrinter::PrintPreview(parent, document);
        QPrinter printer;
        QPrintPreviewDialog preview(&printer, parent);
        // The dialog requests its pages through this signal. The captured document belongs to the
        // caller, which is enough because the dialog is gone when this method returns.
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
            [&document](QPrinter* target) { document.print(target); });
        preview.resize(900, 700);
        preview.show();
        RunPendingEvents();
        shot = SavedScreenshot(preview, QStringLiteral("today-print-preview.png"));
    }

    ::testing::AssertionResult shot = ::testing::AssertionFailure() << "no preview shown";
};

enum class TAnswer { Events, Tasks, Cancel };

// The main window as the program starts it on Tuesday 10 March 2026 at noon, with a daily stand-up
// since the first of March, a task due on the eleventh and one due in April, showing three days on
// the Today page.
class TodayPrintTest : public ProgramModulesFixture
{
protected:
    // Runs before each test. The file options are set again every time, because a test may change
    // them, as the preview test does with the number of days.
    void SetUp() override
    {
        // A static local, so the registrations run once in the program however many tests use the
        // fixture. They stand before Start() so that the main window finds the pages and commands
        // in place.
        static const bool registered = [] {
            RegisterCalendarNavigators();
            RegisterCalendarCommands();
            RegisterTodayPage();
            RegisterEventListModule();
            RegisterTaskViews();
            // Files the task page's details frame, which the printed layout's page is made with.
            RegisterTaskEditor();
            RegisterExportModule();
            return true;
        }();
        (void)registered;
        Start();
        SaveDailyStandup();
        // Due on the eleventh, inside the three days from 10 to 12 March, while the task below is
        // due long after them.
        SaveTask(QStringLiteral("Rent"), QDate(2026, 3, 11));
        SaveTask(QStringLiteral("Taxes"), QDate(2026, 4, 30));
        TKoCalendarUtils::FileOptions().ShowDaysInToday = 3;
        TKoCalendarUtils::FileOptions().HideCompletedTaskInTodayTaskView = false;
        TKoCalendarUtils::FileOptions().ShowNoEndTimeTaskInTodayTaskView = false;
    }

    static void SaveDailyStandup()
    {
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(QStringLiteral("Standup"));
        event->SetStartTime(TDateUtils::FromQDateAndTime(QDate(2026, 3, 1), QTime(9, 0)));
        event->SetEndTime(TDateUtils::FromQDateAndTime(QDate(2026, 3, 1), QTime(9, 15)));
        // A weekly rule with every weekday set gives one occurrence a day. With no end and a start
        // on 1 March it covers all the days that the tests print.
        TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
        rule.SetRecurrenceType(rtWeekly);
        rule.SetFrequency(1);
        rule.SetCalendarID(kGregorianCalendarID);
        rule.SetRangeType(rrtNoEnd);
        rule.SetRangeStartDate(TDateUtils::EncodeDate(2026, 3, 1));
        rule.SetWeeklyDays(kEveryDay);
        event->Save();
    }

    static void SaveTask(const QString& subject, QDate due)
    {
        auto task = TDomainObject::Create<TTask>(NullInteger);
        task->SetContent(subject);
        // The due date is stored as the task's end time, with a date and no time of day.
        task->SetEndTime(TDateUtils::FromQDate(due));
        task->Save();
    }

    // Runs the main window's command, answering the events-or-tasks question when it comes.
    void Run(const char* action, TAnswer answer)
    {
        // Reset for each command, so that an answer from an earlier run cannot pass for this one.
        asked_ = false;
        // The question is modal and blocks trigger() below, so the answer is queued first and runs
        // inside the dialog's event loop. If no dialog is open by then, the assertion fails and
        // asked_ stays false.
        QTimer::singleShot(0, [this, answer] {
            auto* dialog = qobject_cast<TSelectEventOrTaskTypeForm*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            asked_ = true;
            askedTitle_ = dialog->windowTitle();
            if (answer == TAnswer::Cancel) {
                dialog->btnCancel->click();
                return;
            }
            (answer == TAnswer::Tasks ? dialog->rbPrintTasks : dialog->rbPrintEvents)->setChecked(true);
            dialog->btnOk->click();
        });
        window_->Actions().Action(QString::fromLatin1(action))->trigger();
        // The dialog is closed by now, but the print itself may still wait for its report to load.
        RunPendingEvents();
    }

    // The text of the PDF the last print wrote, on one line.
    QString PrintedText() const
    {
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {printer_.pdfFileName, QStringLiteral("-")});
        // A method that returns a value cannot use ASSERT, so a failure comes back as text. The
        // callers' searches for expected words then fail and show it in their messages.
        if (!pdftotext.waitForFinished(int(kProgramRunBound.count())) || pdftotext.exitCode() != 0)
            return QStringLiteral("pdftotext (poppler-utils) failed");
        // simplified() turns line breaks and runs of spaces into single spaces, so a title or date
        // wrapped in a cell can still be found.
        return QString::fromUtf8(pdftotext.readAllStandardOutput()).simplified();
    }

    // Noon on the day all expected ranges start from; with three days shown the Today page covers
    // 10, 11 and 12 March.
    SettableClock clock_ {QDateTime(QDate(2026, 3, 10), QTime(12, 0))};
    TempDir out_;
    PreviewShootingPrinter printer_;
    bool asked_ = false;
    QString askedTitle_;
};

TEST_F(TodayPrintTest, PrintedEventsListEveryOccurrenceOfTheDaysAndTasksTheirOwnRows)
{
    ClickPanel(QStringLiteral("pnlToday"));
    ASSERT_NE(dynamic_cast<TTodayForm*>(window_->GetWorkPage()), nullptr);
    printer_.pdfFileName = out_.file(QStringLiteral("events.pdf"));
    Run("actFilePrint", TAnswer::Events);
    EXPECT_TRUE(asked_);
    EXPECT_EQ(askedTitle_, QStringLiteral("Print"));
    ASSERT_EQ(printer_.commands, QStringList {"print"});
    ASSERT_TRUE(QFileInfo::exists(printer_.pdfFileName));
    // Read before the next print, which gets a file name of its own.
    QString text = PrintedText();
    const QString title
        = QStringLiteral("Events: %1 to %2").arg(ShortDate(2026, 3, 10), ShortDate(2026, 3, 12));
    EXPECT_TRUE(text.contains(title)) << text.toStdString();
    // The stand-up is stored once but must be printed for each of the three days.
    EXPECT_EQ(text.count(QStringLiteral("Standup")), 3) << text.toStdString();
    // The rows go by date, after the title.
    qsizetype at = text.indexOf(title) + title.size();
    for (const int day : {10, 11, 12}) {
        // Each search starts where the last date was found, so the dates have to appear in order.
        // The first one starts behind the title, which holds the tenth and the twelfth itself. A
        // date that is missing gives -1 and fails the comparison.
        const qsizetype next = text.indexOf(ShortDate(2026, 3, day), at);
        EXPECT_GT(next, at) << day << "\n" << text.toStdString();
        at = next;
    }
    // The stand-up goes on without end, so this shows that the rows stop at the last day shown.
    EXPECT_FALSE(text.contains(ShortDate(2026, 3, 13))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Rent")));

    printer_.pdfFileName = out_.file(QStringLiteral("tasks.pdf"));
    Run("actFilePrint", TAnswer::Tasks);
    EXPECT_TRUE(asked_);
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join(QLatin1Char('\n')).toStdString();
    // The recorder still holds the first print, so the second one makes two entries.
    ASSERT_EQ(printer_.commands, (QStringList {"print", "print"}));
    text = PrintedText();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Tasks: %1 to %2").arg(ShortDate(2026, 3, 10), ShortDate(2026, 3, 12))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rent"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Taxes"))) << "due after the days shown";
    EXPECT_FALSE(text.contains(QStringLiteral("Standup")));
}

TEST_F(TodayPrintTest, CancellingTheQuestionPrintsNothing)
{
    ClickPanel(QStringLiteral("pnlToday"));
    // All three commands ask the same question, and a cancel must end each of them before anything
    // reaches the printer.
    for (const char* action : {"actFilePrint", "actFilePrintPreview", "actToolsExport"}) {
        Run(action, TAnswer::Cancel);
        EXPECT_TRUE(asked_) << action;
    }
    EXPECT_TRUE(printer_.commands.isEmpty());
    EXPECT_TRUE(boxes_.isEmpty()) << "a cancel says nothing";
}

TEST_F(TodayPrintTest, PreviewOfTheTodayEventsLooksLikeAReport)
{
    // A range of one day has its own form of title, with a single date and no "to".
    TKoCalendarUtils::FileOptions().ShowDaysInToday = 1;
    ClickPanel(QStringLiteral("pnlToday"));
    Run("actFilePrintPreview", TAnswer::Events);
    EXPECT_EQ(askedTitle_, QStringLiteral("Print Preview"));
    ASSERT_EQ(printer_.commands, QStringList {"preview"});
    // The text comes from the recorder here, as a preview writes no PDF.
    const QString& text = printer_.texts.at(0);
    EXPECT_TRUE(text.contains(QStringLiteral("Events: ") + ShortDate(2026, 3, 10))) << "one day, one date";
    EXPECT_EQ(text.count(QStringLiteral("Standup")), 1) << text.toStdString();
    // Starts out as a failure in the printer, so it also fails if the preview was never shown.
    EXPECT_TRUE(printer_.shot);
}

TEST_F(TodayPrintTest, ThePrintedCalendarWeekListsEachOccurrenceOnItsDay)
{
    ClickPanel(QStringLiteral("pnlCalendars"));
    auto* page = dynamic_cast<TCalendarForm*>(window_->GetWorkPage());
    ASSERT_NE(page, nullptr);
    window_->Actions().Action(QStringLiteral("actViewCalendarWeek"))->trigger();
    TDateTime first = 0;
    TDateTime last = 0;
    // The range is taken from the page after the switch to the week view, so the test does not
    // depend on the day a week starts with.
    page->GetVisibleDateRange(first, last);
    const QDate firstDay = TDateUtils::ToQDate(first);
    // Both ends count, so one is added: from 9 to 15 March there are 6 days between the dates and
    // 7 days shown.
    const qint64 days = firstDay.daysTo(TDateUtils::ToQDate(last)) + 1;
    ASSERT_GT(days, 1);
    printer_.pdfFileName = out_.file(QStringLiteral("calendar.pdf"));
    window_->Actions().Action(QStringLiteral("actFilePrint"))->trigger();
    RunPendingEvents();
    ASSERT_EQ(printer_.commands, QStringList {"print"});
    const QString text = PrintedText();
    // One stand-up falls on each visible day, so the count must equal the number of days. The loop
    // below then looks for each date as well.
    EXPECT_EQ(text.count(QStringLiteral("Standup")), days) << text.toStdString();
    for (qint64 day = 0; day < days; ++day) {
        const QDate date = firstDay.addDays(day);
        EXPECT_TRUE(text.contains(QLocale().toString(date, QLocale::ShortFormat)))
            << date.toString().toStdString();
    }
}

TEST_F(TodayPrintTest, TheCalendarPrintsTheTaskPaneWhileItHasTheFocus)
{
    ClickPanel(QStringLiteral("pnlCalendars"));
    auto* page = dynamic_cast<TCalendarForm*>(window_->GetWorkPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->TaskPane(), nullptr);
    QAbstractItemView* list = nullptr;
    // The pane may hold several views, of which some are hidden. A hidden widget cannot take the
    // focus, so a visible one is picked.
    for (QAbstractItemView* view : page->TaskPane()->findChildren<QAbstractItemView*>()) {
        if (view->isVisible())
            list = view;
    }
    ASSERT_NE(list, nullptr);
    // A widget gets the keyboard focus only in the active window, so the main window is made
    // active before setFocus().
    QApplication::setActiveWindow(window_.get());
    list->setFocus();
    // Which part of the page is printed depends on this, so the test stops here if the focus did
    // not arrive.
    ASSERT_TRUE(page->TaskPaneHasFocus());
    printer_.pdfFileName = out_.file(QStringLiteral("taskpad.pdf"));
    window_->Actions().Action(QStringLiteral("actFilePrint"))->trigger();
    RunPendingEvents();
    ASSERT_EQ(printer_.commands, QStringList {"print"});
    const QString text = PrintedText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("TaskPad"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Rent"))) << text.toStdString();
    // The stand-up is in the calendar beside the pane, so its absence shows that the pane was
    // printed instead of the schedule.
    EXPECT_FALSE(text.contains(QStringLiteral("Standup"))) << text.toStdString();
}

} // namespace
} // namespace morvallin::test
