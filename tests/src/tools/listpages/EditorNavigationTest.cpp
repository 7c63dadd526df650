#include "ListPagesFixture.h"
#include "controls/qrDBControls.h"
#include "passwords/PasswordEditFrms.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QTest>

namespace morvallin::test
{
namespace
{

class EditorNavigationTest : public ListPagesFixture
{
protected:
    static TEditPasswordForm* ShownPasswordEditor()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<TEditPasswordForm*>(window);
                editor != nullptr && editor->isVisible())
                return editor;
        return nullptr;
    }
    static QList<bool> StepsEnabled(const TEditInfoBaseForm& editor)
    {
        return {editor.actViewFirstRecord->isEnabled(), editor.actViewPriorRecord->isEnabled(),
            editor.actViewNextRecord->isEnabled(), editor.actViewLastRecord->isEnabled()};
    }
};

// First, Previous, Next and Last step from the record's place in the list; a new record has none until it
// is saved.
TEST_F(EditorNavigationTest, ANewRecordHasNoPlaceInTheListToStepFrom)
{
    ShowPanel("pnlPassword");
    const int rows = ListView().model()->rowCount();
    ASSERT_GE(rows, 2);
    for (const int focused : {0, rows - 1}) {
        SCOPED_TRACE(focused);
        QApplication::setActiveWindow(window_.get());
        ListView().setFocus();
        ListView().setCurrentIndex(ListView().model()->index(focused, 1));
        QTest::keyClick(&ListView(), Qt::Key_N, Qt::ControlModifier);
        Settle();
        TEditPasswordForm* editor = ShownPasswordEditor();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(editor->IsNewRecord());
        EXPECT_EQ(StepsEnabled(*editor), (QList<bool> {false, false, false, false}));
        editor->FreeWithoutQuery();
        Settle();
    }

    QApplication::setActiveWindow(window_.get());
    ListView().setFocus();
    QTest::keyClick(&ListView(), Qt::Key_N, Qt::ControlModifier);
    Settle();
    TEditPasswordForm* editor = ShownPasswordEditor();
    ASSERT_NE(editor, nullptr);
    QApplication::setActiveWindow(editor);
    editor->edtTitle->setFocus();
    QTest::keyClicks(editor->edtTitle, QStringLiteral("Library card"));
    QTest::keyClick(editor->edtTitle, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    ASSERT_FALSE(editor->IsNewRecord());
    EXPECT_TRUE(StepsEnabled(*editor).contains(true)) << "saved, it has its place among the others";
}

} // namespace
} // namespace morvallin::test
