/*
 * Builds file dialogs from filter strings of the message table and tells the modal-window monitor
 * which one is running. The builders for the file kinds choose a filter and, for most, a default
 * suffix, and pass them to CreateOpenDialog or CreateSaveDialog. Both get a prepared dialog from
 * CreateFileDialog and add the accept and file modes. The caller then runs exec, which registers
 * the dialog before its modal loop and removes it afterwards.
 */
#include "qrDialogs.h"

#include "qrModalFormMonitor.h"
#include "qrMultiLang.h"
#include "qrUIUtils.h"

#include <QDir>

TqrFileDialog::TqrFileDialog(QWidget* owner)
    : QFileDialog(
        TUIUtils::GetParentForm(owner) ? TUIUtils::GetParentForm(owner) : TUIUtils::GetActiveTopLevelForm())
{
}

int TqrFileDialog::exec()
{
    // There may be no monitor; the dialog then runs unregistered.
    TModalFormMonitor* monitor = TModalFormMonitor::GetInstance();
    if (monitor)
        monitor->SetActiveDialog(this);
    const int result = QFileDialog::exec();
    // The entry is cleared only while it still names this dialog, so one made by another dialog in
    // the meantime is kept.
    if (monitor && monitor->ActiveDialog() == this)
        monitor->SetActiveDialog(nullptr);
    return result;
}

// For example, "Text (*.txt;*.log)|*.txt;*.log|All files|*.*" splits into four parts and gives
// "Text (*.txt *.log)" and "All files (*)".
QStringList TDialogFactory::NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs of name and patterns. A last part without a partner is dropped, and
    // an empty filter, which splits into one empty part, gives an empty list.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Qt separates patterns with spaces. The pattern "*.*" would leave out names without a
        // dot, such as "Makefile", so it becomes "*".
        const QString patterns
            = QString(parts[i + 1]).replace(u';', u' ').replace(QStringLiteral("*.*"), QStringLiteral("*"));
        // The name is cut at its first " (", or the patterns it already shows would appear twice.
        filters.append(QStringLiteral("%1 (%2)").arg(parts[i].section(QStringLiteral(" ("), 0, 0), patterns));
    }
    return filters;
}

TDialogFactory::TDialog TDialogFactory::CreateFileDialog(
    QWidget* owner, const QString& initialDir, const QString& filter, const QString& defaultSuffix)
{
    auto dialog = std::make_unique<TqrFileDialog>(owner);
    dialog->setNameFilters(NameFilters(filter));
    // Qt appends the suffix to a typed name that has none: with "csv", "list" becomes "list.csv".
    // An empty suffix appends nothing.
    dialog->setDefaultSuffix(defaultSuffix);
    // With an empty directory Qt chooses where the dialog starts. Otherwise cleanPath turns
    // "/data/export/" into "/data/export".
    if (!initialDir.isEmpty())
        dialog->setDirectory(QDir::cleanPath(initialDir));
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
    // AnyFile accepts a name that does not exist yet. The question before overwriting is
    // QFileDialog's default behaviour in save mode.
    dialog->setFileMode(QFileDialog::AnyFile);
    return dialog;
}

TDialogFactory::TDialog TDialogFactory::CreateOpenAllFilesDialog(QWidget* owner, const QString& initialDir)
{
    // No default suffix is passed, since the dialog is not tied to one kind of file.
    return CreateOpenDialog(owner, initialDir, TqrRSStore::GetInstance()->GetOpenAllFilesDialogFilter());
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
    // Saving uses the same filter text as opening, so both dialogs offer the same file kinds.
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
    return CreateSaveDialog(owner, initialDir,
        TqrRSStore::GetInstance()->GetOpenRichViewSupportedFileDialogFilter(), QStringLiteral("rtf"));
}

TDialogFactory::TDialog TDialogFactory::CreateSaveTextFileDialog(QWidget* owner, const QString& initialDir)
{
    return CreateSaveDialog(
        owner, initialDir, TqrRSStore::GetInstance()->GetOpenTextFileDialogFilter(), QStringLiteral("txt"));
}
