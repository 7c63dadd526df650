/*
 * Checks the picture lists that the views draw from: a list built directly from icon names, and
 * the form that holds the application's four lists. The direct list shows how a missing theme
 * picture differs from a number that has no picture at all. The form tests then use that
 * difference, reading icon names through the form's accessors with numbers taken from the image
 * store. A form is the shared instance only while it exists, so each test makes its own.
 */
#include "main/ImagesFrm.h"

#include "ImagesStore.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

TEST(ImageList, DrawsAStandInWhereTheThemeHasNoPicture)
{
    // No form exists in this test, so the icon theme is set up by hand before the list looks up
    // its names.
    TImagesForm::UseIconTheme();
    constexpr std::array<const char*, 3> names {"folder", "no-such-picture-anywhere", nullptr};
    const TImageList list(QSize(16, 16), names);

    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetIcon(0).name(), QStringLiteral("folder"));
    for (int index = 0; index < list.GetCount(); ++index) {
        const QPixmap pixmap = list.GetPixmap(index);
        EXPECT_FALSE(pixmap.isNull()) << index;
        EXPECT_EQ(pixmap.size(), QSize(16, 16)) << index;
    }
    // A substitute picture can be drawn but has no icon name. That is how it is told from a theme
    // picture.
    EXPECT_TRUE(list.GetIcon(1).name().isEmpty());
    // Numbers outside the list, NoImage and 3 (one past the last), give null results and no
    // substitute.
    EXPECT_TRUE(list.GetIcon(TImagesStore::NoImage).isNull());
    EXPECT_TRUE(list.GetPixmap(3).isNull());
}

TEST(ImagesForm, HoldsFourListsOfTheirSizesAndIsTheApplicationsInstance)
{
    EXPECT_EQ(TImagesForm::GetInstance(), nullptr);
    {
        // The inner block ends the form's life before the last check, which expects the instance
        // to be cleared.
        const TImagesForm form;
        EXPECT_EQ(TImagesForm::GetInstance(), &form);

        struct ListCase {
            const TImageList& list;
            int count;
            QSize size;
        };
        const ListCase lists[] = {{form.ilSmallMain(), 81, {16, 16}}, {form.ilNavBarImages(), 12, {24, 24}},
            {form.ilNavBarSmallImages(), 12, {16, 16}}, {form.ilScheduler(), 1, {17, 17}}};
        for (const ListCase& row : lists) {
            EXPECT_EQ(row.list.GetCount(), row.count);
            EXPECT_EQ(row.list.GetSize(), row.size);
            // The last index is count - 1, for example 80 in the list of 81.
            EXPECT_FALSE(row.list.GetPixmap(row.count - 1).isNull());
        }
    }
    EXPECT_EQ(TImagesForm::GetInstance(), nullptr);
}

// Every number that code names has a picture of the theme, and Normal priority has none.
TEST(ImagesForm, NamedNumbersShowThemePictures)
{
    const TImagesForm form;
    const int named[] = {TImagesStore::GetContactImageIndex(), TImagesStore::GetEventImageIndex(),
        TImagesStore::GetTaskImageIndex(), TImagesStore::GetDiaryImageIndex(),
        TImagesStore::GetNoteImageIndex(), TImagesStore::GetStickyNoteImageIndex(),
        TImagesStore::GetPasswordImageIndex(), TImagesStore::GetSoftwareRegCodeImageIndex(),
        TImagesStore::GetEmailAccountImageIndex(), TImagesStore::GetFtpAccountImageIndex(),
        TImagesStore::GetFavoriteImageIndex(), TImagesStore::GetDeletedInfosImageIndex(),
        TImagesStore::GetFoldersRootImageIndex(), TImagesStore::GetFolderImageIndex(),
        TImagesStore::GetOpenFolderImageIndex(), TImagesStore::GetTodayPageImageIndex(),
        TImagesStore::GetCalendarPageImageIndex(), TImagesStore::GetAdvancedFindImageIndex(),
        TImagesStore::GetOptionsImageIndex(), TImagesStore::GetLowestPriorityImageIndex(),
        TImagesStore::GetLowPriorityImageIndex(), TImagesStore::GetHighPriorityImageIndex(),
        TImagesStore::GetHighestPriorityImageIndex()};
    // Testing for a null picture would not be enough here, as a substitute is not null either.
    // Only a non-empty name shows that the theme had the picture.
    for (int index : named)
        EXPECT_FALSE(form.ilSmallMain().GetIcon(index).name().isEmpty()) << index;
    for (int kind = 1; kind <= 11; ++kind)
        EXPECT_FALSE(form.ilSmallMain()
                         .GetIcon(TImagesStore::GetDiaryIconImageIndex(static_cast<TDiaryIconKind>(kind)))
                         .name()
                         .isEmpty())
            << kind;
    for (int panel = 0; panel < TImagesForm::NavBarCount; ++panel)
        EXPECT_FALSE(form.ilNavBarImages().GetIcon(panel).name().isEmpty()) << panel;
    EXPECT_TRUE(form.ilSmallMain().GetIcon(TImagesStore::GetNormalPriorityImageIndex()).isNull());
}

} // namespace
