#pragma once

#include "OptionsNotificationMgr.h"
#include "main/PrintSourceIntf.h"
#include "main/WorkPageBaseFrm.h"
#include "page/CalendarViewIntf.h"
#include "qrUtils.h"

class QLabel;
class QSplitter;
class TTodayEventViewFrame;
class TTodayLink;
class TTodayTaskViewFrame;
class TTodayWelcomePanel;

// The Today work page: the events of today and the next days at the left, the tasks due by then at
// the right, today's date texts in the caption band, and on the first run a welcome panel above.
// Its navigator's links create new items through ICalendarViewAction. Printed and exported, it gives
// the events or the tasks of its days, as the user chooses, in lists of their own.
class TTodayForm : public TWorkPageBaseForm, public ICalendarViewAction, public IPrintSourceProvider
{
    Q_OBJECT

public:
    explicit TTodayForm(QWidget* owner = nullptr);
    ~TTodayForm() override;

    void LanguageChanged() override;
    void SetCaption(const QString& text) override;
    // Today anew, and both lists anew; also when the clock passes midnight.
    void Reload() override;
    void FocusContent() override;

    // ICalendarViewAction: editors on new records in the default group of their type.
    void NewEvent() override;
    void NewWholeDayEvent() override;
    void NewRecurrenceEvent() override;
    void NewTask() override;
    void NewDiary() override;

    // IPrintSourceProvider: the events or the tasks of the page's days, newly read.
    bool AsksEventOrTask() const override { return true; }
    void GetPrintSource(TPrintPurpose purpose, TEventOrTask choice, TPrintSource& source) override;

    TDateTime Today() const { return today_; }
    // The last day shown: ShowDaysInToday days from today on.
    TDateTime LastDay() const;
    TTodayEventViewFrame* EventFrame() const { return eventFrame_; }
    TTodayTaskViewFrame* TaskFrame() const { return taskFrame_; }
    // nullptr when the program was not run for the first time.
    TTodayWelcomePanel* WelcomePanel() const { return pnlWelcome; }

    QLabel* lblWeekYearMonthDayInfo;
    QLabel* lblWeekNumDayNumInfo;
    QSplitter* spltrTask;
    QWidget* pnlEvent;
    QWidget* pnlTask;
    TTodayLink* lblCalendar;
    TTodayLink* lblEvents;
    TTodayLink* lblNewEvent;
    TTodayLink* lblTasks;
    TTodayLink* lblNewTask;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* SectionCaption(QWidget* panel, const QList<TTodayLink*>& left, TTodayLink* right);
    void OptionsChanged(TOptionsChangedFlags flags);
    void UpdateInfoLabels();
    void PlaceInfoLabels();
    void ReloadFrames();
    void ApplySplitterColour();
    void ApplyWidthSplit();
    void SplitterMoved();
    void ImportHolidays();

    TDateTime today_;
    TTodayEventViewFrame* eventFrame_;
    TTodayTaskViewFrame* taskFrame_;
    TTodayWelcomePanel* pnlWelcome = nullptr;
};
