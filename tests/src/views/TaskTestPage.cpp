/*
 * Builds a small set of task windows for tests: a list page with a grid and a tree, an editor
 * without controls of its own, and a pane with one row. All three report the task type as their
 * record class, and TaskPageRegistration makes them known under it, so that code looking up
 * windows by type finds them.
 */
#include "TaskTestPage.h"

#include "DataGrid.h"
#include "TreeList.h"
#include "events/Task.h"

#include <QVBoxLayout>

namespace morvallin::test
{

namespace
{

TGridColumns TaskColumns()
{
    TGridColumn subject;
    subject.Name = QStringLiteral("grdListMainViewC_Content");
    subject.FieldName = QStringLiteral("C_Content");
    subject.Caption = QStringLiteral("Subject");
    subject.Width = 300;
    subject.Editable = true;
    return {subject};
}

} // namespace

// The tree is created under the grid's parent, which works in the initializer list because the
// base class has already been constructed.
TTaskTestViewForm::TTaskTestViewForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
    , tvList(new TTreeList(Grid()->parentWidget()))
{
    setObjectName(QStringLiteral("TaskTestViewForm"));
    tvList->setObjectName(QStringLiteral("tvList"));
    tvList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Grid()->parentWidget()->layout()->addWidget(tvList);
    // The tree shares the grid's layout, so it starts hidden to keep both from showing together.
    tvList->hide();
    // Comes last, when tvList is created and laid out, so GetTreeList has a finished tree to
    // return during the initialization.
    InitializePage(TaskColumns(), [](QWidget* parent) -> TInfoCommentFrame* {
        return new TInfoAdvancedRichViewEditCommentFrame(parent);
    });
}

const TInfoClass& TTaskTestViewForm::InfoClassType()
{
    return TTask::ClassType();
}

TTaskTestEditor::TTaskTestEditor(QWidget* owner)
    : TEditInfoBaseForm(owner)
{
    setObjectName(QStringLiteral("TaskTestEditor"));
}

const TInfoClass& TTaskTestEditor::InfoClass() const
{
    return TTask::ClassType();
}

TTaskFieldsFrame::TTaskFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    TGridColumn subject;
    subject.FieldName = QStringLiteral("C_Content");
    // The row name is derived from the field name, which therefore has to be set first.
    subject.Name = RowName(subject.FieldName);
    subject.Caption = QStringLiteral("Subject");
    SetRows({{QStringLiteral("catGeneral"), QStringLiteral("General"), {subject}}});
}

const TInfoClass& TTaskFieldsFrame::InfoClass() const
{
    return TTask::ClassType();
}

// An object of this class has to exist before a test opens task windows through the registries.
TaskPageRegistration::TaskPageRegistration()
{
    RegisterViewFormClass<TTaskTestViewForm>();
    RegisterDetailsFrame<TTaskFieldsFrame>(TTask::ClassType());
    TEditInfoBaseForm::RegisterEditFormClass(
        TTask::ClassType(), [](QWidget* owner) -> TEditInfoBaseForm* { return new TTaskTestEditor(owner); });
}

TaskPageRegistration::~TaskPageRegistration()
{
    TEditInfoBaseForm::UnregisterEditFormClass(TTask::ClassType());
    TInfoDetailsFrame::UnregisterDetailsFrameClass(TTask::ClassType());
}

} // namespace morvallin::test
