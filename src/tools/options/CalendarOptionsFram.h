#pragma once

#include "options/OptionsBaseFram.h"
#include "qrUtils.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class TqrSpinEdit;

// "Today": how many days the today page shows and which tasks; kept in the data file.
class TTodayOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TTodayOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;
    TOptionsChangedFlags Save() override;

    QLabel* lblShowDaysInToday;
    TqrSpinEdit* edtShowDaysInToday;
    QLabel* lblShowDaysInToday2;
    QCheckBox* cbShowNoEndTimeTaskInTodayTaskView;
    QCheckBox* cbHideCompletedTask;
};

// "Calendar": the work week, the work time, the day view's time scale and the alternate calendar.
class TCalendarOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    // The time scales offered, in minutes.
    static const QStringList TimeScales;

    explicit TCalendarOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;
    void Validate(const TShowPage& showPage) override;
    TOptionsChangedFlags Save() override;

    QGroupBox* gbWorkWeek;
    QListWidget* clbWorkdays;
    QLabel* lblFirstDayOfWeek;
    QComboBox* cbFirstDayOfWeek;
    QLabel* lblFirstWeekOfYear;
    QComboBox* cbFirstWeekOfYear;
    QGroupBox* gbWorkTime;
    QLabel* lblWorkStart;
    QComboBox* cbWorkStart;
    QLabel* lblWorkFinish;
    QComboBox* cbWorkFinish;
    QGroupBox* gbDayCalendar;
    QLabel* lblTimeScale;
    QComboBox* cbTimeScale;
    QLabel* lblTimeScaleUnit;
    QGroupBox* gbAdvanced;
    QCheckBox* cbUseSpareCalendar;
    QComboBox* cbCalendarList;
    QLabel* lblCalendarShowOption;
    QComboBox* cbCalendarShowOption;

    // A time text as the work-time boxes take it: the locale's short time, or 24-hour "h:mm".
    static bool TryParseTime(const QString& text, double& time);

private:
    void UpdateEnabling();
    TWeekDaySet CheckedDays() const;
    int ChosenSpareCalendarID() const;
};
