/*
 * Tests the window shown for a read-only data file, which either clears the attribute or makes a
 * writable copy, and the file dialogs that go with it. Each test starts from a small read-only
 * file in a temporary folder, and message boxes are diverted into a list. Because a modal file
 * dialog blocks the click that opens it, its answer is queued before that click and runs inside
 * the dialog's own event loop.
 */
#include "datafile/QueryOpenReadOnlyFileFrm.h"

#include "KoMultiLang.h"
#include "KoPersistence.h"
#include "Screenshot.h"
#include "TestSupport.h"
#include "datafile/KoDialogFactory.h"
#include "dialogs/qrInformationBox.h"
#include "qrFileUtils.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::readFileBytes;
using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

// Answers the next file dialog with a name (an empty one cancels it).
void AnswerNextFileDialog(const QString& fileName)
{
    // The zero timer fires once events are processed again, which is when the modal dialog runs
    // its loop. Call this before the action that opens the dialog. The name is captured by value
    // because the function has returned by then.
    QTimer::singleShot(0, [fileName] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        if (fileName.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(fileName);
        // QFileDialog declares accept as protected, while it is public in QDialog. The call is
        // virtual, so the file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
}

class QueryOpenReadOnlyFileFrmTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterPersistenceClasses();
        file_ = dir_.file(QStringLiteral("Family.mor"));
        writeFileBytes(file_, "data");
        // The attribute comes last, since the content could not be written to a file already
        // read-only.
        TFileUtils::SetReadOnlyAttribute(file_, true);
    }

    TempDir dir_;
    QString file_;
    QStringList shown_;
    // Collects the message texts instead of showing boxes that would wait for a user. It is
    // declared after shown_, which it fills, and so is destroyed before it.
    TqrInformationBox::TOverride boxes_ {[this](const QString& text) { shown_.append(text); }};
};

TEST_F(QueryOpenReadOnlyFileFrmTest, TheFileDialogsCarryTheirFiltersAndExtensions)
{
    const struct {
        const char* name;
        TDialogFactory::TDialog dialog;
        QStringList filters;
        QString suffix;
        QFileDialog::AcceptMode mode;
    } cases[] = {
        {"restore", TKoDialogFactory::CreateRestoreDialog(nullptr, QString()),
            {QStringLiteral("MorvallinPIM Backup Files (*.morbak)")}, QStringLiteral("morbak"),
            QFileDialog::AcceptOpen},
        {"backup", TKoDialogFactory::CreateBackupDialog(nullptr, QString()),
            {QStringLiteral("MorvallinPIM Backup Files (*.morbak)")}, QStringLiteral("morbak"),
            QFileDialog::AcceptSave},
        {"holiday", TKoDialogFactory::CreateHolidayFileDialog(nullptr, QString()),
            {QStringLiteral("MorvallinPIM Holiday Files (*.mph)")}, QStringLiteral("mph"),
            QFileDialog::AcceptOpen},
        {"copy", TKoDialogFactory::CreateCopyFileDialog(nullptr, QString()),
            {QStringLiteral("MorvallinPIM Files (*.mor)")}, QStringLiteral("mor"), QFileDialog::AcceptSave},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.dialog->nameFilters(), c.filters) << c.name;
        EXPECT_EQ(c.dialog->defaultSuffix(), c.suffix) << c.name;
        EXPECT_EQ(c.dialog->acceptMode(), c.mode) << c.name;
    }
    // Index 3 is the "copy" case, so a new case must go after it or this index has to change.
    EXPECT_EQ(cases[3].dialog->windowTitle(), QStringLiteral("Save As"));
}

TEST_F(QueryOpenReadOnlyFileFrmTest, ClearingTheAttributeOpensTheFileItself)
{
    TQueryOpenReadOnlyFileForm form(nullptr, file_);
    form.show();
    EXPECT_EQ(form.lblPrompt->text(), QStringLiteral("'%1'\nis a read only file.").arg(file_));
    EXPECT_TRUE(form.rbClearReadOnlyAttr->isChecked());
    EXPECT_FALSE(form.actBrowse->isEnabled());
    EXPECT_TRUE(morvallin::test::SavedScreenshot(form, QStringLiteral("fm/read-only.png")));
    // Merely choosing the option must not touch the file; the attribute goes when OK is clicked.
    EXPECT_TRUE(TFileUtils::IsReadOnlyFile(file_));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.ChosenFileName(), file_);
    EXPECT_FALSE(TFileUtils::IsReadOnlyFile(file_));
}

TEST_F(QueryOpenReadOnlyFileFrmTest, AWritableCopyIsMadeUnderTheChosenName)
{
    const QString copy = dir_.file(QStringLiteral("Mine.mor"));
    TQueryOpenReadOnlyFileForm form(nullptr, file_);
    form.show();
    QApplication::setActiveWindow(&form);
    // Choosing the copy asks for its name at once; the dialog proposes "Copy of" the file.
    QString proposed;
    // Capturing by reference works here because the click below returns only after the dialog has
    // closed, with proposed filled in by then.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // value(0) yields an empty string if nothing is selected, so the comparison below fails
        // instead of reading out of range.
        proposed = dialog->selectedFiles().value(0);
        EXPECT_TRUE(morvallin::test::SavedScreenshot(*dialog, QStringLiteral("fm/copy-dialog.png")));
        dialog->selectFile(copy);
        static_cast<QDialog*>(dialog)->accept();
    });
    QTest::mouseClick(form.rbOpenCopiedFile, Qt::LeftButton);
    EXPECT_EQ(proposed, dir_.file(QStringLiteral("Copy of Family.mor")));
    EXPECT_EQ(form.edtCopiedFile->text(), copy);
    EXPECT_TRUE(form.actBrowse->isEnabled());
    EXPECT_TRUE(morvallin::test::SavedScreenshot(form, QStringLiteral("fm/read-only-copy.png")));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.ChosenFileName(), copy);
    EXPECT_EQ(readFileBytes(copy), QByteArray("data"));
    // The copy has to be writable although its source is not, and the source must keep its
    // attribute.
    EXPECT_FALSE(TFileUtils::IsReadOnlyFile(copy));
    EXPECT_TRUE(TFileUtils::IsReadOnlyFile(file_));
}

TEST_F(QueryOpenReadOnlyFileFrmTest, ACopyThatFailsOrIsNotNamedKeepsTheWindowOpen)
{
    TQueryOpenReadOnlyFileForm form(nullptr, file_);
    form.show();
    // The empty name makes the helper reject the dialog, so the name field has to stay empty.
    AnswerNextFileDialog(QString());
    QTest::mouseClick(form.rbOpenCopiedFile, Qt::LeftButton);
    EXPECT_TRUE(form.edtCopiedFile->text().isEmpty());
    // OK without a name asks again; cancelled, the window stays.
    AnswerNextFileDialog(QString());
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(shown_.isEmpty());

    // The path treats the data file as a folder, so the copy cannot be created there.
    const QString unreachable = file_ + QStringLiteral("/copy.mor");
    form.edtCopiedFile->setText(unreachable);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    EXPECT_TRUE(form.isVisible());
    // Stops the test if there is no message, as shown_[0] would then be out of range.
    ASSERT_EQ(shown_.size(), 1);
    // Compares the beginning only, so whatever text follows the two file names is left open.
    EXPECT_TRUE(
        shown_[0].startsWith(QStringLiteral("Cannot copy file '%1' to '%2'.").arg(file_, unreachable)));
}

} // namespace
