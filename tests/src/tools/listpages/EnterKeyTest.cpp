#include "ListPagesFixture.h"
#include "editors/EditInfoBaseFrm.h"
#include "main/MainActions.h"
#include "options/OptionsBaseFram.h"
#include "options/OptionsFrm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>

namespace morvallin::test
{
namespace
{

class EnterKeyTest : public ListPagesFixture
{
protected:
    // The editor of a new record opened by "New" on the panel's list page.
    TEditInfoBaseForm& NewRecordEditor(const char* panel)
    {
        return static_cast<TEditInfoBaseForm&>(
            NewRecordOnPanel(panel, "actActionNewInfo", TEditInfoBaseForm::staticMetaObject));
    }
    // Presses Enter on the widget as the desktop sends it; the name of the window that the key opened,
    // closed again, or empty when it opened none.
    static std::string WindowOpenedByEnter(QWidget& widget)
    {
        std::string opened;
        QTimer::singleShot(0, [&opened] {
            if (QWidget* window = QApplication::activeModalWidget()) {
                opened = window->metaObject()->className();
                window->close();
            }
        });
        QTest::keyClick(&widget, Qt::Key_Return);
        Settle();
        return opened;
    }
    struct TDialogEnd {
        bool stillOpen;
        int result;
    };
    // Opens the Options dialog from the main window's menu command and presses Enter on the widget that
    // focus() gives the focus to; how the key left the dialog, which is then closed.
    TDialogEnd EnterInOptions(const std::function<QWidget&(TOptionsForm&)>& focus)
    {
        TDialogEnd end {false, -1};
        QTimer::singleShot(0, [&end, &focus] {
            auto* options = qobject_cast<TOptionsForm*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            QApplication::setActiveWindow(options);
            QTest::keyClick(&focus(*options), Qt::Key_Return);
            end = {options->isVisible(), options->result()};
            if (end.stillOpen)
                options->reject();
        });
        window_->Actions().Action(QStringLiteral("actToolsOptions"))->trigger();
        Settle();
        return end;
    }
};

// Enter in the title typed into a record editor presses none of the editor's buttons ("Contacts...",
// "Groups..."): no window opens and the editor keeps what was typed.
TEST_F(EnterKeyTest, EnterInAnEditorsTitleOpensNothing)
{
    for (const char* panel : {"pnlEvent", "pnlTask", "pnlContact", "pnlNote", "pnlFavorite"}) {
        SCOPED_TRACE(panel);
        TEditInfoBaseForm& editor = NewRecordEditor(panel);
        auto* title = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(title->window(), &editor);
        QTest::keyClicks(title, QStringLiteral("Typed title"));
        EXPECT_EQ(WindowOpenedByEnter(*title), "");
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), title);
        EXPECT_EQ(title->text(), QStringLiteral("Typed title"));
        editor.FreeWithoutQuery();
    }
}

// A button that has the focus takes Enter itself, in a record editor as in a dialog with an OK button.
TEST_F(EnterKeyTest, AFocusedButtonTakesEnter)
{
    TEditInfoBaseForm& editor = NewRecordEditor("pnlEvent");
    auto* groups = editor.findChild<QPushButton*>(QStringLiteral("btnFolders"));
    ASSERT_NE(groups, nullptr);
    groups->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(WindowOpenedByEnter(*groups), "TSelectFoldersForm");
    editor.FreeWithoutQuery();

    const TDialogEnd end = EnterInOptions([](TOptionsForm& options) -> QWidget& {
        options.btnApply->setFocus(Qt::TabFocusReason);
        return *options.btnApply;
    });
    EXPECT_TRUE(end.stillOpen) << "Apply leaves the dialog open";
}

// In a dialog with an OK button Enter in a text field is OK.
TEST_F(EnterKeyTest, EnterInADialogsTextFieldIsOk)
{
    const TDialogEnd end = EnterInOptions([](TOptionsForm& options) -> QWidget& {
        auto* text = options.VisiblePage()->findChild<QLineEdit*>();
        text->setFocus(Qt::MouseFocusReason);
        return *text;
    });
    EXPECT_FALSE(end.stillOpen);
    EXPECT_EQ(end.result, QDialog::Accepted);
}

} // namespace
} // namespace morvallin::test
