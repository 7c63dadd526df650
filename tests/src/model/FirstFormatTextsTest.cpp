#include "KoDBFileServices.h"
#include "RecordFile.h"
#include "contacts/ContactPhotos.h"
#include "events/DeletedEventItems.h"

#include <gtest/gtest.h>

namespace
{

using FirstFormatTextsTest = morvallin::test::RecordFileTest;

// The conversion of first-format files writes these columns through the texts the record model
// installs; what it writes must read back as the records' own lists.
TEST_F(FirstFormatTextsTest, ConvertedPhotosAndDeletedOccurrencesReadBackAsTheRecordsLists)
{
    ASSERT_TRUE(TKoDBFileServices::GetPhotosText());
    TContactPhotos photos(
        TKoDBFileServices::GetPhotosText()({{QStringLiteral("face.jpg"), QStringLiteral("Me & <you>")},
            {QStringLiteral("/pictures/x.png"), QString()}}));
    ASSERT_EQ(photos.Count(), 2);
    EXPECT_EQ(photos.GetPhoto(0)->GetPhotoFilePathName(), QStringLiteral("face.jpg"));
    EXPECT_EQ(photos.GetPhoto(0)->GetComment(), QStringLiteral("Me & <you>"));
    EXPECT_EQ(photos.GetPhoto(1)->GetPhotoFilePathName(), QStringLiteral("/pictures/x.png"));

    ASSERT_TRUE(TKoDBFileServices::GetDeletedOccurrencesText());
    const TDeletedEventItems deleted(TKoDBFileServices::GetDeletedOccurrencesText()({45000.5, 45001.25}));
    EXPECT_EQ(deleted.GetCount(), 2);
    EXPECT_TRUE(deleted.Contains(45000.5));
    EXPECT_TRUE(deleted.Contains(45001.25));
}

} // namespace
