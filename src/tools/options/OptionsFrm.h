#pragma once

#include "FileOptionKinds.h"
#include "OptionsNotificationMgr.h"
#include "forms/qrBaseForms.h"

#include <array>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TOptionsBaseFrame;
class TQrPanel;

// "Options": the eleven option pages behind one tree. Every page is loaded when the dialog opens; OK and
// Apply check every page, save every page and announce the changed groups once.
class TOptionsForm : public TqrBaseForm
{
    Q_OBJECT

public:
    enum TPageIndex : int {
        piGeneral = 0,
        piPortable = 1,
        piToday = 2,
        piCalendar = 3,
        piContacts = 4,
        piContactCustomFields = 5,
        piContactAddressOrder = 6,
        piEvents = 7,
        piTasks = 8,
        piStickyNotes = 9,
        piFonts = 10,
    };
    static constexpr int PageCount = 11;

    // Shows the dialog modally at the page, owned by the control's window; true when closed with OK.
    static bool Execute(int pageIndex, QWidget* control);
    static bool ExecuteForWorkPage(TWorkPageKind kind, int infoTypeID, QWidget* control);
    // The page that suits a work page: Today, Calendar, or by the record type (contacts, events, tasks,
    // desktop notes; Fonts for any other and for none).
    static int PageIndexForWorkPage(TWorkPageKind kind, int infoTypeID);

    TOptionsForm(QWidget* owner, int pageIndex);
    ~TOptionsForm() override;

    TOptionsBaseFrame* Page(int index) const { return pages_[size_t(index)]; }
    // The page shown in the page area.
    TOptionsBaseFrame* VisiblePage() const;
    // Shows the page alone in the page area; the tree keeps its selection.
    void ShowPage(TOptionsBaseFrame* page);
    // OK and Apply: check every page, save every page, announce the changes once. True when every
    // page saved.
    bool ApplyChanges();

    QTreeWidget* tvOptionsSubType;
    TQrPanel* pnlOptionsSubTypeTitle;
    QLabel* lblOptionsSubTypeTitle;
    QWidget* pnlOptionsSubType;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnApply;

protected:
    bool event(QEvent* event) override;

private:
    void BuildTree(int pageIndex);
    void CurrentNodeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void OkClicked();

    std::array<TOptionsBaseFrame*, PageCount> pages_ {};
    bool reselecting_ = false;
};

// The Options command of the main window, registered when the modules start.
void RegisterOptionsModule();
