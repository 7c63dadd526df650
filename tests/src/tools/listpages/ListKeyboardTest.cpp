/*
 * Drives the list pages by keyboard and checks where the focus goes and which windows open. One
 * test follows contact editors through opening, closing and reuse; two walk the focus with Tab and
 * Shift+Tab, and the last types into the search page. Each step calls Settle before it reads the
 * focus or the widgets, since both may change only after pending events have run.
 */
#include "ListPagesFixture.h"
#include "contacts/EditContactFrm.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/MainFrm.h"
#include "records/InfoClass.h"
#include "records/InfoObjectBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QPointer>
#include <QTest>

#include <algorithm>

namespace morvallin::test
{
namespace
{

class ListKeyboardTest : public ListPagesFixture
{
protected:
    // An object given to deleteLater lives until its DeferredDelete event is handled, which
    // ordinary event processing may not do, so the tests send these events themselves before
    // asking whether a closed editor is gone.
    static void RunDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // The names of the widgets that hold the focus, one per press of the key from the list on, until
    // the focus comes back to the list from elsewhere.
    QStringList FocusPathFromTheList(Qt::Key key)
    {
        // The tip of the day comes up in front at the start.
        QApplication::setActiveWindow(window_.get());
        ListView().setFocus();
        Settle();
        QStringList path;
        // The cap of 40 presses ends the walk when the focus never returns to the list, for
        // instance when the key leaves it where it is.
        for (int press = 0; press < 40 && QApplication::focusWidget() != nullptr; ++press) {
            QTest::keyClick(QApplication::focusWidget(), key);
            Settle();
            QWidget* focused = QApplication::focusWidget();
            // The list is recorded when the key fails to leave it, and ends the walk only when
            // reached from another widget: list, rbAll, list gives the path "list, rbAll".
            if (focused == nullptr
                || (focused == &ListView() && !path.isEmpty() && path.last() != focused->objectName()))
                break;
            path.append(focused->objectName());
        }
        return path;
    }
};

TEST_F(ListKeyboardTest, EnterOpensTheFocusedRecordAndTheOnlyClosedContactEditorIsReused)
{
    ShowPanel("pnlContact");
    ASSERT_GE(ListView().model()->rowCount(), 2);
    EnterOnRow(0);
    ASSERT_EQ(ContactEditors().size(), 1);
    // QPointer turns null when the editor is destroyed, which tells a freed editor from one that
    // is merely hidden.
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
    // Picks whichever editor is not the first, so the test does not depend on the order of
    // ContactEditors.
    QPointer<TEditContactForm> second
        = ContactEditors()[0] == first ? ContactEditors()[1] : ContactEditors()[0];
    // The order of closing matters: the first editor closed becomes the kept one, so the second is
    // surplus.
    first->close();
    second->close();
    RunDeferredDeletes();
    EXPECT_FALSE(first.isNull()) << "the first closed is kept";
    EXPECT_TRUE(second.isNull()) << "a second closed one is freed";
}

TEST_F(ListKeyboardTest, TabAndShiftTabReachEveryPaneOfThePage)
{
    for (const char* panel : {"pnlContact", "pnlEvent", "pnlTask", "pnlNote", "pnlPassword"}) {
        SCOPED_TRACE(panel);
        ShowPanel(panel);
        QStringList panes;
        // Only panes visible on this page are expected. The tree names stand first, so
        // panes.first() below is the group tree.
        for (const char* name : {"tvInfoFolder", "tvAllInfos", "rbAll", "grdAllFields", "rveMain"}) {
            const QList<QWidget*> found = window_->findChildren<QWidget*>(QLatin1String(name));
            if (std::any_of(
                    found.begin(), found.end(), [](const QWidget* pane) { return pane->isVisible(); }))
                panes.append(QLatin1String(name));
        }
        ASSERT_FALSE(panes.isEmpty());
        const QStringList forward = FocusPathFromTheList(Qt::Key_Tab);
        ASSERT_FALSE(forward.isEmpty());
        EXPECT_NE(forward.first(), ListView().objectName()) << "Tab leaves the list at once";
        const QStringList backward = FocusPathFromTheList(Qt::Key_Backtab);
        const QString groupTree = panes.first();
        // indexOf gives -1 for a tree never reached, which would pass the upper bound alone. Index
        // 0 is the first press, so 3 allows four presses.
        EXPECT_GE(backward.indexOf(groupTree), 0) << backward.join(u' ').toStdString();
        EXPECT_LE(backward.indexOf(groupTree), 3) << "Shift+Tab reaches the group tree at once";
        // A pane may be missing from one direction, as a walk can end early, but not from both.
        for (const QString& pane : panes)
            EXPECT_TRUE(forward.contains(pane) || backward.contains(pane)) << pane.toStdString();
    }
}

TEST_F(ListKeyboardTest, ShiftTabFromTheListToTheGroupTreeShowsTheFocusAtEveryStep)
{
    for (const char* panel : {"pnlNote", "pnlPassword", "pnlTask"}) {
        SCOPED_TRACE(panel);
        ShowPanel(panel);
        QApplication::setActiveWindow(window_.get());
        ListView().setFocus();
        Settle();
        for (int press = 0; press < 6; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            Settle();
            QWidget* focused = QApplication::focusWidget();
            ASSERT_NE(focused, nullptr);
            // The widget is drawn with the focus and again without it; equal pictures mean the
            // user could not see where the focus is.
            const QImage withFocus = focused->grab().toImage();
            focused->clearFocus();
            Settle();
            EXPECT_NE(focused->grab().toImage(), withFocus)
                << focused->objectName().toStdString() << " looks the same without the focus";
            // Without the focus put back, the next press would have no widget to go to.
            focused->setFocus(Qt::BacktabFocusReason);
            Settle();
            if (focused->objectName() == QLatin1String("tvInfoFolder")
                || focused->objectName() == QLatin1String("tvAllInfos"))
                break;
        }
        // The loop also ends after six presses without a tree, so arrival is checked here.
        EXPECT_TRUE(QApplication::focusWidget()->objectName().startsWith(QLatin1String("tv")))
            << "the group tree is reached";
    }
}

TEST_F(ListKeyboardTest, TheSearchPageOpensWithTheFocusInItsTextBox)
{
    QApplication::setActiveWindow(window_.get());
    ShowPanel("pnlNote");
    ShowPanel("pnlAdvancedFind");
    auto* text = Page().findChild<QComboBox*>(QStringLiteral("edtTextConditionValue"));
    ASSERT_NE(text, nullptr);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // The keys go to whatever holds the focus, not to the box itself, so the text arrives there
    // only if the page focused it on opening.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Dentist"));
    EXPECT_EQ(text->currentText().toStdString(), "Dentist") << "typing goes into the text box";
}

} // namespace
} // namespace morvallin::test
