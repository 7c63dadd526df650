#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "import/ImportFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPalette>
#include <QTest>
#include <QTimer>

namespace morvallin::test
{
namespace
{

using ImportFileBoxTest = ListPagesFixture;

// The wizard's "Import from" box takes its file from the browse button only, and looks so: it has the
// colour of the program's other read-only boxes, and typing leaves it as it was.
TEST_F(ImportFileBoxTest, TheImportFromBoxLooksAsReadOnlyAsItIs)
{
    ShowPanel("pnlContact");
    bool seen = false;
    QTimer::singleShot(0, [&seen] {
        auto* wizard = qobject_cast<TImportForm*>(QApplication::activeModalWidget());
        ASSERT_NE(wizard, nullptr);
        QLineEdit* box = wizard->edtImportFile;
        EXPECT_TRUE(box->isReadOnly());
        EXPECT_EQ(box->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Button));
        QTest::mouseClick(box, Qt::LeftButton);
        QTest::keyClicks(box, QStringLiteral("/tmp/contacts.csv"));
        EXPECT_EQ(box->text(), QString());
        EXPECT_TRUE(SavedScreenshot(*wizard, QStringLiteral("import/ImportWizard.png")));
        seen = true;
        static_cast<QDialog*>(wizard)->reject();
    });
    window_->Actions().Action(QStringLiteral("actToolsImport"))->trigger();
    Settle();
    EXPECT_TRUE(seen);
}

} // namespace
} // namespace morvallin::test
