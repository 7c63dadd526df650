/*
 * Checks how the event list shows, edits, opens and deletes events, above all a recurring series
 * that appears as a single row. The fixture saves one weekly series and owns the page; tests work
 * on the record itself, on a data set from OpenList, or on the page after ShowPage and Focus.
 * Where stored data matters it is read back with Reload, apart from what the row displays. Dialogs
 * run modally, so their answers are arranged before the call that opens them.
 */
#include "DataGrid.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DataSource.h"
#include "EventListFixture.h"
#include "Screenshot.h"
#include "VerticalGrid.h"
#include "VerticalGridModel.h"
#include "dialogs/QueryEventKindFrm.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditEventFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "events/EventItem.h"
#include "lists/EventAllFieldsFram.h"
#include "lists/EventListOccurrence.h"
#include "lists/EventViewDataSet.h"
#include "lists/EventViewFrm.h"
#include "lists/InfoViewController.h"
#include "qrFindIntf.h"
#include "qrUtils.h"
#include "records/GridViewSetting.h"
#include "records/ViewSetting.h"
#include "recurrence/RecurrenceTypes.h"

#include <QApplication>
#include <QBrush>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace morvallin::test
{
namespace
{

constexpr TWeekDaySet Monday = 1 << 1;

// Today is Tuesday 10 March 2026, 12:00; the weekly series on Mondays began on 2 February.
class EventListTest : public EventListFixture
{
protected:
    void SetUp() override
    {
        EventListFixture::SetUp();
        RegisterEventEditor();
        series_ = SavedWeekly(At(2026, 2, 2, 9), 60, Monday)->GetID();
    }
    void TearDown() override
    {
        // The page goes before the open editors, and posted events run while the editor class is
        // still registered; then the class is taken out and the base fixture closed.
        page_.reset();
        TEditInfoFormRegistry::GetInstance().FreeAll();
        QCoreApplication::processEvents();
        TEditInfoBaseForm::UnregisterEditFormClass(TEvent::ClassType());
        EventListFixture::TearDown();
    }

    // Replaces an earlier page and keeps ownership, so the returned reference holds until the next
    // ShowPage or TearDown.
    TEventViewForm& ShowPage()
    {
        page_ = std::make_unique<TEventViewForm>();
        page_->resize(900, 600);
        page_->show();
        page_->SetInfoTypeID(TEvent::ClassType().GetInfoTypeID());
        page_->ShowAll();
        return *page_;
    }

    // Focuses and selects the row of the event.
    void Focus(int id)
    {
        // Needs ShowPage first. A failed ASSERT leaves only this helper, not the test that called
        // it.
        ASSERT_TRUE(page_->GetDataSet()->LocateByID(id));
        page_->Controller().SelectFocused();
    }

    // The row of the event in the open page's list: start, end and subject.
    struct TRow {
        TDateTime Start = NullDate;
        TDateTime End = NullDate;
        QString Subject;
        int Count = 0;
    };
    // Goes through all rows rather than stopping at the first match, so Count reveals a series
    // listed twice; the other values then come from the last match. Count 0 with null dates means
    // the event is not listed. The cursor ends behind the last row, so a test must locate its row
    // again before using the current object.
    static TRow RowOf(TInfoViewDataSet& list, int id)
    {
        TRow found;
        TDataSet& rows = list.DataSet();
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (rows.FieldByName(QStringLiteral("C_ID"))->AsInteger() != id)
                continue;
            ++found.Count;
            found.Start = rows.FieldByName(QStringLiteral("C_StartTime"))->AsDateTime();
            found.End = rows.FieldByName(QStringLiteral("C_EndTime"))->AsDateTime();
            found.Subject = rows.FieldByName(QStringLiteral("C_Content"))->AsString();
        }
        return found;
    }

    // Answers the next occurrence-or-series question with one of its choices (nullptr cancels).
    template <class TForm> void AnswerQuestion(QRadioButton* TForm::*choice, bool& asked)
    {
        // The zero timer fires inside the dialog's own event loop, while the caller is blocked
        // there. So this must be called before the command that opens the question, and the flag
        // must outlive it. The flag is set on cancel too: it tells that the question appeared, not
        // how it was answered. TForm has to be named at the call, since nullptr gives nothing to
        // deduce it from.
        QTimer::singleShot(0, [choice, &asked] {
            auto* form = qobject_cast<TForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            asked = true;
            if (choice == nullptr) {
                form->btnCancel->click();
                return;
            }
            (form->*choice)->setChecked(true);
            form->btnOK->click();
        });
    }

    // Null covers no editor, several editors and a form that is not an event editor.
    static TEditEventForm* OnlyEditor()
    {
        const QList<TEditInfoBaseForm*>& forms = TEditInfoFormRegistry::GetInstance().Forms();
        return forms.size() == 1 ? qobject_cast<TEditEventForm*>(forms.first()) : nullptr;
    }

    // The last day counts in full: with 23 February at midnight as the limit, the occurrence at
    // 9:00 that day still belongs to the series.
    void EndSeriesOn(int id, TDateTime lastDay)
    {
        auto event = Reload(id);
        event->GetRecurrenceInfo().SetRangeType(rrtEndByDate);
        event->GetRecurrenceInfo().SetRangeEndDate(lastDay);
        event->Save();
    }

    int series_ = 0;
    std::unique_ptr<TEventViewForm> page_;
};

TEST_F(EventListTest, ASeriesIsOneRowAtItsNextOccurrenceOrItsEndOnceItHasEnded)
{
    const int ended = SavedWeekly(At(2026, 1, 5, 7, 30), 45, Monday)->GetID();
    EndSeriesOn(ended, At(2026, 2, 23));
    const auto list = OpenList(TEvent::ClassType());

    // At noon on Tuesday the occurrence of Monday 9 March is over, so the 16th is next; the ended
    // series stays at 23 February, 7:30 plus 45 minutes.
    const TRow next = RowOf(*list, series_);
    EXPECT_EQ(next.Count, 1);
    EXPECT_DOUBLE_EQ(next.Start, At(2026, 3, 16, 9));
    EXPECT_DOUBLE_EQ(next.End, At(2026, 3, 16, 10));
    const TRow last = RowOf(*list, ended);
    EXPECT_EQ(last.Count, 1);
    EXPECT_DOUBLE_EQ(last.Start, At(2026, 2, 23, 7, 30));
    EXPECT_DOUBLE_EQ(last.End, At(2026, 2, 23, 8, 15));
    // Nothing was saved while the rows were dated.
    EXPECT_DOUBLE_EQ(Reload(series_)->GetStartTime(), At(2026, 2, 2, 9));
}

TEST_F(EventListTest, TheOccurrenceOfASeriesSkipsDeletedOnesAndEndsAtTheLastOneLeft)
{
    auto event = Reload(series_);
    TEventTaskRecurrence& rule = event->GetRecurrenceInfo();
    rule.SetRangeType(rrtEndAfterOccurrences);
    rule.SetOccurrences(4);
    rule.SetRangeEndDate(At(2026, 2, 23));
    event->Save();
    event = Reload(series_);
    // A deleted occurrence still uses up one of the four (2, 9, 16 and 23 February): no 2 March
    // takes the place of the 23rd.
    event->AddDeletedOccurrence(At(2026, 2, 23, 9));
    event->Save();
    event = Reload(series_);

    // Running at the moment counts; the fourth and last occurrence fell on 23 February, deleted.
    EXPECT_DOUBLE_EQ(TEventListOccurrence::Find(*event, At(2026, 2, 9, 9, 30)), At(2026, 2, 9, 9));
    // On 10 March nothing lies ahead, so the search turns back past the deleted 23rd to the 16th.
    EXPECT_DOUBLE_EQ(TEventListOccurrence::Find(*event, At(2026, 3, 10)), At(2026, 2, 16, 9));
    EXPECT_DOUBLE_EQ(TEventListOccurrence::LastBefore(*event, At(2026, 2, 2, 9)), NullDate);
    for (const TDateTime day : {At(2026, 2, 2, 9), At(2026, 2, 9, 9), At(2026, 2, 16, 9)})
        event->AddDeletedOccurrence(day);
    // With all four deleted there is neither a next nor a last one, and NullDate says so. The
    // latest deletions are unsaved, which is enough because Find works on the event passed in.
    EXPECT_DOUBLE_EQ(TEventListOccurrence::Find(*event, At(2026, 3, 10)), NullDate);
}

TEST_F(EventListTest, AChangedNextOccurrenceShowsItsOwnValues)
{
    auto event = Reload(series_);
    // The occurrence is addressed by the start the weekly rule gives it, 16 March 9:00, while its
    // own times move to the 17th at 14:00.
    TEventItem& moved = event->GetChangedOccurrence(At(2026, 3, 16, 9));
    moved.SetContent(QStringLiteral("Stand-up moved"));
    moved.SetStartTime(At(2026, 3, 17, 14));
    moved.SetEndTime(At(2026, 3, 17, 14, 30));
    event->Save();

    const auto list = OpenList(TEvent::ClassType());
    const TRow row = RowOf(*list, series_);
    EXPECT_EQ(row.Subject, QStringLiteral("Stand-up moved"));
    EXPECT_DOUBLE_EQ(row.Start, At(2026, 3, 17, 14));
    EXPECT_DOUBLE_EQ(row.End, At(2026, 3, 17, 14, 30));
}

TEST_F(EventListTest, EditsThroughARowGoIntoTheSeriesWithoutMovingIt)
{
    const auto list = OpenList(TEvent::ClassType());
    ASSERT_TRUE(list->LocateByID(series_));
    // Posted as the grid posts a row.
    list->DataSet().Edit();
    list->GetCurrentObject().SetName(QStringLiteral("Renamed"));
    list->DataSet().Post();
    // The row shows 16 March, yet the stored series must still start on 2 February; saving the
    // shown dates would lose the six Mondays from 2 February to 9 March.
    auto stored = Reload(series_);
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Renamed"));
    EXPECT_DOUBLE_EQ(stored->GetStartTime(), At(2026, 2, 2, 9));
    EXPECT_DOUBLE_EQ(stored->GetEndTime(), At(2026, 2, 2, 10));
    EXPECT_DOUBLE_EQ(stored->GetRecurrenceInfo().GetRangeStartDate(), At(2026, 2, 2));
    // RowOf moves the cursor off the row, which is why the series is located again below.
    EXPECT_DOUBLE_EQ(RowOf(*list, series_).Start, At(2026, 3, 16, 9));

    // Applied as a command applies pending changes: the same.
    ASSERT_TRUE(list->LocateByID(series_));
    list->GetCurrentObject().EnsureEditing();
    list->GetCurrentObject().SetPriority(4);
    list->ApplyChanges();
    stored = Reload(series_);
    EXPECT_EQ(stored->GetPriority(), 4);
    EXPECT_DOUBLE_EQ(stored->GetStartTime(), At(2026, 2, 2, 9));
    EXPECT_DOUBLE_EQ(stored->GetEndTime(), At(2026, 2, 2, 10));
}

TEST_F(EventListTest, AnEditOfARowShowingAChangedOccurrenceChangesOnlyThatOccurrence)
{
    auto event = Reload(series_);
    // Setting the place alone is enough to make this a changed occurrence, and as it is the next
    // one, the row's current object edits it instead of the series.
    event->GetChangedOccurrence(At(2026, 3, 16, 9)).SetPlace(QStringLiteral("Room 4"));
    event->Save();
    const auto list = OpenList(TEvent::ClassType());
    ASSERT_TRUE(list->LocateByID(series_));

    list->DataSet().Edit();
    list->GetCurrentObject().SetName(QStringLiteral("Stand-up in room 4"));
    list->DataSet().Post();

    const auto stored = Reload(series_);
    // The series keeps the subject SavedWeekly gave it; the new one sits in the occurrence,
    // together with the place set before.
    EXPECT_EQ(stored->GetContent(), QStringLiteral("Weekly"));
    const TEventItem* changed = stored->FindChangedOccurrence(At(2026, 3, 16, 9));
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetContent(), QStringLiteral("Stand-up in room 4"));
    EXPECT_EQ(changed->GetPlace(), QStringLiteral("Room 4"));
}

TEST_F(EventListTest, TheGridAndTheDetailsPaneShowWholeDaysAndTimesByTheirKind)
{
    // A whole-day event ends at the midnight after its last day: 11 to 12 March is one day, and 11
    // to 14 March shows the 13th as its end date.
    const int oneDay = SavedSingle(At(2026, 3, 11), At(2026, 3, 12), QStringLiteral("one day"))->GetID();
    const int threeDays
        = SavedSingle(At(2026, 3, 11), At(2026, 3, 14), QStringLiteral("three days"))->GetID();
    auto timed = SavedSingle(At(2026, 3, 9, 9, 30), At(2026, 3, 9, 10, 45), QStringLiteral("timed"));
    // Red sits in the lowest byte here, so 0x0000FF has to come back as Qt::red from the cell's
    // background.
    timed->SetColor(0x0000FF);
    timed->Save();
    TEventViewForm& page = ShowPage();
    TDataSetModel& model = *page.Grid()->Model();
    // Makes the event the page's current record and reads the cell from the model's current row,
    // so each call moves the list's cursor.
    const auto cell = [&](int id, const char* suffix, int role = Qt::DisplayRole) {
        page.GetDataSet()->LocateByID(id);
        const int row = model.CurrentRow();
        return model.index(row, model.ColumnByName(QStringLiteral("grdListMainView") + QLatin1String(suffix)))
            .data(role);
    };
    const QString allDay = QStringLiteral("All day");
    const QString times = TDateUtils::FormatShortTime(At(2026, 3, 9, 9, 30)) + QStringLiteral(" - ")
        + TDateUtils::FormatShortTime(At(2026, 3, 9, 10, 45));
    // DaysLeft counts from 10 March: the 11th is Tomorrow, the series' 16 March is 6, and the
    // event that ended on the 9th is Overdue.
    const struct {
        int id;
        const char* column;
        QString text;
    } cases[] {
        {oneDay, "StartTime", allDay},
        {oneDay, "EndDate", QLocale().toString(QDate(2026, 3, 11), QLocale::ShortFormat)},
        {oneDay, "EndTime", allDay},
        {oneDay, "DaysLeft", QStringLiteral("Tomorrow")},
        {threeDays, "StartTime", QStringLiteral("Multi-day")},
        {threeDays, "EndDate", QLocale().toString(QDate(2026, 3, 13), QLocale::ShortFormat)},
        {timed->GetID(), "StartTime", times},
        {timed->GetID(), "EndTime", TDateUtils::FormatShortTime(At(2026, 3, 9, 10, 45))},
        {timed->GetID(), "DaysLeft", QStringLiteral("Overdue")},
        {series_, "DaysLeft", QStringLiteral("6")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cell(c.id, c.column).toString(), c.text) << c.column << " of " << c.id;
    EXPECT_EQ(cell(timed->GetID(), "C_Content", Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::red));
    EXPECT_FALSE(cell(oneDay, "C_Content", Qt::BackgroundRole).isValid());

    auto* details = qobject_cast<TEventAllFieldsFrame*>(page.DetailsFrame());
    ASSERT_NE(details, nullptr);
    page.GetDataSet()->LocateByID(threeDays);
    QCoreApplication::processEvents();
    const auto* rows = qobject_cast<TVerticalGridModel*>(details->Grid()->model());
    ASSERT_NE(rows, nullptr);
    const QModelIndex time = rows->IndexOfRow(TInfoAllFieldsFrame::RowName(QStringLiteral("StartTime")));
    EXPECT_EQ(
        time.siblingAtColumn(TVerticalGridModel::ValueColumn).data().toString(), QStringLiteral("Multi-day"));
    // The start row already says Multi-day, so a whole-day event has its end time row hidden.
    EXPECT_FALSE(details->Grid()->IsRowVisible(TInfoAllFieldsFrame::RowName(QStringLiteral("EndTime"))));
    TEventAllFieldsFrame shown;
    shown.SetRecord(page.GetCurrentObject());
    shown.UpdateRows();
    shown.resize(360, 260);
    shown.show();
    EXPECT_TRUE(SavedScreenshot(shown, QStringLiteral("events/event-details.png")));

    EXPECT_TRUE(SavedScreenshot(page, QStringLiteral("events/event-list-table.png")));
    page.SetGridViewType(gvtCard);
    EXPECT_TRUE(SavedScreenshot(page, QStringLiteral("events/event-list-cards.png")));
}

TEST_F(EventListTest, SearchImportAndExportOfferTheTimesInTheirPartsBesideSubjectAndLocation)
{
    TEventViewForm& page = ShowPage();
    const auto fieldsOf = [](const TFindFieldInfoDynArray& infos) {
        QStringList fields;
        for (const TFindFieldInfo& info : infos)
            fields.append(info.FieldNames.join(QLatin1Char('+')));
        return fields;
    };
    TFindFieldInfoDynArray dates;
    page.GetFindFields(TFindFieldKind::Date, dates);
    // Only the tail is compared: the two event times come last, whatever date fields precede them.
    EXPECT_EQ(fieldsOf(dates).mid(fieldsOf(dates).size() - 2), (QStringList {"C_StartTime", "C_EndTime"}));
    TFindFieldInfoDynArray texts;
    page.GetFindFields(TFindFieldKind::Text, texts);
    EXPECT_TRUE(fieldsOf(texts).contains(QStringLiteral("C_Content")));
    EXPECT_TRUE(fieldsOf(texts).contains(QStringLiteral("C_Place")));

    TFieldNameDisplayNamePairDynArray imported;
    page.GetImportableFields(imported);
    QStringList importedFields;
    for (const TFieldNameDisplayNamePair& pair : imported)
        importedFields.append(pair.FieldName);
    // The whole list is compared, so order counts and the times may appear only split into date
    // and time.
    EXPECT_EQ(importedFields,
        (QStringList {
            "StartTime_Date", "StartTime_Time", "EndTime_Date", "EndTime_Time", "C_Content", "C_Place"}));

    // The export is asked for with the view setting, so the grid's present state is read into it
    // first.
    page.ReadGridIntoSetting();
    TExportableFieldInfoDynArray exported;
    page.GetExportableFields(page.GetViewSetting()->GetGridViewSetting(), exported);
    // Guards the indexed access below and leaves the closing loop at least one field to check.
    ASSERT_GE(exported.size(), 5);
    const auto width = [&page](const char* suffix) {
        TDataSetModel& model = *page.Grid()->Model();
        return page.Grid()->ColumnWidth(
            model.ColumnByName(QStringLiteral("grdListMainView") + QLatin1String(suffix)));
    };
    // Widths are read from the grid and scaled in whole numbers, each quotient cut on its own: a
    // date column of 90 gives 90 + 22 = 112, a time column of 80 gives 80 + 40 + 13 = 133.
    const int date = width("StartDate");
    const int time = width("StartTime");
    EXPECT_EQ(exported[0],
        (TExportableFieldInfo {"StartTime_Date", "Start Date", "grdListMainViewStartDate", date + date / 4}));
    EXPECT_EQ(exported[1],
        (TExportableFieldInfo {
            "StartTime_Time", "Start Time", "grdListMainViewStartTime", time + time / 2 + time / 6}));
    EXPECT_EQ(exported[2].FieldName, QStringLiteral("EndTime_Date"));
    EXPECT_EQ(exported[3].FieldName, QStringLiteral("EndTime_Time"));
    for (qsizetype i = 4; i < exported.size(); ++i) {
        EXPECT_NE(exported[i].FieldName, QStringLiteral("C_StartTime"));
        EXPECT_NE(exported[i].FieldName, QStringLiteral("C_EndTime"));
    }
}

TEST_F(EventListTest, OpeningASeriesAsksAndOpensTheOccurrenceTheListShowsOrTheSeries)
{
    TEventViewForm& page = ShowPage();
    Focus(series_);
    EXPECT_TRUE(page.IsRecurringSelected());
    EXPECT_TRUE(page.CanEditRecurring());
    bool asked = false;
    AnswerQuestion<TQueryEditEventKindForm>(&TQueryEditEventKindForm::rbEditEventItem, asked);
    page.EditRecord();
    EXPECT_TRUE(asked);
    TEditEventForm* editor = OnlyEditor();
    ASSERT_NE(editor, nullptr);
    // The editor's key is the occurrence's start as a double; for the whole series it is an
    // invalid value, as checked below.
    EXPECT_EQ(editor->Key().typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(editor->Key().toDouble(), At(2026, 3, 16, 9));
    TEditInfoFormRegistry::GetInstance().FreeAll();
    QCoreApplication::processEvents();

    asked = false;
    AnswerQuestion<TQueryEditEventKindForm>(&TQueryEditEventKindForm::rbEditEvent, asked);
    page.EditRecord();
    EXPECT_TRUE(asked);
    editor = OnlyEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->Key().isValid());
}

TEST_F(EventListTest, ThisOccurrenceOfAnEndedSeriesIsItsLastOneAndASeriesWithoutAnyOpensWhole)
{
    EndSeriesOn(series_, At(2026, 2, 23));
    TEventViewForm& page = ShowPage();
    Focus(series_);
    page.EditOccurrence();
    TEditEventForm* editor = OnlyEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_DOUBLE_EQ(editor->Key().toDouble(), At(2026, 2, 23, 9));
    TEditInfoFormRegistry::GetInstance().FreeAll();
    QCoreApplication::processEvents();

    auto event = Reload(series_);
    // The weeks give the 2nd, 9th, 16th and 23rd of February, all the series has, so none is left
    // to open and the series opens instead.
    for (int week = 0; week < 4; ++week)
        event->AddDeletedOccurrence(At(2026, 2, 2 + 7 * week, 9));
    event->Save();
    Focus(series_);
    page.EditOccurrence();
    editor = OnlyEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(editor->Key().isValid());
}

TEST_F(EventListTest, DeletingThisOccurrenceKeepsTheSeriesAndItsOtherOccurrences)
{
    TEventViewForm& page = ShowPage();
    Focus(series_);
    bool asked = false;
    AnswerQuestion<TQueryDeleteEventKindForm>(&TQueryDeleteEventKindForm::rbDeleteEventItem, asked);
    // The script collects the plain prompts in Asked. It lives through all three deletions, so the
    // last check covers them together.
    TqrPrompter::TScript script;
    page.DeleteRecords();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(script.Asked().empty()) << "no second confirmation";

    const auto stored = Reload(series_);
    EXPECT_FALSE(stored->GetDeletedFlag());
    EXPECT_TRUE(stored->IsDeletedOccurrence(At(2026, 3, 16, 9)));
    EXPECT_FALSE(stored->IsDeletedOccurrence(At(2026, 3, 23, 9)));
    // The list follows the saved series at once.
    EXPECT_DOUBLE_EQ(RowOf(*page.GetDataSet(), series_).Start, At(2026, 3, 23, 9));

    asked = false;
    // No choice means Cancel. The list of deleted occurrences must then equal the one in stored,
    // loaded after the first deletion.
    AnswerQuestion<TQueryDeleteEventKindForm>(nullptr, asked);
    Focus(series_);
    page.DeleteRecords();
    EXPECT_TRUE(asked);
    EXPECT_EQ(Reload(series_)->GetDeletedEventItemsText(), stored->GetDeletedEventItemsText());

    asked = false;
    AnswerQuestion<TQueryDeleteEventKindForm>(&TQueryDeleteEventKindForm::rbDeleteEvent, asked);
    Focus(series_);
    page.DeleteRecords();
    // Deleting the series only flags the record, so it can still be reloaded.
    EXPECT_TRUE(Reload(series_)->GetDeletedFlag());
    EXPECT_TRUE(script.Asked().empty());
}

TEST_F(EventListTest, DeletingThisOccurrenceOfAnEndedSeriesDeletesItsLastOne)
{
    EndSeriesOn(series_, At(2026, 2, 23));
    TEventViewForm& page = ShowPage();
    Focus(series_);
    bool asked = false;
    AnswerQuestion<TQueryDeleteEventKindForm>(&TQueryDeleteEventKindForm::rbDeleteEventItem, asked);
    page.DeleteRecords();
    EXPECT_TRUE(Reload(series_)->IsDeletedOccurrence(At(2026, 2, 23, 9)));
    EXPECT_DOUBLE_EQ(RowOf(*page.GetDataSet(), series_).Start, At(2026, 2, 16, 9));

    // With none left there is nothing to delete, and the user is told so.
    auto event = Reload(series_);
    for (const int day : {2, 9, 16})
        event->AddDeletedOccurrence(At(2026, 2, day, 9));
    event->Save();
    // Kept to show that the refused deletion writes nothing: the text has to be the same
    // afterwards.
    const QString deleted = Reload(series_)->GetDeletedEventItemsText();
    Focus(series_);
    AnswerQuestion<TQueryDeleteEventKindForm>(&TQueryDeleteEventKindForm::rbDeleteEventItem, asked);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    page.DeleteRecords();
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(
        script.Asked().front().text, QStringLiteral("The recurring event has no occurrence left to delete."));
    EXPECT_EQ(Reload(series_)->GetDeletedEventItemsText(), deleted);
}

TEST_F(EventListTest, TheRecycleBinDeletesASeriesForGoodAfterThePlainQuestionOnly)
{
    // Delete on a live record puts it into the recycle bin, where ShowDeleted finds it.
    Reload(series_)->Delete();
    TEventViewForm& page = ShowPage();
    page.ShowDeleted();
    Focus(series_);
    bool questionShown = false;
    // Watches for an occurrence-or-series dialog: one that opened would be noted and closed, so
    // the test would fail instead of waiting for an answer.
    QTimer::singleShot(0, [&questionShown] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            questionShown = true;
            modal->close();
        }
    });
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);

    page.DeleteRecords();

    EXPECT_FALSE(questionShown);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked().front().kind, TqrPromptKind::YesNo);
    // A newly opened bin list is counted, so the result does not rest on the page's own rows.
    EXPECT_EQ(OpenList(TEvent::ClassType(), true)->DataSet().RecordCount(), 0);
}

} // namespace
} // namespace morvallin::test
