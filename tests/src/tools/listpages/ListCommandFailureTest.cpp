/*
 * Damages an event's row with SQL behind the list's back, presses Delete on it and checks that the
 * second prompt reports the failure while the record stays listed.
 */
#include "KoDBFileBase.h"
#include "ListPagesFixture.h"
#include "dialogs/qrPrompter.h"
#include "lists/InfoViewBaseFrm.h"
#include "qrDB.h"
#include "records/InfoObjectBase.h"

#include <QAbstractItemView>
#include <QTest>

namespace morvallin::test
{
namespace
{

using ListCommandFailureTest = ListPagesFixture;

// A row the program cannot handle fails the command in words; the internal text waits in the details.
TEST_F(ListCommandFailureTest, DeletingADamagedEventTellsWhatFailedInWordsOverTheMainWindow)
{
    ShowPanel("pnlEvent");
    // Runs twice: before the damage to learn the first row's ID, and after the page switches to
    // confirm that the same record is about to be deleted.
    const auto focusFirstRow = [this] {
        QAbstractItemView& view = ListView();
        view.setFocus();
        view.setCurrentIndex(view.model()->index(0, 1));
        Settle();
        return Page().GetCurrentObject()->GetID();
    };
    const int eventID = focusFirstRow();
    // An anniversary of a contact whose type is none the program knows.
    TKoDBFileBase::GetInstance()->Connection()->ExecSQL(
        QStringLiteral("UPDATE T_Event SET C_AnniversaryType = 7, C_AnniversaryContactID = "
                       "(SELECT MIN(C_ID) FROM T_Contact) WHERE C_ID = %1")
            .arg(eventID));
    ShowPanel("pnlContact");
    ShowPanel("pnlEvent");
    const QStringList titles = ShownTitles();
    ASSERT_EQ(focusFirstRow(), eventID);

    // The answers are queued before the key press and used in order: Yes goes to the first prompt,
    // Ok to the failure message that follows.
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes);
    script.NextAnswer(TqrAnswer::Ok);
    QTest::keyClick(&ListView(), Qt::Key_Delete);
    Settle();

    // This has to stop the test, because the next line reads the second prompt by index.
    ASSERT_EQ(script.Asked().size(), 2U);
    const TqrPrompt& failure = script.Asked()[1];
    EXPECT_EQ(failure.kind, TqrPromptKind::Warning);
    EXPECT_EQ(
        failure.text, QStringLiteral("\"Delete\" could not be completed because of an internal error."));
    EXPECT_TRUE(failure.details.startsWith(QStringLiteral("Assertion failed")))
        << failure.details.toStdString();
    EXPECT_EQ(failure.owner, window_.get());
    EXPECT_EQ(ShownTitles(), titles) << "the record stays";
}

} // namespace
} // namespace morvallin::test
