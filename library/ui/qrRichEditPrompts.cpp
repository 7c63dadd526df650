/*
 * Puts the rich-text editing prompts on screen with Qt's standard dialogs and the program's own
 * table-size form. A single instance serves all callers of GetInstance, and page setup, printing
 * and preview share one printer, so settings made in one carry over to the next. The choosers for
 * colour, font and table size return an empty optional on cancel, which keeps a cancel apart from
 * choosing the initial value again.
 */
#include "qrRichEditPrompts.h"

#include "qrTableSizeFrm.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <memory>

namespace
{

// The printer is created on first use and then kept until the process ends, which is what
// preserves the page settings between dialogs.
QPrinter& SharedPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace

TqrRichEditDialogs* TqrRichEditDialogs::GetInstance()
{
    static TqrRichEditDialogs instance;
    return &instance;
}

void TqrRichEditDialogs::ShowWarning(QWidget* parent, const QString& text)
{
    QMessageBox::warning(parent, QApplication::applicationDisplayName(), text);
}

void TqrRichEditDialogs::ShowInformation(QWidget* parent, const QString& text)
{
    QMessageBox::information(parent, QApplication::applicationDisplayName(), text);
}

QString TqrRichEditDialogs::OpenFileName(QWidget* parent, const QString& filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), QtFileFilter(filter));
}

std::optional<QColor> TqrRichEditDialogs::ChooseColour(QWidget* parent, const QColor& initial)
{
    // QColorDialog reports a cancel as an invalid colour.
    const QColor colour = QColorDialog::getColor(initial, parent);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

std::optional<QFont> TqrRichEditDialogs::ChooseFont(QWidget* parent, const QFont& initial)
{
    bool ok = false;
    // On cancel getFont returns the initial font, so only the flag tells a cancel from a choice.
    const QFont font = QFontDialog::getFont(&ok, initial, parent);
    return ok ? std::optional<QFont>(font) : std::nullopt;
}

std::optional<QSize> TqrRichEditDialogs::ChooseTableSize(QWidget* parent)
{
    TqrTableSizeForm form(parent ? parent->window() : nullptr);
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    // The width carries the columns and the height the rows.
    return QSize(form.ColCount(), form.RowCount());
}

bool TqrRichEditDialogs::PrinterInstalled() const
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void TqrRichEditDialogs::PageSetup(QWidget* parent)
{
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
    // The preview emits this signal again whenever it must lay out its pages anew, for example
    // after a change of paper size. The document is captured by reference, which holds because
    // exec returns only after the preview is closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
        [&document](QPrinter* printer) { document.print(printer); });
    dialog.setWindowState(dialog.windowState() | Qt::WindowMaximized);
    dialog.exec();
}

QString TqrRichEditDialogs::QtFileFilter(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // A last part without a partner is ignored, so an empty filter gives an empty string.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        const QString description = parts[i];
        // A description with its own bracket is cut before it, so that the result has a single
        // bracketed pattern list, from which Qt reads the patterns.
        filters.append(description.contains(QLatin1Char('('))
                ? QStringLiteral("%1 (%2)").arg(
                    description.left(description.indexOf(QLatin1Char('('))).trimmed(), patterns)
                : QStringLiteral("%1 (%2)").arg(description, patterns));
    }
    return filters.join(QStringLiteral(";;"));
}
