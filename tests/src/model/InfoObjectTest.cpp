/*
 * Checks how a record keeps its linked lists, order, attachments and priority, both in memory and
 * after a save. A test typically changes a record through one object, saves it, then reads the
 * outcome through a second object or straight from the table, so stored and live state are both
 * covered. Linked lists load on first access, and from then on they follow renames and deletions
 * that other objects save. The attachment tests build on the same fixture but install an options
 * provider that points back into the fixture, so setup and teardown have to stay paired.
 */
#include "Exception.h"
#include "RecordFile.h"
#include "qrUtils.h"
#include "records/Category.h"
#include "records/Folder.h"
#include "records/KoTypes.h"

#include <QDir>
#include <QFile>

namespace morvallin::test
{
namespace
{

class InfoObjectTest : public RecordFileTest
{
};

// Counts the runs of a record's change handlers.
struct HandlerCounter {
    int runs = 0;
    // Ignores the record it is given, so one counter attached to two records would add their runs
    // together.
    void Changed(TInfoObject*) { ++runs; }
};

TEST_F(InfoObjectTest, NewRecordHasEmptyUnchangedListsThatLoadFromTheLinkTablesOnceSaved)
{
    const int folder = NewFolder(NoteTypeID(), QStringLiteral("Work"));
    const int category = NewCategory(NoteTypeID(), QStringLiteral("Red"));
    auto note = TDomainObject::Create<TTestNote>(NullInteger);
    // Asking a new record for a list yields an empty one, and the two checks after it show that
    // this read does not count as an edit of the list or the record.
    EXPECT_EQ(note->GetFolders().Count(), 0);
    EXPECT_FALSE(note->FoldersModified());
    EXPECT_FALSE(note->GetModified());
    note->SetName(QStringLiteral("Plan"));
    // The folder is added by ID alone, while the category brings its own text. The name "Work"
    // expected of the reread folder item therefore has to come from the folder's own record.
    note->GetFolders().AddFolderByID(folder);
    note->GetCategories().AddCategory(category, QStringLiteral("Red"));
    note->Save();
    const int id = note->GetID();

    // A second object built from the saved ID starts with no lists in memory, so what it returns
    // comes from the stored links and not from the items added above.
    const auto reread = TDomainObject::Create<TTestNote>(id);
    EXPECT_EQ(reread->GetFolders().GetIDs(), QList<int> {folder});
    EXPECT_EQ(reread->GetFolders().Item(0)->Text(), QStringLiteral("Work"));
    EXPECT_EQ(reread->GetCategories().GetIDs(), QList<int> {category});
    EXPECT_EQ(reread->GetContacts().Count(), 0);
    EXPECT_FALSE(reread->GetModified());
    EXPECT_EQ(reread->GetPriority(), kNormalPriority);
    EXPECT_FALSE(reread->GetDeletedFlag());
}

TEST_F(InfoObjectTest, ListsKeepOneItemPerIDNameBlankItemsAndSortTheirText)
{
    auto note = TDomainObject::Create<TTestNote>(NullInteger);
    TInfoCategories& categories = note->GetCategories();
    // AddCategory returns the item's index. A repeated ID returns the index it already has and
    // keeps the first text, so adding 1 again as "other" gives 0 and leaves "beta" in place.
    EXPECT_EQ(categories.AddCategory(1, QStringLiteral("beta")), 0);
    EXPECT_EQ(categories.AddCategory(2, QStringLiteral("Alpha")), 1);
    EXPECT_EQ(categories.AddCategory(1, QStringLiteral("other")), 0);
    EXPECT_EQ(categories.Item(0)->Text(), QStringLiteral("beta"));
    categories.AddCategory(3, QStringLiteral("gamma"));
    // Items stay in the order they were added, with "Alpha" at index 1, and the sorting shows in
    // the joined text, where "Alpha" comes first.
    EXPECT_EQ(categories.GetText(), QStringLiteral("Alpha, beta, gamma"));
    categories.AddCategory(4, QString());
    EXPECT_EQ(categories.Item(3)->Text(), QStringLiteral("Untitled"));
    // One match is enough: 9 is not in the list but 4 is. With 9 and 8 neither is held.
    EXPECT_TRUE(categories.ContainsAnyID({9, 4}));
    EXPECT_FALSE(categories.ContainsAnyID({9, 8}));
}

TEST_F(InfoObjectTest, NewOrderedRecordTakesAnOrderGrowingWithItsFirstID)
{
    // The order is the ID times 7.916241887917855E+298. ID 3 gives about 2.37E+299, and the
    // largest 32-bit ID gives 1.7E+308, still below the double limit of about 1.797E+308, so no
    // positive int ID overflows to infinity.
    struct Case {
        int id;
        double order;
    };
    for (const Case& c :
        {Case {1, 7.916241887917855E+298}, Case {3, 2.3748725663753566E+299}, Case {2147483647, 1.7E+308}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(TInfoObject::InitialOrderOfID(c.id), c.order);
    }

    auto task = TDomainObject::Create<TTestTask>(NullInteger);
    task->SetName(QStringLiteral("First"));
    task->SetID(3);
    EXPECT_EQ(task->FieldByName(QStringLiteral("C_Order")).AsFloat(), 2.3748725663753566E+299);
    // The order is taken from the first ID alone. Setting ID 4 afterwards must leave the value
    // formed from 3, or a record would move in its list when its ID changes.
    task->SetID(4);
    EXPECT_EQ(task->FieldByName(QStringLiteral("C_Order")).AsFloat(), 2.3748725663753566E+299);
}

TEST_F(InfoObjectTest, OrderIsFormedInExtendedPrecision)
{
    // For some IDs the product formed in double precision differs in the last bit; the extended one
    // is kept, so those IDs do not get the double product.
    int differing = 0;
    // The right-hand side below is the plain double product. Some IDs have to differ from it and
    // some have to agree, so both a purely double computation and a wrong factor fail the two
    // bounds.
    for (int id = 1; id <= 2000; ++id) {
        if (TInfoObject::InitialOrderOfID(id) != id * 7.916241887917855E+298)
            ++differing;
    }
    EXPECT_GT(differing, 0);
    EXPECT_LT(differing, 2000);
}

TEST_F(InfoObjectTest, AttachmentTextOfBlanksIsStoredAsNullWithoutFlag)
{
    auto note = TDomainObject::Create<TTestNote>(NullInteger);
    note->SetName(QStringLiteral("Files"));
    // Blanks and line ends around the text are trimmed before it is stored, so the column holds
    // "/tmp/a.txt" without the leading spaces or the newline.
    note->SetAttachments(QStringLiteral("  /tmp/a.txt \n"));
    EXPECT_TRUE(note->GetAttachmentFlag());
    note->Save();
    const int id = note->GetID();
    EXPECT_EQ(ValueOf(QStringLiteral("T_Note"), id, QStringLiteral("C_Attachments")).toString(),
        QStringLiteral("/tmp/a.txt"));

    // Text made up of blanks trims to nothing. It has to replace the stored path with NULL, not
    // with an empty string, and the flag has to drop with it.
    note->SetAttachments(QStringLiteral(" \r\n \t"));
    note->Save();
    EXPECT_FALSE(ValueOf(QStringLiteral("T_Note"), id, QStringLiteral("C_Attachments")).isValid());
    EXPECT_FALSE(ValueOf(QStringLiteral("T_Note"), id, QStringLiteral("C_AttachmentFlag")).toBool());
}

// A saved note, a file to attach and attachment options that copy into the file's folder.
class AddAttachmentTest : public InfoObjectTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first because NewNote below needs its record file. The folder
        // and the source file have to exist before a test attaches anything.
        InfoObjectTest::SetUp();
        QDir().mkpath(folder_);
        writeFileBytes(source_, "agenda");
        // The provider captures this and hands out a pointer to the member options_, so it must
        // not outlive the fixture.
        SetAttachmentOptionsProvider([this] { return static_cast<IAttachmentOptions*>(&options_); });
        id_ = NewNote(QStringLiteral("Files"));
    }
    void TearDown() override
    {
        // An empty provider replaces the one that points into this fixture before the fixture is
        // destroyed; otherwise a later call would follow a dangling pointer.
        SetAttachmentOptionsProvider({});
        InfoObjectTest::TearDown();
    }

    // Answers every question with the file name given; empty as a cancelled dialog.
    static TAttachmentFileChooser Answering(const QString& fileName)
    {
        // The name is captured by value, so the chooser stays usable after the argument is gone.
        // The owner check shows that these calls pass no parent window.
        return [fileName](QWidget* owner) {
            EXPECT_EQ(owner, nullptr);
            return fileName;
        };
    }

    // Members are initialised in the order declared, and options_ takes folder_, so folder_ has to
    // stay above it. These paths are formed during construction, before SetUp runs.
    const QString folder_ = dir_.file(QStringLiteral("records.mor.attach/"));
    const QString source_ = dir_.file(QStringLiteral("agenda.txt"));
    CopyingAttachmentOptions options_ {folder_};
    int id_ = 0;
};

TEST_F(AddAttachmentTest, TheRecordChangesOnlyWhenAFileIsAdded)
{
    using TAdd = bool (TInfoObject::*)(const TAttachmentFileChooser&);
    struct Case {
        const char* name;
        TAdd add;
        bool cancel;
        bool added;
        const char* text; // "<source>" stands for the source file's full path
        bool copied;
    };
    const Case cases[] = {
        {"cancelled", &TInfoObject::AddAttachment, true, false, "", false},
        {"copied into the folder", &TInfoObject::AddAttachment, false, true, "agenda.txt", true},
        {"linked where it lies", &TInfoObject::AddAttachmentLink, false, true, "<source>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes away the copy an earlier case made, so the existence check at the end of the pass
        // speaks for this case alone.
        QFile::remove(folder_ + QStringLiteral("agenda.txt"));
        // Each case loads the note afresh and none saves it, so every pass starts from the stored
        // note without attachments.
        auto note = TDomainObject::Create<TTestNote>(id_);
        EXPECT_EQ((note.get()->*c.add)(Answering(c.cancel ? QString() : source_)), c.added);
        EXPECT_EQ(note->GetModified(), c.added);
        EXPECT_EQ(note->GetAttachmentFlag(), c.added);
        EXPECT_EQ(
            note->GetAttachments(), QString::fromLatin1(c.text).replace(QStringLiteral("<source>"), source_));
        EXPECT_EQ(QFile::exists(folder_ + QStringLiteral("agenda.txt")), c.copied);
    }
}

TEST_F(AddAttachmentTest, TheSameFileTwiceIsListedOnce)
{
    for (const auto add : {&TInfoObject::AddAttachment, &TInfoObject::AddAttachmentLink}) {
        auto note = TDomainObject::Create<TTestNote>(id_);
        // The pass before this one saved its attachment to the same note, so the list is emptied
        // and saved before the other way of adding is tried.
        note->SetAttachments(QString());
        note->Save();
        ASSERT_TRUE((note.get()->*add)(Answering(source_)));
        const QString once = note->GetAttachments();
        // Saving clears the modified mark left by the first add. The check after the second add
        // can then show that a duplicate leaves the record untouched.
        note->Save();
        EXPECT_FALSE((note.get()->*add)(Answering(source_)));
        EXPECT_FALSE(note->GetModified());
        EXPECT_EQ(note->GetAttachments(), once);
        // The copying pass leaves one file in the folder. The linking pass copies nothing, and
        // that file is still there, so the count is 1 in both.
        EXPECT_EQ(QDir(folder_).entryList(QDir::Files).size(), 1) << "no second copy";
    }
}

// A name the list cannot store is refused with the text that tells the user, never dropped without a word.
TEST_F(AddAttachmentTest, ANameWithALineBreakIsRefusedWithItsReason)
{
    // No file of this name is created, so the refusal has to rest on the name itself.
    const QString twoLines = dir_.file(QStringLiteral("a.txt\n/etc/passwd"));
    for (const auto add : {&TInfoObject::AddAttachment, &TInfoObject::AddAttachmentLink}) {
        auto note = TDomainObject::Create<TTestNote>(id_);
        try {
            (note.get()->*add)(Answering(twoLines));
            // Reached if the call does not throw. The failure is recorded without ending the test,
            // so the other way of adding is still tried.
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(),
                QStringLiteral("The file \"%1\" cannot be attached: its name holds a line break or another "
                               "control character.")
                    .arg(twoLines));
        }
        EXPECT_FALSE(note->GetModified());
        EXPECT_TRUE(note->GetAttachments().isEmpty());
    }
}

TEST_F(InfoObjectTest, PriorityIsValidFromLowestToHighest)
{
    // The range is 0 to 4, yet 256 passes as well. That fits a check of the low byte alone: 256
    // leaves 0, while -1 leaves 255 and 5 stays 5.
    for (const auto& [value, valid] : {std::pair {0, true}, std::pair {4, true}, std::pair {-1, false},
             std::pair {5, false}, std::pair {256, true}})
        EXPECT_EQ(IsValidPriority(value), valid) << value;
}

TEST_F(InfoObjectTest, RecordFollowsRenamesAndDeletionsOfItsLoadedLists)
{
    const int held = NewCategory(NoteTypeID(), QStringLiteral("Red"));
    const int other = NewCategory(NoteTypeID(), QStringLiteral("Blue"));
    const int id = NewNote(QStringLiteral("Plan"), {}, {held});

    // Renames through a separate object, so the note under test can learn of the new name only
    // from the notice that saving sends out or from a later load.
    const auto rename = [](int categoryID, const QString& name) {
        auto category = TDomainObject::Create<TCategory>(categoryID);
        category->SetName(name);
        category->Save();
    };
    auto note = TDomainObject::Create<TTestNote>(id);
    HandlerCounter folders;
    note->AddFoldersChangeHandler(TInfoObject::THandler(&folders, &HandlerCounter::Changed));
    // Loads the folder list while it is still empty, so the folder created next is one the loaded
    // list does not hold.
    note->GetFolders();
    const int folder = NewFolder(NoteTypeID(), QStringLiteral("Work"));
    auto renamed = TDomainObject::Create<TFolder>(folder);
    renamed->SetName(QStringLiteral("Job"));
    renamed->Save();
    EXPECT_EQ(folders.runs, 1) << "a group the list does not hold runs the handlers once";

    EXPECT_EQ(note->ExistingCategories(), nullptr);
    rename(held, QStringLiteral("Crimson"));
    EXPECT_EQ(note->ExistingCategories(), nullptr) << "a list never loaded stays unloaded";
    // This first access loads the list, which reads the name already changed to "Crimson". The two
    // renames after it meet a loaded list: the held category is updated in place and the other one
    // is not drawn in.
    EXPECT_EQ(note->GetCategories().Item(0)->Text(), QStringLiteral("Crimson"));
    rename(held, QStringLiteral("Scarlet"));
    rename(other, QStringLiteral("Navy"));
    EXPECT_EQ(note->GetCategories().Item(0)->Text(), QStringLiteral("Scarlet"));

    // Deleting the category has to remove both the item in the loaded list and the link row in the
    // table.
    TDomainObject::Create<TCategory>(held)->Delete();
    EXPECT_EQ(note->GetCategories().Count(), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_InfoCategory")), 0) << "the category's links went before its row";
}

TEST_F(InfoObjectTest, RenamingAHeldGroupRunsTheGroupHandlersTwice)
{
    const int folder = NewFolder(NoteTypeID(), QStringLiteral("Work"));
    auto note = TDomainObject::Create<TTestNote>(NewNote(QStringLiteral("Plan"), {folder}));
    HandlerCounter counter;
    note->AddFoldersChangeHandler(TInfoObject::THandler(&counter, &HandlerCounter::Changed));
    // The list has to be loaded and hold the folder before the rename; a folder the list does not
    // hold gives a single run instead of two.
    ASSERT_EQ(note->GetFolders().Count(), 1);
    auto renamed = TDomainObject::Create<TFolder>(folder);
    renamed->SetName(QStringLiteral("Job"));
    renamed->Save();
    EXPECT_EQ(counter.runs, 2);
    EXPECT_EQ(note->GetFolders().Item(0)->Text(), QStringLiteral("Job"));
    EXPECT_FALSE(note->FoldersModified()) << "a rename elsewhere is not a change of this record";
}

TEST_F(InfoObjectTest, CopyCarriesTheLinksAndRenamesAsCopy)
{
    const int folder = NewFolder(NoteTypeID(), QStringLiteral("Work"));
    auto note = TDomainObject::Create<TTestNote>(NewNote(QStringLiteral("Plan"), {folder}));
    auto copy = DomainCast<TTestNote>(note->Clone(true));
    // Without an ID the copy is saved as a record of its own instead of overwriting the note it
    // came from.
    copy->ClearID();
    copy->SetNameAsCopy();
    // The copied links are unchanged as far as the list knows. Marking them modified has Save
    // write them for the new ID, so the link table ends up with both notes.
    copy->GetFolders().SetModified(true);
    copy->Save();
    EXPECT_EQ(copy->GetName(), QStringLiteral("Copy of Plan"));
    EXPECT_EQ(LinkedInfoIDs(QStringLiteral("T_InfoFolder"), NoteTypeID()),
        (QList<int> {note->GetID(), copy->GetID()}));
}

} // namespace
} // namespace morvallin::test
