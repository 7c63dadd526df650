#pragma once

#include "DateTime.h"
#include "forms/qrEventManager.h"
#include "qrMultiLang.h"

#include <QWidget>

#include <array>
#include <memory>

class IRecurrenceInfo;
class ITaskRecurrenceInfo;
class IWritableRecurrenceInfo;
class IWritableTaskRecurrenceInfo;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class TqrDateEdit;
class TRecurrenceInfo;

// The Recurrence page of the event and task editors: one rule as controls. It keeps an edited copy of
// the rule, which every control change updates leniently (unreadable text takes a default), and a
// snapshot for change detection; only ValidateRecurrence reports bad input. The record itself is
// written by SaveRecurrence alone.
class TRecurrenceSettingFrame : public QWidget, public ILanguageChangeListener
{
    Q_OBJECT

public:
    enum class TEditMode : quint8 { None = 0, Event = 1, Task = 2 };

    explicit TRecurrenceSettingFrame(QWidget* parent = nullptr);
    ~TRecurrenceSettingFrame() override;

    // Once, right after creation; a second call is an assertion failure.
    void SetEditMode(TEditMode mode);
    TEditMode EditMode() const { return mode_; }
    // Event mode wants no task rule, task mode wants one (assertion failure otherwise).
    void LoadRecurrence(const IRecurrenceInfo& recurrence, const ITaskRecurrenceInfo* taskRecurrence);
    // Reads the controls strictly, then the rule's own check; a failure is shown in a message box and
    // ends in the silent abort.
    void ValidateRecurrence();
    // Moves the range start to the first occurrence, reads the controls leniently and copies the rule
    // into the target when it differs; true when anything was written. Task mode wants taskTarget.
    bool SaveRecurrence(IWritableRecurrenceInfo& target, IWritableTaskRecurrenceInfo* taskTarget);
    bool IsRecurrenceChanged();
    void TakeSnapshot();
    QString GetRecurrenceDescription() const;
    // The edited copy as the controls last wrote it.
    const TRecurrenceInfo& Edited() const { return *edited_; }

    void LanguageChanged() override;

    // pattern selection
    QRadioButton* rbDaily;
    QRadioButton* rbWeekly;
    QRadioButton* rbMonthly;
    QRadioButton* rbAnnually;
    QRadioButton* rbRegular;
    QRadioButton* rbOnCompletionTime;
    QStackedWidget* pnlPatterns;
    // daily
    QWidget* pnlDaily;
    QRadioButton* rbEveryDay;
    QLineEdit* edtDailyFrequency;
    QRadioButton* rbEveryWorkday;
    QRadioButton* rbEveryWorkend;
    // weekly
    QWidget* pnlWeekly;
    QLineEdit* edtWeeklyFrequency;
    std::array<QCheckBox*, 7> cbWeekdays;
    // monthly and yearly: sub-pattern radios by sub-pattern value
    QWidget* pnlMonthly;
    QLineEdit* edtMonthlyFrequency;
    std::array<QRadioButton*, 8> rbMonthlySubPatterns;
    QComboBox* cbMonthlyCalendar;
    QWidget* pnlMonthlyCalendar;
    QWidget* pnlAnnually;
    QLineEdit* edtAnnuallyFrequency;
    std::array<QRadioButton*, 8> rbAnnualSubPatterns;
    QComboBox* cbAnnuallyCalendar;
    QWidget* pnlAnnuallyCalendar;
    // regular
    QWidget* pnlRegular;
    QLineEdit* edtRegularFrequency;
    QLabel* lblFestival1;
    QComboBox* cbFestival;
    QLabel* lblFestival2;
    QComboBox* cbRegularCalendar;
    QWidget* pnlRegularCalendar;
    // on completion
    QWidget* pnlOnCompletionTime;
    QLineEdit* edtOnCompletionTimeFrequency;
    QComboBox* cbOnCompletionTimePattern;
    QComboBox* cbOnCompletionTimeCalendar;
    QWidget* pnlOnCompletionTimeCalendar;
    // range
    QGroupBox* gbRange;
    TqrDateEdit* edtStartDate;
    QRadioButton* rbNoEndDate;
    QRadioButton* rbEndByTimes;
    QLineEdit* edtEndByTimes;
    QRadioButton* rbEndByDate;
    TqrDateEdit* edtEndDate;
    // appointment time (events only)
    QGroupBox* gbAppointmentTime;
    QComboBox* cbBeginTime;
    QComboBox* cbEndTime;
    QComboBox* cbDurationTimeAmount;
    QComboBox* cbDurationTimeUnit;

private:
    void BuildPatternGroup(QWidget* host);
    void BuildRangeGroup(QWidget* host);
    void BuildAppointmentGroup(QWidget* host);
    void ConnectReactions();
    void RegisterChangeEvents();
    // Runs the change with the frame's own handlers off.
    template <class TChange> void Quietly(TChange change);

    // loading
    void LoadPattern();
    void LoadDaily();
    void LoadWeekly();
    void LoadMonthlyAnnual(bool annual);
    void LoadRegular();
    void LoadOnCompletion();
    void LoadRange();
    void LoadAppointmentTime();
    void ShowPatternPanel();
    void ApplyEnablingRules();
    void ApplyOptionRules(TDateTime start);
    void ApplyDailyRules(TDateTime start);
    void ApplyWeeklyRules(TDateTime start);
    void ApplyMonthlyAnnualRules(bool annual, TDateTime start);
    void ApplyFestivalCaptions(TDateTime start);
    void SwitchDateEditCalendars();
    void ApplyPatternDateRange();
    bool AllowsSpareCalendars() const;
    void ShowCalendarRow(QWidget* row, const QComboBox& combo, bool allowed);

    // writing
    void WriteControls(bool strict);
    void WritePattern(bool strict);
    // The count and end date of a rule that ends.
    void WriteRangeEnd(bool strict);
    qint32 ReadFrequency(const QLineEdit& edit, bool strict) const;
    qint32 ComboCalendarID(const QComboBox& combo) const;
    quint8 CheckedSubPattern(const std::array<QRadioButton*, 8>& radios) const;

    // reactions
    void PatternClicked();
    void RangeClicked();
    void ApplyStartDate(TDateTime start);
    void ApplyEndDate(TDateTime end);
    void OccurrenceCountChanged();
    void RefreshRange();
    void WeekdayChanged();
    void CalendarChanged(QComboBox* combo);
    void FestivalChanged();
    void BeginTimeChanged();
    void EndTimeChanged();
    void DurationAmountChanged();
    void DurationUnitChanged();
    void MoveStartToFirstOccurrence();
    TDateTime RangeEndFromCount(qint32 count) const;
    TDateTime StartDateLenient() const;

    TEditMode mode_ = TEditMode::None;
    std::unique_ptr<TRecurrenceInfo> edited_;
    std::unique_ptr<TRecurrenceInfo> snapshot_;
    TOnChangedEventManager changeEvents_;
};

template <class TChange> void TRecurrenceSettingFrame::Quietly(TChange change)
{
    const TEventSuspension suspension(changeEvents_);
    change();
}
