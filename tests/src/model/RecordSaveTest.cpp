/*
 * Checks what remains in the file when saving a note fails partway, and what a reused key brings
 * back. The failing note names a category that does not exist, so its row and folder link are
 * already written when the error comes. The tests compare a snapshot of the note and link tables
 * from before with one from after, both with and without a transaction opened by the caller. They
 * also cover the case where the partial insert cannot be taken back and the caller's transaction
 * is lost as a whole.
 */
#include "DatabaseError.h"
#include "KoCurrentDBFile.h"
#include "RecordFile.h"

namespace morvallin::test
{
namespace
{

constexpr int kMissingCategory = 999999;

class RecordSaveTest : public RecordFileTest
{
protected:
    // A new note in the folder and in a category the file does not have: its row and its folder
    // link are written before the category link fails.
    TDomainPtr<TTestNote> NoteFailingOnItsLastLink(int folder)
    {
        auto note = TDomainObject::Create<TTestNote>(NullInteger);
        note->SetName(QStringLiteral("Half"));
        note->GetFolders().AddFolderByID(folder);
        note->GetCategories().AddCategory(kMissingCategory, QStringLiteral("Gone"));
        return note;
    }

    // Rows of the note table and the link tables, "table:C_ID or C_InfoID".
    QStringList StoredRows()
    {
        QStringList rows;
        const IDataSetSourcePtr notes
            = connection_.OpenQuery(QStringLiteral("SELECT C_ID FROM T_Note"), TQueryKind::ReadOnly);
        for (notes->First(); !notes->Eof(); notes->Next())
            rows.append(QStringLiteral("T_Note:%1").arg(notes->Fields()[0]->AsInteger()));
        for (const QString& table : {QStringLiteral("T_InfoFolder"), QStringLiteral("T_InfoCategory"),
                 QStringLiteral("T_InfoContact")}) {
            // LinkRows gives "record:linked", so note 7 in folder 3 appears as "T_InfoFolder:7:3".
            for (const QString& link : LinkRows(table))
                rows.append(table + QLatin1Char(':') + link);
        }
        return rows;
    }
};

TEST_F(RecordSaveTest, FailedInsertLeavesNeitherRowNorLinksAndSavesAgainOnceMended)
{
    const int folder = NewFolder(NoteTypeID(), QStringLiteral("Work"));
    for (const bool inCallersTransaction : {false, true}) {
        SCOPED_TRACE(inCallersTransaction ? "inside the caller's transaction" : "alone");
        // Taken anew in each round, because the notes saved in the first round stay in the file.
        const QStringList before = StoredRows();
        if (inCallersTransaction)
            connection_.BeginTrans();
        // Saved before the failure and, in the second round, in the same transaction. It must
        // survive, which shows that only the failed note is taken back and not the caller's
        // earlier work.
        const int kept = NewNote(QStringLiteral("Kept"), {folder});
        const auto note = NoteFailingOnItsLastLink(folder);
        EXPECT_THROW(note->Save(), EqrDBException);
        // The object must still count as new; otherwise the second Save would try to update a row
        // that no longer exists.
        EXPECT_TRUE(note->IsNew());
        EXPECT_EQ(connection_.TransactionLevel(), inCallersTransaction ? 1 : 0);
        QStringList expected = before;
        expected << QStringLiteral("T_Note:%1").arg(kept)
                 << QStringLiteral("T_InfoFolder:%1:%2").arg(kept).arg(folder);
        // The queries ask for no order, so both lists are sorted before they are compared.
        expected.sort();
        QStringList stored = StoredRows();
        stored.sort();
        EXPECT_EQ(stored, expected);

        note->GetCategories().RemoveByID(kMissingCategory);
        note->Save();
        if (inCallersTransaction)
            connection_.CommitTrans();
        // Exactly one link: none left from the failed attempt and none missing from the second,
        // although the folder was added to the object only once.
        EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder"))
                      .count(QStringLiteral("%1:%2").arg(note->GetID()).arg(folder)),
            1);
        EXPECT_EQ(LinkRows(QStringLiteral("T_InfoCategory")), QStringList());
    }
}

TEST_F(RecordSaveTest, KeyOfAPurgedLastRecordComesBackWithOnlyItsNewLinks)
{
    const int work = NewFolder(NoteTypeID(), QStringLiteral("Work"));
    const int home = NewFolder(NoteTypeID(), QStringLiteral("Home"));
    const int red = NewCategory(NoteTypeID(), QStringLiteral("Red"));
    const int purged = NewNote(QStringLiteral("Purged"), {work}, {red});
    const auto record = TDomainObject::Create<TTestNote>(purged);
    record->Delete(); // into the recycle bin
    record->Delete(); // for good
    // Reopened, the file hands out the purged record's key again.
    TKoCurrentDBFile::FireFileClosing(nullptr);
    // The context is replaced between the closing and the opening notice, on the same connection,
    // and is registered before the file is announced as open.
    context_ = std::make_unique<TqrDBContext>(connection_);
    TKoCurrentDBFile::Register(nullptr, context_.get());
    TKoCurrentDBFile::FireFileOpened(nullptr);

    // An assertion that ends the test, since the checks below mean something only if the key
    // really is reused.
    ASSERT_EQ(NewNote(QStringLiteral("New"), {home}), purged);
    // The old link to Work must not reappear under the new note; the category link to Red is
    // checked the same way below.
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")).filter(QStringLiteral("%1:").arg(purged)),
        QStringList {QStringLiteral("%1:%2").arg(purged).arg(home)});
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoCategory")), QStringList());
}

TEST_F(RecordSaveTest, InsertLeftHalfWrittenTakesTheCallersWholeTransaction)
{
    const int folder = NewFolder(NoteTypeID(), QStringLiteral("Work"));
    const QStringList before = StoredRows();
    const struct {
        const char* Setup;
        // The rest of a CREATE TRIGGER statement after the name. The first keeps the folder link
        // from being deleted, so the partial insert cannot be removed; the second makes SQLite
        // itself end the transaction when the category link is inserted.
        const char* Trigger;
    } cases[] = {
        {"the take-back fails", "BEFORE DELETE ON T_InfoFolder BEGIN SELECT RAISE(ABORT, 'kept'); END"},
        {"the database rolls back",
            "BEFORE INSERT ON T_InfoCategory BEGIN SELECT RAISE(ROLLBACK, 'gone'); END"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.Setup);
        // Created before BeginTrans, because a trigger created inside the transaction would vanish
        // with the rollback and the DROP at the end would fail.
        connection_.ExecSQL(QStringLiteral("CREATE TEMP TRIGGER Failing ") + QLatin1String(row.Trigger));
        connection_.BeginTrans();
        NewNote(QStringLiteral("Earlier in the transaction"), {folder});
        const auto note = NoteFailingOnItsLastLink(folder);
        try {
            note->Save();
            ADD_FAILURE() << "the save went through";
        } catch (const EqrDBException& e) {
            // The failed clean-up must not hide the error that made the save fail in the first
            // place.
            EXPECT_FALSE(e.Message().contains(QStringLiteral("kept"))) << "the save's own error is raised";
        }
        EXPECT_EQ(connection_.TransactionLevel(), 0);
        // The transaction is already gone, so the caller learns on commit that its work was not
        // stored.
        EXPECT_THROW(connection_.CommitTrans(), EqrDBException);
        // The note saved earlier in the transaction is gone as well, unlike in the test where the
        // failed insert could be taken back.
        EXPECT_EQ(StoredRows(), before);
        connection_.ExecSQL(QStringLiteral("DROP TRIGGER Failing"));
    }
}

} // namespace
} // namespace morvallin::test
