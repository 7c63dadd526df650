#include "ListPagesFixture.h"
#include "contacts/EditContactFrm.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainFrm.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPointer>
#include <QTest>

namespace morvallin::test
{
namespace
{

class ListKeyboardTest : public ListPagesFixture
{
protected:
    // Focuses the list's row and presses Enter on it, as the user does.
    void EnterOnRow(int row)
    {
        QAbstractItemView& view = ListView();
        view.setFocus();
        view.setCurrentIndex(view.model()->index(row, 1));
        QTest::keyClick(&view, Qt::Key_Return);
        Settle();
    }

    static QList<TEditContactForm*> ContactEditors()
    {
        QList<TEditContactForm*> editors;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* editor = qobject_cast<TEditContactForm*>(window))
                editors.append(editor);
        return editors;
    }

    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
};

TEST_F(ListKeyboardTest, EnterOpensTheFocusedRecordAndTheOnlyClosedContactEditorIsReused)
{
    ShowPanel("pnlContact");
    ASSERT_GE(ListView().model()->rowCount(), 2);
    EnterOnRow(0);
    ASSERT_EQ(ContactEditors().size(), 1);
    QPointer<TEditContactForm> first = ContactEditors()[0];
    EXPECT_TRUE(first->isVisible());
    first->close();
    RunDeferredDeletes();
    ASSERT_FALSE(first.isNull()) << "the only closed contact editor is kept";
    EXPECT_FALSE(first->isVisible());

    EnterOnRow(1);
    ASSERT_EQ(ContactEditors().size(), 1) << "and reused";
    EXPECT_EQ(ContactEditors()[0], first.data());
    EXPECT_TRUE(first->isVisible());

    EnterOnRow(0);
    ASSERT_EQ(ContactEditors().size(), 2);
    QPointer<TEditContactForm> second
        = ContactEditors()[0] == first ? ContactEditors()[1] : ContactEditors()[0];
    first->close();
    second->close();
    RunDeferredDeletes();
    EXPECT_FALSE(first.isNull()) << "the first closed is kept";
    EXPECT_TRUE(second.isNull()) << "a second closed one is freed";
}

} // namespace
} // namespace morvallin::test
