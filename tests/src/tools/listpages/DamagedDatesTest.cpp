/*
 * Checks that a data file whose date-time columns hold values that are no dates still opens and
 * works throughout the program. The set-up saves records through the domain objects, overwrites
 * one column of each by SQL, and restarts the window and the reminder module on the file. Each
 * record's title names its damaged column, which is how the list and export checks know which cell
 * to look at. The test then walks the Today page, the calendar views, the lists, the editors and
 * the reminders, expecting the undamaged records to show and no unexpected message box to appear.
 * It runs once for each damaging value.
 */
#include "DataSet.h"
#include "KoDBFileBase.h"
#include "ListPagesFixture.h"
#include "NavBar.h"
#include "SchedulerEvent.h"
#include "calendars/CalendarMgr.h"
#include "contacts/Contact.h"
#include "datafile/StartupFrm.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "events/Event.h"
#include "events/EventItem.h"
#include "events/Task.h"
#include "export/ExportFileWriters.h"
#include "export/ExportableFieldInfoProvider.h"
#include "export/Exporter.h"
#include "import/CSVFileReader.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "main/MainFrm.h"
#include "page/CalendarFrm.h"
#include "page/KoCxSchedulerStorage.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/ViewSetting.h"
#include "recurrence/RecurrenceTypes.h"
#include "reminders/Reminder.h"
#include "reminders/ReminderFrm.h"
#include "reminders/ReminderModule.h"
#include "secrets/Note.h"
#include "secrets/PasswordRecords.h"
#include "today/TodayEventTaskViewBaseFram.h"
#include "today/TodayEventViewFram.h"
#include "today/TodayFrm.h"
#include "today/TodayListView.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

namespace morvallin::test
{
namespace
{

// A set of weekdays with bit 1 alone switched on, so its value is 2.
constexpr TWeekDaySet Monday = 1 << 1;

TDateTime At(int year, int month, int day, int hour)
{
    // A TDateTime counts days, with the time as a fraction: hour 6 adds 0.25. Dividing by 24
    // instead of 24.0 would be integer division and lose the hour.
    return TDateUtils::EncodeDate(year, month, day) + hour / 24.0;
}

// A value a date-time column can hold that is no point in time, as files of other tools, hand edits and
// older faults leave it.
struct TDamage {
    // Becomes the last part of the test's name, so it must be unique among the values and hold
    // only characters GoogleTest accepts there.
    const char* name;
    // A QVariant, so that numbers, text and bytes can all be bound to the same UPDATE parameter.
    QVariant value;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TDamage; without it a failure would not show the value by its name.
void PrintTo(const TDamage& damage, std::ostream* out)
{
    *out << damage.name;
}

// The damaged column and the record of its table that holds it; a column that refuses Null cannot hold a
// NaN, which the engine keeps as Null.
struct TDamagedColumn {
    const char* table;
    const char* column;
    bool required;
};

// The set-up saves fresh records for each entry, so no record has more than one damaged column.
// Event and task columns get two records each, the others one, which makes 57 records from these
// 37 columns. Records point at the entries, so the array must outlive them.
const TDamagedColumn kColumns[] = {
    {"T_Event", "C_CreationTime", true},
    {"T_Event", "C_LastModificationTime", true},
    {"T_Event", "C_StartTime", true},
    {"T_Event", "C_EndTime", true},
    {"T_Event", "C_RemindSpecialTime", false},
    {"T_Event", "C_NextRemindTime", false},
    {"T_Event", "C_RecurrenceStartDate", false},
    {"T_Event", "C_RecurrenceEndDate", false},
    {"T_EventItem", "C_CreationTime", true},
    {"T_EventItem", "C_LastModificationTime", true},
    {"T_EventItem", "C_ScheduledTime", true},
    {"T_EventItem", "C_StartTime", true},
    {"T_EventItem", "C_EndTime", true},
    {"T_EventItem", "C_RemindSpecialTime", false},
    {"T_Task", "C_CreationTime", true},
    {"T_Task", "C_LastModificationTime", true},
    {"T_Task", "C_ScheduledTime", false},
    {"T_Task", "C_StartTime", false},
    {"T_Task", "C_EndTime", false},
    {"T_Task", "C_CompletionTime", false},
    {"T_Task", "C_RemindSpecialTime", false},
    {"T_Task", "C_NextRemindTime", false},
    {"T_Task", "C_FirstDueStartTime", false},
    {"T_Task", "C_FirstDueEndTime", false},
    {"T_Task", "C_RecurrenceStartDate", false},
    {"T_Task", "C_RecurrenceEndDate", false},
    {"T_Contact", "C_CreationTime", true},
    {"T_Contact", "C_LastModificationTime", true},
    {"T_Contact", "C_Birthday", false},
    {"T_Contact", "C_Anniversary", false},
    {"T_Diary", "C_CreationTime", true},
    {"T_Diary", "C_LastModificationTime", true},
    {"T_Diary", "C_Date", true},
    {"T_Note", "C_CreationTime", true},
    {"T_Note", "C_LastModificationTime", true},
    {"T_Password", "C_CreationTime", true},
    {"T_Password", "C_LastModificationTime", true},
};

// A record that holds a damaged column, the row of its table that holds it, the occurrence its editor opens
// on (Null for the record itself) and whether it is a series.
struct TDamagedRecord {
    // Null when the record is saved; the set-up points it at the entry of kColumns before storing
    // the record.
    const TDamagedColumn* damaged;
    const TInfoClass* infoClass;
    int id;
    // Equals the id except for a changed occurrence, whose damaged row is in T_EventItem while the
    // editor opens the event in T_Event.
    int row;
    QVariant occurrence;
    // Tells the test to expect a question when the editor closes. It stays false for a changed
    // occurrence, although that belongs to a series too.
    bool series = false;
};

// The demo file with records of every kind, one with each date-time column damaged, and sound ones beside
// them, opened by a new start of the main window on Monday 1 February 2027 at noon.
class DamagedDatesTest : public RemindersFixture, public testing::WithParamInterface<TDamage>
{
protected:
    // The records must be saved before the damage and the damage written before the restart, so
    // that the window under test meets it while opening the file.
    void SetUp() override
    {
        RemindersFixture::SetUp();
        sound_ = SavedEvent(QStringLiteral("Sound meeting"), At(2027, 2, 1, 6), false)->GetID();
        soundSeries_ = SavedEvent(QStringLiteral("Sound series"), At(2027, 1, 4, 7), true)->GetID();
        // The type is tested first, so text and bytes are not converted to a number just to look
        // for a NaN.
        const bool nan
            = GetParam().value.typeId() == QMetaType::Double && std::isnan(GetParam().value.toDouble());
        for (const TDamagedColumn& damaged : kColumns) {
            // For NaN this leaves out 20 of the 37 columns, among them those of diaries, notes and
            // passwords, and 31 records remain.
            if (damaged.required && nan)
                continue;
            // A non-const reference, because the damaged column is filled in here before the
            // record is copied into the fixture's list.
            for (TDamagedRecord& record : Records(damaged)) {
                record.damaged = &damaged;
                // Written by SQL, past the domain objects, whose setters take dates and not text
                // or bytes. Table and column names cannot be bound as parameters, so they are put
                // into the text; the value and the row are bound.
                TKoDBFileBase::GetInstance()->Connection()->ExecSQL(
                    QStringLiteral("UPDATE %1 SET %2 = ? WHERE C_ID = ?")
                        .arg(QLatin1String(damaged.table), QLatin1String(damaged.column)),
                    {GetParam().value, record.row});
                damaged_.push_back(record);
            }
        }
        // A new start, on the file as the user's last end left it.
        CloseWindow();
        // The module is stopped and started while the window is closed, so that its new start
        // comes after the damage is in the file.
        StopReminderModule();
        StartReminderModule();
        // A file that does not open brings the start-up window, which asks for another.
        QTimer refuseOther;
        // Start() would wait in the modal start-up window, so a timer running in that window's
        // event loop has to close it. It repeats every 20 ms because the moment the window appears
        // is not known.
        QObject::connect(&refuseOther, &QTimer::timeout, [this] {
            if (auto* startup = qobject_cast<TStartupForm*>(QApplication::activeModalWidget())) {
                startupAsked_ = true;
                startup->reject();
            }
        });
        refuseOther.start(20);
        Start();
        refuseOther.stop();
        // The flag separates a file that did not open from later failures, and the collected box
        // texts tell the reason.
        ASSERT_FALSE(startupAsked_) << "the file did not open: " << boxes_.join('\n').toStdString();
        window_->resize(1100, 760);
        CreateReminderWindow(window_.get());
        Settle();
    }

    static QString Title(const TDamagedColumn& damaged, const char* kind)
    {
        // Gives for example "Single C_EndTime". The list and export checks cut off the kind and
        // the space to get the column back, so the format must stay in step with them.
        return QStringLiteral("%1 %2").arg(QLatin1String(kind), QLatin1String(damaged.column));
    }

    // Every Monday from the first day to the end of March 2027.
    static void SetWeekly(IWritableRecurrenceInfo& rule, TDateTime firstDay)
    {
        // With a first day of 4 January 2027 the range holds 13 Mondays, the fifth being 1
        // February, the day the test runs on; 29 March, its last day, is a Monday too.
        rule.SetRecurrenceType(rtWeekly);
        rule.SetFrequency(1);
        rule.SetCalendarID(TCalendarMgr::GetInstance()->GetMainCalendarID());
        rule.SetRangeType(rrtEndByDate);
        rule.SetRangeStartDate(firstDay);
        rule.SetRangeEndDate(TDateUtils::EncodeDate(2027, 3, 29));
        rule.SetWeeklyDays(Monday);
    }

    // An event of an hour reminding 15 minutes before it starts, or a series of them.
    static TDomainPtr<TEvent> SavedEvent(const QString& content, TDateTime start, bool weekly)
    {
        // An event from 06:00 ends at 07:00 and has its reminder at 05:45, which has passed by
        // noon.
        auto event = TDomainObject::Create<TEvent>(NullInteger);
        event->SetContent(content);
        event->SetStartTime(start);
        event->SetEndTime(start + 1.0 / 24);
        event->SetRemindType(rmtBeforeStart);
        event->SetRemindBeforeMinutes(15);
        if (weekly)
            SetWeekly(event->GetRecurrenceInfo(), TDateUtils::DateOf(start));
        // The id is read by the callers only after this, as a new record is created without one.
        event->Save();
        return event;
    }

    static int SavedTask(const QString& content, bool recurring)
    {
        // The reminder counts from the end, so it falls at 16:45, still ahead at noon.
        auto task = TDomainObject::Create<TTask>(NullInteger);
        task->SetContent(content);
        task->SetStartTime(At(2027, 2, 1, 9));
        task->SetEndTime(At(2027, 2, 1, 17));
        task->SetRemindType(rmtBeforeEnd);
        task->SetRemindBeforeMinutes(15);
        if (recurring)
            SetWeekly(task->GetRecurrenceInfo(), TDateUtils::EncodeDate(2027, 2, 1));
        task->Save();
        return task->GetID();
    }

    static TDamagedRecord SavedTitled(const TInfoClass& infoClass, const QString& title)
    {
        // The title field differs by record type, so it is asked of the type. Only the ids and the
        // address of the type's description leave this method, so that description must outlive
        // the list of records.
        const TDomainPtr<> record = infoClass.Create(NullInteger);
        record->FieldByName(infoClass.GetTitleFieldName()).SetAsString(title);
        record->Save();
        return {nullptr, &infoClass, record->GetID(), record->GetID(), {}};
    }

    // Saved records of the column's table whose column the test damages: a single event and a series, a
    // series' changed occurrence, a task and a series of tasks, a contact, a diary entry, a note or a
    // password.
    static std::vector<TDamagedRecord> Records(const TDamagedColumn& damaged)
    {
        // Picks the kind of record by the table's name. The damaged column only goes into the
        // title here; the caller writes the damage once the rows exist.
        const QString table = QLatin1String(damaged.table);
        const TInfoClass* events = &TEvent::ClassType();
        if (table == QLatin1String("T_Event")) {
            const int single = SavedEvent(Title(damaged, "Single"), At(2027, 2, 1, 9), false)->GetID();
            const int series = SavedEvent(Title(damaged, "Series"), At(2027, 1, 4, 9), true)->GetID();
            return {{nullptr, events, single, single, {}}, {nullptr, events, series, series, {}, true}};
        }
        if (table == QLatin1String("T_EventItem")) {
            const TDateTime scheduled = At(2027, 2, 1, 8);
            auto series = SavedEvent(Title(damaged, "Changed"), At(2027, 1, 4, 8), true);
            // The occurrence is looked up by the time the rule gives it, 08:00 on 1 February, and
            // keeps that key although it now runs from 11:00 to 12:00. That is why the same time
            // finds it again below, after saving.
            TEventItem& moved = series->GetChangedOccurrence(scheduled);
            moved.SetStartTime(At(2027, 2, 1, 11));
            moved.SetEndTime(At(2027, 2, 1, 12));
            series->Save();
            return {{nullptr, events, series->GetID(), series->GetChangedOccurrence(scheduled).GetID(),
                scheduled}};
        }
        if (table == QLatin1String("T_Task")) {
            const int single = SavedTask(Title(damaged, "Task"), false);
            const int series = SavedTask(Title(damaged, "Recurring"), true);
            return {{nullptr, &TTask::ClassType(), single, single, {}},
                {nullptr, &TTask::ClassType(), series, series, {}, true}};
        }
        if (table == QLatin1String("T_Contact")) {
            auto contact = TDomainObject::Create<TContact>(NullInteger);
            contact->SetFullName(Title(damaged, "Contact"));
            // Birthday and anniversary fall on 3 and 4 February, two and three days after the
            // test's day, and both have reminders switched on.
            contact->SetBirthday(TDateUtils::EncodeDate(1990, 2, 3));
            contact->SetRemindBirthday(true);
            contact->SetAnniversary(TDateUtils::EncodeDate(2015, 2, 4));
            contact->SetRemindAnniversary(true);
            contact->Save();
            return {{nullptr, &TContact::ClassType(), contact->GetID(), contact->GetID(), {}}};
        }
        if (table == QLatin1String("T_Diary")) {
            auto diary = TDomainObject::Create<TDiary>(NullInteger);
            diary->SetTitle(Title(damaged, "Diary"));
            diary->SetDate(TDateUtils::EncodeDate(2027, 2, 1));
            diary->Save();
            return {{nullptr, &TDiary::ClassType(), diary->GetID(), diary->GetID(), {}}};
        }
        if (table == QLatin1String("T_Note"))
            return {SavedTitled(TNote::ClassType(), Title(damaged, "Note"))};
        // Reached by whatever table has no branch above, so a new table in kColumns needs its own
        // branch or it would get password records.
        return {SavedTitled(TPassword::ClassType(), Title(damaged, "Password"))};
    }

    TCalendarForm& ShowCalendars()
    {
        ShowPanel("pnlCalendars");
        auto* page = dynamic_cast<TCalendarForm*>(window_->GetWorkPage());
        // Thrown because a reference has to be returned and an ASSERT cannot stop a method that
        // returns a value.
        if (page == nullptr)
            throw std::runtime_error("the Calendars page did not open");
        return *page;
    }

    // The list page's records named "<kind> <column>" read their damaged column, when the list has it, as
    // no date.
    void ExpectDamagedColumnsReadAsNoDate(const char* kind) const
    {
        // This is the page's own data set, so the loop moves the cursor the page uses and leaves
        // it at the end.
        TDataSet& rows = Page().GetDataSet()->DataSet();
        const TField& title = *rows.FieldByName(Page().InfoClass().GetTitleFieldName());
        const QString prefix = QLatin1String(kind) + QLatin1Char(' ');
        for (rows.First(); !rows.Eof(); rows.Next()) {
            if (!title.AsString().startsWith(prefix))
                continue;
            // From "Single C_EndTime" the seven characters of "Single " are cut, leaving
            // "C_EndTime". A list without that column gives null and the record is passed over.
            const TField* column = rows.FindField(title.AsString().mid(prefix.size()));
            if (column != nullptr) {
                // Either form counts as no date: a field that is Null, or one whose value is the
                // program's null date.
                EXPECT_TRUE(column->IsNull() || TDateUtils::IsNullDate(column->AsDateTime()))
                    << title.AsString().toStdString() << " reads " << column->AsString().toStdString();
            }
        }
    }

    // The list page's records written for another program: the cells of a damaged column are empty.
    // Counts the cells looked at.
    int ExpectDamagedColumnsExportEmpty(const char* kind) const
    {
        TInfoViewBaseForm& page = Page();
        // The grid's present state has to be copied into the setting first, since the fields to
        // export are worked out from the setting.
        page.ReadGridIntoSetting();
        const TGridViewSetting& setting = page.GetViewSetting()->GetGridViewSetting();
        TExportableFieldInfoDynArray fields;
        TExportableFieldInfoProvider(page.GetInfoTypeID()).GetExportableFields(setting, fields);
        const QString fileName = home_.file(QStringLiteral("export.csv"));
        {
            // The inner block ends the writer's life, so the file is finished before the reader
            // below opens it.
            TCSVFileWriter writer(fileName);
            TExportFieldFormatter formatter(page.InfoClass().GetTableName());
            EXPECT_TRUE(TExporter::Run(
                page.InfoClass(), page.GetDataSet()->DataSet(), {}, formatter, writer, fields, &setting));
        }
        const std::unique_ptr<TExportInfoHelper> helper = TExportInfoHelper::Create(page.InfoClass(), false);
        // The fields are written in this order, so the title's position here is also its column in
        // the file.
        const auto title
            = std::find_if(fields.begin(), fields.end(), [&page](const TExportableFieldInfo& field) {
                  return field.FieldName == page.InfoClass().GetTitleFieldName();
              });
        if (title == fields.end()) {
            // Reports without leaving the method, which returns a count and so cannot use ASSERT;
            // the zero tells that nothing was checked.
            ADD_FAILURE() << "no title among the fields written";
            return 0;
        }
        const QString prefix = QLatin1String(kind) + QLatin1Char(' ');
        TCSVFileReader file(fileName);
        int checked = 0;
        for (file.First(); !file.Eof(); file.Next()) {
            const QString record = file.GetFieldValue(int(title - fields.begin())).toString();
            if (!record.startsWith(prefix))
                continue;
            for (int i = 0; i < fields.size(); ++i) {
                // An exported field can have another name than the column it comes from, so it is
                // mapped before the comparison. The loop goes on after a match, so further fields
                // from the same column are checked and counted as well.
                if (helper->MapFieldName(fields[i].FieldName) != record.mid(prefix.size()))
                    continue;
                EXPECT_EQ(file.GetFieldValue(i).toString(), QString())
                    << record.toStdString() << " " << fields[i].FieldName.toStdString();
                ++checked;
            }
        }
        // The caller sums these counts, because a loop that matched no cell would otherwise pass
        // without testing anything.
        return checked;
    }

    // Ids of the two undamaged events the calendar views must keep showing.
    int sound_ = 0;
    int soundSeries_ = 0;
    bool startupAsked_ = false;
    std::vector<TDamagedRecord> damaged_;
};

TEST_P(DamagedDatesTest, EveryPageOpensSortsAndFiltersWithTheOthers)
{
    // No answers are queued here, so this script serves only to record the questions asked; the
    // list should stay empty throughout.
    TqrPrompter::TScript script;
    // The texts after << are evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    const auto expectNoBox = [&script](const char* where) {
        EXPECT_TRUE(script.Asked().empty())
            << where << ": " << script.Asked().front().text.toStdString() << "\n"
            << script.Asked().front().details.toStdString();
    };
    EXPECT_EQ(window_->windowTitle(), "Copy of Demo.mor - MorvallinPIM - Today");
    EXPECT_TRUE(boxes_.isEmpty()) << boxes_.join('\n').toStdString();

    auto* today = dynamic_cast<TTodayForm*>(window_->GetWorkPage());
    ASSERT_NE(today, nullptr);
    // Searches column 1 for the exact subject, recursively, so the entry is also found below a
    // group.
    EXPECT_FALSE(today->EventFrame()
                     ->List()
                     ->findItems(QStringLiteral("Sound meeting"), Qt::MatchExactly | Qt::MatchRecursive, 1)
                     .isEmpty());

    TCalendarForm& calendars = ShowCalendars();
    for (const TCalendarViewKind kind : {cvkDay, cvkWorkWeek, cvkWeek, cvkMonth, cvkYear, cvkTimeGrid}) {
        calendars.SetViewKind(kind);
        Settle();
        // A single event is found by its id with the null date; an occurrence needs its scheduled
        // start as well, here the series' fifth Monday at 07:00.
        EXPECT_NE(calendars.Bridge().FindSchedulerEvent(sound_, NullDate), nullptr) << kind;
        EXPECT_NE(calendars.Bridge().FindSchedulerEvent(soundSeries_, At(2027, 2, 1, 7)), nullptr) << kind;
    }
    // A single event whose end is damaged shows at its start, not on every day from it on.
    for (const TDamagedRecord& record : damaged_) {
        // Under NaN there is no such record, as C_EndTime is required and was left out, and the
        // loop then checks nothing.
        if (QLatin1String(record.damaged->table) == QLatin1String("T_Event")
            && QLatin1String(record.damaged->column) == QLatin1String("C_EndTime") && !record.series) {
            const SchedulerEvent* shown = calendars.Bridge().FindSchedulerEvent(record.id, NullDate);
            ASSERT_NE(shown, nullptr);
            // Equal start and finish give an event without length.
            EXPECT_EQ(shown->Finish(), shown->Start());
        }
    }
    expectNoBox("Calendars");

    const struct {
        const char* panel;
        const char* kind;
        bool exported;
    } pages[] = {{"pnlEvent", "Single", true}, {"pnlTask", "Task", true}, {"pnlContact", "Contact", true},
        {"pnlDiary", "Diary", false}, {"pnlNote", "Note", false}, {"pnlPassword", "Password", false}};
    int exportedCells = 0;
    for (const auto& page : pages) {
        SCOPED_TRACE(page.panel);
        ShowPanel(page.panel);
        ExpectDamagedColumnsReadAsNoDate(page.kind);
        if (page.exported)
            exportedCells += ExpectDamagedColumnsExportEmpty(page.kind);
        TDataSet& rows = Page().GetDataSet()->DataSet();
        // Sorts by each date-time column in both directions, for example "C_StartTime" and then
        // "C_StartTime DESC", which makes the damaged values take part in the comparisons.
        for (int i = 0; i < rows.FieldCount(); ++i) {
            const TField& field = *rows.Fields()[i];
            if (field.DataType() != ftDateTime)
                continue;
            for (const QString& order : {QString(), QStringLiteral(" DESC")}) {
                rows.SetSort(field.FieldName() + order);
                Settle();
            }
        }
        // The navigation panel's radio buttons filter the list; clicking them in turn runs each
        // choice over the damaged rows.
        for (QRadioButton* choice : window_->NavBar()->ActivePanel()->findChildren<QRadioButton*>()) {
            QTest::mouseClick(choice, Qt::LeftButton);
            Settle();
        }
        expectNoBox(page.panel);
    }
    // Guards against the export checks passing merely because no title or field matched.
    EXPECT_GT(exportedCells, 0);
    // Every other page as well.
    for (const TNavBarPanel* panel : window_->NavBar()->Panels()) {
        SCOPED_TRACE(panel->objectName().toStdString());
        // The temporary byte array lives until the call ends, so the pointer is valid only during
        // it and must not be kept.
        ShowPanel(panel->objectName().toLatin1().constData());
        EXPECT_EQ(CurrentPanel(), panel->objectName());
    }
    expectNoBox("Pages");

    // Each record's editor opens and closes. The editor of a series saved here, without the defaults the
    // editor gives a new one, asks whether to save it, damaged or not; no other asks anything.
    for (const TDamagedRecord& record : damaged_) {
        // A changed occurrence is opened by its event and scheduled time; the other records have a
        // Null occurrence and open by id alone.
        TEditInfoBaseForm* editor = record.occurrence.isNull()
            ? TEditInfoBaseForm::EditRecord(window_.get(), *record.infoClass, record.id, NullInteger)
            : TEditInfoBaseForm::EditOccurrence(
                window_.get(), *record.infoClass, record.id, record.occurrence, NullInteger);
        ASSERT_NE(editor, nullptr);
        Settle();
        // Copied before closing, because the messages after close() must not reach into an editor
        // that may be gone.
        const std::string title = editor->Record()->GetDisplayName().toStdString();
        EXPECT_TRUE(editor->isVisible()) << title;
        TqrPrompter::TScript closing;
        // A queued answer must also be used up: if a series closes without asking, AllAnswered()
        // fails below. The other records have no answer queued, and a question from them fails the
        // loop that follows.
        if (record.series)
            closing.NextAnswer(TqrAnswer::No);
        editor->close();
        Settle();
        EXPECT_TRUE(closing.AllAnswered()) << title;
        for (const TqrPrompt& asked : closing.Asked())
            EXPECT_TRUE(record.series && asked.text.startsWith(u"Do you want to save changes"))
                << title << ": " << asked.text.toStdString();
    }
    CloseEditors();
    expectNoBox("Editors");

    // Reads the reminders again after the editors have been opened and closed, so the window's
    // entries are checked against the damaged file.
    TReminder::GetInstance()->Reload();
    Settle();
    expectNoBox("Reminders");
    QStringList reminded;
    for (int i = 0; i < RemindersWindow().EntryCount(); ++i)
        reminded.append(RemindersWindow().EntrySubject(i));
    EXPECT_TRUE(reminded.contains(QStringLiteral("Sound meeting"))) << reminded.join(", ").toStdString();
    // The single event starts at 09:00, so its reminder at 08:45 would be due by noon like that of
    // the sound meeting; the damaged next reminder time is what keeps it out. The names are
    // compared whole, so records damaged in other columns do not count.
    for (const char* passed : {"Single C_NextRemindTime", "Task C_NextRemindTime"})
        EXPECT_FALSE(reminded.contains(QLatin1String(passed))) << passed;
}

// Each value runs the whole test on records of its own. The blob is given its length because its
// first byte is zero, where a plain C string would end and leave it empty.
INSTANTIATE_TEST_SUITE_P(Values, DamagedDatesTest,
    testing::Values(TDamage {"PlusInfinity", std::numeric_limits<double>::infinity()},
        TDamage {"MinusInfinity", -std::numeric_limits<double>::infinity()},
        TDamage {"NaN", std::numeric_limits<double>::quiet_NaN()}, TDamage {"Huge", 1e300},
        TDamage {"MinusHuge", -1e300}, TDamage {"Text", QStringLiteral("damaged")},
        TDamage {"Blob", QByteArray("\x00\xff", 2)}),
    [](const testing::TestParamInfo<TDamage>& info) { return std::string(info.param.name); });

} // namespace
} // namespace morvallin::test
