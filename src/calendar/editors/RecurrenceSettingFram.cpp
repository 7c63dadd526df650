/*
 * Builds the controls for editing a recurrence rule and carries the rule between them and the
 * callers. The constructor creates the appointment, pattern and range groups, fills the fixed
 * lists and connects the reactions; SetEditMode then fits the frame to events or tasks and must
 * come before the rule is used. WriteControls brings the state of the controls into edited_, and
 * validating, saving, comparing and taking a snapshot each begin from it. snapshot_ holds the rule
 * as it was when TakeSnapshot ran, and IsRecurrenceChanged measures edited_ against it.
 */
#include "editors/RecurrenceSettingFram.h"

#include "Clock.h"
#include "Exception.h"
#include "calendars/CalendarMgr.h"
#include "controls/qrDateEdit.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EventTaskEditorParts.h"
#include "events/EventTaskItemLists.h"
#include "events/EventTaskUtils.h"
#include "forms/qrUIUtils.h"
#include "qrUtils.h"
#include "recurrence/RecurrenceInfo.h"
#include "recurrence/RecurrenceTypes.h"
#include "recurrence/TaskRecurrenceInfo.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>

namespace
{

QRadioButton* NewRecurrenceRadio(QWidget* parent, const QString& name, const QString& text)
{
    auto* radio = new QRadioButton(text, parent);
    radio->setObjectName(name);
    return radio;
}

QLineEdit* NewFrequencyEdit(QWidget* parent, const char* name)
{
    // A field the user leaves alone stands for a frequency of 1.
    auto* edit = new QLineEdit(QStringLiteral("1"), parent);
    edit->setObjectName(QLatin1String(name));
    edit->setFixedWidth(48);
    return edit;
}

QLabel* NewRecurrenceLabel(QWidget* parent, const char* name, const char* text, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    if (buddy != nullptr)
        label->setBuddy(buddy);
    return label;
}

QComboBox* NewRecurrenceCombo(QWidget* parent, const char* name, bool editable)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    combo->setEditable(editable);
    if (editable)
        TUIUtils::TakeNumbersAsTyped(*combo);
    return combo;
}

// The rows of a panel inside the pattern group: the group's own margins frame them, so that the group
// fits the editors' width.
QVBoxLayout* PanelRows(QWidget* panel)
{
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(0, 0, 0, 0);
    return rows;
}

// "Every [n] unit" in a row.
QHBoxLayout* FrequencyRow(QWidget* parent, const char* prefixName, const char* prefix, QLineEdit* edit,
    const char* suffixName, const char* suffix)
{
    // The row has no parent yet; the layout the caller adds it to takes it over. The edit must
    // already exist, since it is both the prefix label's buddy and part of the row.
    auto* row = new QHBoxLayout;
    row->addWidget(NewRecurrenceLabel(parent, prefixName, prefix, edit));
    row->addWidget(edit);
    row->addWidget(NewRecurrenceLabel(parent, suffixName, suffix));
    row->addStretch(1);
    return row;
}

// The calendar row of a pattern panel: "Calendar:" and its combo.
QWidget* CalendarRow(QWidget* parent, const char* name, QComboBox*& combo, const char* comboName)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QLatin1String(name));
    // The new combo is handed back through the reference, straight into the caller's member. Combo
    // and label both live in the row widget, so hiding that one widget hides the two together.
    combo = NewRecurrenceCombo(row, comboName, false);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(NewRecurrenceLabel(row, "lblCalendar", "Calendar:", combo));
    layout->addWidget(combo, 1);
    return row;
}

} // namespace

TRecurrenceSettingFrame::TRecurrenceSettingFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RecurrenceSettingFrame"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    BuildAppointmentGroup(this);
    BuildPatternGroup(this);
    BuildRangeGroup(this);
    layout->addWidget(gbAppointmentTime);
    // The pattern group has no member of its own and is looked up by object name. The name set in
    // BuildPatternGroup must therefore match this one, or the lookup gives a null pointer.
    layout->addWidget(findChild<QGroupBox*>(QStringLiteral("gbPattern")));
    layout->addWidget(gbRange);
    layout->addStretch(1);

    // The lists are filled after the groups exist but before the change events are registered and
    // the reactions connected, so this first filling cannot set off a reaction.
    Quietly([this] {
        TEventTaskItemLists::FillTexts(*cbBeginTime, TEventTaskUtils::HalfHourTimes());
        TEventTaskItemLists::FillTexts(*cbEndTime, TEventTaskUtils::HalfHourTimes());
        TEventTaskItemLists::FillTimeUnits(*cbDurationTimeUnit);
        TEventTaskItemLists::FillCompletionUnits(*cbOnCompletionTimePattern);
    });
    RegisterChangeEvents();
    ConnectReactions();
}

TRecurrenceSettingFrame::~TRecurrenceSettingFrame() = default;

void TRecurrenceSettingFrame::BuildPatternGroup(QWidget* host)
{
    auto* group = new QGroupBox(QStringLiteral("Recurrence Pattern"), host);
    group->setObjectName(QStringLiteral("gbPattern"));
    // The six pattern radios share this widget as their parent, which in Qt is enough to make them
    // exclude one another. The radios inside the pages have other parents, so checking one of
    // those leaves the pattern as it is.
    auto* selection = new QWidget(group);
    selection->setObjectName(QStringLiteral("pnlSelection"));
    rbDaily = NewRecurrenceRadio(selection, QStringLiteral("rbDaily"), QStringLiteral("Da&ily"));
    rbWeekly = NewRecurrenceRadio(selection, QStringLiteral("rbWeekly"), QStringLiteral("&Weekly"));
    rbMonthly = NewRecurrenceRadio(selection, QStringLiteral("rbMonthly"), QStringLiteral("&Monthly"));
    rbAnnually = NewRecurrenceRadio(selection, QStringLiteral("rbAnnually"), QStringLiteral("&Yearly"));
    rbRegular = NewRecurrenceRadio(selection, QStringLiteral("rbRegular"), QStringLiteral("Regu&lar"));
    rbOnCompletionTime = NewRecurrenceRadio(
        selection, QStringLiteral("rbOnCompletionTime"), QStringLiteral("On completed &date"));
    QVBoxLayout* selectionLayout = PanelRows(selection);
    for (QRadioButton* radio : {rbDaily, rbWeekly, rbMonthly, rbAnnually, rbRegular, rbOnCompletionTime})
        selectionLayout->addWidget(radio);
    selectionLayout->addStretch(1);
    auto* separator = new QFrame(group);
    separator->setFrameShape(QFrame::VLine);
    separator->setFrameShadow(QFrame::Sunken);

    // Holds one page per pattern radio. The pages are made without a parent and pass to the stack
    // when they are added at the end, in the order of the radios: daily is page 0, on completion
    // is page 5.
    pnlPatterns = new QStackedWidget(group);
    pnlPatterns->setObjectName(QStringLiteral("pnlPatterns"));

    // daily
    pnlDaily = new QWidget;
    pnlDaily->setObjectName(QStringLiteral("pnlDaily"));
    rbEveryDay = NewRecurrenceRadio(pnlDaily, QStringLiteral("rbEveryDay"), QStringLiteral("Every"));
    edtDailyFrequency = NewFrequencyEdit(pnlDaily, "edtDailyFrequency");
    rbEveryWorkday
        = NewRecurrenceRadio(pnlDaily, QStringLiteral("rbEveryWorkday"), QStringLiteral("Every weekday"));
    rbEveryWorkend
        = NewRecurrenceRadio(pnlDaily, QStringLiteral("rbEveryWorkend"), QStringLiteral("Every weekend day"));
    QVBoxLayout* daily = PanelRows(pnlDaily);
    auto* everyRow = new QHBoxLayout;
    everyRow->addWidget(rbEveryDay);
    everyRow->addWidget(edtDailyFrequency);
    everyRow->addWidget(NewRecurrenceLabel(pnlDaily, "lblDailyUnit", "day(s)"));
    everyRow->addStretch(1);
    daily->addLayout(everyRow);
    daily->addWidget(rbEveryWorkday);
    daily->addWidget(rbEveryWorkend);
    daily->addStretch(1);
    auto* dailyGroup = new QButtonGroup(pnlDaily);
    for (QRadioButton* radio : {rbEveryDay, rbEveryWorkday, rbEveryWorkend})
        dailyGroup->addButton(radio);

    // weekly
    pnlWeekly = new QWidget;
    pnlWeekly->setObjectName(QStringLiteral("pnlWeekly"));
    edtWeeklyFrequency = NewFrequencyEdit(pnlWeekly, "edtWeeklyFrequency");
    QVBoxLayout* weekly = PanelRows(pnlWeekly);
    weekly->addLayout(FrequencyRow(
        pnlWeekly, "lblWeekly1", "Recur every", edtWeeklyFrequency, "lblWeekly2", "week(s) on:"));
    auto* days = new QGridLayout;
    // Four boxes fit in a row: i = 5 is named cbWeekday6 and sits in row 1, column 1. The boxes
    // get no caption here.
    for (int i = 0; i < 7; ++i) {
        cbWeekdays[i] = new QCheckBox(pnlWeekly);
        cbWeekdays[i]->setObjectName(QStringLiteral("cbWeekday%1").arg(i + 1));
        days->addWidget(cbWeekdays[i], i / 4, i % 4);
    }
    weekly->addLayout(days);
    weekly->addStretch(1);

    // monthly and yearly
    const auto buildMonthly
        = [](QWidget*& panel, const char* panelName, QLineEdit*& frequency, const char* frequencyName,
              const char* unit, std::array<QRadioButton*, 8>& radios, const std::array<const char*, 8>& names,
              QWidget*& calendarRow, QComboBox*& calendar, const char* calendarName) {
              // The panel, edit, radios, row and combo come in as references to members, so this
              // one builder sets up both the monthly and the yearly page.
              panel = new QWidget;
              panel->setObjectName(QLatin1String(panelName));
              frequency = NewFrequencyEdit(panel, frequencyName);
              QVBoxLayout* layout = PanelRows(panel);
              layout->addLayout(FrequencyRow(panel, "lblEvery", "Every", frequency, "lblUnit", unit));
              auto* group = new QButtonGroup(panel);
              auto* grid = new QGridLayout;
              grid->setVerticalSpacing(1);
              // One radio a row, as their captions are long; the workday and weekend pairs share a place.
              const int rows[8] = {0, 1, 4, 5, 4, 5, 2, 3};
              // The index identifies the sub-pattern, as in rbMonthlySubPatterns[mspLastWeekday],
              // while rows only gives its place: i = 6 sits in row 2, and i = 2 and i = 4 both sit
              // in row 4. Reordering the names would change which sub-pattern a radio stands for;
              // to move a radio on the page, change rows instead.
              for (int i = 0; i < 8; ++i) {
                  radios[i] = NewRecurrenceRadio(panel, QLatin1String(names[i]), QString());
                  group->addButton(radios[i]);
                  grid->addWidget(radios[i], rows[i], 0);
              }
              layout->addLayout(grid);
              calendarRow = CalendarRow(panel, "pnlCalendarRow", calendar, calendarName);
              layout->addWidget(calendarRow);
              layout->addStretch(1);
          };
    buildMonthly(pnlMonthly, "pnlMonthly", edtMonthlyFrequency, "edtMonthlyFrequency", "month(s)",
        rbMonthlySubPatterns,
        {"rbOneDay", "rbLastOneDay", "rbOneWorkday", "rbLastOneWorkday", "rbOneWorkend", "rbLastOneWorkend",
            "rbOneWeek", "rbLastWeek"},
        pnlMonthlyCalendar, cbMonthlyCalendar, "cbMonthlyCalendar");
    buildMonthly(pnlAnnually, "pnlAnnually", edtAnnuallyFrequency, "edtAnnuallyFrequency", "year(s)",
        rbAnnualSubPatterns,
        {"rbOneDayOfMonth", "rbLastOneDayOfMonth", "rbOneWorkdayOfMonth", "rbLastOneWorkdayOfMonth",
            "rbOneWorkendOfMonth", "rbLastOneWorkendOfMonth", "rbOneWeekOfMonth", "rbLastWeekOfMonth"},
        pnlAnnuallyCalendar, cbAnnuallyCalendar, "cbAnnuallyCalendar");

    // regular
    pnlRegular = new QWidget;
    pnlRegular->setObjectName(QStringLiteral("pnlRegular"));
    edtRegularFrequency = NewFrequencyEdit(pnlRegular, "edtRegularFrequency");
    lblFestival1 = NewRecurrenceLabel(pnlRegular, "lblFestival1", "");
    cbFestival = NewRecurrenceCombo(pnlRegular, "cbFestival", false);
    lblFestival2 = NewRecurrenceLabel(pnlRegular, "lblFestival2", "of the year");
    QVBoxLayout* regular = PanelRows(pnlRegular);
    regular->addLayout(
        FrequencyRow(pnlRegular, "lblRegular1", "Every", edtRegularFrequency, "lblRegular2", "year(s)"));
    auto* festivalRow = new QHBoxLayout;
    festivalRow->addWidget(lblFestival1);
    festivalRow->addWidget(cbFestival);
    festivalRow->addSpacing(4);
    festivalRow->addWidget(lblFestival2);
    festivalRow->addStretch(1);
    regular->addLayout(festivalRow);
    pnlRegularCalendar
        = CalendarRow(pnlRegular, "pnlRegularCalendarRow", cbRegularCalendar, "cbRegularCalendar");
    regular->addWidget(pnlRegularCalendar);
    regular->addStretch(1);

    // on completion
    pnlOnCompletionTime = new QWidget;
    pnlOnCompletionTime->setObjectName(QStringLiteral("pnlOnCompletionTime"));
    edtOnCompletionTimeFrequency = NewFrequencyEdit(pnlOnCompletionTime, "edtOnCompletionTimeFrequency");
    cbOnCompletionTimePattern = NewRecurrenceCombo(pnlOnCompletionTime, "cbOnCompletionTimePattern", false);
    QVBoxLayout* onCompletion = PanelRows(pnlOnCompletionTime);
    auto* completionRow = new QHBoxLayout;
    completionRow->addWidget(NewRecurrenceLabel(
        pnlOnCompletionTime, "lblOnCompletion1", "Regenerate new task", edtOnCompletionTimeFrequency));
    completionRow->addWidget(edtOnCompletionTimeFrequency);
    completionRow->addWidget(cbOnCompletionTimePattern);
    completionRow->addStretch(1);
    onCompletion->addLayout(completionRow);
    // The sentence goes on below: on one line it would be wider than the group.
    onCompletion->addWidget(
        NewRecurrenceLabel(pnlOnCompletionTime, "lblOnCompletion2", "after each task is completed"));
    pnlOnCompletionTimeCalendar = CalendarRow(pnlOnCompletionTime, "pnlOnCompletionCalendarRow",
        cbOnCompletionTimeCalendar, "cbOnCompletionTimeCalendar");
    onCompletion->addWidget(pnlOnCompletionTimeCalendar);
    onCompletion->addStretch(1);

    for (QWidget* panel : {pnlDaily, pnlWeekly, pnlMonthly, pnlAnnually, pnlRegular, pnlOnCompletionTime})
        pnlPatterns->addWidget(panel);

    auto* row = new QHBoxLayout(group);
    row->addWidget(selection);
    row->addWidget(separator);
    row->addWidget(pnlPatterns, 1);
}

void TRecurrenceSettingFrame::BuildRangeGroup(QWidget* host)
{
    gbRange = new QGroupBox(QStringLiteral("Range of Recurrence"), host);
    gbRange->setObjectName(QStringLiteral("gbRange"));
    // Both dates get the same limits and the same button. gbRange is the parent of the edits, so
    // it has to be created before the first call.
    const auto dateEdit = [this](const char* name) {
        auto* edit = new TqrDateEdit(gbRange);
        edit->setObjectName(QLatin1String(name));
        edit->SetMinDate(TqrDateEditBase::SmallestDate);
        edit->SetMaxDate(TqrDateEditBase::LargestDate);
        edit->SetDateButtons(TqrDateButton::dbToday);
        edit->setMinimumWidth(200);
        return edit;
    };
    edtStartDate = dateEdit("edtStartDate");
    edtEndDate = dateEdit("edtEndDate");
    rbNoEndDate = NewRecurrenceRadio(gbRange, QStringLiteral("rbNoEndDate"), QStringLiteral("N&o end date"));
    rbEndByTimes = NewRecurrenceRadio(gbRange, QStringLiteral("rbEndByTimes"), QStringLiteral("End &after"));
    rbEndByDate = NewRecurrenceRadio(gbRange, QStringLiteral("rbEndByDate"), QStringLiteral("End &by"));
    edtEndByTimes = new QLineEdit(gbRange);
    edtEndByTimes->setObjectName(QStringLiteral("edtEndByTimes"));
    edtEndByTimes->setFixedWidth(64);
    // Neither end field can be used at first, as no end radio has been checked yet.
    edtEndByTimes->setEnabled(false);
    edtEndDate->setEnabled(false);
    auto* radios = new QButtonGroup(gbRange);
    for (QRadioButton* radio : {rbNoEndDate, rbEndByTimes, rbEndByDate})
        radios->addButton(radio);

    auto* grid = new QGridLayout(gbRange);
    // Columns 0 and 1 hold the start date, column 2 the end radios, and column 3 the field that
    // belongs to a radio in the same row: the count in row 1, the end date in row 2. Column 3
    // takes the spare width.
    grid->addWidget(NewRecurrenceLabel(gbRange, "lblStartDate", "Start&:", edtStartDate), 0, 0);
    grid->addWidget(edtStartDate, 0, 1);
    grid->addWidget(rbNoEndDate, 0, 2);
    grid->addWidget(rbEndByTimes, 1, 2);
    auto* timesRow = new QHBoxLayout;
    timesRow->addWidget(edtEndByTimes);
    timesRow->addWidget(NewRecurrenceLabel(gbRange, "lblOccurrences", "occurrence(s)"));
    timesRow->addStretch(1);
    grid->addLayout(timesRow, 1, 3);
    grid->addWidget(rbEndByDate, 2, 2);
    grid->addWidget(edtEndDate, 2, 3);
    grid->setColumnStretch(3, 1);
}

void TRecurrenceSettingFrame::BuildAppointmentGroup(QWidget* host)
{
    gbAppointmentTime = new QGroupBox(QStringLiteral("Appointment Time"), host);
    gbAppointmentTime->setObjectName(QStringLiteral("gbAppointmentTime"));
    // Begin, end and amount must stay editable: RegisterChangeEvents and ConnectReactions use
    // their line edits, which a combo with a fixed list does not have.
    cbBeginTime = NewRecurrenceCombo(gbAppointmentTime, "cbBeginTime", true);
    cbEndTime = NewRecurrenceCombo(gbAppointmentTime, "cbEndTime", true);
    cbDurationTimeAmount = NewRecurrenceCombo(gbAppointmentTime, "cbDurationTimeAmount", true);
    // Letters would read as no duration at all and pull the end to the start while typing.
    TEventTaskEditorParts::AcceptAmountDigitsOnly(*cbDurationTimeAmount);
    cbDurationTimeUnit = NewRecurrenceCombo(gbAppointmentTime, "cbDurationTimeUnit", false);
    cbDurationTimeAmount->setFixedWidth(72);
    auto* row = new QHBoxLayout(gbAppointmentTime);
    row->addWidget(NewRecurrenceLabel(gbAppointmentTime, "lblBeginTime", "Sta&rt:", cbBeginTime));
    row->addWidget(cbBeginTime);
    row->addSpacing(8);
    row->addWidget(NewRecurrenceLabel(gbAppointmentTime, "lblEndTime", "En&d:", cbEndTime));
    row->addWidget(cbEndTime);
    row->addSpacing(8);
    row->addWidget(NewRecurrenceLabel(gbAppointmentTime, "lblDuration", "D&uration:", cbDurationTimeAmount));
    row->addWidget(cbDurationTimeAmount);
    row->addWidget(cbDurationTimeUnit);
    row->addStretch(1);
}

void TRecurrenceSettingFrame::RegisterChangeEvents()
{
    // A control added to the frame has to be added to one of the two lists in this method as well,
    // or changeEvents_ will not know of it.
    QList<QAbstractButton*> radios {rbDaily, rbWeekly, rbMonthly, rbAnnually, rbRegular, rbOnCompletionTime,
        rbEveryDay, rbEveryWorkday, rbEveryWorkend, rbNoEndDate, rbEndByTimes, rbEndByDate};
    for (int i = 0; i < 8; ++i)
        radios << rbMonthlySubPatterns[i] << rbAnnualSubPatterns[i];
    changeEvents_.RegisterRadioButtons(radios);
    // The three editable combos are listed along with their line edits, so that the typed text is
    // registered as well as the combo itself.
    QList<QObject*> edits {cbBeginTime, cbEndTime, cbDurationTimeAmount, cbBeginTime->lineEdit(),
        cbEndTime->lineEdit(), cbDurationTimeAmount->lineEdit(), cbDurationTimeUnit, edtDailyFrequency,
        edtWeeklyFrequency, edtMonthlyFrequency, edtAnnuallyFrequency, edtRegularFrequency,
        edtOnCompletionTimeFrequency, cbMonthlyCalendar, cbAnnuallyCalendar, cbRegularCalendar,
        cbOnCompletionTimeCalendar, cbFestival, cbOnCompletionTimePattern, edtEndByTimes, edtStartDate,
        edtEndDate};
    for (QCheckBox* box : cbWeekdays)
        edits << box;
    changeEvents_.RegisterEditProperties(edits);
}

void TRecurrenceSettingFrame::ConnectReactions()
{
    // A radio emits clicked when the user chooses it, but not when code calls setChecked. Code
    // that checks one of these radios must itself bring the page or the end fields into line.
    for (QRadioButton* radio : {rbDaily, rbWeekly, rbMonthly, rbAnnually, rbRegular, rbOnCompletionTime})
        connect(radio, &QRadioButton::clicked, this, &TRecurrenceSettingFrame::PatternClicked);
    for (QRadioButton* radio : {rbNoEndDate, rbEndByTimes, rbEndByDate})
        connect(radio, &QRadioButton::clicked, this, &TRecurrenceSettingFrame::RangeClicked);
    connect(
        edtStartDate, &TqrDateEditBase::DateChanged, this, [this] { ApplyStartDate(StartDateLenient()); });
    connect(edtEndDate, &TqrDateEditBase::DateChanged, this, [this] {
        // An emptied end date is passed over, so ApplyEndDate gets only a date that is really
        // there.
        if (!edtEndDate->IsDateEmpty())
            ApplyEndDate(TDateUtils::DateOf(edtEndDate->Date()));
    });
    // In contrast to textChanged, textEdited stays silent when code sets the text, so the count
    // and the frequencies can be written by code without setting off these reactions.
    connect(edtEndByTimes, &QLineEdit::textEdited, this, &TRecurrenceSettingFrame::OccurrenceCountChanged);
    for (QLineEdit* edit : {edtDailyFrequency, edtWeeklyFrequency, edtMonthlyFrequency, edtAnnuallyFrequency,
             edtRegularFrequency, edtOnCompletionTimeFrequency})
        connect(edit, &QLineEdit::textEdited, this, &TRecurrenceSettingFrame::RefreshRange);
    // This signal also comes when code changes the selection. The calendar row is shown only for
    // units from tuMonths upwards, and the range is refreshed whichever unit was chosen.
    connect(cbOnCompletionTimePattern, &QComboBox::currentIndexChanged, this, [this] {
        ShowCalendarRow(pnlOnCompletionTimeCalendar, *cbOnCompletionTimeCalendar,
            cbOnCompletionTimePattern->currentData().toInt() >= TEventTaskUtils::tuMonths);
        RefreshRange();
    });
    // The toggled signal is emitted for setChecked too, so code that sets a day box runs
    // WeekdayChanged unless it holds the signal back.
    for (QCheckBox* box : cbWeekdays)
        connect(box, &QCheckBox::toggled, this, &TRecurrenceSettingFrame::WeekdayChanged);
    // Choosing one of these runs the same step that SaveRecurrence takes before saving, so a start
    // date it moves is seen at once and not only after the save.
    for (QRadioButton* radio : {rbEveryWorkday, rbEveryWorkend, rbMonthlySubPatterns[mspLastWeekday],
             rbAnnualSubPatterns[mspLastWeekday]})
        connect(radio, &QRadioButton::clicked, this, &TRecurrenceSettingFrame::MoveStartToFirstOccurrence);
    // The combo is captured by value, so CalendarChanged learns which one was changed. A capture
    // by reference would refer to a loop variable that is gone when the signal comes.
    for (QComboBox* combo :
        {cbMonthlyCalendar, cbAnnuallyCalendar, cbRegularCalendar, cbOnCompletionTimeCalendar})
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo] { CalendarChanged(combo); });
    connect(cbFestival, &QComboBox::currentIndexChanged, this, &TRecurrenceSettingFrame::FestivalChanged);
    // Typed times and amounts count once the user is done with them, so the text is not rewritten under
    // the cursor; a pick from the list counts at once.
    const auto onDone = [this](QComboBox* combo, void (TRecurrenceSettingFrame::*reaction)()) {
        // After a pick, the reaction can run a second time when the field loses the focus, so the
        // three reactions must give the same result when repeated on the same text.
        connect(combo, &QComboBox::activated, this, reaction);
        connect(combo->lineEdit(), &QLineEdit::editingFinished, this, reaction);
    };
    onDone(cbBeginTime, &TRecurrenceSettingFrame::BeginTimeChanged);
    onDone(cbEndTime, &TRecurrenceSettingFrame::EndTimeChanged);
    onDone(cbDurationTimeAmount, &TRecurrenceSettingFrame::DurationAmountChanged);
    connect(cbDurationTimeUnit, &QComboBox::currentIndexChanged, this,
        &TRecurrenceSettingFrame::DurationUnitChanged);
}

void TRecurrenceSettingFrame::SetEditMode(TEditMode mode)
{
    // The mode can be set once only and never to None; a frame for the other kind of record has to
    // be a new one.
    QR_ASSERT(mode_ == TEditMode::None && mode != TEditMode::None);
    mode_ = mode;
    gbAppointmentTime->setVisible(mode == TEditMode::Event);
    // The calendar manager may be null here. The Regular pattern is then not offered, just as when
    // there are no festivals to choose from.
    const TCalendarMgr* calendars = TCalendarMgr::GetInstance(false);
    rbRegular->setVisible(calendars != nullptr && calendars->HasFestivals());
    rbOnCompletionTime->setVisible(mode == TEditMode::Task);
}

void TRecurrenceSettingFrame::ValidateRecurrence()
{
    try {
        // An error can come from reading the controls or from checking the finished rule; both are
        // inside the try, so they reach the caller in the same way.
        WriteControls(true);
        edited_->Validate();
    } catch (const EAbort&) {
        // Goes on as it is, with no message from here; the branch below is the one that informs
        // the user.
        throw;
    } catch (const Exception& error) {
        // The user sees the message once, and the EAbort that follows only tells the caller to
        // stop. RecurrenceMayBeLeft relies on this when it turns EAbort into a plain refusal.
        TMsgBoxUtils::ShowInformation(error.Message(), nullptr, MsgBoxTaskModal | MsgBoxTopMost);
        throw EAbort();
    }
}

bool TRecurrenceSettingFrame::SaveRecurrence(
    IWritableRecurrenceInfo& target, IWritableTaskRecurrenceInfo* taskTarget)
{
    // In Task mode taskTarget is dereferenced below, so it must be given; for an event it may be
    // null.
    QR_ASSERT(mode_ != TEditMode::Task || taskTarget != nullptr);
    // Runs before the controls are read, so that a start date it moves is part of what gets
    // compared and saved.
    MoveStartToFirstOccurrence();
    WriteControls(false);
    bool written = false;
    // An unchanged rule leaves target untouched, and the result then tells the caller that there
    // is nothing new from this part.
    if (!edited_->Equals(target)) {
        TRecurrenceInfo::CopyRecurrence(*edited_, target);
        written = true;
    }
    if (mode_ == TEditMode::Task) {
        // In Task mode edited_ must be a TTaskRecurrenceInfo: a cast to a reference throws
        // std::bad_cast for any other type.
        const auto& task = dynamic_cast<const TTaskRecurrenceInfo&>(*edited_);
        // Compared apart from the rule itself. If only this value differs, target is left alone,
        // the task part is copied and the result is still true.
        if (task.GetRecurrenceOnCompletionTime() != taskTarget->GetRecurrenceOnCompletionTime()) {
            TTaskRecurrenceInfo::CopyTaskRecurrence(task, *taskTarget);
            written = true;
        }
    }
    return written;
}

bool TRecurrenceSettingFrame::IsRecurrenceChanged()
{
    // TakeSnapshot must have run before, as snapshot_ is dereferenced without a check. The
    // question is not free of effects either: it brings edited_ up to date with the controls.
    WriteControls(false);
    return !edited_->IsEqual(*snapshot_);
}

void TRecurrenceSettingFrame::TakeSnapshot()
{
    // The controls are read first, so the snapshot holds what they give back. A value that reading
    // them alone would alter then does not count as a change by the user.
    WriteControls(false);
    // The snapshot is made as the same kind of object as edited_, so that for a task its task part
    // is included.
    if (mode_ == TEditMode::Task)
        snapshot_ = std::make_unique<TTaskRecurrenceInfo>(
            edited_.get(), dynamic_cast<const TTaskRecurrenceInfo*>(edited_.get()));
    else
        snapshot_ = std::make_unique<TRecurrenceInfo>(edited_.get());
}

QString TRecurrenceSettingFrame::GetRecurrenceDescription() const
{
    // Describes edited_ as it stands and does not read the controls itself. Before a rule exists
    // the text is empty.
    return edited_ != nullptr ? edited_->GetDescription() : QString();
}

void TRecurrenceSettingFrame::LanguageChanged()
{
    Quietly([this] {
        // The selections are remembered by position and put back after the lists are refilled.
        // This works only as long as the entries come in the same order in every language; with
        // nothing selected, -1 is restored as no selection.
        const int unit = cbDurationTimeUnit->currentIndex();
        const int completion = cbOnCompletionTimePattern->currentIndex();
        TEventTaskItemLists::FillTimeUnits(*cbDurationTimeUnit);
        TEventTaskItemLists::FillCompletionUnits(*cbOnCompletionTimePattern);
        cbDurationTimeUnit->setCurrentIndex(unit);
        cbOnCompletionTimePattern->setCurrentIndex(completion);
    });
    // Without a rule there is nothing to apply the start date to, so a language change before
    // loading ends with the lists.
    if (edited_ != nullptr)
        ApplyStartDate(StartDateLenient());
}
