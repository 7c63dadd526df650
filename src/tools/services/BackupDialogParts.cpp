/*
 * Supplies the layout rows, object names and time text used by both the backup and the restore
 * dialog. The functions keep no state; the caller creates the widgets, inserts the returned rows
 * into its own layout and connects the signals.
 */
#include "services/BackupDialogParts.h"

#include <QBoxLayout>
#include <QDateTime>
#include <QDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

void TBackupDialogParts::Name(std::initializer_list<std::pair<const char*, QWidget*>> widgets)
{
    for (const auto& [name, widget] : widgets)
        widget->setObjectName(QString::fromLatin1(name));
}

QBoxLayout* TBackupDialogParts::NewLayout(QDialog* dialog, int width)
{
    auto* layout = new QVBoxLayout(dialog);
    dialog->setMinimumWidth(width);
    // The dialog follows the size its layout asks for, so it adapts when a hidden label such as
    // the wait text is shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

QBoxLayout* TBackupDialogParts::NewFileRow(QLineEdit* edit, QPushButton* browse)
{
    auto* row = new QHBoxLayout;
    edit->setMinimumWidth(360);
    // The width follows the button's font: dots 12 pixels wide give a button of 36.
    browse->setFixedWidth(browse->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
    row->addWidget(edit, 1);
    row->addWidget(browse);
    return row;
}

QBoxLayout* TBackupDialogParts::NewButtonRow(QPushButton* ok, QPushButton* cancel)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    ok->setDefault(true);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

// A missing file has no valid time and yields only the separating blank, so test for the file
// before showing the result.
QString TBackupDialogParts::FileTimeText(const QString& fileName)
{
    const QDateTime time = QFileInfo(fileName).lastModified();
    const QLocale locale;
    return locale.toString(time.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(time.time(), QLocale::ShortFormat);
}
