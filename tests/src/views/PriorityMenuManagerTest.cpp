/*
 * Tests a manager that fills one or more submenus with the five importances, ticks the current
 * record's importance when a submenu opens, and writes a picked one back. The fixture supplies an
 * open data file, two submenus under a common owner, and helpers that open a submenu or click in
 * it. The record reaches the manager through a callback, so a test can swap or drop it between two
 * openings. Results are read both from the record object in memory and from a second object loaded
 * by ID.
 */
#include "editors/PriorityMenuManager.h"

#include "ProgramDataFile.h"
#include "Screenshot.h"
#include "main/ImagesFrm.h"
#include "qrMultiLang.h"
#include "secrets/Note.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::TempDir;

class PriorityMenuManagerTest : public morvallin::test::ProgramDataFileTest
{
protected:
    // A saved note of the importance.
    int NewNote(int priority)
    {
        TDomainPtr<TNote> note = TDomainObject::Create<TNote>(NullInteger);
        note->SetName(QStringLiteral("Plan"));
        note->SetPriority(static_cast<quint8>(priority));
        note->Save();
        return note->GetID();
    }
    // Loads a separate object, so the answer is what was saved and not an unsaved change in the
    // test's own note.
    static int StoredPriority(int id) { return TDomainObject::Create<TNote>(id, false)->GetPriority(); }

    // Opens the submenu as the user does and answers the data of its checked actions.
    static QList<int> CheckedWhenOpened(QMenu& submenu)
    {
        // QMenu emits aboutToShow from popup, which gives the manager its chance to update the
        // ticks before they are read. Unlike exec, popup returns at once.
        submenu.popup(QPoint(0, 0));
        QList<int> checked;
        for (const QAction* action : submenu.actions()) {
            if (action->isChecked())
                checked.append(action->data().toInt());
        }
        submenu.hide();
        return checked;
    }

    // Opens the submenu and clicks the entry of the importance.
    static void Pick(QMenu& submenu, int priority)
    {
        submenu.popup(QPoint(0, 0));
        // The click needs a window that is laid out and on screen. If the wait fails, the
        // assertion leaves this helper only, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&submenu));
        // The priority serves as an index, which holds because the entries stand in the order 0 to
        // 4.
        QAction* action = submenu.actions().at(priority);
        QTest::mouseClick(&submenu, Qt::LeftButton, {}, submenu.actionGeometry(action).center());
    }

    const TImagesForm images_;
    QWidget owner_;
    QMenu* menuBarSubmenu_ = new QMenu(&owner_);
    QMenu* popupSubmenu_ = new QMenu(&owner_);
};

TEST_F(PriorityMenuManagerTest, FillsEverySubmenuWithTheFiveImportancesAndFollowsALanguageSwitch)
{
    // An entry from before the manager exists; the exact list comparison below fails if it
    // survives the filling.
    menuBarSubmenu_->addAction(QStringLiteral("left over"));
    // The manager makes the submenus' owner its parent, so it is deleted together with owner_ and
    // needs no delete here.
    auto* manager = new TPriorityMenuManager({menuBarSubmenu_, popupSubmenu_}, false, [] { return nullptr; });
    EXPECT_EQ(manager->parent(), &owner_);

    const QStringList english {"Lowest", "Low", "Normal", "High", "Highest"};
    const QStringList test {"Min", "Low-", "Mid", "High+", "Max"};
    const TempDir languages;
    morvallin::test::writeFileBytes(languages.file(QStringLiteral("Test.lng")),
        "\xEF\xBB\xBF[General]\nLanguageName=Test\n[Strings]\nLowestPriorityName=Min\nLowPriorityName=Low-\n"
        "NormalPriorityName=Mid\nHighPriorityName=High+\nHighestPriorityName=Max\n");
    TqrMultiLang* multiLang = TqrMultiLang::GetInstance();
    const auto names = [](const QMenu* submenu) {
        QStringList texts;
        for (const QAction* action : submenu->actions())
            texts.append(action->text());
        return texts;
    };
    const auto data = [](const QMenu* submenu) {
        QList<int> values;
        for (const QAction* action : submenu->actions())
            values.append(action->data().toInt());
        return values;
    };

    EXPECT_EQ(names(menuBarSubmenu_), english);
    EXPECT_EQ(names(popupSubmenu_), english);
    EXPECT_EQ(data(popupSubmenu_), (QList<int> {0, 1, 2, 3, 4}));
    multiLang->SetLanguageFolder(languages.path());
    multiLang->SetUserChoiceFolder(languages.path());
    multiLang->SetLanguage(QStringLiteral("Test.lng"));
    // The texts are taken while the test language is active and compared later, once the shared
    // language object is back to English for the tests that follow.
    const QStringList switched = names(menuBarSubmenu_);
    multiLang->SetLanguage(QStringLiteral("English.lng"));
    multiLang->SetLanguageFolder(QString());
    multiLang->SetUserChoiceFolder(QString());
    EXPECT_EQ(switched, test);
    EXPECT_EQ(names(menuBarSubmenu_), english);
    EXPECT_EQ(data(menuBarSubmenu_), (QList<int> {0, 1, 2, 3, 4}));
}

TEST_F(PriorityMenuManagerTest, OpeningChecksTheRecordsImportanceOnly)
{
    TDomainPtr<TNote> note = TDomainObject::Create<TNote>(NewNote(3));
    TNote* shown = note.get();
    // Captures the pointer by reference, so assigning to shown later changes which record the
    // manager gets.
    new TPriorityMenuManager({menuBarSubmenu_, popupSubmenu_}, false, [&shown] { return shown; });

    EXPECT_EQ(CheckedWhenOpened(*popupSubmenu_), QList<int> {3});
    popupSubmenu_->popup(QPoint(0, 0));
    EXPECT_TRUE(
        morvallin::test::SavedScreenshot(*popupSubmenu_, QStringLiteral("views/importance-menu.png")));
    popupSubmenu_->hide();
    // The change is not saved, so a tick on 0 proves that the menu asks the record object again at
    // each opening.
    note->SetPriority(0);
    EXPECT_EQ(CheckedWhenOpened(*menuBarSubmenu_), QList<int> {0});
    // Without a record no entry may stay ticked, not even the 0 from the opening before.
    shown = nullptr;
    EXPECT_EQ(CheckedWhenOpened(*menuBarSubmenu_), QList<int> {});
}

TEST_F(PriorityMenuManagerTest, PickingSetsTheImportanceAndSavesOnlyWhenAsked)
{
    // In the last case the record object is not editable: picking 0 stores 0 in the file, while
    // the object in memory keeps 2 and stays unmodified. The second case is the reverse: 4 is in
    // the object and the file still holds 2.
    const struct {
        const char* name;
        bool saveImmediately;
        bool editable;
        int picked;
        int inRecord; // the importance the record object then has
        bool modified;
        int stored;
    } cases[] = {
        {"editor, same importance", false, true, 2, 2, false, 2},
        {"editor", false, true, 4, 4, true, 2},
        {"at once, editable record", true, true, 4, 4, false, 4},
        {"at once, same importance", true, false, 2, 2, false, 2},
        {"at once, row of a list", true, false, 0, 2, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int id = NewNote(2);
        TDomainPtr<TNote> note = TDomainObject::Create<TNote>(id, c.editable);
        auto* manager
            = new TPriorityMenuManager({popupSubmenu_}, c.saveImmediately, [&note] { return note.get(); });

        Pick(*popupSubmenu_, c.picked);
        EXPECT_EQ(note->GetPriority(), c.inRecord);
        EXPECT_EQ(note->GetModified(), c.modified);
        EXPECT_EQ(StoredPriority(id), c.stored);
        // The next round builds a manager on the same submenu, and this one's callback refers to a
        // note that ends with the round.
        delete manager;
    }
}

TEST_F(PriorityMenuManagerTest, NoSubmenuIsAContractFault)
{
    EXPECT_THROW(TPriorityMenuManager({}, false, [] { return nullptr; }), EAssertionFailed);
}

} // namespace
