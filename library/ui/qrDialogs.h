#pragma once

#include <QFileDialog>

#include <memory>

// A file dialog owned by the window of its owner control (else the active window) that registers with
// the modal-window monitor while it runs.
class TqrFileDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit TqrFileDialog(QWidget* owner);

    int exec() override;
};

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

    // filter: "Name (*.a;*.b)|*.a;*.b|..." pairs; initialDir is used without a trailing separator and
    // only when not empty. Open dialogs want an existing file; save dialogs ask before overwriting.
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
