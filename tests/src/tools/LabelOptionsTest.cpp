/*
 * Checks the options pages that rename the event and task labels, working on the database reached
 * through TKoDataGateway. A test loads a page, types into its boxes with simulated keys, then
 * validates, saves or applies and looks at the message, the returned change flags or the label
 * table itself. Boxes and rows are offset by one, because the first row is the "none" label and
 * has no box. The last test plants triggers that make a chosen update fail, to show that a save is
 * one transaction and can be repeated.
 */
#include "KoDataGatewayBase.h"
#include "OptionsFixture.h"
#include "dialogs/qrPrompter.h"
#include "events/EventTaskLabel.h"
#include "options/EventTaskLabelOptions.h"
#include "options/OptionsFrm.h"
#include "qrDB.h"

#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::OptionsFixture;

class LabelOptionsTest : public OptionsFixture
{
protected:
    // "ID name" of every row of the label table, by ID.
    static QStringList StoredLabels(const QString& table)
    {
        // The table name becomes part of the SQL text, so callers pass a fixed table name.
        // Ordering by ID lets the tests index the result by row.
        const IDataSetSourcePtr rows = TKoDataGateway::GetConnection().OpenQuery(
            QStringLiteral("SELECT C_ID, C_Name FROM %1 ORDER BY C_ID").arg(table), TQueryKind::ReadOnly);
        QStringList labels;
        TDataSet& data = rows->GetDataSet();
        for (data.First(); !data.Eof(); data.Next())
            labels.append(QStringLiteral("%1 %2")
                              .arg(data.FieldByName(QStringLiteral("C_ID"))->AsInteger())
                              .arg(data.FieldByName(QStringLiteral("C_Name"))->AsString()));
        return labels;
    }

    // Types into the box as the user does, replacing its text.
    static void Type(QLineEdit* edit, const QString& text)
    {
        // Keys are sent instead of calling setText, which would reset the modified flag of the
        // box. The tests depend on that flag being set as it is for a user.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Returns the message that Validate shows before it aborts, or an empty string when the page
    // passes. An abort without any message gives "?", so it can't be mistaken for a pass.
    static QString Fault(TOptionsBaseFrame& page)
    {
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Ok);
        try {
            page.Validate({});
        } catch (const EAbort&) {
            return script.Asked().empty() ? QStringLiteral("?") : script.Asked()[0].text;
        }
        return {};
    }
};

// Box i belongs to the label with ID i + 2, found at stored[i + 1]. Box 0 is compared with the row
// of ID 2, and box 10 with the row of ID 12, the last of the twelve.
TEST_F(LabelOptionsTest, TheElevenLabelsBesideNoneAreShown)
{
    for (const bool events : {true, false}) {
        std::unique_ptr<TEventTaskLabelOptionsFrame> page;
        if (events)
            page = std::make_unique<TEventOptionsFrame>();
        else
            page = std::make_unique<TTaskOptionsFrame>();
        page->Load();
        EXPECT_EQ(page->GetTitle(), events ? "Events" : "Tasks");
        const QString table = events ? QStringLiteral("T_EventLabel") : QStringLiteral("T_TaskLabel");
        const QStringList stored = StoredLabels(table);
        // Must stop the test on failure, since the loop below indexes up to stored[11].
        ASSERT_EQ(stored.size(), 12);
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(QStringLiteral("%1 %2").arg(i + 2).arg(page->edits[i]->text()), stored[i + 1]) << i;
            EXPECT_FALSE(page->edits[i]->isModified());
            EXPECT_EQ(page->shapes[i]->size(), QSize(65, 13));
        }
        EXPECT_EQ(page->Save(), 0) << "nothing typed";
        EXPECT_EQ(StoredLabels(table), stored);
    }
}

TEST_F(LabelOptionsTest, TwoLabelsSwapTheirNamesInOneApply)
{
    TOptionsForm form(nullptr, TOptionsForm::piEvents);
    form.show();
    auto* page = static_cast<TEventOptionsFrame*>(form.Page(TOptionsForm::piEvents));
    const QString first = page->edits[0]->text();
    const QString second = page->edits[1]->text();
    Type(page->edits[0], second);
    // The two leading spaces must not reach the table: the row of ID 3 is expected to hold the
    // bare name.
    Type(page->edits[1], QStringLiteral("  ") + first);
    QTest::mouseClick(form.btnApply, Qt::LeftButton);
    // One Apply gives one notification, carrying the event flag alone, although two labels
    // changed.
    EXPECT_EQ(notified_, std::vector<TOptionsChangedFlags>({ocfEventLabels}));
    const QStringList stored = StoredLabels(QStringLiteral("T_EventLabel"));
    EXPECT_EQ(stored[1], QStringLiteral("2 %1").arg(second));
    EXPECT_EQ(stored[2], QStringLiteral("3 %1").arg(first));
    EXPECT_EQ(stored[3], QStringLiteral("4 %1").arg(page->edits[2]->text())) << "the others keep their names";
    // A second Apply has nothing to write.
    QTest::mouseClick(form.btnApply, Qt::LeftButton);
    EXPECT_EQ(notified_.size(), 1u);
}

// Having been typed into is what counts, not a difference in text. The first Save reports a change
// although the name is the same again, and the second reports none because a successful save
// settles the boxes.
TEST_F(LabelOptionsTest, ATypedBoxRestoredToItsNameStillSaves)
{
    TTaskOptionsFrame page;
    page.Load();
    const QString name = page.edits[4]->text();
    Type(page.edits[4], QStringLiteral("x"));
    Type(page.edits[4], name);
    EXPECT_EQ(page.Save(), ocfTaskLabels);
    EXPECT_EQ(page.Save(), 0);
}

TEST_F(LabelOptionsTest, EmptyAndDuplicateNamesAreRefused)
{
    TEventOptionsFrame page;
    page.Load();
    EXPECT_EQ(Fault(page), QString());
    // The upper-case copy shows that names differing only in case count as duplicates.
    Type(page.edits[6], page.edits[2]->text().toUpper());
    EXPECT_EQ(Fault(page), "Name cannot be duplicated!");
    // A name of nothing but spaces is treated as empty.
    Type(page.edits[6], QStringLiteral("   "));
    EXPECT_EQ(Fault(page), "Name cannot be empty!");
}

// A failure at any statement of the renaming leaves every name as it was.
TEST_F(LabelOptionsTest, AFailureAtAnyStatementLeavesEveryName)
{
    TqrConnectionBase& connection = TKoDataGateway::GetConnection();
    connection.ExecSQL(QStringLiteral("CREATE TABLE T_UpdateCount (C_N INT)"));
    connection.ExecSQL(QStringLiteral("INSERT INTO T_UpdateCount (C_N) VALUES (0)"));
    const QStringList before = StoredLabels(QStringLiteral("T_EventLabel"));
    // The save updates every label twice: eleven temporary names, then the eleven names.
    for (const int failAt : {1, 5, 11, 12, 13, 22}) {
        connection.ExecSQL(QStringLiteral("UPDATE T_UpdateCount SET C_N = 0"));
        // Counts the updates that went through. With failAt 12 the count is 11 when the twelfth
        // update begins, so the trigger below aborts the first of the final names, after all
        // temporary ones are written.
        connection.ExecSQL(QStringLiteral("CREATE TRIGGER count_labels AFTER UPDATE ON T_EventLabel BEGIN "
                                          "UPDATE T_UpdateCount SET C_N = C_N + 1; END"));
        connection.ExecSQL(QStringLiteral("CREATE TRIGGER fail_label BEFORE UPDATE ON T_EventLabel WHEN "
                                          "(SELECT C_N FROM T_UpdateCount) = %1 BEGIN SELECT RAISE(ABORT, "
                                          "'injected'); END")
                               .arg(failAt - 1));
        TEventOptionsFrame page;
        page.Load();
        const QString first = page.edits[0]->text();
        Type(page.edits[0], page.edits[1]->text());
        Type(page.edits[1], first);
        // A plain rename beside the swap, so the rollback has to cover both kinds of change.
        Type(page.edits[7], QStringLiteral("Gym"));
        EXPECT_ANY_THROW(page.Save()) << failAt;
        // A transaction left open here would swallow the statements that follow.
        EXPECT_EQ(connection.TransactionLevel(), 0) << failAt;
        // Both triggers go before the retry, which has to run undisturbed, and before the next
        // round creates them again under the same names.
        connection.ExecSQL(QStringLiteral("DROP TRIGGER fail_label"));
        connection.ExecSQL(QStringLiteral("DROP TRIGGER count_labels"));
        EXPECT_EQ(StoredLabels(QStringLiteral("T_EventLabel")), before) << failAt;
        // The boxes still hold what was typed, so that the user may try again.
        EXPECT_TRUE(page.edits[7]->isModified()) << failAt;
        TOptionsChangedFlags retried = 0;
        EXPECT_NO_THROW(retried = page.Save()) << "retry " << failAt;
        EXPECT_EQ(retried, ocfEventLabels) << failAt;
        EXPECT_NE(StoredLabels(QStringLiteral("T_EventLabel")), before) << failAt;
        // Back to the names of the start for the next round.
        TEventOptionsFrame reset;
        reset.Load();
        // Takes everything after the first space of "ID name", so a name that itself contains
        // spaces is restored whole.
        for (int i = 0; i < 11; ++i)
            Type(reset.edits[i], before[i + 1].section(u' ', 1));
        TOptionsChangedFlags reverted = 0;
        EXPECT_NO_THROW(reverted = reset.Save()) << "reset " << failAt;
        EXPECT_EQ(reverted, ocfEventLabels);
        // Later rounds compare with the same starting names, so going on from a different state
        // would make their results meaningless.
        ASSERT_EQ(StoredLabels(QStringLiteral("T_EventLabel")), before);
    }
}

} // namespace
