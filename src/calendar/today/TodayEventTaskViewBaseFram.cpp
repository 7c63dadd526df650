/*
 * Turns the list's clicks, double clicks and popup requests into calls on the record editor. A
 * subclass names the record class through InfoClass and must store each record's ID under IDRole
 * in column 0, where both opening paths read it. Opening and creating go ahead only if HasEditor
 * agrees. The frame also listens for option changes from construction to destruction, to keep the
 * list font current.
 */
#include "today/TodayEventTaskViewBaseFram.h"

#include "Options.h"
#include "editors/EditInfoBaseFrm.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"
#include "today/TodayListView.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QVBoxLayout>

// Doesn't apply the font: a virtual call made here would not reach a subclass's ApplyFonts, so the
// derived constructor calls it.
TTodayEventTaskViewBaseFrame::TTodayEventTaskViewBaseFrame(QWidget* owner)
    : TqrBaseFrame(owner)
    , actEdit(new QAction(QStringLiteral("&Edit"), this))
    , list_(new TTodayListView(this))
{
    actEdit->setObjectName(QStringLiteral("actEdit"));
    list_->setObjectName(QStringLiteral("lstRecords"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    connect(actEdit, &QAction::triggered, this, &TTodayEventTaskViewBaseFrame::EditSelected);
    connect(
        list_, &TTodayListView::RecordClicked, this, [this](QTreeWidgetItem* item) { OpenRecord(*item); });
    connect(
        list_, &TTodayListView::CheckClicked, this, [this](QTreeWidgetItem* item) { CheckClicked(*item); });
    connect(list_, &TTodayListView::EmptyAreaDoubleClicked, this, &TTodayEventTaskViewBaseFrame::NewRecord);
    connect(list_, &QWidget::customContextMenuRequested, this, &TTodayEventTaskViewBaseFrame::ShowPopup);
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TTodayEventTaskViewBaseFrame::OptionsChanged);
}

TTodayEventTaskViewBaseFrame::~TTodayEventTaskViewBaseFrame()
{
    // Pairs with AddListener in the constructor; a listener left behind would point at a destroyed
    // frame.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TTodayEventTaskViewBaseFrame::OptionsChanged);
}

bool TTodayEventTaskViewBaseFrame::HasEditor() const
{
    return TEditInfoBaseForm::HasEditFormClass(InfoClass());
}

void TTodayEventTaskViewBaseFrame::OpenRecord(QTreeWidgetItem& item)
{
    if (!HasEditor())
        return;
    TEditInfoBaseForm::EditRecord(
        qApp->activeWindow(), InfoClass(), item.data(0, TTodayListView::IDRole).toInt(), NullInteger);
}

void TTodayEventTaskViewBaseFrame::EditSelected()
{
    // Goes to the record editor directly, not through OpenRecord, so a subclass's override of a
    // row click has no effect on Edit.
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (!selected.isEmpty() && HasEditor())
        TEditInfoBaseForm::EditRecord(qApp->activeWindow(), InfoClass(),
            selected.first()->data(0, TTodayListView::IDRole).toInt(), NullInteger);
}

void TTodayEventTaskViewBaseFrame::NewRecord()
{
    if (!HasEditor())
        return;
    TEditInfoBaseForm::NewRecord(qApp->activeWindow(), InfoClass(),
        TInfoTypeMgr::GetInstance()->GetDefaultFolderID(InfoClass().GetInfoTypeID()));
}

void TTodayEventTaskViewBaseFrame::ShowPopup(const QPoint& pos)
{
    // Only over the hovered row: the popup acts on it.
    if (list_->selectedItems().isEmpty())
        return;
    // The menu only borrows actEdit, which the frame owns, and exec blocks until it closes, so a
    // local object lives long enough.
    QMenu menu(this);
    actEdit->setEnabled(HasEditor());
    menu.addAction(actEdit);
    AddPopupActions(menu);
    menu.exec(list_->viewport()->mapToGlobal(pos));
}

void TTodayEventTaskViewBaseFrame::ApplyFonts()
{
    list_->setFont(TOptions::GetInstance()->GetRecordListFont().Font);
}

void TTodayEventTaskViewBaseFrame::OptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & ocfFonts)
        ApplyFonts();
}
