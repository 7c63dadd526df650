/*
 * Covers the file, folder, colour and font dialogs: the filters they offer, the window they open
 * over, the folder they start in and what they return. Since exec() blocks, a test queues a
 * zero-delay timer first; its callback runs inside the dialog's event loop, inspects the open
 * dialog and then accepts or closes it. TModalFormMonitor is asked during and after a dialog to
 * see that it registers and unregisters. The start-folder tests redirect the environment and the
 * working folder to temporary ones, and restore them along with the last used folder, as all of
 * these are shared by the whole process.
 */
#include "dialogs/qrDialogs.h"

#include "Screenshot.h"
#include "TestSupport.h"
#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"
#include "richtext/qrRichEditPrompts.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

TEST(qrDialogsTest, FiltersBecomeNameFilters)
{
    // Input is a row of label and mask pairs split by bars. The mask replaces the bracketed part
    // of the label, semicolons become spaces and *.* becomes *: "(*.csv;*.txt)" turns into "(*.csv
    // *.txt)". A label without brackets, such as Backups, gets them added.
    const struct {
        QString filter;
        QStringList expected;
    } cases[] = {
        {QStringLiteral("All Files (*.*)|*.*"), {QStringLiteral("All Files (*)")}},
        {QStringLiteral("Comma Separated Files (*.csv;*.txt)|*.csv;*.txt"),
            {QStringLiteral("Comma Separated Files (*.csv *.txt)")}},
        {QStringLiteral("Text Files (*.txt)|*.txt|All Files (*.*)|*.*"),
            {QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")}},
        {QStringLiteral("Backups|*.morbak"), {QStringLiteral("Backups (*.morbak)")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TDialogFactory::NameFilters(c.filter), c.expected) << c.filter.toStdString();
}

TEST(qrDialogsTest, FactoryDialogsStartInTheFolderAndRegisterWhileOpen)
{
    morvallin::test::TempDir dir;
    TModalFormMonitor monitor;
    QWidget owner;
    owner.show();
    const auto dialog = TDialogFactory::CreateSaveCSVFileDialog(&owner, dir.path() + u'/');
    // Makes Qt use its own widget dialog, which can be captured as a picture and behaves alike on
    // different desktops.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("csv"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->parentWidget(), &owner);
    // Filled in by the timer while the dialog is open and compared after exec() returns, when the
    // monitor must have no dialog left.
    QWidget* registered = nullptr;
    QTimer::singleShot(0, [&] {
        registered = monitor.ActiveDialog();
        EXPECT_TRUE(morvallin::test::SavedScreenshot(*dialog, QStringLiteral("fm/save-dialog.png")));
        dialog->reject();
    });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_EQ(registered, dialog.get());
    EXPECT_FALSE(monitor.HasActiveDialog());
}

TEST(qrDialogsTest, ColourAndFontDialogsHaveTheirOwnersFormAndRegisterWhileOpen)
{
    TModalFormMonitor monitor;
    QWidget form;
    auto* control = new QWidget(&form);
    form.show();
    // The font dialog below gets no owner, so it has to find its parent through the active window.
    QApplication::setActiveWindow(&form);
    TqrColorDialog colours(control);
    TqrFontDialog fonts(nullptr);
    EXPECT_EQ(colours.parentWidget(), &form) << "the control's window";
    EXPECT_EQ(fonts.parentWidget(), &form) << "the active window";
    colours.setOption(QColorDialog::DontUseNativeDialog);
    fonts.setOption(QFontDialog::DontUseNativeDialog);
    // Both are run through QDialog, whose exec() is virtual, so one loop checks the two classes.
    for (QDialog* dialog : std::initializer_list<QDialog*> {&colours, &fonts}) {
        QWidget* registered = nullptr;
        QTimer::singleShot(0, [&] {
            registered = monitor.ActiveDialog();
            EXPECT_TRUE(morvallin::test::SavedScreenshot(
                *dialog, QStringLiteral("fm/%1.png").arg(dialog->metaObject()->className())));
            dialog->accept();
        });
        EXPECT_EQ(dialog->exec(), QDialog::Accepted);
        EXPECT_EQ(registered, dialog);
        EXPECT_FALSE(monitor.HasActiveDialog());
    }
}

// A desktop note stays below the other windows, and a window being built is not shown yet: neither
// can hold a dialog in front of it.
TEST(qrDialogsTest, ADialogOpensOverAWindowTheUserSees)
{
    QWidget mainForm;
    mainForm.show();
    // A process-wide setting that points at a local widget, so it is cleared before the test ends.
    TUIUtils::SetMainForm(&mainForm);
    QWidget desktopNote(nullptr, Qt::Tool | Qt::WindowStaysOnBottomHint);
    desktopNote.show();
    // Deliberately not shown. Its parent is the main form, which is the window expected to hold
    // the dialog instead.
    QDialog beingBuilt(&mainForm);
    const struct {
        const char* Name;
        QWidget* Owner;
        QWidget* Active;
        QWidget* Expected;
    } rows[] = {
        {"a desktop note: the main window", &desktopNote, &desktopNote, &mainForm},
        {"a window being built: the window that asked for it", &beingBuilt, nullptr, &mainForm},
    };
    for (const auto& row : rows) {
        QApplication::setActiveWindow(row.Active);
        // The dialogs are temporaries, built just to ask which parent they picked, and are not
        // opened.
        EXPECT_EQ(TqrFontDialog(row.Owner).parentWidget(), row.Expected) << row.Name;
        EXPECT_EQ(TqrColorDialog(row.Owner).parentWidget(), row.Expected) << row.Name;
    }
    TUIUtils::SetMainForm(nullptr);
}

TEST(qrDialogsTest, RichTextQuestionsAreAnsweredInTheColourAndFontDialogs)
{
    QWidget owner;
    owner.show();
    TqrRichEditDialogs* dialogs = TqrRichEditDialogs::GetInstance();
    for (const bool accept : {true, false}) {
        // Queued before ChooseColour, which returns once its dialog has been closed.
        QTimer::singleShot(0, [accept] {
            auto* dialog = qobject_cast<TqrColorDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->currentColor(), QColor(10, 20, 30)) << "starts with the given colour";
            dialog->setCurrentColor(QColor(200, 100, 50));
            // The colour is changed in both rounds, so the rejected one shows that a cancelled
            // choice gives no value rather than the new colour or the old one.
            accept ? dialog->accept() : dialog->reject();
        });
        const std::optional<QColor> colour = dialogs->ChooseColour(&owner, QColor(10, 20, 30));
        EXPECT_EQ(colour, accept ? std::optional<QColor>(QColor(200, 100, 50)) : std::nullopt);
    }
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<TqrFontDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        QFont font = dialog->currentFont();
        // Changes one property of the font the dialog was given, enough to tell the returned font
        // from the original.
        font.setItalic(true);
        dialog->setCurrentFont(font);
        dialog->accept();
    });
    const std::optional<QFont> font = dialogs->ChooseFont(&owner, QFont("Sans Serif", 12));
    ASSERT_TRUE(font.has_value());
    EXPECT_TRUE(font->italic());
}

TEST(qrDialogsTest, FolderPickerStartsInTheFolderAndGivesTheChosenOne)
{
    morvallin::test::TempDir dir;
    QDir(dir.path()).mkpath("notes/2026");
    const QString notes = QDir(dir.path()).filePath("notes");
    // The first case picks notes/2026. The second cancels and keeps the folder passed in. In the
    // third the folder does not exist, so the picker starts in the root folder handed to it, and
    // after cancelling the variable is empty instead of still naming the missing folder.
    const struct {
        QString Directory;
        bool Choose;
        QString StartsIn;
        bool Result;
        QString Afterwards;
    } cases[] = {
        {notes, true, notes, true, QDir(notes).filePath("2026")},
        {notes, false, notes, false, notes},
        {QDir(dir.path()).filePath("gone"), false, dir.path(), false, QString()},
    };
    TModalFormMonitor monitor;
    QWidget owner;
    owner.show();
    for (const auto& c : cases) {
        QString directory = c.Directory;
        QString startedIn;
        QWidget* registered = nullptr;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), "Choose a folder");
            startedIn = dialog->directory().absolutePath();
            // The picker registers its owner as the active window, which is why the expected value
            // below is the owner and not the dialog.
            registered = monitor.ActiveWindow();
            if (!c.Choose) {
                dialog->reject();
                return;
            }
            EXPECT_TRUE(morvallin::test::SavedScreenshot(*dialog, QStringLiteral("fm/folder-picker.png")));
            dialog->selectFile(QDir(notes).filePath("2026"));
            // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so
            // the file dialog's own version still runs.
            static_cast<QDialog*>(dialog)->accept();
        });
        EXPECT_EQ(SelectFolderDialog(&owner, "Choose a folder", dir.path(), directory), c.Result)
            << c.Directory.toStdString();
        EXPECT_EQ(registered, &owner);
        EXPECT_FALSE(monitor.HasActiveWindow());
        EXPECT_EQ(startedIn, QDir(c.StartsIn).absolutePath());
        EXPECT_EQ(directory, c.Afterwards);
    }
}

// A file or folder dialog with no folder of its own starts in the folder last chosen in one, else in the
// user's documents folder (the home folder while there is none), never in the working folder.
class qrDialogsStartFolderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // On Linux Qt derives the home folder from HOME and looks for the user's documents folder
        // through the configuration folder, so both have to point into the temporary home.
        qputenv("HOME", home_.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", home_.file(QStringLiteral(".config")).toUtf8());
        // A folder different from home and from the chosen one, so a dialog that started in the
        // working folder would be noticed.
        QDir::setCurrent(working_.path());
        TqrFileDialog::SetLastUsedFolder(QString());
        owner_.show();
    }
    void TearDown() override
    {
        // Puts back the last used folder, working folder and environment. The working folder has
        // to be left before working_ is destroyed and its directory removed.
        TqrFileDialog::SetLastUsedFolder(previousLastUsed_);
        QDir::setCurrent(previousWorking_);
        qputenv("XDG_CONFIG_HOME", previousConfig_);
        qputenv("HOME", previousHome_);
    }

    QString StartOf(const TDialogFactory::TDialog& dialog) { return dialog->directory().absolutePath(); }
    QString OpenStart(const QString& initialDir = {})
    {
        return StartOf(TDialogFactory::CreateOpenTextFileDialog(&owner_, initialDir));
    }
    // Answers the next file or folder dialog with a path and tells where it started.
    void ChooseInNextDialog(const QString& path, QString& startedIn)
    {
        // The path is copied, but startedIn is captured by reference, so the caller's variable
        // must live until the dialog has run.
        QTimer::singleShot(0, [path, &startedIn] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            startedIn = dialog->directory().absolutePath();
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
    }

    // These members read the process state while the fixture is being constructed, before SetUp
    // changes it.
    const QByteArray previousHome_ = qgetenv("HOME");
    const QByteArray previousConfig_ = qgetenv("XDG_CONFIG_HOME");
    const QString previousWorking_ = QDir::currentPath();
    const QString previousLastUsed_ = TqrFileDialog::LastUsedFolder();
    morvallin::test::TempDir home_, working_, chosen_;
    QWidget owner_;
};

TEST_F(qrDialogsStartFolderTest, BeforeAnyChoiceTheDocumentsFolderElseTheHomeFolder)
{
    ASSERT_TRUE(QDir(home_.path()).mkdir(QStringLiteral("Documents")));
    EXPECT_EQ(OpenStart(), QDir(home_.file(QStringLiteral("Documents"))).absolutePath());
    EXPECT_EQ(StartOf(TDialogFactory::CreateSaveCSVFileDialog(&owner_, QString())),
        QDir(home_.file(QStringLiteral("Documents"))).absolutePath());
    // Removed between two calls in the same process, which shows that the start folder is worked
    // out anew for each dialog.
    ASSERT_TRUE(QDir(home_.file(QStringLiteral("Documents"))).removeRecursively());
    EXPECT_EQ(OpenStart(), QDir(home_.path()).absolutePath());
}

TEST_F(qrDialogsStartFolderTest, TheFolderLastChosenIsWhereTheNextDialogsStart)
{
    const QString file = chosen_.file(QStringLiteral("list.txt"));
    morvallin::test::writeFileBytes(file, "milk");
    QString startedIn;
    ChooseInNextDialog(file, startedIn);
    EXPECT_EQ(TDialogFactory::CreateOpenTextFileDialog(&owner_, QString())->exec(), QDialog::Accepted);
    // There is no Documents folder in the temporary home here, so the first dialog starts in home
    // itself. Accepting the file then makes its folder the next start.
    EXPECT_EQ(startedIn, QDir(home_.path()).absolutePath());

    const QString chosen = QDir(chosen_.path()).absolutePath();
    EXPECT_EQ(OpenStart(), chosen);
    EXPECT_EQ(StartOf(TDialogFactory::CreateSaveHtmlFileDialog(&owner_, QString())), chosen);
    EXPECT_EQ(OpenStart(working_.path() + u'/'), QDir(working_.path()).absolutePath())
        << "a folder of the caller's own comes first";

    // The folder picker starts there too, and the folder picked is the next start.
    ASSERT_TRUE(QDir(chosen).mkdir(QStringLiteral("photos")));
    const QString photos = QDir(chosen).filePath(QStringLiteral("photos"));
    QString directory;
    ChooseInNextDialog(photos, startedIn);
    EXPECT_TRUE(SelectFolderDialog(&owner_, QStringLiteral("Choose a folder"), QString(), directory));
    EXPECT_EQ(startedIn, chosen);
    // After a folder was picked, the next start is that folder itself, not the one that contains
    // it.
    EXPECT_EQ(OpenStart(), photos);

    // A cancelled dialog changes nothing.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    // The cancelled dialog is given working_ as its start, so if merely opening it were
    // remembered, the next start would be working_ instead of photos.
    EXPECT_EQ(TDialogFactory::CreateOpenTextFileDialog(&owner_, working_.path())->exec(), QDialog::Rejected);
    EXPECT_EQ(OpenStart(), photos);
}

} // namespace
