/*
 * Tests the clipboard that copies, cuts and pastes whole records. Records are saved through their
 * domain objects, put on the clipboard by object or by key, and pasted back as new rows. The
 * results are then read straight from the tables, so that they show what was stored and not what
 * an object remembers. The clipboard is a single shared instance which the fixture frees after
 * each test, and messages that would open a box are collected in a list instead.
 */
#include "Exception.h"
#include "KoCurrentDBFile.h"
#include "KoDataGatewayBase.h"
#include "ProgramDataFile.h"
#include "clipboard/qrDomainClipbrd.h"
#include "contacts/Contact.h"
#include "dialogs/qrInformationBox.h"
#include "qrDB.h"
#include "qrMapperRegistry.h"
#include "records/Category.h"
#include "records/Folder.h"
#include "records/InfoObjectMapperBase.h"
#include "secrets/Note.h"
#include "secrets/PasswordRecords.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace
{

// Refuses to delete notes titled "Locked", as a record still in use would be refused.
class TLockedNoteMapper : public TInfoObjectMapper
{
public:
    // Throws before the inherited check runs; titles other than "Locked" get the normal check.
    void CheckDelete(TDomainObject& object) override
    {
        if (object.GetName() == QStringLiteral("Locked"))
            throw Exception(QStringLiteral("The note is locked."));
        TInfoObjectMapper::CheckDelete(object);
    }
};

class DomainClipboardTest : public morvallin::test::ProgramDataFileTest
{
protected:
    void TearDown() override
    {
        // Freed while the test's file fixture is still up, and so that no copied record reaches
        // the next test.
        TDomainClipboard::FreeInstance();
        ProgramDataFileTest::TearDown();
    }

    static TDomainClipboard& Clipboard() { return *TDomainClipboard::GetInstance(); }
    static const TDomainClass& Notes() { return TNote::ClassType(); }

    // A saved note of the title and importance, in the groups and categories.
    static int NewNote(const QString& title, int priority = 2, const QList<int>& folders = {},
        const QList<int>& categories = {})
    {
        // NullInteger in place of a key asks for a new record; the key is read after Save.
        TDomainPtr<TNote> note = TDomainObject::Create<TNote>(NullInteger);
        note->SetName(title);
        note->SetPriority(static_cast<quint8>(priority));
        for (const int folder : folders)
            note->GetFolders().AddFolderByID(folder);
        // The category name is a filler, as the tests compare links by key.
        for (const int category : categories)
            note->GetCategories().AddCategory(category, QStringLiteral("category"));
        note->Save();
        return note->GetID();
    }
    // A folder belongs to one record type, named by className, so a folder for passwords has to
    // pass "TPassword".
    static int NewFolder(const QString& name, const char* className = "TNote")
    {
        TDomainPtr<TFolder> folder = TDomainObject::Create<TFolder>(NullInteger);
        folder->SetInfoTypeID(InfoTypeID(className));
        folder->SetName(name);
        folder->Save();
        return folder->GetID();
    }
    static int NewPassword(const QString& title, const QString& secret)
    {
        TDomainPtr<TPassword> password = TDomainObject::Create<TPassword>(NullInteger);
        password->SetName(title);
        password->FieldByName(QStringLiteral("C_Password")).SetAsString(secret);
        password->Save();
        return password->GetID();
    }
    static int NewCategory(const QString& name)
    {
        TDomainPtr<TCategory> category = TDomainObject::Create<TCategory>(NullInteger);
        category->SetInfoTypeID(InfoTypeID("TNote"));
        category->SetName(name);
        category->Save();
        return category->GetID();
    }
    // "title/priority" of every record of the table outside the recycle bin, by key.
    static QStringList StoredTitles(const QString& table)
    {
        // Sorting by key puts pasted records last, in the order in which they were pasted, and the
        // comparisons rely on this.
        const IDataSetSourcePtr rows
            = TKoDataGateway::OpenWhere(table, QStringLiteral("C_DeletedFlag = False"), TQueryKind::ReadOnly,
                QStringLiteral("C_ID, C_Title, C_Priority"), QStringLiteral("C_ID"));
        QStringList notes;
        for (TDataSet& set = rows->GetDataSet(); !set.Eof(); set.Next())
            notes.append(set.FieldByName(QStringLiteral("C_Title"))->AsString() + u'/'
                + set.FieldByName(QStringLiteral("C_Priority"))->AsString());
        return notes;
    }
    static QStringList StoredNotes() { return StoredTitles(QStringLiteral("T_Note")); }
    // The highest key in the table, which right after a paste is the last record pasted. Deleted
    // rows count too, and the table must not be empty.
    static int LastID(const QString& table)
    {
        const IDataSetSourcePtr rows = TKoDataGateway::OpenAll(
            table, TQueryKind::ReadOnly, QStringLiteral("C_ID"), QStringLiteral("C_ID DESC"));
        return rows->GetDataSet().FieldByName(QStringLiteral("C_ID"))->AsInteger();
    }
    static void Exec(const QString& sql) { CurrentConnection()->ExecSQL(sql); }

    QStringList shown_;
    // Declared after shown_, so the list that the callback appends to is built before the override
    // and outlives it.
    TqrInformationBox::TOverride boxes_ {[this](const QString& text) { shown_.append(text); }};
};

TEST_F(DomainClipboardTest, OneCopiedRecordPastesAsManyNewRecordsWithItsFieldsAndLinks)
{
    const int folder = NewFolder(QStringLiteral("Work"));
    const int category = NewCategory(QStringLiteral("Urgent"));
    const int original = NewNote(QStringLiteral("Plan"), 4, {folder}, {category});
    {
        TDomainPtr<TNote> note = TDomainObject::Create<TNote>(original);
        Clipboard().CopyObject(*note);
        // With the original deleted, the pasted fields and links can come only from the clipboard.
        note->Delete(); // the copy stands alone
    }
    EXPECT_TRUE(Clipboard().HasData(Notes()));
    EXPECT_FALSE(Clipboard().HasData(TDiary::ClassType()));

    QList<int> pasted;
    // Pasting twice shows that a paste does not use up the contents, and that each one makes a
    // record with a key of its own.
    for (int paste = 0; paste < 2; ++paste) {
        ASSERT_TRUE(Clipboard().Paste(Notes(), nullptr, {}));
        pasted.append(LastID(QStringLiteral("T_Note")));
    }
    EXPECT_EQ(StoredNotes(), (QStringList {"Plan/4", "Plan/4"}));
    EXPECT_NE(pasted[0], pasted[1]);
    for (const int id : pasted) {
        EXPECT_NE(id, original);
        TDomainPtr<TNote> note = TDomainObject::Create<TNote>(id, false);
        EXPECT_EQ(note->GetFolders().GetIDs(), QList<int> {folder});
        EXPECT_EQ(note->GetCategories().GetIDs(), QList<int> {category});
    }
    // Pasting a type that the clipboard does not hold returns false.
    EXPECT_FALSE(Clipboard().Paste(TDiary::ClassType(), nullptr, {}));
}

TEST_F(DomainClipboardTest, PasteRunsThePreparationAndStopsAtTheFirstInvalidRecord)
{
    const int target = NewFolder(QStringLiteral("Target"), "TPassword");
    QList<int> ids;
    for (const char* title : {"first", "second", "third"})
        ids.append(NewPassword(QString::fromLatin1(title), QStringLiteral("pw")));
    Clipboard().CopyByIDs(TPassword::ClassType(), ids);
    // Hides the three originals from StoredTitles, which skips deleted rows, so that only pasted
    // passwords are listed below.
    Exec(QStringLiteral("UPDATE T_Password SET C_DeletedFlag = True"));

    QStringList prepared;
    // Paste calls this for each new record before saving it, so changes made here are stored with
    // it. The 200 characters make "second" fail its validation.
    const auto prepare = [&](TDomainObject& object) {
        auto& password = dynamic_cast<TPassword&>(object);
        prepared.append(password.GetName());
        password.GetFolders().AddFolderByID(target);
        if (password.GetName() == QStringLiteral("second"))
            password.FieldByName(QStringLiteral("C_Password")).SetAsString(QString(200, u'x')); // too long
    };
    EXPECT_FALSE(Clipboard().Paste(TPassword::ClassType(), nullptr, prepare));
    // "third" is never prepared, because the paste ends at "second". What was saved before the
    // failure stays: "first" is in the table with its target folder and its password.
    EXPECT_EQ(prepared, (QStringList {"first", "second"}));
    EXPECT_EQ(StoredTitles(QStringLiteral("T_Password")), QStringList {"first/2"});
    const int pasted = LastID(QStringLiteral("T_Password"));
    EXPECT_EQ(TDomainObject::Create<TPassword>(pasted, false)->GetFolders().GetIDs(), QList<int> {target});
    EXPECT_EQ(
        TDomainObject::Create<TPassword>(pasted, false)->FieldByName(QStringLiteral("C_Password")).AsString(),
        QStringLiteral("pw"));
    EXPECT_EQ(shown_.size(), 1);
}

TEST_F(DomainClipboardTest, CutDeletesNothingWhenOneRecordMayNotGo)
{
    // Registered before any cut, so that the deletion checks for notes go through the refusing
    // mapper.
    TMapperRegistry::RegisterMapper<TLockedNoteMapper>(Notes());
    // Gives the clipboard something to lose: a refused cut must leave this note on it.
    Clipboard().CopyByIDs(Notes(), {NewNote(QStringLiteral("kept"))});
    // A braced list is evaluated from left to right, so the keys rise from "one" to "three" with
    // the locked note in the middle.
    const QList<int> three = {
        NewNote(QStringLiteral("one")), NewNote(QStringLiteral("Locked")), NewNote(QStringLiteral("three"))};

    // "one" comes before the locked note and could go by itself, yet it must stay, so every record
    // has to be checked before the first is deleted.
    EXPECT_FALSE(Clipboard().CutByIDs(Notes(), three, nullptr));
    EXPECT_EQ(shown_, QStringList {"The note is locked."});
    EXPECT_EQ(StoredNotes(), (QStringList {"kept/2", "one/2", "Locked/2", "three/2"}));
    ASSERT_TRUE(Clipboard().Paste(Notes(), nullptr, {}));
    EXPECT_EQ(StoredNotes().last(), QStringLiteral("kept/2")); // the clipboard still holds what it held

    TDomainPtr<TNote> locked = TDomainObject::Create<TNote>(three[1]);
    EXPECT_FALSE(Clipboard().CutObject(*locked, nullptr));
    // Cutting an empty list reports false, just like a refused cut.
    EXPECT_FALSE(Clipboard().CutByIDs(Notes(), {}, nullptr));
    EXPECT_TRUE(Clipboard().CutByIDs(Notes(), {three[0], three[2]}, nullptr));
    // The first "kept" is the original and the last is the copy pasted above; "one" and "three"
    // are gone.
    EXPECT_EQ(StoredNotes(), (QStringList {"kept/2", "Locked/2", "kept/2"}));
    // Only now do the cut notes replace "kept" on the clipboard, and they return in the order of
    // the cut.
    ASSERT_TRUE(Clipboard().Paste(Notes(), nullptr, {}));
    EXPECT_EQ(StoredNotes(), (QStringList {"kept/2", "Locked/2", "kept/2", "one/2", "three/2"}));
}

TEST_F(DomainClipboardTest, PasteKeepsOnlyLinksTheFileHasForTheRecordType)
{
    const int keptFolder = NewFolder(QStringLiteral("kept"));
    const int goneFolder = NewFolder(QStringLiteral("gone"));
    const int keptCategory = NewCategory(QStringLiteral("kept"));
    const int movedCategory = NewCategory(QStringLiteral("moved"));
    TDomainPtr<TContact> contact = TDomainObject::Create<TContact>(NullInteger);
    contact->SetFirstName(QStringLiteral("Ann"));
    contact->Save();
    TDomainPtr<TNote> note = TDomainObject::Create<TNote>(
        NewNote(QStringLiteral("linked"), 2, {keptFolder, goneFolder}, {keptCategory, movedCategory}));
    note->GetContacts().AddContact(contact->GetID(), QStringLiteral("Ann"));
    note->Save();
    // Copied while all the links are still good, so the clipboard holds keys that the statements
    // below make stale, and the paste has to sort them out.
    Clipboard().CopyObject(*note);

    // Rows that change behind the records' backs, as emptying the recycle bin does.
    Exec(QStringLiteral("DELETE FROM T_InfoFolder WHERE C_FolderID = %1").arg(goneFolder));
    Exec(QStringLiteral("DELETE FROM T_Folder WHERE C_ID = %1").arg(goneFolder));
    // This category still exists but now belongs to events, so finding its key in the table is not
    // enough: its record type must match as well.
    Exec(QStringLiteral("UPDATE T_Category SET C_InfoTypeID = %1 WHERE C_ID = %2")
             .arg(InfoTypeID("TEvent"))
             .arg(movedCategory));
    Exec(QStringLiteral("DELETE FROM T_InfoContact WHERE C_ContactID = %1").arg(contact->GetID()));
    Exec(QStringLiteral("DELETE FROM T_Contact WHERE C_ID = %1").arg(contact->GetID()));

    // Stale links do not make the paste fail; they are left out, and the valid folder and category
    // are kept.
    ASSERT_TRUE(Clipboard().Paste(Notes(), nullptr, {}));
    TDomainPtr<TNote> pasted = TDomainObject::Create<TNote>(LastID(QStringLiteral("T_Note")), false);
    EXPECT_EQ(pasted->GetFolders().GetIDs(), QList<int> {keptFolder});
    EXPECT_EQ(pasted->GetCategories().GetIDs(), QList<int> {keptCategory});
    EXPECT_EQ(pasted->GetContacts().GetIDs(), QList<int> {});
}

TEST_F(DomainClipboardTest, ClosingTheFileEmptiesTheClipboardAndWipesItsSecrets)
{
    QString seen;
    {
        TDomainPtr<TPassword> password = TDomainObject::Create<TPassword>(
            NewPassword(QStringLiteral("Bank"), QStringLiteral("s3cret-of-A")));
        Clipboard().CopyObject(*password);
        // QString shares its characters between copies, so seen looks at the same memory as the
        // field. Changing seen in any way would detach it and spoil the last check.
        seen = password->FieldByName(QStringLiteral("C_Password")).AsString();
    }
    // Copying a note leaves the password in place, as the clipboard keeps its contents by record
    // type.
    Clipboard().CopyByIDs(Notes(), {NewNote(QStringLiteral("of file A"))});
    ASSERT_TRUE(Clipboard().HasData(TPassword::ClassType()));
    // Without this, the last check would also pass if the secret had never been read.
    ASSERT_EQ(seen, QStringLiteral("s3cret-of-A"));

    NewFile(QStringLiteral("other.mor"));
    EXPECT_FALSE(Clipboard().HasData(TPassword::ClassType()));
    EXPECT_FALSE(Clipboard().HasData(Notes()));
    EXPECT_FALSE(Clipboard().Paste(Notes(), nullptr, {}));
    EXPECT_TRUE(StoredNotes().isEmpty());
    // The test never writes to seen, so the text can vanish only if the shared characters were
    // overwritten in place, not merely released.
    EXPECT_FALSE(seen.contains(QStringLiteral("s3cret")));
}

} // namespace
