/*
 * Drives the attachments control against a one-row data set and a temporary folder, comparing what
 * the list shows with what reaches the column and the disk. The fixture wires options, data set,
 * source and control together in that order, and the tests then act through methods, menu commands
 * or a mouse click. A copied file is stored by its bare name and a link by its full path, with CR
 * LF between entries. Shell launches and message boxes are caught by recording objects, which have
 * to exist before the action they are to catch.
 */
#include "controls/qrDBAttachmentsEdit.h"

#include "DataSet.h"
#include "DataSource.h"
#include "Field.h"
#include "FieldDefs.h"
#include "RowStore.h"
#include "Screenshot.h"
#include "ShellLauncher.h"
#include "TestSupport.h"
#include "dialogs/qrPrompter.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

namespace
{

// Copying is on and the size rule is off, so AddFile puts a copy into Folder. Style is writable so
// that a test can read back what a menu command set.
class FolderOptions : public IAttachmentOptions
{
public:
    QString Folder;
    TAttachmentViewStyle Style = TAttachmentViewStyle::LargeIcons;
    QString GetAttachmentFolder() const override { return Folder; }
    bool GetAutoCopyAttachFiles() const override { return true; }
    bool GetAutoCopyAttachFilesBaseOnSize() const override { return false; }
    int GetNotAutoCopyAttachFileWhenGreaterThanMB() const override { return 0; }
    TAttachmentViewStyle GetAttachmentViewStyle() const override { return Style; }
    void SetAttachmentViewStyle(TAttachmentViewStyle style) override { Style = style; }
};

class AttachmentsEditTest : public ::testing::Test
{
protected:
    TempDir dir;
    FolderOptions options;
    TDataSet record;
    TDataSource source;
    // Declared after record and source, so it is destroyed before them and takes its child control
    // along while both still exist.
    QWidget form;
    TqrDBAttachmentsEdit* edit = nullptr;

    void SetUp() override
    {
        QDir(dir.path()).mkpath(QStringLiteral("Notes.mor.attach"));
        // The trailing slash matters: the double-click test gets its expected path by appending
        // the file name directly.
        options.Folder = dir.file(QStringLiteral("Notes.mor.attach/"));
        SetAttachmentOptionsProvider([this] { return &options; });
        TFieldDefs defs;
        defs.Add(QStringLiteral("C_ID"), ftInteger);
        defs.Add(QStringLiteral("C_Attachments"), ftMemo);
        // Only C_ID gets a value. C_Attachments stays null, which is the state the first test
        // checks.
        record.LoadRows(defs, [](TRowStore& store) {
            const int slot = store.AppendRow();
            store.SetValue(0, slot, 1);
        });
        source.SetDataSet(&record);
        edit = new TqrDBAttachmentsEdit(&form);
        edit->SetDataSource(&source);
        form.resize(320, 160);
        edit->resize(320, 160);
        // Qt reports a child of a hidden window as not visible, so the isVisible checks need the
        // form to be shown.
        form.show();
    }
    void TearDown() override
    {
        source.SetDataSet(nullptr);
        // The provider's lambda captures this fixture, so it has to be dropped before the fixture
        // is destroyed.
        SetAttachmentOptionsProvider({});
    }

    QString Source(const QString& name)
    {
        const QString path = dir.file(name);
        writeFileBytes(path, name.toUtf8());
        return path;
    }
    QString Stored() const { return record.FieldByName(QStringLiteral("C_Attachments"))->AsString(); }
    // Reads the labels in row order. They can differ from the stored entries: a link is stored by
    // its full path but shown by its file name.
    QStringList Shown() const
    {
        QStringList names;
        for (int row = 0; row < edit->count(); ++row)
            names << edit->item(row)->text();
        return names;
    }
};

TEST_F(AttachmentsEditTest, ANullColumnShowsNothingAndHidesTheControl)
{
    QAbstractItemModelTester tester(edit->model());
    EXPECT_EQ(edit->count(), 0);
    EXPECT_FALSE(edit->isVisible());
}

TEST_F(AttachmentsEditTest, AddLinkReorderAndDeleteWriteTheColumnAndTheFolder)
{
    // Checks the model against Qt's rules for as long as it lives, so it is created before the
    // rows start to change.
    QAbstractItemModelTester tester(edit->model());
    edit->AddFile(Source(QStringLiteral("a.txt")));
    EXPECT_TRUE(edit->isVisible());
    edit->AddFile(Source(QStringLiteral("b.txt")));
    const QString linked = Source(QStringLiteral("c.txt"));
    edit->AddLink(linked);
    EXPECT_EQ(record.State(), dsEdit);
    // The break stands between entries only, with none after the last. Adding leaves the record in
    // edit state; nothing is posted.
    EXPECT_EQ(Stored(), QStringLiteral("a.txt\r\nb.txt\r\n") + linked);
    EXPECT_EQ(QDir(options.Folder).entryList(QDir::Files, QDir::Name), (QStringList {"a.txt", "b.txt"}));
    EXPECT_EQ(Shown(), (QStringList {"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(edit->currentRow(), 2);

    // Acts on the current row, which is the entry added last: c.txt goes from row 2 to row 1 and
    // stays current.
    edit->MoveUp();
    EXPECT_EQ(Shown(), (QStringList {"a.txt", "c.txt", "b.txt"}));
    EXPECT_EQ(edit->currentRow(), 1);

    // Removes c.txt at row 1. The entry below moves up into that row and becomes current, so the
    // index stays 1 while the text changes to b.txt.
    edit->DeleteSelected();
    EXPECT_EQ(Stored(), QStringLiteral("a.txt\r\nb.txt"));
    EXPECT_EQ(edit->currentRow(), 1);
    EXPECT_EQ(edit->currentItem()->text(), QStringLiteral("b.txt"));
    EXPECT_TRUE(morvallin::test::SavedScreenshot(form, QStringLiteral("attachments-edit.png")));
}

TEST_F(AttachmentsEditTest, TheMenuFollowsTheSelectionAndTheViewStyle)
{
    edit->AddFile(Source(QStringLiteral("a.txt")));
    // Adding a file makes its row current, so the selection has to be undone to reach the state
    // with nothing to open.
    edit->setCurrentRow(-1);
    edit->clearSelection();
    // The menu is not popped up here, so the signal that refreshes its items is emitted by hand.
    // It is needed again after the selection changes.
    emit edit->ContextMenu()->aboutToShow();
    QAction* open = edit->ContextMenu()->findChild<QAction*>(QStringLiteral("itmOpen"));
    QAction* small = edit->ContextMenu()->findChild<QAction*>(QStringLiteral("itmSmallIcon"));
    EXPECT_FALSE(open->isEnabled());
    EXPECT_EQ(open->text(), QStringLiteral("&Open"));

    small->trigger();
    EXPECT_EQ(options.Style, TAttachmentViewStyle::SmallIcons);
    EXPECT_EQ(edit->iconSize(), QSize(16, 16));
    edit->setCurrentRow(0);
    emit edit->ContextMenu()->aboutToShow();
    EXPECT_TRUE(open->isEnabled());
    EXPECT_TRUE(small->isChecked());
}

TEST_F(AttachmentsEditTest, DoubleClickOpensTheAttachmentThroughTheShell)
{
    RecordingShellLauncher shell;
    edit->AddFile(Source(QStringLiteral("photo.jpg")));
    const QRect cell = edit->visualItemRect(edit->item(0));
    // Item views take mouse events on their viewport, and visualItemRect answers in viewport
    // coordinates, so the click goes there and not to the control itself.
    QTest::mouseDClick(edit->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(shell.openedUrls.size(), 1u);
    EXPECT_EQ(shell.openedUrls[0].toLocalFile(), options.Folder + QStringLiteral("photo.jpg"));
}

TEST_F(AttachmentsEditTest, TheMenusAddCommandsAskInTheAllFilesDialogOfTheControlsWindow)
{
    const QString picked = Source(QStringLiteral("report.txt"));
    const QString linked = Source(QStringLiteral("linked.txt"));
    for (const char* item : {"itmAdd", "itmAddLink"}) {
        SCOPED_TRACE(item);
        QWidget* owner = nullptr;
        QStringList filters;
        // Queued before the trigger because the file dialog is modal: trigger returns only once
        // the dialog closes, and this runs inside the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            owner = dialog->parentWidget();
            filters = dialog->nameFilters();
            dialog->selectFile(QString::fromLatin1(item) == "itmAdd" ? picked : linked);
            // accept is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        edit->ContextMenu()->findChild<QAction*>(QLatin1String(item))->trigger();
        EXPECT_EQ(owner, &form);
        EXPECT_EQ(filters, QStringList({"All Files (*)"}));
    }
    EXPECT_EQ(Stored(), QStringLiteral("report.txt\r\n") + linked);
    EXPECT_EQ(edit->currentRow(), 1);
}

// Entries are kept one a line, so a name with a line break cannot be stored; the user is told so.
TEST_F(AttachmentsEditTest, ANameWithALineBreakIsRefusedWithAMessage)
{
    const QString twoLines = dir.file(QStringLiteral("a.txt\n/etc/passwd"));
    TqrPrompter::TScript script;
    // One answer for each of the two calls below, as AddFile and AddLink both warn.
    script.NextAnswer(TqrAnswer::Ok);
    script.NextAnswer(TqrAnswer::Ok);
    edit->AddFile(twoLines);
    edit->AddLink(twoLines);

    ASSERT_EQ(script.Asked().size(), 2u);
    for (const TqrPrompt& prompt : script.Asked()) {
        EXPECT_EQ(prompt.kind, TqrPromptKind::Warning);
        EXPECT_EQ(prompt.text,
            QStringLiteral(
                "The file \"%1\" cannot be attached: its name holds a line break or another control "
                "character.")
                .arg(twoLines));
        EXPECT_EQ(prompt.owner, &form);
    }
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_EQ(edit->count(), 0);
}

TEST_F(AttachmentsEditTest, AHostileStoredEntryIsShownButNeverOpened)
{
    RecordingShellLauncher shell;
    // The entry is written straight into the field, which skips the name check of AddFile and
    // AddLink. The list picks up the change by itself.
    record.Edit();
    record.FieldByName(QStringLiteral("C_Attachments"))->SetAsString(QStringLiteral("../../x"));
    ASSERT_EQ(edit->count(), 1);
    edit->setCurrentRow(0);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    EXPECT_FALSE(edit->OpenSelected());
    EXPECT_TRUE(shell.openedUrls.empty());
    EXPECT_EQ(script.Asked().size(), 1u);
}

// An attachment that does not open is never silent: the user reads that it cannot be opened and why.
TEST_F(AttachmentsEditTest, AnAttachmentThatCannotBeOpenedIsToldWithTheReason)
{
    RecordingShellLauncher shell;
    // No file is written at this path, so the entry is well formed but has nothing behind it.
    const QString gone = dir.file(QStringLiteral("gone.pdf"));
    record.Edit();
    record.FieldByName(QStringLiteral("C_Attachments"))->SetAsString(gone);
    edit->setCurrentRow(0);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);

    EXPECT_FALSE(edit->OpenSelected());

    ASSERT_EQ(script.Asked().size(), 1u);
    const TqrPrompt& prompt = script.Asked().front();
    EXPECT_EQ(prompt.kind, TqrPromptKind::Warning);
    EXPECT_EQ(prompt.text,
        QStringLiteral("The attachment \"%1\" cannot be opened: the file is no longer there.").arg(gone));
    EXPECT_EQ(prompt.owner, &form);
    EXPECT_TRUE(shell.openedUrls.empty());
}

} // namespace
