/*
 * Attaches a file and a link to a file through the rich-text editor's Insert menu, and follows
 * both through saving, reopening, opening and deleting. The checks compare three places: the list
 * shown below the text, the attachment string of the record, and the files in the attachment
 * folder. Reopening a record closes its editor, so pointers to the editor and its controls have to
 * be fetched again each time. A second test checks that the rich-text controls of an event offer
 * none of this.
 */
#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "ShellLauncher.h"
#include "controls/qrDBAttachmentsEdit.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "main/MainActions.h"
#include "qrAttachments.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"
#include "richtext/qrDBRichViewEdit.h"
#include "richtext/qrDBRichViewEditFram.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QTimer>

#include <functional>

namespace morvallin::test
{
namespace
{

// The attachments of a record in the rich-text editor of its record window.
class RichTextAttachmentsTest : public ListPagesFixture
{
protected:
    // Opens the first record of the panel's list with Enter, as the user does.
    TEditInfoBaseForm& OpenFirstRecord(const char* panel)
    {
        ShowPanel(panel);
        EnterOnRow(0);
        return ShownEditor();
    }

    // Returns the first visible editor, so a test has to close one before it opens the next. It
    // throws instead of asserting because the ASSERT macros work only in functions that return
    // void; the same holds for the other helpers that return a reference.
    static TEditInfoBaseForm& ShownEditor()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<TEditInfoBaseForm*>(window); editor && editor->isVisible())
                return *editor;
        throw std::runtime_error("no record editor shown");
    }

    // The rich-text control the editor shows first.
    static TqrDBRichViewEdit& ShownRichEdit(const TEditInfoBaseForm& editor)
    {
        for (TqrDBRichViewEdit* edit : editor.findChildren<TqrDBRichViewEdit*>())
            if (edit->isVisible())
                return *edit;
        throw std::runtime_error("no rich-text control shown");
    }

    static TqrDBAttachmentsEdit& List(const TqrDBRichViewEdit& edit)
    {
        // Searched within this control's own frame, so an editor with several rich-text controls
        // gives the right list. A hidden list is found as well, which lets the tests check that it
        // is hidden.
        auto* list = edit.Frame()->findChild<TqrDBAttachmentsEdit*>(QStringLiteral("aeAttachments"));
        if (list == nullptr)
            throw std::runtime_error("no attachment list");
        return *list;
    }

    // The item of the Insert menu of the editor's context menu.
    static QAction* InsertItem(const TqrDBRichViewEdit& edit, const char* command)
    {
        // The frame may own an action that its Insert menu does not hold, so both the title, with
        // its mnemonic sign, and the menu's actions are checked. Null means the menu does not
        // offer the command.
        QAction* action = edit.Frame()->Action(QLatin1String(command));
        for (const QMenu* menu : edit.Frame()->findChildren<QMenu*>())
            if (menu->title() == QLatin1String("&Insert") && menu->actions().contains(action))
                return action;
        return nullptr;
    }

    // The next file dialog picks the file.
    static void PickInFileDialog(const QString& fileName)
    {
        // Has to be called before the command that opens the dialog, because that command does not
        // return until the dialog closes. The queued call then runs in the dialog's event loop.
        QTimer::singleShot(0, [fileName] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(fileName);
            // QFileDialog declares accept() protected, so it is called through QDialog, where it
            // is public. Being virtual, it still runs the file dialog's own version.
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    static QStringList Shown(const TqrDBAttachmentsEdit& list)
    {
        QStringList names;
        for (int row = 0; row < list.count(); ++row)
            names << list.item(row)->text();
        return names;
    }

    static void Save(TEditInfoBaseForm& editor)
    {
        editor.actFileSave->trigger();
        Settle();
    }

    // Closes the editor and opens the record again through the program's editor registry.
    TEditInfoBaseForm& Reopen(TEditInfoBaseForm& editor)
    {
        // These are read before CloseEditors(), since the editor and its record must not be used
        // after it.
        const TInfoClass& infoClass = editor.InfoClass();
        const int id = editor.Record()->GetID();
        const int folderID = editor.FolderID();
        CloseEditors();
        TEditInfoBaseForm* reopened = TEditInfoBaseForm::EditRecord(window_.get(), infoClass, id, folderID);
        Settle();
        if (reopened == nullptr)
            throw std::runtime_error("the record did not open again");
        return *reopened;
    }

    // File names are appended to this directly, so it has to end with a separator.
    QString AttachmentFolder() const { return GetAttachmentOptions()->GetAttachmentFolder(); }

    RecordingShellLauncher desktop_;
};

// Each kind of record goes through the same round: attach, link, save, reopen, open, delete both,
// save, reopen. It starts and ends with no attachments.
TEST_F(RichTextAttachmentsTest, AttachmentsAreAddedOpenedAndDeletedBesideTheTextAndKeptBySave)
{
    const struct {
        const char* panel;
        // A function, so that each record is opened only when its turn comes. The lambdas name
        // their return type because a deduced one would be a copy, not a reference.
        std::function<TEditInfoBaseForm&()> open;
        // Opened from the list, whose current row the record then is.
        bool fromList;
    } records[] = {
        {"pnlNote", [this]() -> TEditInfoBaseForm& { return OpenFirstRecord("pnlNote"); }, true},
        // The diary page lists the entries of the day shown: a new entry for today.
        {"pnlDiary",
            [this]() -> TEditInfoBaseForm& {
                return NewRecordOnPanel<TEditInfoBaseForm>("pnlDiary", "actActionNewInfo");
            },
            false},
        {"pnlContact", [this]() -> TEditInfoBaseForm& { return OpenFirstRecord("pnlContact"); }, true},
        {"pnlPassword", [this]() -> TEditInfoBaseForm& { return OpenFirstRecord("pnlPassword"); }, true},
    };
    // The same two files serve every round, and each round expects the copy to be called plain
    // report.txt again.
    const QString report = home_.file(QStringLiteral("report.txt"));
    const QString linked = home_.file(QStringLiteral("plan.pdf"));
    writeFileBytes(report, "report");
    writeFileBytes(linked, "plan");
    for (const auto& record : records) {
        SCOPED_TRACE(record.panel);
        TEditInfoBaseForm* editor = &record.open();
        TqrDBRichViewEdit* edit = &ShownRichEdit(*editor);
        ASSERT_TRUE(edit->AllowEditAttachment());
        for (const char* command : {"actInsAttachment", "actInsLinkToFile"})
            ASSERT_NE(InsertItem(*edit, command), nullptr) << command;
        EXPECT_EQ(editor->Record()->GetAttachments(), "") << "the demo records have no attachments";
        EXPECT_FALSE(List(*edit).isVisible());

        PickInFileDialog(report);
        InsertItem(*edit, "actInsAttachment")->trigger();
        Settle();
        TqrDBAttachmentsEdit* list = &List(*edit);
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(Shown(*list), QStringList({"report.txt"}));
        EXPECT_EQ(editor->Record()->GetAttachments(), "report.txt") << "copied into the attachment folder";
        EXPECT_TRUE(QFileInfo::exists(AttachmentFolder() + "report.txt"));
        EXPECT_TRUE(editor->IsModified());

        PickInFileDialog(linked);
        InsertItem(*edit, "actInsLinkToFile")->trigger();
        Settle();
        EXPECT_EQ(Shown(*list), QStringList({"report.txt", "plan.pdf"}));
        EXPECT_EQ(list->currentRow(), 1) << "the new item is selected";
        // One entry a line, parted by CR LF: the copied file stands by its bare name, the linked
        // one by its absolute path. The list above shows only the file name of either.
        EXPECT_EQ(
            editor->Record()->GetAttachments(), "report.txt\r\n" + QFileInfo(linked).absoluteFilePath());
        EXPECT_TRUE(
            SavedScreenshot(*editor, QStringLiteral("richtext-attachments/%1.png").arg(record.panel)));

        Save(*editor);
        EXPECT_FALSE(editor->IsModified());
        if (record.fromList) {
            // Takes the object from the list's data set, not from the editor, to see that the save
            // reached the list. The ID check comes first to show that both are the same record.
            const TInfoObject& listed = Page().GetDataSet()->GetCurrentObject();
            EXPECT_EQ(listed.GetID(), editor->Record()->GetID());
            EXPECT_TRUE(listed.GetAttachmentFlag()) << "the list's paper clip";
        }

        // A fresh editor shows what was stored, not what the old one still held. The list and the
        // rich-text control belonged to the old editor, so both are looked up again.
        editor = &Reopen(*editor);
        edit = &ShownRichEdit(*editor);
        list = &List(*edit);
        EXPECT_TRUE(editor->Record()->GetAttachmentFlag());
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(Shown(*list), QStringList({"report.txt", "plan.pdf"}));

        // The launcher lives as long as the test and keeps what earlier rounds opened, so it is
        // emptied to make the count of one hold.
        desktop_.openedUrls.clear();
        list->setCurrentRow(0);
        list->ContextMenu()->findChild<QAction*>(QStringLiteral("itmOpen"))->trigger();
        ASSERT_EQ(desktop_.openedUrls.size(), 1u);
        EXPECT_EQ(desktop_.openedUrls[0].toLocalFile(), AttachmentFolder() + "report.txt");

        // Two entries, so the counts after each delete are 1 and 0. No row is chosen in between:
        // the second delete works on the row that is current after the first.
        for (int left : {1, 0}) {
            list->ContextMenu()->findChild<QAction*>(QStringLiteral("itmDelete"))->trigger();
            EXPECT_EQ(list->count(), left);
        }
        EXPECT_FALSE(list->isVisible()) << "hidden once empty";
        Save(*editor);
        // From here on edit and list point into the closed editor and must not be used, so the
        // last check looks the list up anew.
        editor = &Reopen(*editor);
        EXPECT_EQ(editor->Record()->GetAttachments(), "");
        EXPECT_FALSE(List(ShownRichEdit(*editor)).isVisible());
        CloseEditors();
    }
}

TEST_F(RichTextAttachmentsTest, AnEventsCommentLeavesTheAttachmentsToTheirOwnPage)
{
    TEditInfoBaseForm& editor = OpenFirstRecord("pnlEvent");
    // Covers hidden controls too, since findChildren() returns them whether shown or not.
    for (TqrDBRichViewEdit* edit : editor.findChildren<TqrDBRichViewEdit*>()) {
        SCOPED_TRACE(edit->objectName().toStdString());
        EXPECT_FALSE(edit->AllowEditAttachment());
        // The actions still exist in the frame. An action's isVisible() is its own flag and needs
        // no open menu.
        for (const char* command : {"actInsAttachment", "actInsLinkToFile"})
            EXPECT_FALSE(edit->Frame()->Action(QLatin1String(command))->isVisible()) << command;
        EXPECT_FALSE(List(*edit).isVisible());
    }
}

} // namespace
} // namespace morvallin::test
