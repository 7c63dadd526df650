#pragma once

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>

#include <functional>
#include <memory>

// The window that owns a common dialog: one the user sees that the dialog can stand in front of, as
// TUIUtils::GetShownOwner chooses it for the owner control.
QWidget* GetDialogOwnerForm(QWidget* owner);
// Runs a dialog (run calls the dialog's own exec) while the modal-window monitor knows it as the active
// dialog; the registration ends with the run, also by an exception.
int RunRegisteredDialog(QWidget* dialog, const std::function<int()>& run);

// The common dialogs: each is owned by GetDialogOwnerForm of its owner control and registers with the
// modal-window monitor while it runs.
class TqrFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit TqrFileDialog(QWidget* owner);

    // Also remembers the folder of the file chosen, where the next dialog without a folder of its own
    // starts.
    int exec() override;

    // The folder a file or folder dialog starts in: initialDir without a trailing separator when given,
    // else the folder last chosen in one during this run, else the user's documents folder (their home
    // folder while that does not exist); never the process's working folder.
    static QString StartFolder(const QString& initialDir);
    // The folder last chosen in a file or folder dialog; empty before the first choice.
    static QString LastUsedFolder();
    static void SetLastUsedFolder(const QString& folder);
};

class TqrColorDialog : public QColorDialog
{
    Q_OBJECT

public:
    explicit TqrColorDialog(QWidget* owner);

    int exec() override;
};

class TqrFontDialog : public QFontDialog
{
    Q_OBJECT

public:
    explicit TqrFontDialog(QWidget* owner);

    int exec() override;
};

// The folder picker: a folder dialog owned by the owner control's window (else the active window, else the
// main window), which is registered with the modal-window monitor while it runs, titled caption, starting in
// directory (cleared first when it does not exist), else in root, else where TqrFileDialog::StartFolder
// says; root, when given, is the one place offered beside the folder tree. True with directory set to the
// chosen folder, which is remembered as the last used; false when cancelled, directory left as after the
// clearing.
bool SelectFolderDialog(QWidget* owner, const QString& caption, const QString& root, QString& directory);

// Builds the open and save dialogs of the file kinds the program reads and writes, with the filters of
// the message table. The caller owns the dialog.
class TDialogFactory
{
public:
    using TDialog = std::unique_ptr<TqrFileDialog>;

    static TDialog CreateOpenAllFilesDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateOpenCSVFileDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateOpenPictureDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateOpenRichTextFileDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateOpenTextFileDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateOpenWaveFileDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateSaveCSVFileDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateSaveHtmlFileDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateSaveRichTextFileDialog(QWidget* owner, const QString& initialDir);
    static TDialog CreateSaveTextFileDialog(QWidget* owner, const QString& initialDir);
    // The file picked in the all-files open dialog (no initial folder), as a file to attach; empty when
    // cancelled.
    static QString ChooseFileToAttach(QWidget* owner);

    // filter: "Name (*.a;*.b)|*.a;*.b|..." pairs; the dialog starts in TqrFileDialog::StartFolder of
    // initialDir. Open dialogs want an existing file; save dialogs ask before overwriting.
    static TDialog CreateOpenDialog(
        QWidget* owner, const QString& initialDir, const QString& filter, const QString& defaultSuffix = {});
    static TDialog CreateSaveDialog(
        QWidget* owner, const QString& initialDir, const QString& filter, const QString& defaultSuffix = {});

    // "Name (*.a;*.b)|*.a;*.b|..." as the name filters of a Qt file dialog.
    static QStringList NameFilters(const QString& filter);

private:
    static TDialog CreateFileDialog(
        QWidget* owner, const QString& initialDir, const QString& filter, const QString& defaultSuffix);
};
