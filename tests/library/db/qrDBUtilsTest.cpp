/*
 * Checks two data set helpers on three in-memory rows: comparing two blob fields by content, and
 * returning to a bookmarked row without raising an error when that is not possible. The bookmark
 * test is one sequence in which each step starts from the cursor position left by the one before.
 */
#include "DataSet.h"
#include "Exception.h"
#include "qrUtils.h"

#include <gtest/gtest.h>

namespace
{

// Rows (ID, Name, Picture blob, Other blob) with IDs 1..3.
class DBUtilsTest : public ::testing::Test
{
protected:
    // Both blob fields are left unset, which gives the comparison test its empty pair.
    void SetUp() override
    {
        data.FieldDefs().Add("ID", ftInteger);
        data.FieldDefs().Add("Name", ftString, 20);
        data.FieldDefs().Add("Picture", ftBlob);
        data.FieldDefs().Add("Other", ftBlob);
        data.CreateDataSet();
        for (int id = 1; id <= 3; ++id) {
            data.Append();
            data.FieldByName("ID")->SetAsInteger(id);
            data.FieldByName("Name")->SetAsString(QString::number(id));
            data.Post();
        }
    }

    TDataSet data;
};

} // namespace

TEST_F(DBUtilsTest, SameBlobFieldsComparesBytes)
{
    TField& picture = *data.FieldByName("Picture");
    TField& other = *data.FieldByName("Other");
    EXPECT_TRUE(TDBUtils::SameBlobFields(picture, other)) << "two empty blobs are the same";
    data.Edit();
    // The lengths are given because the data begins with a zero byte, which would otherwise end
    // it.
    picture.SetAsBytes(QByteArray("\x00\x01\x02", 3));
    other.SetAsBytes(QByteArray("\x00\x01\x02", 3));
    EXPECT_TRUE(TDBUtils::SameBlobFields(picture, other));
    other.SetAsBytes(QByteArray("\x00\x01\x03", 3));
    EXPECT_FALSE(TDBUtils::SameBlobFields(picture, other));
    other.SetAsBytes(QByteArray("\x00\x01", 2));
    EXPECT_FALSE(TDBUtils::SameBlobFields(picture, other));
}

TEST_F(DBUtilsTest, RestoreBookmarkMovesOnlyToRowsStillThere)
{
    data.First();
    const QString first = data.GetBookmark();
    data.Next();
    const QString second = data.GetBookmark();
    data.Last();
    TDBUtils::RestoreBookmark(data, first);
    EXPECT_EQ(data.FieldByName("ID")->AsInteger(), 1);

    // Moves to row 2 and deletes it, so its bookmark no longer leads anywhere. The cursor is then
    // put on row 3 to show that it is not moved.
    TDBUtils::RestoreBookmark(data, second);
    data.Delete();
    data.Last();
    TDBUtils::RestoreBookmark(data, second);
    EXPECT_EQ(data.FieldByName("ID")->AsInteger(), 3) << "a deleted row's bookmark leaves the cursor";
    TDBUtils::RestoreBookmark(data, QString());
    TDBUtils::RestoreBookmark(data, "not a bookmark");
    EXPECT_EQ(data.FieldByName("ID")->AsInteger(), 3);

    // A pending edit that cannot be posted keeps the cursor where it is, without an error.
    data.Events().BeforePost = [](TDataSet&) { throw Exception("refused"); };
    // Leaving row 3 would first have to post this edit, which the handler above refuses.
    data.Edit();
    data.FieldByName("Name")->SetAsString("changed");
    EXPECT_NO_THROW(TDBUtils::RestoreBookmark(data, first));
    EXPECT_EQ(data.FieldByName("ID")->AsInteger(), 3);
}
