#include "ImagesStore.h"

#include <gtest/gtest.h>

namespace
{

// The numbers are positions in a picture list that window designs share: they must not move.
TEST(ImagesStore, FixedNumbers)
{
    const std::pair<int, int> numbers[] = {{TImagesStore::GetContactImageIndex(), 21},
        {TImagesStore::GetEventImageIndex(), 26}, {TImagesStore::GetTaskImageIndex(), 27},
        {TImagesStore::GetDiaryImageIndex(), 25}, {TImagesStore::GetNoteImageIndex(), 36},
        {TImagesStore::GetStickyNoteImageIndex(), 45}, {TImagesStore::GetPasswordImageIndex(), 37},
        {TImagesStore::GetSoftwareRegCodeImageIndex(), 46}, {TImagesStore::GetEmailAccountImageIndex(), 47},
        {TImagesStore::GetFtpAccountImageIndex(), 48}, {TImagesStore::GetFavoriteImageIndex(), 39},
        {TImagesStore::GetDeletedInfosImageIndex(), 20}, {TImagesStore::GetFoldersRootImageIndex(), 43},
        {TImagesStore::GetFolderImageIndex(), 18}, {TImagesStore::GetOpenFolderImageIndex(), 19},
        {TImagesStore::GetTodayPageImageIndex(), 35}, {TImagesStore::GetCalendarPageImageIndex(), 24},
        {TImagesStore::GetAdvancedFindImageIndex(), 44}, {TImagesStore::GetRecycleBinImageIndex(), 20},
        {TImagesStore::GetOptionsImageIndex(), 43}, {TImagesStore::GetLowestPriorityImageIndex(), 79},
        {TImagesStore::GetLowPriorityImageIndex(), 66}, {TImagesStore::GetNormalPriorityImageIndex(), -1},
        {TImagesStore::GetHighPriorityImageIndex(), 65}, {TImagesStore::GetHighestPriorityImageIndex(), 78},
        {TSchedulerImagesStore::GetDefaultImageIndex(), 0}};
    for (size_t row = 0; row < std::size(numbers); ++row)
        EXPECT_EQ(numbers[row].first, numbers[row].second) << "row " << row;
}

TEST(ImagesStore, DiaryMoods)
{
    // Kinds -1 to 12: general and anything outside the moods have no picture; cloudy comes after
    // partly cloudy in the list although before it in the kinds.
    const int expected[] = {-1, -1, 54, 53, 55, 56, 57, 58, 59, 60, 61, 62, 63, -1};
    for (int kind = -1; kind <= 12; ++kind)
        EXPECT_EQ(TImagesStore::GetDiaryIconImageIndex(static_cast<TDiaryIconKind>(kind)), expected[kind + 1])
            << "kind " << kind;
}

} // namespace
