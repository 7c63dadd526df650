/*
 * Prepares the form registries for main window tests and gives the tests short ways to reach the
 * window's actions, menus and panels. The constructor registers minimal list pages, details panes
 * and a note editor where the registry lookup finds none, and remembers what it added. The
 * destructor removes just those entries, so registrations that were there before stay in place.
 * The lookup helpers go through window_, which must point to a window before they are called.
 */
#include "MainCommandsFixture.h"

#include "NoteTestEditor.h"
#include "TreeList.h"
#include "contacts/Contact.h"
#include "details/InfoDetailsFram.h"
#include "editors/EditInfoFormRegistry.h"
#include "events/Task.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainActions.h"
#include "main/MainMenus.h"
#include "records/InfoClass.h"
#include "secrets/Note.h"
#include "secrets/PasswordRecords.h"

#include <QApplication>

namespace morvallin::test
{

namespace
{

// A list page of a record class with its title column only.
class TTitleListPage : public TInfoViewBaseForm
{
public:
    TTitleListPage(const TInfoClass& infoClass, QWidget* owner)
        : TInfoViewBaseForm(owner)
        , infoClass_(infoClass)
    {
        setObjectName(QStringLiteral("TitleListPage"));
        TGridColumn title;
        title.Name = QStringLiteral("grdListMainViewC_Title");
        title.FieldName = infoClass.GetTitleFieldName();
        title.Caption = QStringLiteral("Title");
        title.Width = 200;
        InitializePage({title}, [](QWidget* parent) { return new TInfoMemoCommentFrame(parent); });
        // Records that form a tree may be shown in a tree list; the page starts with its table.
        if (infoClass.HasParentField()) {
            tree_ = new TTreeList(this);
            tree_->hide();
        }
    }
    const TInfoClass& InfoClass() const override { return infoClass_; }
    // Null when the record class has no parent field, so a caller has to check the result.
    TTreeList* GetTreeList() const override { return tree_; }

private:
    // Held by reference, so the class description must outlive the page.
    const TInfoClass& infoClass_;
    TTreeList* tree_ = nullptr;
};

// A details pane that shows nothing, for a record class without a pane of its own.
class TEmptyDetailsFrame : public TInfoDetailsFrame
{
public:
    TEmptyDetailsFrame(const TInfoClass& infoClass, QWidget* owner)
        : TInfoDetailsFrame(owner)
        , infoClass_(infoClass)
    {
    }
    const TInfoClass& InfoClass() const override { return infoClass_; }
    void SetRecord(TInfoObject*) override { }

private:
    const TInfoClass& infoClass_;
};

} // namespace

MainCommandsFixture::MainCommandsFixture()
{
    for (const TInfoClass* infoClass :
        {&TContact::ClassType(), &TTask::ClassType(), &TPassword::ClassType(), &TFavoriteURL::ClassType()}) {
        // The list page lookup alone decides for both registrations: a class that already has a
        // page gets neither a page nor a details pane here.
        if (FindViewFormClass(*infoClass))
            continue;
        ownListPages_.append(infoClass);
        // The factories capture the pointer by value because they can run after the loop variable
        // is gone.
        TInfoDetailsFrame::RegisterDetailsFrameClass(
            *infoClass, [infoClass](QWidget* owner) { return new TEmptyDetailsFrame(*infoClass, owner); },
            false);
        RegisterViewFormClass(
            {infoClass, [infoClass](QWidget* owner) { return new TTitleListPage(*infoClass, owner); }});
    }
    if (!TEditInfoBaseForm::HasEditFormClass(TNote::ClassType())) {
        TEditInfoBaseForm::RegisterEditFormClass(TNote::ClassType(),
            [](QWidget* owner) -> TEditInfoBaseForm* { return new TNoteTestEditor(owner); });
        ownNoteEditor_ = true;
    }
}

MainCommandsFixture::~MainCommandsFixture()
{
    // Comes first, while the note editor class is still registered, and runs even if the fixture
    // registered no editor.
    TEditInfoFormRegistry::GetInstance().FreeAll();
    if (ownNoteEditor_)
        TEditInfoBaseForm::UnregisterEditFormClass(TNote::ClassType());
    for (const TInfoClass* infoClass : ownListPages_) {
        UnregisterViewFormClass(*infoClass);
        TInfoDetailsFrame::UnregisterDetailsFrameClass(*infoClass);
    }
}

QAction* MainCommandsFixture::Action(const char* name) const
{
    return window_->Actions().Action(QString::fromLatin1(name));
}

QMenu* MainCommandsFixture::Menu(const char* name) const
{
    return window_->Menus().Menu(QString::fromLatin1(name));
}

void MainCommandsFixture::ShowPanel(const char* panelName)
{
    ClickPanel(QString::fromLatin1(panelName));
    // Handles events still pending after the click, so that the caller sees their effects.
    QApplication::processEvents();
}

// Returns object names in menu order, independent of captions. A menu holding A, a separator, a
// hidden B and C gives A, C. The menu must exist, since the pointer is used unchecked, but it need
// not be open: visibility is read from the action.
QStringList MainCommandsFixture::VisibleItems(const char* menuName) const
{
    QStringList names;
    for (const QAction* item : Menu(menuName)->actions())
        if (!item->isSeparator() && item->isVisible())
            names.append(item->objectName());
    return names;
}

} // namespace morvallin::test
