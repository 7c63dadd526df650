/*
 * Sets up the list page of desktop notes and moves a note's text to and from plain-text files.
 * Import and export both ask chooser_ for a file name and stop quietly when it is empty. Import
 * hands the text to a new record in an editor, while export writes the current note and reports
 * the outcome.
 */
#include "notes/StickyNoteViewFrm.h"

#include "DataGrid.h"
#include "Exception.h"
#include "GridCardView.h"
#include "KoMultiLang.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "forms/qrUIUtils.h"
#include "notes/NoteColumns.h"
#include "notes/StickyNoteAllFieldsFram.h"
#include "qrFileUtils.h"
#include "qrFormat.h"
#include "secrets/StickyNote.h"

#include <QRegularExpression>

namespace
{

// The list shows the first lines of a note, as a memo five lines high would.
constexpr int kContentLinesShown = 5;

TGridColumns StickyNoteColumns()
{
    TGridColumns columns = TNoteColumns::LeadingListColumns(TStickyNote::ClassType());
    TGridColumn shown = TNoteColumns::ListColumn("C_ShowOnDesktop", "Show on Desktop");
    shown.Width = 110;
    shown.CheckBox = true;
    shown.Editable = true;
    TGridColumn content = TNoteColumns::ListColumn("C_Content", "Content");
    content.Width = 360;
    // The cell shows an excerpt of free text, so the column is not offered for sorting.
    content.Sortable = false;
    content.DisplayText = [](const QVariant& value) {
        // The two-character break must come first in the pattern; otherwise "\r\n" would count as
        // two breaks and add an empty line. The expression is static so that it is built once and
        // not for each cell.
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        // A note of eight lines shows its first five; one of three lines is shown whole, as mid
        // stops at the end of the list.
        return value.toString().split(lineBreak).mid(0, kContentLinesShown).join(u'\n');
    };
    columns.push_back(shown);
    columns.push_back(content);
    for (const TGridColumn& time : TNoteColumns::TimeListColumns())
        columns.push_back(time);
    return columns;
}

QString ChooseTextFile(QWidget* owner, bool forSaving)
{
    const TDialogFactory::TDialog dialog = forSaving
        ? TDialogFactory::CreateSaveTextFileDialog(owner, QString())
        : TDialogFactory::CreateOpenTextFileDialog(owner, QString());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

} // namespace

TStickyNoteViewForm::TStickyNoteViewForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
    , chooser_(&ChooseTextFile)
{
    setObjectName(QStringLiteral("StickyNoteViewForm"));
    InitializePage(StickyNoteColumns(),
        [](QWidget* parent) -> TInfoCommentFrame* { return new TInfoMemoCommentFrame(parent); });
    Grid()->SetSortFields({{QStringLiteral("C_LastModificationTime"), TGridSortOrder::Descending}});
    Grid()->CardView()->SetCardWidth(320);
}

const TInfoClass& TStickyNoteViewForm::InfoClassType()
{
    return TStickyNote::ClassType();
}

// Returns null when no file is chosen, else the editor holding the new, unsaved note.
TEditInfoBaseForm* TStickyNoteViewForm::ImportRecordFromFile()
{
    const QString fileName = chooser_(TUIUtils::MainForm(), false);
    if (fileName.isEmpty())
        return nullptr;
    // The file is read before the editor is made, so a read that throws leaves no half-filled
    // editor open.
    const QString text = TFileUtils::LoadTextFile(fileName);
    // The function borrows text by reference and must not be kept beyond this call.
    TEditInfoBaseForm* editor = TEditInfoBaseForm::NewRecord(TUIUtils::MainForm(), InfoClass(), GetFolderID(),
        [&text](TInfoObject& record) { static_cast<TStickyNote&>(record).SetContent(text); });
    editor->Record()->SetModified(true);
    return editor;
}

void TStickyNoteViewForm::ExportRecordToFile()
{
    // The cast gives null both when there is no current note and when the object is of another
    // type.
    const auto* note = dynamic_cast<const TStickyNote*>(GetCurrentObject());
    if (note == nullptr)
        return;
    const QString fileName = chooser_(TUIUtils::MainForm(), true);
    if (fileName.isEmpty())
        return;
    const TKoRSStore* texts = TKoRSStore::GetInstance();
    try {
        TFileUtils::SaveUnicodeTextFile(fileName, note->GetContent());
    } catch (const Exception&) {
        TMsgBoxUtils::ShowWarning(Format(texts->GetExportToFileFailPrompt(), {fileName}));
        // Leaves here so that the warning is not followed by the success message.
        return;
    }
    TMsgBoxUtils::ShowInformation(Format(texts->GetExportToFileSuccessPromptFmt(), {fileName}));
}

void RegisterStickyNoteViews()
{
    RegisterViewFormClass<TStickyNoteViewForm>();
    RegisterDetailsFrame<TStickyNoteAllFieldsFrame>(TStickyNote::ClassType());
}
