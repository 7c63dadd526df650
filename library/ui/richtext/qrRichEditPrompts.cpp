/*
 * Shows messages and runs the modal dialogs for choosing a file, colour, font or table size and
 * for printing. A cancelled choice comes back as an empty value: an empty string from
 * OpenFileName, nullopt from the Choose methods. Page setup, printing and preview use one shared
 * printer, so settings made in one carry over to the next.
 */
#include "richtext/qrRichEditPrompts.h"

#include "dialogs/qrDialogs.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "richtext/qrTableSizeFrm.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <memory>

namespace
{

// Built on the first call, not at program start, because Qt's printing classes need the
// application object to exist.
QPrinter& SharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace

// The instance is static, so callers must not delete it.
TqrRichEditDialogs* TqrRichEditDialogs::GetInstance()
{
    static TqrRichEditDialogs instance;
    return &instance;
}

void TqrRichEditDialogs::ShowWarning(QWidget* parent, const QString& text)
{
    TMsgBoxUtils::ShowWarning(text, parent);
}

void TqrRichEditDialogs::ShowInformation(QWidget* parent, const QString& text)
{
    TMsgBoxUtils::ShowInformation(text, parent);
}

QString TqrRichEditDialogs::OpenFileName(QWidget* parent, const QString& filter)
{
    const TDialogFactory::TDialog dialog = TDialogFactory::CreateOpenDialog(parent, QString(), filter);
    // The second test guards constFirst below, which must not be called on an empty list.
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().constFirst();
}

std::optional<QColor> TqrRichEditDialogs::ChooseColour(QWidget* parent, const QColor& initial)
{
    TqrColorDialog dialog(parent);
    dialog.setCurrentColor(initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedColor();
}

std::optional<QFont> TqrRichEditDialogs::ChooseFont(QWidget* parent, const QFont& initial)
{
    TqrFontDialog dialog(parent);
    dialog.setCurrentFont(initial);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.selectedFont();
}

std::optional<QSize> TqrRichEditDialogs::ChooseTableSize(QWidget* parent)
{
    TqrTableSizeForm form(parent ? parent->window() : nullptr);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // QSize is width by height, so columns come first: 3 rows by 5 columns return QSize(5, 3).
    return QSize(form.ColCount(), form.RowCount());
}

bool TqrRichEditDialogs::PrinterInstalled() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void TqrRichEditDialogs::PageSetup(QWidget* parent)
{
    // The dialog itself stores accepted settings in the printer, so the result of exec needs no
    // check.
    QPageSetupDialog dialog(&SharedPrinter(), parent);
    dialog.exec();
}

void TqrRichEditDialogs::Print(QWidget* parent, const QTextDocument& document)
{
    QPrintDialog dialog(&SharedPrinter(), parent);
    if (dialog.exec() == QDialog::Accepted)
        document.print(&SharedPrinter());
}

void TqrRichEditDialogs::PrintPreview(QWidget* parent, const QTextDocument& document)
{
    QPrintPreviewDialog dialog(&SharedPrinter(), parent);
    // The preview emits this when it needs its pages drawn, possibly several times. The captured
    // reference stays valid because exec returns only once the dialog has closed, and the
    // connection ends with the dialog.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
        [&document](QPrinter* printer) { document.print(printer); });
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}
