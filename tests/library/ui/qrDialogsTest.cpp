#include "qrDialogs.h"

#include "TestSupport.h"
#include "qrModalFormMonitor.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

TEST(qrDialogsTest, FiltersBecomeNameFilters)
{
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
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    EXPECT_EQ(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("csv"));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->parentWidget(), &owner);
    QWidget* registered = nullptr;
    QTimer::singleShot(0, [&] {
        registered = monitor.ActiveDialog();
        dialog->grab().save(QStringLiteral("/tmp/fm/save-dialog.png"));
        dialog->reject();
    });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    EXPECT_EQ(registered, dialog.get());
    EXPECT_FALSE(monitor.HasActiveDialog());
}

} // namespace
