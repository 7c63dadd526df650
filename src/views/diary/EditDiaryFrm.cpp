/*
 * Wraps the diary body in the general record editor and adds the commands for new and moved
 * entries. The constructor creates the actions and puts them at the front of the base's menus and
 * toolbar. The base then calls the overrides to prepare controls and bind a record, which goes on
 * to the body frame. Both commands for a new entry first settle the open one through QuerySave,
 * and each chosen day comes from the date dialog.
 */
#include "diary/EditDiaryFrm.h"

#include "Clock.h"
#include "diary/EditDiaryFram.h"
#include "diary/InputDateFrm.h"
#include "qrUtils.h"
#include "richtext/qrDBRichViewEdit.h"
#include "secrets/Note.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

TEditDiaryForm::TEditDiaryForm(QWidget* owner)
    : TEditInfoBaseForm(owner)
    , fraEditDiary(new TEditDiaryFrame(pnlClient))
{
    setObjectName(QStringLiteral("EditDiaryForm"));
    setWindowTitle(QStringLiteral("Diary"));
    resize(640, 520);
    fraEditDiary->setObjectName(QStringLiteral("fraEditDiary"));
    auto* layout = new QVBoxLayout(pnlClient);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fraEditDiary);

    // Creates one action and stores it in the given member. Its command runs inside RunCommand,
    // and both the window and the member function pointer are captured by value, so the connection
    // outlives this local helper. Adding the action to the window makes its shortcut work apart
    // from any menu.
    const auto make = [this](QAction*& action, const char* name, const QString& text,
                          const QKeySequence& shortcut, void (TEditDiaryForm::*execute)()) {
        action = new QAction(text, this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(shortcut);
        connect(
            action, &QAction::triggered, this, [this, execute] { RunCommand([&] { (this->*execute)(); }); });
        addAction(action);
    };
    make(actFileNewDiary, "actFileNewDiary", QStringLiteral("New &Diary Entry"),
        QKeySequence(Qt::CTRL | Qt::Key_N), &TEditDiaryForm::NewDiary);
    make(actFileNewPreviousDayDiary, "actFileNewPreviousDayDiary",
        QStringLiteral("New Diary Entry for a &Previous Day..."), QKeySequence(Qt::CTRL | Qt::Key_M),
        &TEditDiaryForm::NewPreviousDayDiary);
    make(actEditMoveTo, "actEditMoveTo", QStringLiteral("&Move To..."), QKeySequence(),
        &TEditDiaryForm::MoveTo);
    // Ctrl+N starts a new entry here; two actions on one key would both stay silent.
    actFileSaveAndNew->setShortcut(QKeySequence());

    // Menus are found by position: the first must be the file menu and the second the edit menu,
    // or the commands land in the wrong place.
    const QList<QAction*> menus = tbMainMenu->actions();
    QMenu* file = menus.at(0)->menu();
    // In an empty menu value(0) is null, and inserting before null appends, so the steps below
    // still work.
    QAction* firstFileItem = file->actions().value(0);
    file->insertActions(firstFileItem, {actFileNewDiary, actFileNewPreviousDayDiary});
    file->insertSeparator(firstFileItem);
    QMenu* edit = menus.at(1)->menu();
    edit->insertAction(edit->actions().value(0), actEditMoveTo);
    // After the insertion the former first item has index 1, so the separator goes between it and
    // Move To: [A, B] becomes [Move To, A, B] and then [Move To, separator, A, B].
    edit->insertSeparator(edit->actions().value(1));
    QAction* firstTool = tbMain->actions().value(0);
    tbMain->insertActions(firstTool, {actFileNewDiary, actEditMoveTo});
    tbMain->insertSeparator(firstTool);
}

const TInfoClass& TEditDiaryForm::InfoClass() const
{
    return TDiary::ClassType();
}

// Year and month are taken from the date as the entry holds it after SetDate, so the three fields
// agree; a day in March gives month 3.
void TEditDiaryForm::SetDayOfNewEntry(TInfoObject& record, TDateTime day)
{
    auto* diary = dynamic_cast<TDiary*>(&record);
    QR_ASSERT(diary != nullptr);
    diary->SetDate(day);
    const QDate date = TDateUtils::ToQDate(diary->GetDate());
    diary->SetYear(date.year());
    diary->SetMonth(date.month());
}

void TEditDiaryForm::InitializeControls()
{
    TEditInfoBaseForm::InitializeControls();
    // The frame took the font when it was built; it is read again here so that the editor opens
    // with the current setting.
    fraEditDiary->ApplyDiaryFont();
}

void TEditDiaryForm::BindRecord()
{
    TEditInfoBaseForm::BindRecord();
    fraEditDiary->SetRecord(Record());
}

QList<TqrDBRichViewEdit*> TEditDiaryForm::GetRichViewEdits() const
{
    return {fraEditDiary->edtContent};
}

QWidget* TEditDiaryForm::GetFirstControl() const
{
    return fraEditDiary->edtContent;
}

void TEditDiaryForm::NewDiary()
{
    // A refusal, such as a failed or cancelled save, leaves the current entry open. The empty
    // preset leaves the day to the new entry's own defaults.
    if (QuerySave())
        StartNewRecord(NullInteger, {});
}

void TEditDiaryForm::NewPreviousDayDiary()
{
    // Settled before the date is asked for, so cancelling the dialog afterwards keeps the editor
    // on the current entry, with its changes already dealt with.
    if (!QuerySave())
        return;
    TDateTime day = NullDate;
    if (TInputDateForm::Execute(this, TDateUtils::FromQDate(Clock::Current().Today()), day))
        StartNewRecord(NullInteger, [day](TInfoObject& record) { SetDayOfNewEntry(record, day); });
}

// The dialog opens on the entry's own day. Only the date is set here, whereas SetDayOfNewEntry
// also sets year and month because a new entry's change handlers may be held off. Nothing is saved
// yet.
void TEditDiaryForm::MoveTo()
{
    auto* diary = dynamic_cast<TDiary*>(Record());
    QR_ASSERT(diary != nullptr);
    TDateTime day = NullDate;
    if (TInputDateForm::Execute(this, diary->GetDate(), day))
        diary->SetDate(day);
}
