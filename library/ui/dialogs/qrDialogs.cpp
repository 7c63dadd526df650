/*
 * Creates and runs the program's file, folder, colour and font dialogs. While one is open, a guard
 * object keeps it, or for the folder dialog its parent window, registered with TModalFormMonitor.
 * File and folder dialogs share one remembered folder: an accepted choice stores it, and
 * StartFolder uses it when the caller names no folder. TDialogFactory builds file dialogs in
 * layers, from common settings through open or save mode to a filter and suffix for each kind of
 * file, and leaves running them to the caller, except in ChooseFileToAttach.
 */
#include "dialogs/qrDialogs.h"

#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"
#include "qrFileUtils.h"
#include "qrMultiLang.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace
{

// Keeps the dialog registered as the monitor's active dialog while it lives.
class TDialogRegistration
{
public:
    explicit TDialogRegistration(QWidget* dialog)
        : dialog_(dialog)
    {
        // There may be no monitor; the dialog then runs unregistered.
        if (TModalFormMonitor* monitor = TModalFormMonitor::GetInstance())
            monitor->SetActiveDialog(dialog_);
    }
    ~TDialogRegistration()
    {
        TModalFormMonitor* monitor = TModalFormMonitor::GetInstance();
        // If another dialog has been registered since, its registration is left alone.
        if (monitor && monitor->ActiveDialog() == dialog_)
            monitor->SetActiveDialog(nullptr);
    }
    // A copy's destructor would clear the registration while the dialog is still running.
    TDialogRegistration(const TDialogRegistration&) = delete;
    TDialogRegistration& operator=(const TDialogRegistration&) = delete;

private:
    QWidget* dialog_;
};

// Keeps the owner window registered with the monitor while a folder is picked; cleared afterwards in any
// case.
class TWindowRegistration
{
public:
    explicit TWindowRegistration(QWidget* window)
    {
        // A null window is passed on as it is, which leaves no window registered.
        if (TModalFormMonitor* monitor = TModalFormMonitor::GetInstance())
            monitor->SetActiveWindow(window);
    }
    ~TWindowRegistration()
    {
        if (TModalFormMonitor* monitor = TModalFormMonitor::GetInstance())
            monitor->SetActiveWindow(nullptr);
    }
    TWindowRegistration(const TWindowRegistration&) = delete;
    TWindowRegistration& operator=(const TWindowRegistration&) = delete;
};

QString& lastUsedFolder()
{
    // One value for the whole program run, empty until a choice is accepted or SetLastUsedFolder
    // is called. The reference returned lets the setter assign to it.
    static QString folder;
    return folder;
}

} // namespace

QWidget* GetDialogOwnerForm(QWidget* owner)
{
    return TUIUtils::GetShownOwner(owner);
}

int RunRegisteredDialog(QWidget* dialog, const std::function<int()>& run)
{
    // Must stay a named local: its destructor then runs after run() has returned or thrown, so the
    // registration spans the whole dialog.
    TDialogRegistration registration(dialog);
    return run();
}

TqrFileDialog::TqrFileDialog(QWidget* owner)
    : QFileDialog(GetDialogOwnerForm(owner))
{
}

int TqrFileDialog::exec()
{
    // The qualified name calls the base class's exec; a plain exec() would enter this override
    // again.
    const int result = RunRegisteredDialog(this, [this] { return QFileDialog::exec(); });
    // A cancelled dialog leaves the remembered folder as it was. For a chosen C:/Data/list.csv,
    // C:/Data is stored.
    if (result == QDialog::Accepted && !selectedFiles().isEmpty())
        SetLastUsedFolder(QFileInfo(selectedFiles().constFirst()).absolutePath());
    return result;
}

QString TqrFileDialog::StartFolder(const QString& initialDir)
{
    // A folder given by the caller wins and is not tested for existence. After it come the last
    // used folder, the documents folder if it exists, and the home folder.
    if (!initialDir.isEmpty())
        return QDir::cleanPath(initialDir);
    if (!LastUsedFolder().isEmpty())
        return LastUsedFolder();
    const QString documents = QDir::cleanPath(TFileUtils::GetMyDocumentsFolder());
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

QString TqrFileDialog::LastUsedFolder()
{
    return lastUsedFolder();
}

void TqrFileDialog::SetLastUsedFolder(const QString& folder)
{
    lastUsedFolder() = folder;
}

TqrColorDialog::TqrColorDialog(QWidget* owner)
    : QColorDialog(GetDialogOwnerForm(owner))
{
}

int TqrColorDialog::exec()
{
    return RunRegisteredDialog(this, [this] { return QColorDialog::exec(); });
}

TqrFontDialog::TqrFontDialog(QWidget* owner)
    : QFontDialog(GetDialogOwnerForm(owner))
{
}

int TqrFontDialog::exec()
{
    return RunRegisteredDialog(this, [this] { return QFontDialog::exec(); });
}

bool SelectFolderDialog(QWidget* owner, const QString& caption, const QString& root, QString& directory)
{
    // directory is both input and result. A folder that no longer exists is cleared at once, so
    // the caller sees it empty even when the user then cancels.
    if (!directory.isEmpty() && !QFileInfo(directory).isDir())
        directory.clear();
    QWidget* ownerWindow = GetDialogOwnerForm(owner);
    QFileDialog dialog(ownerWindow ? ownerWindow : TUIUtils::MainForm());
    dialog.setWindowTitle(caption);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // The root shapes the sidebar and, without a directory, the starting point; the chosen folder
    // is not checked against it.
    if (!root.isEmpty())
        dialog.setSidebarUrls({QUrl::fromLocalFile(root)});
    dialog.setDirectory(TqrFileDialog::StartFolder(directory.isEmpty() ? root : directory));
    int result = QDialog::Rejected;
    {
        // This dialog is a plain QFileDialog and does not register itself; its parent window is
        // registered instead. The inner block ends the registration before the result is handled.
        TWindowRegistration registration(dialog.parentWidget());
        result = dialog.exec();
    }
    if (result != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    // The chosen folder itself is remembered, not its parent as for a file. It is stored with
    // forward slashes, while the caller gets the platform's separators.
    TqrFileDialog::SetLastUsedFolder(QDir::cleanPath(dialog.selectedFiles().constFirst()));
    directory = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
    return true;
}

QStringList TDialogFactory::NameFilters(const QString& filter)
{
    // The filter is a row of description and pattern pairs parted by bars. "Pictures
    // (*.png;*.jpg)|*.png;*.jpg|All files|*.*" becomes "Pictures (*.png *.jpg)" and "All files
    // (*)". An empty filter gives an empty list, and a last part without a partner is dropped.
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt parts patterns by spaces. As a wildcard "*.*" asks for a dot in the name, so "*" is
        // used to take in files without an extension.
        const QString patterns
            = QString(parts[i + 1]).replace(u';', u' ').replace(QStringLiteral("*.*"), QStringLiteral("*"));
        // Patterns already in the description are cut off at the first " (", or they would appear
        // twice. Passing both texts to one arg call keeps a "%2" within the description from being
        // replaced.
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i].section(QStringLiteral(" ("), 0, 0), patterns));
    }
    return filters;
}

TDialogFactory::TDialog TDialogFactory::CreateFileDialog(
    QWidget* owner, const QString& initialDir, const QString& filter, const QString& defaultSuffix)
{
    auto dialog = std::make_unique<TqrFileDialog>(owner);
    dialog->setNameFilters(NameFilters(filter));
    // Added to a name typed without an extension: with csv, "report" becomes "report.csv".
    dialog->setDefaultSuffix(defaultSuffix);
    // The starting folder is settled here, when the dialog is created; a folder remembered between
    // creation and exec has no effect on it.
    dialog->setDirectory(TqrFileDialog::StartFolder(initialDir));
    return dialog;
}

TDialogFactory::TDialog TDialogFactory::CreateOpenDialog(
    QWidget* owner, const QString& initialDir, const QString& filter, const QString& defaultSuffix)
{
    TDialog dialog = CreateFileDialog(owner, initialDir, filter, defaultSuffix);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    return dialog;
}

TDialogFactory::TDialog TDialogFactory::CreateSaveDialog(
    QWidget* owner, const QString& initialDir, const QString& filter, const QString& defaultSuffix)
{
    TDialog dialog = CreateFileDialog(owner, initialDir, filter, defaultSuffix);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // Unlike ExistingFile, this accepts the name of a file that does not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    return dialog;
}

TDialogFactory::TDialog TDialogFactory::CreateOpenAllFilesDialog(QWidget* owner, const QString& initialDir)
{
    return CreateOpenDialog(owner, initialDir, TqrRSStore::GetInstance()->GetOpenAllFilesDialogFilter());
}

QString TDialogFactory::ChooseFileToAttach(QWidget* owner)
{
    // The empty folder makes the dialog start where the last choice was made, if there was one.
    const TDialog dialog = CreateOpenAllFilesDialog(owner, QString());
    // Returns an empty string on cancel; value(0) gives the same should the list of files be
    // empty.
    return dialog->exec() == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString();
}

TDialogFactory::TDialog TDialogFactory::CreateOpenCSVFileDialog(QWidget* owner, const QString& initialDir)
{
    return CreateOpenDialog(
        owner, initialDir, TqrRSStore::GetInstance()->GetOpenCSVFileDialogFilter(), QStringLiteral("csv"));
}

TDialogFactory::TDialog TDialogFactory::CreateOpenPictureDialog(QWidget* owner, const QString& initialDir)
{
    return CreateOpenDialog(owner, initialDir, TqrRSStore::GetInstance()->GetOpenPictureDialogFilter());
}

TDialogFactory::TDialog TDialogFactory::CreateOpenRichTextFileDialog(
    QWidget* owner, const QString& initialDir)
{
    return CreateOpenDialog(owner, initialDir,
        TqrRSStore::GetInstance()->GetOpenRichViewSupportedFileDialogFilter(), QStringLiteral("rtf"));
}

TDialogFactory::TDialog TDialogFactory::CreateOpenTextFileDialog(QWidget* owner, const QString& initialDir)
{
    return CreateOpenDialog(
        owner, initialDir, TqrRSStore::GetInstance()->GetOpenTextFileDialogFilter(), QStringLiteral("txt"));
}

TDialogFactory::TDialog TDialogFactory::CreateOpenWaveFileDialog(QWidget* owner, const QString& initialDir)
{
    return CreateOpenDialog(
        owner, initialDir, TqrRSStore::GetInstance()->GetOpenWaveFileDialogFilter(), QStringLiteral("wav"));
}

TDialogFactory::TDialog TDialogFactory::CreateSaveCSVFileDialog(QWidget* owner, const QString& initialDir)
{
    // Saving uses the same filter and suffix as opening, so a file saved with the suggested
    // extension is listed by the open dialog.
    return CreateSaveDialog(
        owner, initialDir, TqrRSStore::GetInstance()->GetOpenCSVFileDialogFilter(), QStringLiteral("csv"));
}

TDialogFactory::TDialog TDialogFactory::CreateSaveHtmlFileDialog(QWidget* owner, const QString& initialDir)
{
    return CreateSaveDialog(
        owner, initialDir, TqrRSStore::GetInstance()->GetOpenHtmlFileDialogFilter(), QStringLiteral("htm"));
}

TDialogFactory::TDialog TDialogFactory::CreateSaveRichTextFileDialog(
    QWidget* owner, const QString& initialDir)
{
    // The suffix applies to names without an extension; one typed by the user is kept.
    return CreateSaveDialog(owner, initialDir,
        TqrRSStore::GetInstance()->GetOpenRichViewSupportedFileDialogFilter(), QStringLiteral("rtf"));
}

TDialogFactory::TDialog TDialogFactory::CreateSaveTextFileDialog(QWidget* owner, const QString& initialDir)
{
    return CreateSaveDialog(
        owner, initialDir, TqrRSStore::GetInstance()->GetOpenTextFileDialogFilter(), QStringLiteral("txt"));
}
