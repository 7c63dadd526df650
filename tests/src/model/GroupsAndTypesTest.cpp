/*
 * Checks groups, record types, labels and view settings against a record file. The tests set up
 * rows through the fixture's helpers or plain SQL, act through the domain objects and gateways,
 * and mostly compare the raw table rows afterwards, so that what is stored is tested and not just
 * what an object remembers. The type manager is shared by the tests and follows the file: the
 * opened event fills it and the closing event empties it, so a test that changes the type table
 * has to fire the event before it looks.
 */
#include "KoCurrentDBFile.h"
#include "RecordFile.h"
#include "contacts/Contact.h"
#include "events/Event.h"
#include "events/EventTaskLabel.h"
#include "events/Task.h"
#include "qrUtils.h"
#include "records/Category.h"
#include "records/Folder.h"
#include "records/FolderGateway.h"
#include "records/FolderUtils.h"
#include "records/InfoTypeMgr.h"
#include "records/InfoTypeRegistry.h"
#include "records/InfoTypeTable.h"
#include "records/ViewSetting.h"
#include "secrets/EmailAccount.h"
#include "secrets/Note.h"
#include "secrets/PasswordRecords.h"
#include "secrets/StickyNote.h"

#include <algorithm>

namespace morvallin::test
{
namespace
{

// Builds the "record:group" text that the expected links are written in, for example "3:12", so
// that whole link tables can be compared as string lists.
QString link(int info, int linked)
{
    return QStringLiteral("%1:%2").arg(info).arg(linked);
}

class GroupsTest : public RecordFileTest
{
};

// Three notes cover the cases: one linked only to the deleted group, one linked to it and another,
// and one not linked to it at all. The task sits in a group of the same name but of another type,
// which must stay as it is.
TEST_F(GroupsTest, DeletingAGroupMovesOnlyTheRecordsLinkedToItAloneIntoTheDefaultGroup)
{
    const int defaultFolder = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(NoteTypeID());
    const int work = NewFolder(NoteTypeID(), QStringLiteral("Work"));
    const int home = NewFolder(NoteTypeID(), QStringLiteral("Home"));
    const int alone = NewNote(QStringLiteral("alone"), {work});
    const int shared = NewNote(QStringLiteral("shared"), {work, home});
    const int elsewhere = NewNote(QStringLiteral("elsewhere"), {home});
    const int taskFolder = NewFolder(TaskTypeID(), QStringLiteral("Work"));
    auto task = TDomainObject::Create<TTestTask>(NullInteger);
    task->SetName(QStringLiteral("task"));
    task->GetFolders().AddFolderByID(taskFolder);
    task->Save();
    // A view setting that belongs to the group has to disappear with it; otherwise the row would
    // keep pointing at a group that no longer exists.
    InsertRow(QStringLiteral("T_ViewSetting"),
        {{QStringLiteral("C_ID"), 1}, {QStringLiteral("C_InfoTypeID"), NoteTypeID()},
            {QStringLiteral("C_FolderID"), work}});

    TDomainObject::Create<TFolder>(work)->Delete();

    // The first note gets the default group in place of the deleted one. The shared note just
    // loses one link and gains none, since it still has a group.
    QStringList expected {link(alone, defaultFolder), link(shared, home), link(elsewhere, home),
        link(task->GetID(), taskFolder)};
    // Sorting is by text, not by number, so "10:1" comes before "2:1"; the list has to be in the
    // same order as the rows it is compared with.
    expected.sort();
    EXPECT_EQ(LinkRows(QStringLiteral("T_InfoFolder")), expected);
    EXPECT_EQ(CountRows(QStringLiteral("T_ViewSetting")), 0);
    EXPECT_EQ(CountRows(QStringLiteral("T_Folder"), QStringLiteral("C_ID = %1").arg(work)), 0);
}

TEST_F(GroupsTest, NewGroupOrdersAfterEveryGroupOfTheFile)
{
    // The new file's eleven default groups hold the orders 1 to 11.
    const int first = NewFolder(NoteTypeID(), QStringLiteral("A"));
    EXPECT_EQ(ValueOf(QStringLiteral("T_Folder"), first, QStringLiteral("C_Order")).toInt(), 12);
    // The order runs on across record types: the task group gets 13, right after the note group's
    // 12, rather than starting a count of its own.
    const int child = NewFolder(TaskTypeID(), QStringLiteral("B"), NullInteger);
    EXPECT_EQ(ValueOf(QStringLiteral("T_Folder"), child, QStringLiteral("C_Order")).toInt(), 13);
    connection_.ExecSQL(QStringLiteral("DELETE FROM T_Folder"));
    // With no rows left there is no highest order to add to, and numbering starts again at 1.
    EXPECT_EQ(TFolderGateway::GetNextOrder(NoteTypeID(), NullInteger), 1);
}

// The default group's name is built from its record type when it is read. Saving another name is
// accepted, but neither a freshly loaded group nor the group list of a note shows it.
TEST_F(GroupsTest, DefaultGroupKeepsItsBuiltNameWhateverItsStoredName)
{
    const int defaultFolder = TInfoTypeMgr::GetInstance()->GetDefaultFolderID(NoteTypeID());
    auto folder = TDomainObject::Create<TFolder>(defaultFolder);
    EXPECT_EQ(folder->GetName(), QStringLiteral("Other Notes"));
    folder->SetName(QStringLiteral("Renamed"));
    folder->Save();
    EXPECT_EQ(TDomainObject::Create<TFolder>(defaultFolder)->GetName(), QStringLiteral("Other Notes"));
    const int id = NewNote(QStringLiteral("n"), {defaultFolder});
    const auto note = TDomainObject::Create<TTestNote>(id);
    ASSERT_EQ(note->GetFolders().Count(), 1);
    EXPECT_TRUE(note->GetFolders().Folder(0)->IsDefault());
    EXPECT_EQ(note->GetFolders().Item(0)->Text(), QStringLiteral("Other Notes"));
}

// The tree is Top with the children Mid and Side, and Leaf below Mid. Lists of descendants are
// compared in order, so the expected sequence is part of the check: a group is followed by its own
// children before its next sibling.
TEST_F(GroupsTest, TreeQuestionsWalkTheParentChain)
{
    const int top = NewFolder(NoteTypeID(), QStringLiteral("Top"));
    const int mid = NewFolder(NoteTypeID(), QStringLiteral("Mid"), top);
    const int leaf = NewFolder(NoteTypeID(), QStringLiteral("Leaf"), mid);
    const int side = NewFolder(NoteTypeID(), QStringLiteral("Side"), top);
    EXPECT_EQ(
        TFolderUtils::GetDescendantFolderIDs(NoteTypeID(), top, true), (QList<int> {top, mid, leaf, side}));
    // The last argument decides whether the starting group is part of the result; without it, Mid
    // yields only Leaf.
    EXPECT_EQ(TFolderUtils::GetDescendantFolderIDs(NoteTypeID(), mid, false), QList<int> {leaf});
    struct Case {
        int folder;
        int ancestor;
        bool expected;
    };
    // The relation is strict and holds over several levels: Leaf is below Top, but Top is not
    // below itself. A sibling and an ID without a group simply give false.
    for (const Case& c : {Case {leaf, top, true}, Case {leaf, mid, true}, Case {top, top, false},
             Case {side, mid, false}, Case {999, top, false}})
        EXPECT_EQ(TFolderUtils::IsSubFolderOf(NoteTypeID(), c.folder, c.ancestor), c.expected) << c.folder;
    EXPECT_TRUE(TFolderGateway::HasChildFolders(NoteTypeID(), top));
    EXPECT_FALSE(TFolderGateway::HasChildFolders(NoteTypeID(), leaf));
    EXPECT_TRUE(TFolderUtils::IsDefaultFolder(
        NoteTypeID(), TInfoTypeMgr::GetInstance()->GetDefaultFolderID(NoteTypeID())));
}

// B is created before A and stays first, so the listing follows the stored order and not the name.
// The default group comes last even though its order, at most 11, is lower than the 12 and 13 of
// the new groups.
TEST_F(GroupsTest, GroupsOfATypeListTheDefaultGroupLast)
{
    NewFolder(NoteTypeID(), QStringLiteral("B"));
    NewFolder(NoteTypeID(), QStringLiteral("A"));
    const IDataSetSourcePtr rows = TFolderGateway::OpenByInfoType(NoteTypeID(), TQueryKind::ReadOnly);
    QStringList names;
    for (rows->First(); !rows->Eof(); rows->Next())
        names.append(rows->FieldByName(QStringLiteral("C_Name")).AsString());
    // The column holds the stored name "Notes", not the built name "Other Notes" that a loaded
    // default group reports.
    EXPECT_EQ(names, (QStringList {QStringLiteral("B"), QStringLiteral("A"), QStringLiteral("Notes")}));
}

class InfoTypesTest : public RecordFileTest
{
};

// The manager lists the types in the order of the static type table, which is why the same index
// is used for both. Lookups by GUID text and by class name ignore case, as the lower-cased GUID
// and "tnote" show.
TEST_F(InfoTypesTest, TypesOfTheFileAreFoundByGUIDIDAndClassName)
{
    TInfoTypeMgr* mgr = TInfoTypeMgr::GetInstance();
    ASSERT_EQ(mgr->Count(), 11);
    for (int i = 0; i < mgr->Count(); ++i) {
        const TInfoTypeRow& row = TInfoTypeTable::Rows()[static_cast<size_t>(i)];
        SCOPED_TRACE(row.ClassName);
        EXPECT_EQ(mgr->GetItem(i)->GetInfoTypeGUID(), row.GetGUID());
        EXPECT_EQ(mgr->FindByGUIDString(QString::fromLatin1(row.GUID).toLower()), mgr->GetItem(i));
        // In a new file each type's default group has the same ID as the type itself.
        EXPECT_EQ(mgr->GetDefaultFolderID(mgr->GetItem(i)->GetID()), mgr->GetItem(i)->GetID());
    }
    const TInfoType* notes = mgr->FindByClassName(QStringLiteral("tnote"));
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->InfoClass(), &TTestNote::ClassType());
    EXPECT_EQ(mgr->GetInfoClass(notes->GetID()), &TTestNote::ClassType());
    EXPECT_EQ(mgr->GetDefaultFolderInfo(notes->GetID()).Name, QStringLiteral("Other Notes"));
    // The classes come back in the order of the names asked for, not in table order. A name
    // without a class is an assertion failure here, while an unknown ID below just gives null or
    // an empty description.
    EXPECT_EQ(mgr->GetInfoClasses({QStringLiteral("TTask"), QStringLiteral("TNote")}),
        (QList<const TInfoClass*> {&TTestTask::ClassType(), &TTestNote::ClassType()}));
    EXPECT_THROW(mgr->GetInfoClasses({QStringLiteral("TNothing")}), EAssertionFailed);
    EXPECT_EQ(mgr->FindByID(999), nullptr);
    EXPECT_EQ(mgr->GetDefaultFolderInfo(999).ID, NullInteger);
}

// A type row whose GUID matches no registered class must still be listed, only without a class, so
// callers have to be ready for a null class of a type that exists.
TEST_F(InfoTypesTest, UnknownGUIDHasNoClassAndClosingEmptiesEverything)
{
    connection_.ExecSQL(
        QStringLiteral("INSERT INTO T_InfoType VALUES (12, '{00000000-1111-2222-3333-444444444444}')"));
    // The row was inserted behind the manager's back; firing the opened event makes it read the
    // types again.
    TKoCurrentDBFile::FireFileOpened(nullptr);
    TInfoTypeMgr* mgr = TInfoTypeMgr::GetInstance();
    ASSERT_NE(mgr->FindByID(12), nullptr);
    EXPECT_EQ(mgr->FindByID(12)->InfoClass(), nullptr);
    EXPECT_EQ(mgr->GetInfoClass(12), nullptr);

    TKoCurrentDBFile::FireFileClosing(nullptr);
    EXPECT_EQ(mgr->Count(), 0);
    EXPECT_EQ(mgr->FindByGUID(TTestNote::ClassType().GetInfoTypeGUID()), nullptr);
    EXPECT_EQ(mgr->GetDefaultFolderID(NoteTypeID()), NullInteger);
    // The class object outlives the file, but its type ID belongs to the open file and therefore
    // becomes NullInteger once the file is closing.
    EXPECT_EQ(TTestNote::ClassType().GetInfoTypeID(), NullInteger);
    // Brings the types back after the closing, so that the manager is not left empty when the test
    // ends.
    TKoCurrentDBFile::FireFileOpened(nullptr);
}

TEST_F(InfoTypesTest, RegistryKeysAreUpperCaseGUIDTexts)
{
    const QUuid guid = TTestNote::ClassType().GetInfoTypeGUID();
    // The key is the braced, upper-case form of the GUID, whereas Qt's own text form of a QUuid is
    // lower-case.
    EXPECT_EQ(TInfoTypeRegistry::GUIDKey(guid), QStringLiteral("{F0E23D57-9C71-416C-ACF2-188CD6A1F961}"));
    EXPECT_EQ(TInfoTypeRegistry::GetInfoClass(guid), &TTestNote::ClassType());
    EXPECT_EQ(TInfoTypeRegistry::GetInfoClass(QUuid()), nullptr);
    // The classes come as a whole: all eleven, or an assertion failure while one is missing. Which
    // are registered depends on the tests that ran before in this program.
    const auto registered = std::count_if(TInfoTypeTable::Rows().begin(), TInfoTypeTable::Rows().end(),
        [](const TInfoTypeRow& row) { return TInfoTypeRegistry::GetInfoClass(row.GetGUID()) != nullptr; });
    if (registered == TInfoTypeRegistry::kInfoTypeCount)
        EXPECT_EQ(TInfoTypeRegistry::GetInfoClasses().size(), TInfoTypeRegistry::kInfoTypeCount);
    else
        EXPECT_THROW(TInfoTypeRegistry::GetInfoClasses(), EAssertionFailed);
}

TEST_F(InfoTypesTest, RecordTypeCaptionsComeFromTheMessageTable)
{
    const TInfoClass& notes = TTestNote::ClassType();
    EXPECT_EQ(notes.GetInfoCaption(), QStringLiteral("Note"));
    EXPECT_EQ(notes.GetInfoPluralCaption(), QStringLiteral("Notes"));
    EXPECT_EQ(notes.GetAllInfosCaption(), QStringLiteral("All Notes"));
    EXPECT_EQ(notes.GetDeletedInfosCaption(), QStringLiteral("Deleted Notes"));
    EXPECT_EQ(notes.GetMyInfosCaption(), QStringLiteral("My Notes"));
    EXPECT_EQ(TInfoTypeMgr::GetDefaultFolderNameOfClass(notes), QStringLiteral("Other Notes"));
    TGeneralViewSettingRec setting;
    // Starts from the opposite of the expected value, so the check below fails if the defaults
    // leave the field untouched.
    setting.ShowDetails = true;
    notes.GetDefaultViewSetting(setting);
    EXPECT_FALSE(setting.ShowDetails);
    EXPECT_EQ(setting.CommentWidthPercent, 50.0);
}

class LabelsTest : public RecordFileTest
{
};

TEST_F(LabelsTest, NewFileHoldsTheTwelveLabelsOfEachKindNamedAndColoured)
{
    struct Case {
        const char* table;
        int id;
        const char* name;
        int color;
    };
    for (const Case& c :
        {Case {"T_EventLabel", 1, "None", 0x20000000}, Case {"T_EventLabel", 2, "Important", 0x8496FC},
            Case {"T_EventLabel", 9, "Birthday", 0xF4A6C4}, Case {"T_EventLabel", 12, "Holiday", 0xBFFFCC},
            Case {"T_TaskLabel", 1, "None", 0x20000000}, Case {"T_TaskLabel", 12, "Custom 11", 0xBFFFCC}}) {
        const QString table = QLatin1String(c.table);
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(table).arg(c.id).toStdString());
        EXPECT_EQ(ValueOf(table, c.id, QStringLiteral("C_Name")).toString(), QLatin1String(c.name));
        // IDs count from 1 and label types from 0: Birthday has ID 9 and type 8, and the last
        // label has ID 12 and type 11.
        EXPECT_EQ(ValueOf(table, c.id, QStringLiteral("C_LabelType")).toInt(), c.id - 1);
        EXPECT_EQ(ValueOf(table, c.id, QStringLiteral("C_Color")).toInt(), c.color);
    }
    EXPECT_EQ(CountRows(QStringLiteral("T_EventLabel")), 12);
    EXPECT_EQ(CountRows(QStringLiteral("T_TaskLabel")), 12);
    const auto label = TDomainObject::Create<TEventLabel>(5, false);
    EXPECT_EQ(label->GetLabelType(), TLabelType::Vacation);
    EXPECT_EQ(label->GetColor(), 0xD4E6E4);
    EXPECT_EQ(label->GetName(), QStringLiteral("Vacation"));
}

// Both kinds share one enumeration but name it differently: the type that is Holiday for events is
// "Custom 11" for tasks. The valid values end at 11, so 12 is the first one rejected.
TEST_F(LabelsTest, LabelTypeNamesOfBothKinds)
{
    EXPECT_EQ(TTaskLabel::GetLabelTypeName(TLabelType::Holiday), QStringLiteral("Custom 11"));
    EXPECT_EQ(TTaskLabel::GetLabelTypeName(TLabelType::None), QStringLiteral("None"));
    EXPECT_EQ(TEventLabel::GetLabelTypeName(TLabelType::PhoneCall), QStringLiteral("Phone Call"));
    EXPECT_THROW(TEventLabel::GetLabelTypeName(static_cast<TLabelType>(12)), EAssertionFailed);
    EXPECT_EQ(TEventTaskLabelMapperBase::GetOwnerTableName(QStringLiteral("T_TaskLabel")),
        QStringLiteral("T_Task"));
    EXPECT_THROW(TEventTaskLabelMapperBase::GetOwnerTableName(QStringLiteral("T_Task")), EAssertionFailed);
}

// Events 1 and 2 carry the deleted label, the second being flagged as deleted itself; event 3
// carries another one. The task uses the same label number 5, which there means a row of the task
// label table and so must survive.
TEST_F(LabelsTest, DeletingALabelReleasesTheRecordsOfItsOwnTableOnly)
{
    const auto event = [this](int id, int label, bool deleted) {
        InsertRow(QStringLiteral("T_Event"),
            {{QStringLiteral("C_ID"), id}, {QStringLiteral("C_LabelID"), label},
                {QStringLiteral("C_Color"), 77}, {QStringLiteral("C_CalendarID"), 2},
                {QStringLiteral("C_DeletedFlag"), deleted}});
    };
    event(1, 5, false);
    event(2, 5, true);
    event(3, 6, false);
    auto task = TDomainObject::Create<TTestTask>(NullInteger);
    task->SetName(QStringLiteral("task"));
    task->SetAsInteger(QStringLiteral("C_LabelID"), 5);
    task->Save();

    TDomainObject::Create<TEventLabel>(5)->Delete();

    for (const int id : {1, 2}) {
        EXPECT_FALSE(ValueOf(QStringLiteral("T_Event"), id, QStringLiteral("C_LabelID")).isValid()) << id;
        // 536870912 is 0x20000000, the colour of the label "None". Released events therefore lose
        // both the link and the label's colour, here the 77 they were inserted with, even when
        // they are flagged as deleted.
        EXPECT_EQ(ValueOf(QStringLiteral("T_Event"), id, QStringLiteral("C_Color")).toInt(), 536870912) << id;
    }
    EXPECT_EQ(ValueOf(QStringLiteral("T_Event"), 3, QStringLiteral("C_LabelID")).toInt(), 6);
    EXPECT_EQ(ValueOf(QStringLiteral("T_Task"), task->GetID(), QStringLiteral("C_LabelID")).toInt(), 5);
    EXPECT_EQ(CountRows(QStringLiteral("T_EventLabel")), 11);
}

class ViewSettingsTest : public RecordFileTest
{
};

// Changes are made through the reference the setting hands out and stored by SaveChanges. A second
// setting object for the same view then reads them, so the values have to pass through the file.
TEST_F(ViewSettingsTest, GeneralLayoutStartsFromTheTypeDefaultsAndReadsBackItsChanges)
{
    auto setting = TViewSetting::Create(NoteTypeID(), vstAllRecords, NullInteger, true);
    TGeneralViewSetting& general = setting->GetGeneralViewSetting();
    EXPECT_TRUE(general.AllowToggleShowDetails);
    EXPECT_FALSE(general.ShowRecordsOfSubFolders);
    EXPECT_EQ(general.LastSelectedRecordID, NullInteger);
    general.ShowDetails = true;
    general.CommentWidthPercent = 33.5;
    general.LocateOrFilterType = loftFilter;
    general.LastSelectedRecordID = 42;
    EXPECT_TRUE(setting->SaveChanges());

    auto rereadSetting = TViewSetting::Create(NoteTypeID(), vstAllRecords, NullInteger, false);
    const TGeneralViewSetting& reread = rereadSetting->GetGeneralViewSetting();
    EXPECT_TRUE(reread.ShowDetails);
    EXPECT_EQ(reread.CommentWidthPercent, 33.5);
    EXPECT_EQ(reread.LocateOrFilterType, loftFilter);
    EXPECT_EQ(reread.LastSelectedRecordID, 42);

    // A search result view starts with neither the details nor the comment pane.
    auto withoutPanes = TViewSetting::Create(NoteTypeID(), vstSearchResult, NullInteger, true);
    EXPECT_FALSE(withoutPanes->GetGeneralViewSetting().ShowDetails);
    EXPECT_FALSE(withoutPanes->GetGeneralViewSetting().ShowComment);
}

TEST_F(ViewSettingsTest, OnlyContactsOfferLocateOrFilter)
{
    const std::pair<const TInfoClass*, bool> cases[] = {{&TContact::ClassType(), true},
        {&TEvent::ClassType(), false}, {&TTask::ClassType(), false}, {&TDiary::ClassType(), false},
        {&TNote::ClassType(), false}, {&TStickyNote::ClassType(), false}, {&TPassword::ClassType(), false},
        {&TSoftRegCode::ClassType(), false}, {&TEmailAccount::ClassType(), false},
        {&TFTPAccount::ClassType(), false}, {&TFavoriteURL::ClassType(), false}};
    for (const auto& [infoClass, allowed] : cases) {
        SCOPED_TRACE(infoClass->ClassName().toStdString());
        TGeneralViewSettingRec setting;
        // Presets the wrong answer, so that a class which never writes the flag fails instead of
        // passing by luck.
        setting.AllowLocateOrFilter = !allowed;
        infoClass->GetDefaultViewSetting(setting);
        EXPECT_EQ(setting.AllowLocateOrFilter, allowed);
    }
}

TEST_F(ViewSettingsTest, AStoredLayoutNeitherCarriesNorOverridesLocateOrFilter)
{
    // A row as stored before the flag existed, and one that names it: both read the same.
    int id = 0;
    for (const char* xml : {"<TGeneralViewSetting ShowDetails=\"0\" LocateOrFilterType=\"1\"/>",
             "<TGeneralViewSetting ShowDetails=\"0\" LocateOrFilterType=\"1\" AllowLocateOrFilter=\"0\"/>"}) {
        SCOPED_TRACE(xml);
        InsertRow(QStringLiteral("T_ViewSetting"),
            {{QStringLiteral("C_ID"), ++id},
                {QStringLiteral("C_InfoTypeID"), TContact::ClassType().GetInfoTypeID()},
                {QStringLiteral("C_ViewSettingType"), 0},
                {QStringLiteral("C_GeneralViewSetting"), QString::fromLatin1(xml)}});
        auto setting = TDomainObject::Create<TViewSetting>(id);
        TGeneralViewSetting& general = setting->GetGeneralViewSetting();
        EXPECT_FALSE(general.ShowDetails);
        // Neither XML text mentions ShowComment, so the value comes from the contact defaults:
        // attributes that are missing keep the default, those that are present replace it.
        EXPECT_TRUE(general.ShowComment) << "the contact default";
        EXPECT_EQ(general.LocateOrFilterType, loftFilter);
        // The flag is left out on saving even when the row that was read contained it; it comes
        // from the record class and is no stored choice.
        EXPECT_FALSE(general.SaveToXml().contains(QStringLiteral("AllowLocateOrFilter")));
    }
}

TEST_F(ViewSettingsTest, GridLayoutRoundTripsItsColumnsAndSort)
{
    TGridViewSetting layout(QStringLiteral("C_Title"), QString());
    EXPECT_EQ(layout.GridViewType(), gvtAuto);
    layout.SetGridViewType(gvtCard);
    layout.SetFilterInfo(QStringLiteral("C_Priority > 2"));
    layout.SortInfo()->AddField(QStringLiteral("C_Title"), sdDescending);
    // AddNew returns a pointer to the column held by the layout, so the fields set through it
    // afterwards are part of what SaveToXml writes.
    TGridColumnInfo* column = layout.AddNew();
    column->ColumnName = QStringLiteral("C_Title");
    column->Width = 120;
    column->Fixed = true;
    TGridColumnInfo* hidden = layout.AddNew();
    hidden->ColumnName = QStringLiteral("C_Priority");
    hidden->Visible = false;

    // The other stretch column passed here is only a fallback: the name stored in the XML wins.
    const TGridViewSetting reread(QStringLiteral("C_Other"), layout.SaveToXml());
    EXPECT_EQ(reread.StretchColumnName(), QStringLiteral("C_Title"));
    EXPECT_EQ(reread.GridViewType(), gvtCard);
    EXPECT_EQ(reread.FilterInfo(), QStringLiteral("C_Priority > 2"));
    ASSERT_EQ(reread.SortInfo()->Count(), 1);
    EXPECT_EQ(reread.SortInfo()->GetSortDirection(0), sdDescending);
    ASSERT_EQ(reread.Count(), 2);
    EXPECT_EQ(reread.Item(0)->Width, 120);
    EXPECT_TRUE(reread.Item(0)->Fixed);
    EXPECT_FALSE(reread.Item(1)->Visible);
    // Text that is not well-formed XML raises an exception instead of quietly giving a default
    // layout.
    EXPECT_THROW(TGridViewSetting(QString(), QStringLiteral("<not xml")), Exception);
}

} // namespace
} // namespace morvallin::test
