#pragma once

#include "OptionsNotificationMgr.h"
#include "forms/qrBaseForms.h"
#include "qrUtils.h"

class QAction;
class QMenu;
class QTreeWidgetItem;
class TInfoClass;
class TTodayListView;

// A list of the Today page (its events or its tasks) over the records of a range of days. A click
// opens the record, the popup menu edits the hovered one, a double click on no row makes a new
// record in the default group; the list takes the record-list font.
class TTodayEventTaskViewBaseFrame : public TqrBaseFrame
{
    Q_OBJECT

public:
    explicit TTodayEventTaskViewBaseFrame(QWidget* owner = nullptr);
    ~TTodayEventTaskViewBaseFrame() override;

    // Opens the records of the days firstDay..lastDay (whole dates, both inclusive) anew.
    virtual void Reload(TDateTime firstDay, TDateTime lastDay) = 0;
    TTodayListView* List() const { return list_; }

    QAction* actEdit;

protected:
    virtual const TInfoClass& InfoClass() const = 0;
    // Whether the record type has an editor yet: records are opened and made only then.
    bool HasEditor() const;
    // Opens the record of the row; by default its editor on the record.
    virtual void OpenRecord(QTreeWidgetItem& item);
    virtual void CheckClicked(QTreeWidgetItem& /*item*/) { }
    // Actions of the popup besides Edit, updated before it shows.
    virtual void AddPopupActions(QMenu& /*menu*/) { }
    virtual void ApplyFonts();

private:
    void ShowPopup(const QPoint& pos);
    void EditSelected();
    void NewRecord();
    void OptionsChanged(TOptionsChangedFlags flags);

    TTodayListView* list_;
};
