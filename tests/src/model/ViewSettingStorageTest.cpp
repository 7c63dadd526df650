/*
 * Checks how view settings are kept in T_ViewSetting and read back, using the record file that the
 * fixture's base class supplies. The storage tests get a setting by type, view and folder or by
 * row ID, read or change its general and grid parts, and judge the result by SaveChanges, the row
 * count or a second object for the same key. StoreRow plants rows with chosen texts, so reading
 * can be tried with values no setting wrote. The last test works on a TGridViewSetting in memory
 * and touches no table.
 */
#include "RecordFile.h"
#include "qrUtils.h"
#include "records/ViewSetting.h"

namespace morvallin::test
{
namespace
{

const QString kTable = QStringLiteral("T_ViewSetting");

class ViewSettingStorageTest : public RecordFileTest
{
protected:
    void TearDown() override
    {
        // The provider is shared by the whole class, not held by one setting: left in place, it
        // would reach later tests and call a lambda whose captured locals are gone.
        TViewSetting::SetDefaultGridSettingXml({});
        RecordFileTest::TearDown();
    }

    // A stored all-records row of the type with the given texts.
    int StoreRow(int infoTypeID, const QString& generalXml, const QString& gridXml)
    {
        // The row goes straight into the table, past TViewSetting, so even out-of-range texts are
        // stored as given.
        return InsertRow(kTable,
            {{QStringLiteral("C_ID"), ++lastID_}, {QStringLiteral("C_InfoTypeID"), infoTypeID},
                {QStringLiteral("C_ViewSettingType"), vstAllRecords},
                {QStringLiteral("C_GeneralViewSetting"), generalXml},
                {QStringLiteral("C_GridViewSetting"), gridXml}});
    }

    // Raised before use, so the first row of a test gets 101 and the next 102.
    int lastID_ = 100;
};

TEST_F(ViewSettingStorageTest, ARowIsWrittenOnlyWhenItsSettingChanged)
{
    const int groupA = NewFolder(NoteTypeID(), QStringLiteral("A"));
    const int groupB = NewFolder(NoteTypeID(), QStringLiteral("B"));
    {
        // The block ends this object before the next one is created, so the 320 checked below has
        // to come from the stored row.
        auto first = TViewSetting::Create(NoteTypeID(), vstFolder, groupA, true);
        EXPECT_FALSE(first->GetModified());
        EXPECT_EQ(first->GetGridViewSetting().CardWidth(), 200);
        EXPECT_FALSE(first->SaveChanges()) << "the defaults alone are not stored";
        EXPECT_EQ(CountRows(kTable), 0);
        // 320 differs from the default of 200, which is what makes the setting worth a row.
        first->GetGridViewSetting().SetCardWidth(320);
        EXPECT_TRUE(first->SaveChanges());
    }
    ASSERT_EQ(CountRows(kTable), 1);

    auto again = TViewSetting::Create(NoteTypeID(), vstFolder, groupA, true);
    EXPECT_FALSE(again->IsNew());
    EXPECT_EQ(again->GetFolderID(), groupA);
    EXPECT_EQ(again->GetGridViewSetting().CardWidth(), 320);
    // Called for its effect alone: with both parts read, saving must still find nothing to write.
    again->GetGeneralViewSetting();
    EXPECT_FALSE(again->SaveChanges()) << "texts read and written unchanged";

    // The row of group A must not answer for another group, nor for the all-records view of the
    // same type; both start new.
    auto other = TViewSetting::Create(NoteTypeID(), vstFolder, groupB, true);
    EXPECT_TRUE(other->IsNew());
    EXPECT_EQ(other->GetGridViewSetting().CardWidth(), 200);
    auto all = TViewSetting::Create(NoteTypeID(), vstAllRecords, NullInteger, true);
    EXPECT_TRUE(all->IsNew());
}

TEST_F(ViewSettingStorageTest, AGroupSettingWithoutAGroupIsRefused)
{
    EXPECT_THROW(TViewSetting::Create(NoteTypeID(), vstFolder, NullInteger, true), EAssertionFailed);
}

TEST_F(ViewSettingStorageTest, ANewRowTakesTheDesignedGridSettingOfItsType)
{
    // The design is written by SaveToXml of the same class that later reads it, so the test spells
    // out no format of its own.
    TGridViewSetting designed {QString(), QString()};
    designed.AddColumn(QStringLiteral("gridC_Title"), 90, true, false);
    designed.SetCardWidth(260);
    const QString designedXml = designed.SaveToXml();
    QStringList asked;
    // Both locals are captured by reference and must outlive every call of the provider.
    TViewSetting::SetDefaultGridSettingXml([&asked, &designedXml](const TInfoClass& infoClass) {
        asked << infoClass.ClassName();
        return designedXml;
    });
    auto setting = TViewSetting::Create(NoteTypeID(), vstDeletedRecords, NullInteger, true);
    // Checked before the grid part is asked for: Create itself consults the provider, once, with
    // the class of the note type.
    EXPECT_EQ(asked, QStringList {TTestNote::ClassType().ClassName()});
    TGridViewSetting& grid = setting->GetGridViewSetting();
    EXPECT_EQ(grid.CardWidth(), 260);
    ASSERT_EQ(grid.ColumnCount(), 1);
    EXPECT_EQ(grid.Columns(0)->Width, 90);
    // The design names neither a view type nor a stretch column, so these two are filled in from
    // the record type.
    EXPECT_EQ(grid.GridViewType(), gvtTable);
    EXPECT_EQ(grid.StretchColumnName(), TTestNote::ClassType().GetTitleFieldName());
    // Taking over a design does not count as a change.
    EXPECT_FALSE(setting->GetModified());
}

TEST_F(ViewSettingStorageTest, StoredViewTypesOutsideTheKindsReadAsTheTypesDefault)
{
    struct Case {
        const char* stored;
        bool tree;
        TGridViewType expected;
    };
    // 7 and -1 are no view types and 0 leaves the choice open, so the type decides: table for
    // notes, tree for tasks. 1 and 2 are kept, even where the type's default differs, as with the
    // table for tasks.
    const Case cases[] = {{"0", false, gvtTable}, {"0", true, gvtTree}, {"7", false, gvtTable},
        {"-1", true, gvtTree}, {"2", false, gvtCard}, {"1", true, gvtTable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + (c.tree ? " tree" : " flat"));
        const int typeID = c.tree ? TaskTypeID() : NoteTypeID();
        const int id = StoreRow(
            typeID, QString(), QStringLiteral("<TGridViewSetting GridViewType=\"%1\"/>").arg(c.stored));
        auto setting = TDomainObject::Create<TViewSetting>(id);
        ASSERT_FALSE(setting->IsNew());
        // A second object finds the row by type and view instead of by ID, the way a view would
        // ask for it.
        EXPECT_EQ(TViewSetting::Create(typeID, vstAllRecords, NullInteger, false)
                      ->GetGridViewSetting()
                      .GridViewType(),
            c.expected);
        // Several cases share a type and view, so each row must go before the next is stored, or
        // the lookup could meet an older one.
        setting->Delete();
    }
}

TEST_F(ViewSettingStorageTest, StoredFieldRangesOutsideTheRangesReadAsTheTypesDefault)
{
    // Only values in range survive: 2 and 1 are kept, while 5 and -1 become 0.
    const std::pair<const char*, int> cases[] = {{"5", 0}, {"-1", 0}, {"2", 2}, {"1", 1}};
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored);
        const int id = StoreRow(NoteTypeID(),
            QStringLiteral("<TGeneralViewSetting ShowDetailsFieldRange=\"%1\"/>").arg(stored), QString());
        auto setting = TDomainObject::Create<TViewSetting>(id);
        EXPECT_EQ(setting->GetGeneralViewSetting().ShowDetailsFieldRange, expected);
        // The stored text leaves these two attributes out, and they read as their defaults.
        EXPECT_FALSE(setting->GetGeneralViewSetting().ShowRecordsOfSubFolders);
        EXPECT_EQ(setting->GetGeneralViewSetting().LastSelectedRecordID, NullInteger);
        setting->Delete();
    }
}

TEST_F(ViewSettingStorageTest, WritingTheTextOfAPartAlreadyReadReadsItOverTheValues)
{
    auto setting = TViewSetting::Create(NoteTypeID(), vstAllRecords, NullInteger, true);
    // The reference is kept across the writing of the text, so the values must be read into this
    // same object.
    TGridViewSetting& grid = setting->GetGridViewSetting();
    grid.AddColumn(QStringLiteral("gridC_Title"), 80, true, false);
    grid.SetFilterInfo(QStringLiteral("<Filter/>"));
    // Only the card width is named here; the filter set above is absent from the text and must
    // stay.
    setting->SetGridViewSettingXml(QStringLiteral("<TGridViewSetting CardWidth=\"300\"/>"));
    EXPECT_EQ(grid.CardWidth(), 300);
    EXPECT_EQ(grid.FilterInfo(), QStringLiteral("<Filter/>")) << "read over, not reset";
    // This part was not asked for before its text is set, and -1 reads as true.
    setting->SetGeneralViewSettingXml(QStringLiteral("<TGeneralViewSetting ShowComment=\"-1\"/>"));
    EXPECT_TRUE(setting->GetGeneralViewSetting().ShowComment);
    EXPECT_TRUE(setting->SaveChanges());
    EXPECT_EQ(TViewSetting::Create(NoteTypeID(), vstAllRecords, NullInteger, false)
                  ->GetGridViewSetting()
                  .CardWidth(),
        300);
}

TEST(GridViewSettingColumnsTest, ColumnsAreFoundIgnoringCaseMovedAndSortedByTheCallersOrder)
{
    TGridViewSetting setting(QStringLiteral("C_Title"), QString());
    for (const char* name : {"gridA", "gridB", "gridC"})
        setting.AddColumn(QString::fromLatin1(name), 50, true, false);
    // The index is written on failure too: 1 for the column found, then back to -1 for the unknown
    // name.
    int index = -1;
    EXPECT_EQ(setting.FindColumn(QStringLiteral("GRIDB"), &index), setting.Columns(1));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(setting.FindColumn(QStringLiteral("gridX"), &index), nullptr);
    EXPECT_EQ(index, -1);

    setting.MoveColumn(QStringLiteral("gridC"), 0);
    // Moving an unknown column leaves the order as it is.
    setting.MoveColumn(QStringLiteral("gridX"), 0);
    auto names = [&setting] {
        QStringList result;
        for (int i = 0; i < setting.ColumnCount(); ++i)
            result << setting.Columns(i)->ColumnName;
        return result;
    };
    EXPECT_EQ(
        names(), (QStringList {QStringLiteral("gridC"), QStringLiteral("gridA"), QStringLiteral("gridB")}));

    // The operands are swapped, which gives descending order: C, B, A.
    setting.SortColumns([](const QString& a, const QString& b) { return b.compare(a); });
    EXPECT_EQ(
        names(), (QStringList {QStringLiteral("gridC"), QStringLiteral("gridB"), QStringLiteral("gridA")}));

    // Each value set here differs from its default, so the checks after Reset show which ones it
    // clears.
    setting.SortInfo()->AddField(QStringLiteral("C_Title"), sdAscending);
    setting.SetGridViewType(gvtCard);
    setting.SetCardWidth(90);
    setting.Reset();
    EXPECT_EQ(setting.ColumnCount(), 0);
    EXPECT_EQ(setting.GridViewType(), gvtAuto);
    EXPECT_EQ(setting.CardWidth(), 200);
    EXPECT_EQ(setting.SortInfo()->Count(), 1) << "sorting outlives a reset";
    EXPECT_EQ(setting.StretchColumnName(), QStringLiteral("C_Title"));
}

} // namespace
} // namespace morvallin::test
