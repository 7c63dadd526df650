/*
 * Holds one date and one calendar ID and shows them through one of two child parts that replace
 * each other: a typed date editor for the main calendar, a read-only text with a drop-down for the
 * others. SetCalendarID swaps the parts, and a new range or calendar runs through ApplyRange. What
 * the user picks ends in SetDateValue, which stores the date before it tells DateChanged.
 * UpdateDateEditor shows a date with the editor's signals blocked, so it does not come back as an
 * edit. The data-bound class overrides the two virtual Update methods to write its fields; calls
 * qualified with the base class show without writing.
 */
#include "controls/qrDateEdit.h"

#include "Clock.h"
#include "DataSource.h"
#include "Exception.h"
#include "Field.h"
#include "controls/qrFieldDataLink.h"
#include "controls/qrTypedDateEditor.h"
#include "qrCalendarStore.h"
#include "qrMultiLang.h"
#include "qrUtils.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QSignalBlocker>
#include <QToolButton>

#include <algorithm>

TqrDateEditBase::TqrDateEditBase(QWidget* parent)
    : QWidget(parent)
    , date_(TDateUtils::FromQDate(Clock::Current().Today()))
    , layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(2);
    // Made directly, not through SetCalendarID, so the calendar stays NullCalendarID and
    // CalendarChanged is not told.
    MakeDateEditor();
    // The buttons beside the editor may need more than the usual width; the date must never clip.
    resize(std::max(180, sizeHint().width()), std::max(21, sizeHint().height()));
}

// The ID is compared as it stands: NullCalendarID is not translated here, as SetCalendarID has
// replaced it by the main ID before it asks.
bool TqrDateEditBase::IsMainCalendar(int id) const
{
    const IqrCalendarStore* store = GetCalendarStore();
    return store == nullptr || id == store->GetMainCalendarID();
}

void TqrDateEditBase::SetCalendar(int id)
{
    SetCalendarID(id);
    UpdateCalendarCombo();
}

void TqrDateEditBase::SetCalendarID(int id)
{
    const IqrCalendarStore* store = GetCalendarStore();
    // Without a store the ID is kept as given, and IsMainCalendar then picks the date editor for
    // it.
    if (store != nullptr && (id == NullCalendarID || !store->CalendarExists(id)))
        id = store->GetMainCalendarID();
    calendarID_ = id;
    // Before the signal, so that listeners find the date already moved into the new calendar's
    // range. The move itself does not tell DateChanged.
    ApplyRange();
    emit CalendarChanged();
    if (IsMainCalendar(id)) {
        // Deleting a part takes its children along, and the guarded pointers to them turn null,
        // which is what the other methods test. The drop-down window belongs to this widget and
        // stays for the next use.
        delete popupPart_;
        if (!datePart_)
            MakeDateEditor();
    } else {
        delete datePart_;
        if (!popupPart_)
            MakePopupEdit();
        // The text edit may have been made just now, after ApplyRange showed the text, and would
        // still be blank.
        ShowPopupText();
    }
}

void TqrDateEditBase::SetDateValue(TDateTime date)
{
    date_ = date;
    // Told even when the date is the same as before. The date editor is not touched here, since
    // the call may come from it; the other callers follow with UpdateDateEditor.
    emit DateChanged();
    ShowPopupText();
}

void TqrDateEditBase::ClearDate()
{
    SetDateValue(EmptyDateEditDate);
    // Shown only: the change has been told. An editor left showing the date it was made with would offer
    // a date that nothing holds.
    TqrDateEditBase::UpdateDateEditor(EmptyDateEditDate);
}

void TqrDateEditBase::SetMinDate(TDateTime date)
{
    minDate_ = date;
    ApplyRange();
}

void TqrDateEditBase::SetMaxDate(TDateTime date)
{
    maxDate_ = date;
    ApplyRange();
}

TDateTime TqrDateEditBase::EffectiveMinDate() const
{
    const IqrCalendarStore* store = GetCalendarStore();
    if (store == nullptr || calendarID_ == NullCalendarID)
        return minDate_;
    // The later start wins: with MinDate at day 100 and a calendar that begins at day 250, the
    // result is 250.
    return std::max(minDate_, store->GetMinDate(calendarID_));
}

TDateTime TqrDateEditBase::EffectiveMaxDate() const
{
    const IqrCalendarStore* store = GetCalendarStore();
    if (store == nullptr || calendarID_ == NullCalendarID)
        return maxDate_;
    return std::min(maxDate_, store->GetMaxDate(calendarID_));
}

void TqrDateEditBase::ApplyRange()
{
    const TDateTime minDate = EffectiveMinDate();
    // The empty date, -700000, lies below SmallestDate, -657434, so a clamp would turn it into the
    // first day of the range. std::clamp needs its bounds in order, hence the maximum is raised to
    // the minimum: 100 and 90 become 100 and 100.
    if (!IsDateEmpty() && ClampsDateToRange())
        date_ = std::clamp(date_, minDate, std::max(minDate, EffectiveMaxDate()),
            [](TDateTime a, TDateTime b) { return TDateUtils::CompareDateTime(a, b) < 0; });
    // Only shown here: a range is a property, and setting one never writes a bound field.
    TqrDateEditBase::UpdateDateEditor(date_);
    ShowPopupText();
    ShowDateButtons();
}

void TqrDateEditBase::SetAllowSelectCalendar(bool value)
{
    // The wish is kept even if no list is shown; whether there is one is decided from the store at
    // this call.
    allowSelectCalendar_ = value;
    const IqrCalendarStore* store = GetCalendarStore();
    const bool show
        = value && store != nullptr && store->GetCalendarIDs(TCalendarIDsKind::Offered).size() > 1;
    if (!show) {
        delete calendarCombo_;
        return;
    }
    if (!calendarCombo_) {
        calendarCombo_ = new QComboBox(this);
        calendarCombo_->setObjectName(QStringLiteral("cbCalendar"));
        layout_->addWidget(calendarCombo_);
        connect(
            calendarCombo_, &QComboBox::currentIndexChanged, this, &TqrDateEditBase::CalendarComboChanged);
    }
    // Clearing and filling moves the current index, which would otherwise reach
    // CalendarComboChanged and switch the calendar.
    const QSignalBlocker silence(calendarCombo_.data());
    calendarCombo_->clear();
    for (int id : store->GetCalendarIDs(TCalendarIDsKind::Offered))
        calendarCombo_->addItem(store->GetCalendarName(id), id);
    FitCalendarCombo();
    UpdateCalendarCombo();
}

void TqrDateEditBase::SetCalendarListWidth(int width)
{
    calendarListWidth_ = width;
    FitCalendarCombo();
}

void TqrDateEditBase::FitCalendarCombo()
{
    if (!calendarCombo_)
        return;
    // Never narrower than the longest calendar name needs: a clipped name cannot be told from another.
    calendarCombo_->setFixedWidth(std::max(calendarListWidth_, calendarCombo_->sizeHint().width()));
}

void TqrDateEditBase::SetDateButtons(TqrDateButtons buttons)
{
    dateButtons_ = buttons;
    ShowDateButtons();
}

void TqrDateEditBase::SetReadOnly(bool value)
{
    // Kept as well as applied, because parts made later read it. The buttons of the absent part
    // are null.
    readOnly_ = value;
    if (dateEditor_)
        dateEditor_->setReadOnly(value);
    for (QToolButton* button : {dropDownButton_.data(), todayButton_.data(), clearButton_.data()}) {
        if (button != nullptr)
            button->setEnabled(!value);
    }
}

void TqrDateEditBase::ShowDateButtons()
{
    if (!datePart_)
        return;
    const TDateTime today = TDateUtils::FromQDate(Clock::Current().Today());
    // Offered when today lies in the range, because PickDate takes the day as it is, without a
    // clamp.
    todayButton_->setVisible(dateButtons_.testFlag(TqrDateButton::dbToday) && today >= EffectiveMinDate()
        && today <= EffectiveMaxDate());
    clearButton_->setVisible(dateButtons_.testFlag(TqrDateButton::dbClear));
}

void TqrDateEditBase::UpdateDateEditor(TDateTime date)
{
    if (!dateEditor_)
        return;
    const QSignalBlocker silence(dateEditor_);
    TDateTime minDate = EffectiveMinDate();
    TDateTime maxDate = std::max(minDate, EffectiveMaxDate());
    // A date held outside the range shows as it is, not as the nearest day of the range.
    if (date != EmptyDateEditDate) {
        // With a range from 2024-01-01 and a held date of 2023-05-10, the range starts on the held
        // day and the editor's minimum becomes 2023-05-09, so the held date is not taken for the
        // empty one.
        minDate = std::min(minDate, TDateUtils::DateOf(date));
        maxDate = std::max(maxDate, TDateUtils::DateOf(date));
    }
    // The day before the range stands for the empty date.
    dateEditor_->setDateRange(TDateUtils::ToQDate(minDate).addDays(-1), TDateUtils::ToQDate(maxDate));
    dateEditor_->setDate(date == EmptyDateEditDate ? dateEditor_->minimumDate() : TDateUtils::ToQDate(date));
}

void TqrDateEditBase::UpdateCalendarCombo()
{
    if (!calendarCombo_)
        return;
    const QSignalBlocker silence(calendarCombo_.data());
    // No calendar set yet stands for the main one, as everywhere else.
    const IqrCalendarStore* store = GetCalendarStore();
    const int shown
        = calendarID_ == NullCalendarID && store != nullptr ? store->GetMainCalendarID() : calendarID_;
    // An ID that is not in the list gives index -1, which leaves the list without a selection.
    calendarCombo_->setCurrentIndex(calendarCombo_->findData(shown));
}

QToolButton* TqrDateEditBase::MakeDateButton(const char* name, const QString& text)
{
    // A child of the date part, so it goes when SetCalendarID deletes that part.
    auto* button = new QToolButton(datePart_);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setAutoRaise(true);
    button->setEnabled(!readOnly_);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

void TqrDateEditBase::MakeDateEditor()
{
    datePart_ = new QWidget(this);
    auto* row = new QHBoxLayout(datePart_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    dateEditor_ = new TqrTypedDateEditor(datePart_);
    dateEditor_->setObjectName(QStringLiteral("deDate"));
    dateEditor_->setReadOnly(readOnly_);
    const TqrRSStore* texts = TqrRSStore::GetInstance();
    todayButton_ = MakeDateButton("btnEditorToday", texts->GetDatePopupToday());
    clearButton_ = MakeDateButton("btnEditorClear", texts->GetDatePopupClear());
    dateEditor_->setMinimumWidth(dateEditor_->sizeHint().width());
    row->addWidget(dateEditor_, 1);
    row->addWidget(todayButton_);
    row->addWidget(clearButton_);
    // First in the row, so a part made after a switch stands before the calendar list again and
    // takes the spare width.
    layout_->insertWidget(0, datePart_, 1);
    setFocusProxy(dateEditor_);
    // Comes after the editor and both buttons exist, since ShowDateButtons uses the buttons
    // without testing them.
    ApplyRange();
    connect(dateEditor_, &QDateEdit::dateChanged, this, &TqrDateEditBase::DateEditorChanged);
    connect(todayButton_, &QToolButton::clicked, this,
        [this] { PickDate(TDateUtils::FromQDate(Clock::Current().Today())); });
    connect(clearButton_, &QToolButton::clicked, this, [this] { PickDate(EmptyDateEditDate); });
}

void TqrDateEditBase::MakePopupEdit()
{
    popupPart_ = new QWidget(this);
    auto* row = new QHBoxLayout(popupPart_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    popupEdit_ = new QLineEdit(popupPart_);
    popupEdit_->setObjectName(QStringLiteral("pePopupDate"));
    popupEdit_->setReadOnly(true);
    popupEdit_->installEventFilter(this);
    dropDownButton_ = new QToolButton(popupPart_);
    dropDownButton_->setObjectName(QStringLiteral("btnDropDown"));
    dropDownButton_->setArrowType(Qt::DownArrow);
    dropDownButton_->setEnabled(!readOnly_);
    row->addWidget(popupEdit_, 1);
    row->addWidget(dropDownButton_);
    layout_->insertWidget(0, popupPart_, 1);
    setFocusProxy(popupEdit_);
    connect(dropDownButton_, &QToolButton::clicked, this, &TqrDateEditBase::ShowPopup);
}

void TqrDateEditBase::ShowPopupText()
{
    if (!popupEdit_)
        return;
    const IqrCalendarStore* store = GetCalendarStore();
    if (IsDateEmpty() || store == nullptr) {
        popupEdit_->clear();
        return;
    }
    // A held date the calendar cannot tell shows in the main calendar rather than as another day.
    const TDateTime day = TDateUtils::DateOf(date_);
    // The time is cut off first, so 45000.75 still counts as told when the calendar ends on day
    // 45000. MinDate and MaxDate play no part here.
    const bool told = day >= store->GetMinDate(calendarID_) && day <= store->GetMaxDate(calendarID_);
    popupEdit_->setText(store->FormatDate(told ? calendarID_ : store->GetMainCalendarID(), date_));
}

void TqrDateEditBase::ShowPopup()
{
    // The keys caught in eventFilter come here even when the control is read-only; the arrow
    // button is disabled then.
    if (readOnly_ || !popupPart_)
        return;
    if (!popup_) {
        popup_ = new TqrDateEditPopupControl(this);
        popup_->setWindowFlags(Qt::Popup);
        connect(popup_, &TqrDateEditPopupControl::DatePicked, this, &TqrDateEditBase::PopupDatePicked);
    }
    // A window of its own does not take these over from its parent, so they are passed on at each
    // opening.
    popup_->setFont(font());
    popup_->setLayoutDirection(layoutDirection());
    const TDateTime shown = IsDateEmpty() ? TDateUtils::FromQDate(Clock::Current().Today()) : date_;
    popup_->InitPopup(calendarID_, dateButtons_, shown, EffectiveMinDate(), EffectiveMaxDate());
    // InitPopup has rebuilt the layout and the texts, so the size is taken after it.
    popup_->adjustSize();
    popup_->move(popupPart_->mapToGlobal(QPoint(0, popupPart_->height())));
    popup_->show();
}

bool TqrDateEditBase::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a line edit being destroyed still sends events, and the guarded pointer's cast of it
    // is undefined.
    if (event->type() == QEvent::KeyPress && watched == popupEdit_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_F4 || (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier)) {
            ShowPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TqrDateEditBase::DateEditorChanged()
{
    const QDate date = dateEditor_->date();
    // UpdateDateEditor puts the minimum one day before the range: with a range from 2024-01-01,
    // the day 2023-12-31 is read back as the empty date.
    SetDateValue(date == dateEditor_->minimumDate() ? EmptyDateEditDate : TDateUtils::FromQDate(date));
}

void TqrDateEditBase::CalendarComboChanged()
{
    const QVariant id = calendarCombo_->currentData();
    if (id.isValid())
        SetCalendarID(id.toInt());
}

void TqrDateEditBase::PopupDatePicked(TDateTime date)
{
    // Closed first, so the listeners of DateChanged run with the drop-down gone.
    popup_->hide();
    PickDate(date);
}

void TqrDateEditBase::PickDate(TDateTime date)
{
    // In another calendar this has already renewed the text, and UpdateDateEditor finds no date
    // editor to show the date in.
    SetDateValue(date);
    UpdateDateEditor(date);
}

void TqrDateEdit::SetDate(TDateTime date)
{
    // Not clamped to the range: a day outside it is held, and UpdateDateEditor widens the editor's
    // range to show it.
    SetDateValue(date);
    UpdateDateEditor(date);
}

TqrDBDateEdit::TqrDBDateEdit(QWidget* parent)
    : TqrDateEditBase(parent)
    , dateLink_(new TqrFieldDataLink(this, [this] { DateFieldChanged(); }))
    , calendarLink_(new TqrFieldDataLink(this, [this] { CalendarFieldChanged(); }))
{
    // A date the user picks in the editor or the drop-down reaches the field.
    connect(this, &TqrDateEditBase::DateChanged, this, [this] { UpdateDateEditor(DateValue()); });
    // A choice in the calendar list goes through SetCalendarID, which does not call
    // UpdateCalendarCombo itself; this connection takes it to the field.
    connect(this, &TqrDateEditBase::CalendarChanged, this, &TqrDBDateEdit::UpdateCalendarCombo);
}

void TqrDBDateEdit::SetDataSourceOfDate(TDataSource* source, const QString& fieldName)
{
    // The name goes first, so the link knows its field when the source arrives.
    dateLink_->SetDataField(fieldName);
    dateLink_->SetDataSource(source);
}

void TqrDBDateEdit::SetDataSourceOfCalendar(TDataSource* source, const QString& fieldName)
{
    calendarLink_->SetDataField(fieldName);
    calendarLink_->SetDataSource(source);
}

void TqrDBDateEdit::DateFieldChanged()
{
    // Without a field, the shown date and the enabled state stay as they are.
    const TField* field = dateLink_->Field();
    if (field == nullptr)
        return;
    setEnabled(dateLink_->CanModify());
    const TDateTime date = field->IsNull() ? EmptyDateEditDate : field->AsFloat();
    // This tells DateChanged, which runs the overridden UpdateDateEditor; the IsShowing test there
    // keeps the record's own value from being written back.
    SetDateValue(date);
    TqrDateEditBase::UpdateDateEditor(date);
}

void TqrDBDateEdit::CalendarFieldChanged()
{
    const TField* field = calendarLink_->Field();
    if (field == nullptr)
        return;
    // A row without a calendar is in the main one; it is shown so, not written.
    SetCalendar(field->IsNull() ? NullCalendarID : field->AsInteger());
}

void TqrDBDateEdit::UpdateDateEditor(TDateTime date)
{
    TqrDateEditBase::UpdateDateEditor(date);
    const TField* field = dateLink_->Field();
    if (field == nullptr || dateLink_->IsShowing() || calendarLink_->IsShowing())
        return;
    const bool empty = date == EmptyDateEditDate;
    // Days are compared, not times: a field of 45000.75 and a picked 45000 count as equal, so the
    // time in the field is kept.
    if (empty ? field->IsNull() : !field->IsNull() && TDateUtils::SameDate(field->AsFloat(), date))
        return;
    dateLink_->Write(empty ? QVariant() : QVariant(date));
}

void TqrDBDateEdit::UpdateCalendarCombo()
{
    TqrDateEditBase::UpdateCalendarCombo();
    const TField* field = calendarLink_->Field();
    if (field == nullptr || dateLink_->IsShowing() || calendarLink_->IsShowing()
        || (!field->IsNull() && field->AsInteger() == CalendarID()))
        return;
    // Reached when the field is NULL or holds another ID; a field that already holds this one is
    // left alone, without an edit of the record.
    calendarLink_->Write(CalendarID());
}
