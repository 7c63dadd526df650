/*
 * Two option pages that copy stored settings into Qt widgets and back. Each constructor only
 * builds the widgets and their layout; Load fills the lists and shows the stored values, and Save
 * compares the widgets with the same stored values before overwriting them, so that its result
 * tells the caller whether anything changed. The Today page works on the general options of
 * TFileOptions alone, while the calendar page works on TOptions and takes just the day view's time
 * scale from TFileOptions. The calendar page expects Load, then Validate, then Save: Save parses
 * the work times again without looking at whether the parse succeeded.
 */
#include "options/CalendarOptionsFram.h"

#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "calendars/Calendar.h"
#include "calendars/CalendarMgr.h"
#include "controls/qrSpinEdit.h"
#include "events/EventTaskUtils.h"
#include "forms/qrUIUtils.h"
#include "page/KoCalendarUtils.h"
#include "qrUtils.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>

namespace
{

// Gives back the widget it was handed, with its own type, so that a constructor's initializer list
// can create, name and store a widget in one expression.
template <class TWidget> TWidget* NamedCalendarOption(TWidget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// Finds an entry by its stored value instead of its position. A value the box does not hold gives
// 0, not findData's -1, so the box shows its first entry rather than none; Save then reads that
// first entry as the user's choice.
int CalendarComboIndexOfData(const QComboBox& box, int value)
{
    const int index = box.findData(value);
    return index < 0 ? 0 : index;
}

} // namespace

// The widgets are children of the frame, so Qt deletes them with it and the class needs no
// destructor for them.
TTodayOptionsFrame::TTodayOptionsFrame(QWidget* owner)
    : TOptionsBaseFrame(owner)
    , lblShowDaysInToday(NamedCalendarOption(
          new QLabel(QStringLiteral("Show events and tasks in these &days:"), this), "lblShowDaysInToday"))
    , edtShowDaysInToday(NamedCalendarOption(new TqrSpinEdit(this), "edtShowDaysInToday"))
    , lblShowDaysInToday2(
          NamedCalendarOption(new QLabel(QStringLiteral("days"), this), "lblShowDaysInToday2"))
    , cbShowNoEndTimeTaskInTodayTaskView(
          NamedCalendarOption(new QCheckBox(QStringLiteral("&Include tasks with no due date"), this),
              "cbShowNoEndTimeTaskInTodayTaskView"))
    , cbHideCompletedTask(NamedCalendarOption(
          new QCheckBox(QStringLiteral("&Hide completed tasks"), this), "cbHideCompletedTask"))
{
    setObjectName(QStringLiteral("TodayOptionsFrame"));
    edtShowDaysInToday->setRange(1, 100);
    lblShowDaysInToday->setBuddy(edtShowDaysInToday);
    auto* layout = new QVBoxLayout(this);
    auto* daysRow = new QHBoxLayout;
    daysRow->setSpacing(8);
    daysRow->addWidget(lblShowDaysInToday);
    daysRow->addWidget(edtShowDaysInToday);
    daysRow->addWidget(lblShowDaysInToday2);
    daysRow->addStretch();
    layout->addLayout(daysRow);
    layout->addWidget(cbShowNoEndTimeTaskInTodayTaskView);
    layout->addWidget(cbHideCompletedTask);
    layout->addStretch();
}

QString TTodayOptionsFrame::GetTitle() const
{
    return TKoRSStore::GetInstance()->GetOptionsSubTypeName_Today();
}

void TTodayOptionsFrame::Load()
{
    const TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    edtShowDaysInToday->setValue(options.ShowDaysInToday);
    cbShowNoEndTimeTaskInTodayTaskView->setChecked(options.ShowNoEndTimeTaskInTodayTaskView);
    cbHideCompletedTask->setChecked(options.HideCompletedTaskInTodayTaskView);
}

// Takes the three values over and saves the file options on every call; only the returned flag
// depends on a difference.
TOptionsChangedFlags TTodayOptionsFrame::Save()
{
    TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    const int days = edtShowDaysInToday->value();
    // Must be worked out before the assignments below, since options is a reference to the stored
    // values themselves and would afterwards always equal the widgets.
    const bool changed = days != options.ShowDaysInToday
        || cbShowNoEndTimeTaskInTodayTaskView->isChecked() != options.ShowNoEndTimeTaskInTodayTaskView
        || cbHideCompletedTask->isChecked() != options.HideCompletedTaskInTodayTaskView;
    options.ShowDaysInToday = days;
    options.ShowNoEndTimeTaskInTodayTaskView = cbShowNoEndTimeTaskInTodayTaskView->isChecked();
    options.HideCompletedTaskInTodayTaskView = cbHideCompletedTask->isChecked();
    TFileOptions::GetInstance()->Save();
    return changed ? ocfTodayPage : 0;
}

// Each scale divides an hour evenly. The entries are plain digits because Load looks up the stored
// number by its text and Save turns the chosen text back into a number: 15 becomes "15", which is
// at position 2.
const QStringList TCalendarOptionsFrame::TimeScales {QStringLiteral("60"), QStringLiteral("30"),
    QStringLiteral("15"), QStringLiteral("10"), QStringLiteral("6"), QStringLiteral("5")};

// Members are initialized in the order the class declares them, not in the order written here.
// Each group box must therefore stay declared before the widgets that take it as their parent;
// otherwise those would be given a pointer that is not yet set.
TCalendarOptionsFrame::TCalendarOptionsFrame(QWidget* owner)
    : TOptionsBaseFrame(owner)
    , gbWorkWeek(NamedCalendarOption(new QGroupBox(QStringLiteral("Calendar Work Week"), this), "gbWorkWeek"))
    , clbWorkdays(NamedCalendarOption(new QListWidget(gbWorkWeek), "clbWorkdays"))
    , lblFirstDayOfWeek(NamedCalendarOption(
          new QLabel(QStringLiteral("&First day of week:"), gbWorkWeek), "lblFirstDayOfWeek"))
    , cbFirstDayOfWeek(NamedCalendarOption(new QComboBox(gbWorkWeek), "cbFirstDayOfWeek"))
    , lblFirstWeekOfYear(NamedCalendarOption(
          new QLabel(QStringLiteral("First &week of year:"), gbWorkWeek), "lblFirstWeekOfYear"))
    , cbFirstWeekOfYear(NamedCalendarOption(new QComboBox(gbWorkWeek), "cbFirstWeekOfYear"))
    , gbWorkTime(NamedCalendarOption(new QGroupBox(QStringLiteral("Work &Time"), this), "gbWorkTime"))
    , lblWorkStart(
          NamedCalendarOption(new QLabel(QStringLiteral("&Start time:"), gbWorkTime), "lblWorkStart"))
    , cbWorkStart(NamedCalendarOption(new QComboBox(gbWorkTime), "cbWorkStart"))
    , lblWorkFinish(
          NamedCalendarOption(new QLabel(QStringLiteral("&End time:"), gbWorkTime), "lblWorkFinish"))
    , cbWorkFinish(NamedCalendarOption(new QComboBox(gbWorkTime), "cbWorkFinish"))
    , gbDayCalendar(NamedCalendarOption(new QGroupBox(QStringLiteral("Day Calendar"), this), "gbDayCalendar"))
    , lblTimeScale(
          NamedCalendarOption(new QLabel(QStringLiteral("Time s&cale:"), gbDayCalendar), "lblTimeScale"))
    , cbTimeScale(NamedCalendarOption(new QComboBox(gbDayCalendar), "cbTimeScale"))
    , lblTimeScaleUnit(
          NamedCalendarOption(new QLabel(QStringLiteral("minutes"), gbDayCalendar), "lblTimeScaleUnit"))
    , gbAdvanced(NamedCalendarOption(new QGroupBox(QStringLiteral("Advanced"), this), "gbAdvanced"))
    , cbUseSpareCalendar(NamedCalendarOption(
          new QCheckBox(QStringLiteral("E&nable alternate calendar:"), gbAdvanced), "cbUseSpareCalendar"))
    , cbCalendarList(NamedCalendarOption(new QComboBox(gbAdvanced), "cbCalendarList"))
    , lblCalendarShowOption(NamedCalendarOption(
          new QLabel(QStringLiteral("S&how alternate calendar mode:"), gbAdvanced), "lblCalendarShowOption"))
    , cbCalendarShowOption(NamedCalendarOption(new QComboBox(gbAdvanced), "cbCalendarShowOption"))
{
    setObjectName(QStringLiteral("CalendarOptionsFrame"));
    lblFirstDayOfWeek->setBuddy(cbFirstDayOfWeek);
    lblFirstWeekOfYear->setBuddy(cbFirstWeekOfYear);
    lblWorkStart->setBuddy(cbWorkStart);
    lblWorkFinish->setBuddy(cbWorkFinish);
    lblTimeScale->setBuddy(cbTimeScale);
    lblCalendarShowOption->setBuddy(cbCalendarShowOption);
    // The work times can be typed as well as picked, so a time between the half hours of the list,
    // such as 8:45, can be entered. This is why their text has to be parsed and validated.
    for (QComboBox* time : {cbWorkStart, cbWorkFinish}) {
        time->setEditable(true);
        TUIUtils::TakeNumbersAsTyped(*time);
    }
    clbWorkdays->setFixedHeight(
        clbWorkdays->sizeHintForRow(0) > 0 ? clbWorkdays->sizeHintForRow(0) * 7 + 6 : 130);

    auto* weekLayout = new QHBoxLayout(gbWorkWeek);
    weekLayout->addWidget(clbWorkdays, 1);
    auto* weekForm = new QFormLayout;
    weekForm->setRowWrapPolicy(QFormLayout::WrapAllRows);
    weekForm->addRow(lblFirstDayOfWeek, cbFirstDayOfWeek);
    weekForm->addRow(lblFirstWeekOfYear, cbFirstWeekOfYear);
    weekLayout->addLayout(weekForm, 1);

    auto* timeLayout = new QHBoxLayout(gbWorkTime);
    timeLayout->addWidget(lblWorkStart);
    timeLayout->addWidget(cbWorkStart, 1);
    timeLayout->addSpacing(12);
    timeLayout->addWidget(lblWorkFinish);
    timeLayout->addWidget(cbWorkFinish, 1);

    auto* dayLayout = new QHBoxLayout(gbDayCalendar);
    dayLayout->addWidget(lblTimeScale);
    dayLayout->addWidget(cbTimeScale);
    dayLayout->addWidget(lblTimeScaleUnit);
    dayLayout->addStretch();

    auto* advancedLayout = new QFormLayout(gbAdvanced);
    // The check box stands in the form's label column, so it serves as the label of the calendar
    // list it switches on.
    advancedLayout->addRow(cbUseSpareCalendar, cbCalendarList);
    advancedLayout->addRow(lblCalendarShowOption, cbCalendarShowOption);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbWorkWeek);
    layout->addWidget(gbWorkTime);
    layout->addWidget(gbDayCalendar);
    layout->addWidget(gbAdvanced);
    layout->addStretch();

    // The clicked signal comes only from the user, not from setChecked, so Load has to call
    // UpdateEnabling itself.
    connect(cbUseSpareCalendar, &QCheckBox::clicked, this, &TCalendarOptionsFrame::UpdateEnabling);
}

QString TCalendarOptionsFrame::GetTitle() const
{
    return TKoRSStore::GetInstance()->GetOptionsSubTypeName_Calendar();
}

// Writes to time only on success; on failure the caller's value stays as it was. Surrounding
// blanks are ignored.
bool TCalendarOptionsFrame::TryParseTime(const QString& text, double& time)
{
    const QString trimmed = text.trimmed();
    QTime parsed = QLocale().toTime(trimmed, QLocale::ShortFormat);
    // The locale's own reading comes first and a fixed format is tried only while nothing has
    // matched. With a 12-hour locale "17:30" fails there and is read by "H:mm"; with a 24-hour
    // locale "5:30 PM" passes over the two "H" formats and is read by "h:mm AP" as 17:30. Times
    // with seconds are taken too.
    for (const char* format : {"H:mm", "H:mm:ss", "h:mm AP", "h:mm ap"}) {
        if (parsed.isValid())
            break;
        parsed = QTime::fromString(trimmed, QString::fromLatin1(format));
    }
    if (!parsed.isValid())
        return false;
    time = TDateUtils::FromQTime(parsed);
    return true;
}

// Can be called again at any time: each list filled here directly is cleared first, and each box
// is filled before its current entry is set, since an entry can only be chosen once it exists.
void TCalendarOptionsFrame::Load()
{
    const TOptions& options = *TOptions::GetInstance();
    QList<std::pair<QString, int>> days;
    TCalendarUtils::FillWeekDayNames(days, 7);
    const TWeekDaySet workdays = options.GetWorkdays();
    clbWorkdays->clear();
    cbFirstDayOfWeek->clear();
    for (const auto& [name, day] : days) {
        // Creating the item with the list as its parent also appends it, and the list owns it from
        // then on.
        auto* item = new QListWidgetItem(name, clbWorkdays);
        item->setData(Qt::UserRole, day);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The set holds one bit per day number: day 3 is 1u << 3 = 8, so a set of 10 (2 + 8)
        // checks days 1 and 3. CheckedDays builds the set by the same rule.
        item->setCheckState(workdays & (1u << day) ? Qt::Checked : Qt::Unchecked);
        cbFirstDayOfWeek->addItem(name, day);
    }
    cbFirstDayOfWeek->setCurrentIndex(
        CalendarComboIndexOfData(*cbFirstDayOfWeek, options.GetFirstDayOfWeek()));
    TKoCalendarUtils::FillFirstWeekOfYearNames(*cbFirstWeekOfYear);
    cbFirstWeekOfYear->setCurrentIndex(
        CalendarComboIndexOfData(*cbFirstWeekOfYear, options.GetFirstWeekOfYear()));
    const QStringList times = TEventTaskUtils::HalfHourTimes();
    cbWorkStart->clear();
    cbWorkStart->addItems(times);
    cbWorkFinish->clear();
    cbWorkFinish->addItems(times);
    cbWorkStart->setCurrentText(TDateUtils::FormatShortTime(options.GetWorkStart()));
    cbWorkFinish->setCurrentText(TDateUtils::FormatShortTime(options.GetWorkFinish()));
    cbTimeScale->clear();
    cbTimeScale->addItems(TimeScales);
    // A stored scale that is not among TimeScales gives -1, which leaves the box without a choice
    // and with an empty text; Save then keeps the stored number.
    cbTimeScale->setCurrentIndex(TimeScales.indexOf(
        QString::number(TFileOptions::GetInstance()->GetGeneralOptions().DayViewTimeScale)));

    cbCalendarList->clear();
    const TCalendarMgr* calendars = TCalendarMgr::GetInstance(false);
    // The manager may be null, which leaves the list empty. The main calendar is left out because
    // an alternate is shown beside it. Each entry carries the calendar's ID, by which Save finds
    // the calendar again.
    for (int i = 0; calendars && i < calendars->Count(); ++i) {
        const TCalendar* calendar = calendars->Items(i);
        if (calendar != calendars->GetMainCalendar())
            cbCalendarList->addItem(calendar->GetName(), calendar->GetID());
    }
    const TCalendar* spare = calendars ? options.GetSpareCalendar() : nullptr;
    // Checked only if the option is on and its calendar was actually found.
    cbUseSpareCalendar->setChecked(options.HasSpareCalendar() && spare != nullptr);
    if (cbCalendarList->count() > 0)
        cbCalendarList->setCurrentIndex(
            spare ? CalendarComboIndexOfData(*cbCalendarList, spare->GetID()) : 0);
    cbUseSpareCalendar->setEnabled(cbCalendarList->count() > 0);
    cbCalendarShowOption->clear();
    const TKoRSStore* texts = TKoRSStore::GetInstance();
    cbCalendarShowOption->addItems({texts->GetShowLunarOption_Lunar(), texts->GetShowLunarOption_Zodiac(),
        texts->GetShowLunarOption_Both()});
    // The position in the box is the stored value itself, here and in Save, so the three texts
    // above must keep their order: 0 lunar, 1 zodiac, 2 both.
    cbCalendarShowOption->setCurrentIndex(options.GetShowLunarOption());
    // Hiding the group does not take it out of use: its boxes are filled above all the same, and
    // Save reads them whether or not they can be seen.
    gbAdvanced->setVisible(options.GetAllowUseAllCalendars());
    UpdateEnabling();
}

// The mode box follows the calendar list, which is usable only when the check box is on and there
// is a calendar to choose.
void TCalendarOptionsFrame::UpdateEnabling()
{
    cbCalendarList->setEnabled(cbUseSpareCalendar->isChecked() && cbCalendarList->count() > 0);
    cbCalendarShowOption->setEnabled(cbCalendarList->isEnabled());
}

void TCalendarOptionsFrame::Validate(const TShowPage& showPage)
{
    TKoRSStore* texts = TKoRSStore::GetInstance();
    double start = 0;
    double finish = 0;
    if (!TryParseTime(cbWorkStart->currentText(), start))
        ReportFault(showPage, cbWorkStart, texts->GetInvalidTime());
    if (!TryParseTime(cbWorkFinish->currentText(), finish))
        ReportFault(showPage, cbWorkFinish, texts->GetInvalidTime());
    // Only the times of day are compared, and the start must be truly earlier. 9:00 to 9:00 is
    // refused, and so is 22:00 to 6:00, so a work time cannot run past midnight.
    if (TDateUtils::SameTime(start, finish) || TDateUtils::TimeOf(finish) < TDateUtils::TimeOf(start))
        ReportFault(showPage, cbWorkStart, texts->GetWorkStartCannotLaterThanWorkFinish());
}

// Joins the bits of the checked days: days 1 and 3 give 2 | 8 = 10, and no checked day gives 0.
// The day number comes from the item's data, not its row, so the order of the list does not
// matter.
TWeekDaySet TCalendarOptionsFrame::CheckedDays() const
{
    TWeekDaySet days = 0;
    for (int i = 0; i < clbWorkdays->count(); ++i) {
        const QListWidgetItem* item = clbWorkdays->item(i);
        if (item->checkState() == Qt::Checked)
            days |= TWeekDaySet(1u << item->data(Qt::UserRole).toInt());
    }
    return days;
}

// NullInteger stands for no alternate calendar, be it that the option is off or that nothing is
// selected in the list.
int TCalendarOptionsFrame::ChosenSpareCalendarID() const
{
    if (!cbUseSpareCalendar->isChecked() || cbCalendarList->currentIndex() < 0)
        return NullInteger;
    return cbCalendarList->currentData().toInt();
}

// Writes nothing and returns 0 when every value equals the stored one; a single difference makes
// it write the whole page.
TOptionsChangedFlags TCalendarOptionsFrame::Save()
{
    TOptions& options = *TOptions::GetInstance();
    TGeneralFileOptions& fileOptions = TFileOptions::GetInstance()->GetGeneralOptions();
    double start = 0;
    double finish = 0;
    // The results are not checked here: a text that does not parse would leave 0 as the time, so
    // the texts must have passed Validate before.
    TryParseTime(cbWorkStart->currentText(), start);
    TryParseTime(cbWorkFinish->currentText(), finish);
    const int firstDay = cbFirstDayOfWeek->currentData().toInt();
    const int firstWeek = cbFirstWeekOfYear->currentData().toInt();
    const QString timeScale = cbTimeScale->currentText();
    const int spareID = ChosenSpareCalendarID();
    const TCalendarMgr* calendars = TCalendarMgr::GetInstance(false);
    const TCalendar* spare = spareID == NullInteger || !calendars ? nullptr : calendars->FindByID(spareID);
    // Both calendars are compared as pointers below. Without a manager both are null and count as
    // equal.
    const TCalendar* storedSpare = calendars ? options.GetSpareCalendar() : nullptr;
    const bool changed = CheckedDays() != options.GetWorkdays() || firstDay != options.GetFirstDayOfWeek()
        || firstWeek != options.GetFirstWeekOfYear() || !TDateUtils::SameTime(start, options.GetWorkStart())
        || !TDateUtils::SameTime(finish, options.GetWorkFinish())
        || timeScale.compare(QString::number(fileOptions.DayViewTimeScale), Qt::CaseInsensitive) != 0
        || spare != storedSpare || cbCalendarShowOption->currentIndex() != options.GetShowLunarOption();
    if (!changed)
        return 0;
    options.SetWorkdays(CheckedDays());
    options.SetFirstDayOfWeek(firstDay);
    options.SetFirstWeekOfYear(firstWeek);
    options.SetWorkStart(start);
    options.SetWorkFinish(finish);
    // An empty text means no scale is selected; toInt would turn it into 0, so the stored scale is
    // kept instead.
    if (!timeScale.isEmpty())
        fileOptions.DayViewTimeScale = timeScale.toInt();
    options.SetSpareCalendar(spare);
    options.SetShowLunarOption(cbCalendarShowOption->currentIndex());
    return ocfCalendar;
}
