#include "ListPagesFixture.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditInfoFormRegistry.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvallin::test
{
namespace
{

// An editor that keeps recent-entry lists: where it opens, the edit its record needs, the boxes typed
// into with the text typed, and further boxes that offer the list of a box typed into.
struct TEditorKind {
    const char* panel;
    const char* command;
    const char* titleEdit;
    std::vector<std::pair<const char*, const char*>> typed;
    std::vector<std::pair<const char*, const char*>> sharing;
};

const TEditorKind Contact {"pnlContact", "actActionNewInfo", "edtFirstName",
    {{"edtCompany", "Research"}, {"edtDepartment1", "Harbour Ops"}, {"edtWorkPosition", "Zoology"},
        {"edtSalutation", "Dear Ann"}},
    {{"edtDepartment2", "edtDepartment1"}}};
const TEditorKind Event {
    "pnlCalendars", "actCalendarViewActionNewEvent", "edtContent", {{"edtPlace", "Bergen"}}, {}};

class RecentEntriesTest : public ListPagesFixture
{
protected:
    // The editor that the main window's command opens on the kind's panel, made the active window.
    TEditInfoBaseForm& NewEditor(const TEditorKind& kind)
    {
        const QList<TEditInfoBaseForm*> before = ShownEditors();
        ShowPanel(kind.panel);
        window_->Actions().Action(QLatin1String(kind.command))->trigger();
        Settle();
        for (TEditInfoBaseForm* editor : ShownEditors())
            if (!before.contains(editor)) {
                QApplication::setActiveWindow(editor);
                return *editor;
            }
        throw std::runtime_error("no editor opened");
    }
    static QList<TEditInfoBaseForm*> ShownEditors()
    {
        QList<TEditInfoBaseForm*> shown;
        for (TEditInfoBaseForm* editor : TEditInfoFormRegistry::GetInstance().Forms())
            if (editor->isVisible())
                shown.append(editor);
        return shown;
    }
    static QWidget& Edit(const TEditInfoBaseForm& editor, const char* name)
    {
        auto* edit = editor.findChild<QWidget*>(QLatin1String(name));
        if (edit == nullptr)
            throw std::runtime_error(name);
        return *edit;
    }
    static QComboBox& Box(const TEditInfoBaseForm& editor, const char* name)
    {
        auto* box = editor.findChild<QComboBox*>(QLatin1String(name));
        if (box == nullptr)
            throw std::runtime_error(name);
        return *box;
    }
    // A click into the edit, on the editor's page that holds it, and the text typed.
    static void TypeInto(TEditInfoBaseForm& editor, QWidget& edit, const QString& text)
    {
        auto* pages = editor.findChild<QTabWidget*>(QStringLiteral("pcMain"));
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(&edit))
                ClickTab(*pages, pages->widget(i));
        auto* combo = qobject_cast<QComboBox*>(&edit);
        QWidget* target = combo != nullptr ? combo->lineEdit() : &edit;
        QTest::mouseClick(target, Qt::LeftButton);
        QTest::keyClicks(target, text);
    }
    // What each box of the kind must offer: for a box typed into, the values typed in it, newest first.
    static std::map<std::string, QStringList> Expected(
        const TEditorKind& kind, const std::map<std::string, QStringList>& typed)
    {
        std::map<std::string, QStringList> expected;
        for (const auto& [box, text] : kind.typed)
            expected[box] = typed.at(box);
        for (const auto& [box, sharedWith] : kind.sharing)
            expected[box] = typed.at(sharedWith);
        return expected;
    }
    static void ExpectOffered(
        const TEditInfoBaseForm& editor, const std::map<std::string, QStringList>& expected)
    {
        for (const auto& [box, entries] : expected)
            EXPECT_EQ(Offered(Box(editor, box.c_str())), entries) << box;
    }
};

// Each value saved in a recent-entry box, by any of the ways an editor saves, is offered first by that
// box in the next editor, also by the second Department box, and still after the program starts again.
TEST_F(RecentEntriesTest, EveryValueSavedJoinsItsListAtOnceNewestFirstAndStays)
{
    const struct {
        const char* how;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool asks;
    } paths[] = {
        {"Save", Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, false},
        {"Save and Close", Qt::Key_S, Qt::ControlModifier, false},
        {"Save and New", Qt::Key_N, Qt::ControlModifier, false},
        {"Close, saving", Qt::Key_Escape, Qt::NoModifier, true},
    };
    std::map<std::string, QStringList> typed;
    for (const TEditorKind* kind : {&Contact, &Event}) {
        for (const auto& path : paths) {
            SCOPED_TRACE(std::string(kind->panel) + ", " + path.how);
            // Watched, not held: the ways that close the editor free it.
            const QPointer<TEditInfoBaseForm> editor = &NewEditor(*kind);
            TypeInto(*editor, Edit(*editor, kind->titleEdit), QStringLiteral("Visit"));
            for (const auto& [box, text] : kind->typed) {
                const QString value
                    = QStringLiteral("%1 %2").arg(QLatin1String(text), QLatin1String(path.how));
                TypeInto(*editor, Box(*editor, box), value);
                typed[box].prepend(value);
            }
            TqrPrompter::TScript script;
            if (path.asks)
                script.NextAnswer(TqrAnswer::Yes);
            QTest::keyClick(QApplication::focusWidget(), path.key, path.modifiers);
            Settle();
            EXPECT_TRUE(script.AllAnswered());
            EXPECT_EQ(script.Asked().size(), path.asks ? 1U : 0U);
            const std::map<std::string, QStringList> expected = Expected(*kind, typed);
            if (editor && editor->isVisible()) {
                // Saved and kept open, or open on a new record.
                EXPECT_EQ(editor->IsNewRecord(), QLatin1String(path.how) == "Save and New");
                ExpectOffered(*editor, expected);
            }
            CloseEditors();
            ExpectOffered(NewEditor(*kind), expected);
            CloseEditors();
        }
    }

    CloseWindow();
    Start();
    Settle();
    for (const TEditorKind* kind : {&Contact, &Event}) {
        SCOPED_TRACE(kind->panel);
        ExpectOffered(NewEditor(*kind), Expected(*kind, typed));
        CloseEditors();
    }
}

// A value saved in one contact editor reaches the boxes of another one open on a contact of its own,
// which keeps its values and has nothing to save.
TEST_F(RecentEntriesTest, AnotherOpenEditorOffersTheValueAndKeepsItsRecord)
{
    TEditInfoBaseForm& other = NewEditor(Contact);
    TypeInto(other, Edit(other, "edtFirstName"), QStringLiteral("Lee"));
    TypeInto(other, Box(other, "edtDepartment1"), QStringLiteral("Sales"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    Settle();
    ASSERT_FALSE(other.IsModified());

    TEditInfoBaseForm& saving = NewEditor(Contact);
    TypeInto(saving, Edit(saving, "edtFirstName"), QStringLiteral("Kim"));
    TypeInto(saving, Box(saving, "edtDepartment1"), QStringLiteral("Harbour Ops"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    Settle();

    const QStringList departments {"Harbour Ops", "Sales"};
    EXPECT_EQ(Offered(Box(other, "edtDepartment1")), departments);
    EXPECT_EQ(Offered(Box(other, "edtDepartment2")), departments);
    EXPECT_EQ(Box(other, "edtDepartment1").currentText(), QStringLiteral("Sales"));
    EXPECT_EQ(Box(other, "edtDepartment2").currentText(), QStringLiteral("Sales"));
    EXPECT_FALSE(other.IsModified());
    CloseEditors();
}

} // namespace
} // namespace morvallin::test
