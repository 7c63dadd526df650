/*
 * Composes a day from the year, month and day lists of one calendar and shows the Gregorian day it
 * falls on. InitPopup must run before the lists are used: it sets the calendar and the range, then
 * fills the lists from the year down, because the months depend on the year and the days on both.
 * A later change in one list refills those below it and keeps their selection where it can. The
 * selection in the lists is the state; ComposedDate encodes it anew at each call, and a pick
 * leaves through DatePicked.
 */
#include "controls/qrDateEditPopup.h"

#include "Clock.h"
#include "Exception.h"
#include "qrCalendarStore.h"
#include "qrMultiLang.h"
#include "qrUtils.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string_view>

namespace
{

QPushButton* MakeButton(QWidget* parent, const char* name)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setMinimumSize(61, 21);
    return button;
}

QToolButton* MakeArrow(QWidget* parent, const char* name, Qt::ArrowType arrow)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setArrowType(arrow);
    // Holding the arrow down repeats the click, so the year keeps stepping.
    button->setAutoRepeat(true);
    button->setFixedSize(16, 11);
    return button;
}

// Selects the item whose data is the value; false when none has it.
bool SelectData(QComboBox* combo, int value)
{
    // A failed search leaves the selection as it was, so FillMonths can try a second value.
    const int index = combo->findData(value);
    if (index >= 0)
        combo->setCurrentIndex(index);
    return index >= 0;
}

} // namespace

TqrDateEditPopupControl::TqrDateEditPopupControl(QWidget* parent)
    : QFrame(parent)
    , calendarName_(new QLabel(this))
    , years_(new QComboBox(this))
    , yearUp_(MakeArrow(this, "udYearUp", Qt::UpArrow))
    , yearDown_(MakeArrow(this, "udYearDown", Qt::DownArrow))
    , months_(new QComboBox(this))
    , days_(new QComboBox(this))
    , gregorianCaption_(new QLabel(this))
    , gregorianDate_(new QLabel(this))
    , today_(MakeButton(this, "btnToday"))
    , clear_(MakeButton(this, "btnClear"))
    , ok_(MakeButton(this, "btnOK"))
{
    setObjectName(QStringLiteral("TqrDateEditPopupControl"));
    setProperty(kTranslationRootProperty, int(TqrTranslationRoot::Frame));
    setFrameShape(QFrame::StyledPanel);
    calendarName_->setObjectName(QStringLiteral("lblCalendar"));
    years_->setObjectName(QStringLiteral("cbYear"));
    months_->setObjectName(QStringLiteral("cbMonth"));
    days_->setObjectName(QStringLiteral("cbDay"));
    gregorianCaption_->setObjectName(QStringLiteral("lblGregorianCaption"));
    gregorianDate_->setObjectName(QStringLiteral("lblGregorianDate"));
    years_->setMinimumWidth(65);
    months_->setMinimumWidth(73);
    days_->setMinimumWidth(73);
    // Registered together, so that one TEventSuspension silences all three lists during a refill.
    listEvents_.RegisterEditProperties({years_, months_, days_});

    connect(years_, &QComboBox::currentIndexChanged, this, &TqrDateEditPopupControl::YearChanged);
    connect(months_, &QComboBox::currentIndexChanged, this, &TqrDateEditPopupControl::MonthChanged);
    connect(days_, &QComboBox::currentIndexChanged, this, &TqrDateEditPopupControl::ShowComposedDate);
    connect(yearUp_, &QToolButton::clicked, this, [this] { StepYear(1); });
    connect(yearDown_, &QToolButton::clicked, this, [this] { StepYear(-1); });
    connect(today_, &QPushButton::clicked, this,
        [this] { emit DatePicked(TDateUtils::FromQDate(Clock::Current().Today())); });
    connect(clear_, &QPushButton::clicked, this, [this] { emit DatePicked(EmptyDateEditDate); });
    connect(ok_, &QPushButton::clicked, this, &TqrDateEditPopupControl::PickComposedDate);
    ApplyTexts();
    // No calendar is set yet; the fixed year, month, day order gives a first layout without asking
    // for the date order. InitPopup lays out again.
    LayOut(true);
}

void TqrDateEditPopupControl::ApplyTexts()
{
    const TqrRSStore& texts = *TqrRSStore::GetInstance();
    today_->setText(texts.GetDatePopupToday());
    clear_->setText(texts.GetDatePopupClear());
    ok_->setText(texts.GetDatePopupOK());
    gregorianCaption_->setText(QStringLiteral("Gregorian date:"));
    // The drop-down is a window of its own, which a language switch does not reach.
    TqrMultiLang::GetInstance()->TranslateComponent(this, false);
}

// Asked for at each call rather than kept, so no reference to a store outlives the call that uses
// it.
const IqrCalendarStore& TqrDateEditPopupControl::Store() const
{
    const IqrCalendarStore* store = GetCalendarStore();
    QR_ASSERT(store != nullptr);
    return *store;
}

void TqrDateEditPopupControl::LayOut(bool yearMonthDay)
{
    // A widget takes a new layout only once the old one is gone. Deleting it also deletes the
    // nested layouts, but not the lists, labels and buttons, which belong to this frame.
    delete layout();
    auto* yearArrows = new QVBoxLayout;
    yearArrows->setSpacing(0);
    yearArrows->addWidget(yearUp_);
    yearArrows->addWidget(yearDown_);
    auto* year = new QHBoxLayout;
    year->setSpacing(1);
    year->addWidget(years_);
    year->addLayout(yearArrows);

    // Order 1 is YMD. The date order is counted from 1 and the table from 0: order 4 reads entry
    // 3, MDY, and places the months, the days and then the year with its arrows.
    int order = 1;
    if (!yearMonthDay) {
        order = TCalendarUtils::GetDateOrder();
        QR_ASSERT(order >= 1 && order <= 6);
    }
    // Y, M and D in the order of the user's short date format.
    static const char* const orders[] = {"YMD", "YDM", "MYD", "MDY", "DYM", "DMY"};
    auto* lists = new QHBoxLayout;
    for (const char part : std::string_view(orders[order - 1])) {
        if (part == 'Y')
            lists->addLayout(year);
        else
            lists->addWidget(part == 'M' ? months_ : days_);
    }

    auto* gregorian = new QHBoxLayout;
    gregorian->addWidget(gregorianCaption_);
    gregorian->addWidget(gregorianDate_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(today_);
    buttons->addWidget(clear_);
    buttons->addStretch(1);
    buttons->addWidget(ok_);

    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 6, 6, 6);
    rows->addWidget(calendarName_);
    rows->addLayout(lists);
    rows->addLayout(gregorian);
    rows->addLayout(buttons);
}

void TqrDateEditPopupControl::InitPopup(
    int calendarID, TqrDateButtons buttons, TDateTime date, TDateTime minDate, TDateTime maxDate)
{
    const IqrCalendarStore& store = Store();
    QR_ASSERT(store.CalendarExists(calendarID));
    calendarID_ = calendarID;
    // A minimum above the maximum leaves the single day of the minimum.
    minDate_ = minDate;
    // With a minimum of 100 and a maximum of 90 both become 100. This also keeps the bounds in
    // order for std::clamp, here and in PickComposedDate.
    maxDate_ = std::max(minDate, maxDate);
    date = std::clamp(date, minDate_, maxDate_);
    // The calendar's own range comes last, so DecodeDate gets a day the calendar knows, even one
    // outside the limits: date 15, limits 10 to 20 and a calendar from 30 to 40 give 30.
    date = std::clamp(date, store.GetMinDate(calendarID), store.GetMaxDate(calendarID));

    int year = 0;
    int monthCode = 0;
    int day = 0;
    store.DecodeDate(calendarID, date, year, monthCode, day);
    calendarName_->setText(store.GetCalendarName(calendarID));
    ApplyTexts();
    // A calendar with day texts is laid out as year, month, day; the others follow the date order.
    LayOut(store.HasDayTexts(calendarID));

    const TDateTime today = TDateUtils::FromQDate(Clock::Current().Today());
    today_->setVisible(buttons.testFlag(TqrDateButton::dbToday) && today >= store.GetMinDate(calendarID)
        && today <= store.GetMaxDate(calendarID));
    clear_->setVisible(buttons.testFlag(TqrDateButton::dbClear));

    // Holds to the end of the method. Without it, clearing the years would run YearChanged while
    // the lists are half filled.
    const TEventSuspension silence(listEvents_);
    years_->clear();
    // The years of the whole calendar are listed, not just those between the limits;
    // PickComposedDate does the limiting.
    for (int y = GetCalendarMinYear(store, calendarID); y <= GetCalendarMaxYear(store, calendarID); ++y)
        years_->addItem(QString::number(y), y);
    SelectData(years_, year);
    FillMonths(monthCode);
    FillDays(day);
    // Called by hand, since the lists are silent here.
    ShowComposedDate();
}

int TqrDateEditPopupControl::SelectedYear() const
{
    return years_->currentData().toInt();
}

int TqrDateEditPopupControl::SelectedMonthCode() const
{
    // The code of the month, not its place in the list; the two are kept apart by GetMonthOfIndex.
    return months_->currentData().toInt();
}

TDateTime TqrDateEditPopupControl::ComposedDate() const
{
    return Store().EncodeDate(calendarID_, SelectedYear(), SelectedMonthCode(), days_->currentData().toInt());
}

void TqrDateEditPopupControl::FillMonths(int keepMonthCode)
{
    const IqrCalendarStore& store = Store();
    const int year = SelectedYear();
    months_->clear();
    for (int index = 1; index <= store.GetMonthsInYear(calendarID_, year); ++index) {
        const int code = store.GetMonthOfIndex(calendarID_, year, index);
        months_->addItem(store.GetMonthName(calendarID_, code), code);
    }
    // The same month, else the month of the same number (a leap month the year lacks), else the first.
    if (!SelectData(months_, keepMonthCode)
        && !SelectData(months_, store.GetMonthNumber(calendarID_, keepMonthCode)))
        months_->setCurrentIndex(0);
}

void TqrDateEditPopupControl::FillDays(int keepDay)
{
    const IqrCalendarStore& store = Store();
    const int year = SelectedYear();
    const int monthCode = SelectedMonthCode();
    days_->clear();
    for (int day = 1; day <= store.GetDaysInMonth(calendarID_, year, monthCode); ++day)
        days_->addItem(store.GetDayText(calendarID_, year, monthCode, day), day);
    // A kept day the month lacks falls back to the first day, not the last: day 30 in a month of
    // 29 days becomes day 1.
    if (!SelectData(days_, keepDay))
        days_->setCurrentIndex(0);
}

void TqrDateEditPopupControl::YearChanged()
{
    const int day = days_->currentData().toInt();
    const TEventSuspension silence(listEvents_);
    // The month code is read as the argument, before FillMonths clears the list it comes from.
    FillMonths(SelectedMonthCode());
    FillDays(day);
    ShowComposedDate();
}

void TqrDateEditPopupControl::MonthChanged()
{
    const int day = days_->currentData().toInt();
    // FillDays clears and refills the day list, and each of those steps would otherwise compose a
    // date from an unfinished list.
    const TEventSuspension silence(listEvents_);
    FillDays(day);
    ShowComposedDate();
}

void TqrDateEditPopupControl::StepYear(int step)
{
    // Stops at both ends: with 201 years, a step up from index 200 stays at 200 and no change is
    // told. Any other step changes the index, and YearChanged does the rest.
    years_->setCurrentIndex(std::clamp(years_->currentIndex() + step, 0, years_->count() - 1));
}

void TqrDateEditPopupControl::ShowComposedDate()
{
    // The day is shown as composed, before the limits that apply on OK.
    gregorianDate_->setText(QLocale().toString(TDateUtils::ToQDate(ComposedDate()), QLocale::ShortFormat));
}

void TqrDateEditPopupControl::PickComposedDate()
{
    // The lists can compose a day outside the limits: with a minimum of 45000, a composed 44990 is
    // picked as 45000.
    emit DatePicked(std::clamp(ComposedDate(), minDate_, maxDate_));
}
