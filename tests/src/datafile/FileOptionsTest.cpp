/*
 * Checks that the options stored in a data file's T_FileOptions table get their defaults, are
 * written back and are read again for the file that is open. Each test starts with a new file at
 * path_, and options_ works on whichever file DBFile() has open. Reopen closes and opens that
 * file, so values checked afterwards have been through it, while SetStoredXml replaces the stored
 * text directly. The attachment options are a view of the same general options.
 */
#include "FileOptions.h"

#include "DBFileFixture.h"
#include "GeneralFileOptions.h"
#include "KoAttachmentOptions.h"
#include "Options.h"
#include "qrXML.h"

#include <QFile>

namespace morvallin::test
{

namespace
{

// SQLite's file change counter (header bytes 24 to 27): it moves with every write transaction.
QByteArray changeCounter(const QString& path)
{
    // Reads the file itself and not through the open connection. The four bytes are only compared
    // for equality, so their byte order does not matter.
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    file.seek(24);
    return file.read(4);
}

} // namespace

class FileOptionsTest : public DBFileTest
{
protected:
    void SetUp() override
    {
        DBFileTest::SetUp();
        DBFile().New(path_, QString());
    }
    // Closing also saves changed options, so a test may change one and reopen without calling
    // Save.
    void Reopen()
    {
        DBFile().CloseWithoutFinish();
        DBFile().Open(path_, QString());
    }
    // The row is updated while the file is closed, so the close cannot write held options over the
    // new text, and the opening afterwards makes it the text to be read. It goes between single
    // quotes as it is, so it must contain none.
    void SetStoredXml(const QString& xml)
    {
        DBFile().CloseWithoutFinish();
        Exec(path_, QString(),
            {QStringLiteral("UPDATE T_FileOptions SET C_GeneralFileOptions = '%1'").arg(xml)});
        DBFile().Open(path_, QString());
    }

    const QString path_ = Path(QStringLiteral("options.mor"));
    TFileOptions options_;
};

TEST_F(FileOptionsTest, ANewFileHasTheDefaults)
{
    const TGeneralFileOptions& general = options_.GetGeneralOptions();
    EXPECT_EQ(general.StartupShowWorkPageKind, wpkToday);
    EXPECT_EQ(general.CalendarViewKind, cvkMonth);
    EXPECT_EQ(general.ShowDaysInToday, 7);
    EXPECT_EQ(general.CalendarTaskPaneViewKind, ctpvkTasksOfSelectedDays);
    EXPECT_EQ(general.CalendarTaskGridViewType, gvtTree);
    EXPECT_EQ(general.ContactViewLastSelectedFolderID, NullInteger);
    EXPECT_EQ(general.DiaryViewLastSelectedDateRangeKind, ddrkAll);
    // These titles default to the program's settings, so they are compared with those and not with
    // fixed text.
    EXPECT_EQ(general.IM1Title, TOptions::GetInstance()->GetIMTitle(1));
    EXPECT_EQ(general.IM4Title, TOptions::GetInstance()->GetIMTitle(4));
    EXPECT_EQ(general.ContactCustomField1Name, QStringLiteral("Custom 1"));
    EXPECT_EQ(general.ContactCustomField6Name, QStringLiteral("Custom 6"));
    EXPECT_EQ(options_.GetCalendarTaskPaneGridLayout(),
        QStringLiteral("<TGridViewSetting StretchColumnName=\"C_Content\"/>"));
}

TEST_F(FileOptionsTest, AttachmentOptionsAreThoseOfTheOpenFile)
{
    TKoAttachmentOptions attachments(options_);
    EXPECT_EQ(attachments.GetAttachmentViewStyle(), TAttachmentViewStyle::LargeIcons);
    EXPECT_EQ(attachments.GetNotAutoCopyAttachFileWhenGreaterThanMB(), 20);
    EXPECT_TRUE(attachments.GetAutoCopyAttachFilesBaseOnSize());
    // The folder is the file's whole path with ".attach/" added, so options.mor has
    // options.mor.attach/ beside it.
    EXPECT_EQ(attachments.GetAttachmentFolder(), path_ + QStringLiteral(".attach/"));
    EXPECT_TRUE(DBFile().AttachmentFolderExists());
    // The style lands in the general options that options_ hands out, where it appears as
    // vsSmallIcon. The close inside Reopen saves it without a call of Save.
    attachments.SetAttachmentViewStyle(TAttachmentViewStyle::SmallIcons);
    EXPECT_EQ(options_.GetGeneralOptions().AttachmentViewStyle, vsSmallIcon);
    Reopen();
    EXPECT_EQ(attachments.GetAttachmentViewStyle(), TAttachmentViewStyle::SmallIcons);
}

TEST_F(FileOptionsTest, TheAttachmentsListReadsTheOpenFilesOptions)
{
    // Uses the shared instance instead of options_, because GetAttachmentOptions is not given an
    // options object to read from.
    TFileOptions& fileOptions = *TFileOptions::GetInstance();
    fileOptions.GetGeneralOptions().NotAutoCopyAttachFileWhenGreaterThanMB = 5;
    fileOptions.GetGeneralOptions().AttachmentViewStyle = vsSmallIcon;
    fileOptions.Save();
    Reopen();
    IAttachmentOptions* attachments = GetAttachmentOptions();
    ASSERT_NE(attachments, nullptr);
    EXPECT_EQ(attachments->GetNotAutoCopyAttachFileWhenGreaterThanMB(), 5);
    EXPECT_EQ(attachments->GetAttachmentViewStyle(), TAttachmentViewStyle::SmallIcons);
    EXPECT_EQ(attachments->GetAttachmentFolder(), path_ + QStringLiteral(".attach/"));
}

TEST_F(FileOptionsTest, ChangesReachTheFileAndReadBack)
{
    TGeneralFileOptions& general = options_.GetGeneralOptions();
    general.StartupShowWorkPageKind = wpkCalendar;
    general.DayViewTimeScale = 15;
    // The ampersand and angle brackets are markup in XML, so this path comes back intact only if
    // it is escaped on writing and unescaped on reading.
    general.AttachFilePath = QStringLiteral("/home/user/files & <more>");
    general.IM2Title = QStringLiteral("Chat");
    general.SetFolderSortKind(QStringLiteral("TNote"), ifskByOrder);
    options_.SetCalendarTaskPaneGridLayout(QStringLiteral("<TGridViewSetting CardWidth=\"300\"/>"));
    options_.Save();
    Reopen();
    const TGeneralFileOptions& read = options_.GetGeneralOptions();
    EXPECT_EQ(read.StartupShowWorkPageKind, wpkCalendar);
    EXPECT_EQ(read.DayViewTimeScale, 15);
    EXPECT_EQ(read.AttachFilePath, QStringLiteral("/home/user/files & <more>"));
    EXPECT_EQ(read.IM2Title, QStringLiteral("Chat"));
    EXPECT_EQ(read.GetFolderSortKind(QStringLiteral("TNote")), ifskByOrder);
    // Only "TNote" was set, so "TTask" still has its default: the sort kind is kept for each
    // class.
    EXPECT_EQ(read.GetFolderSortKind(QStringLiteral("TTask")), ifskByName);
    EXPECT_EQ(
        options_.GetCalendarTaskPaneGridLayout(), QStringLiteral("<TGridViewSetting CardWidth=\"300\"/>"));
}

TEST_F(FileOptionsTest, ClosingTheFileSavesTheOptions)
{
    // Without a call of Save, only the close inside Reopen can carry the 3 into the file.
    options_.GetGeneralOptions().ShowDaysInToday = 3;
    Reopen();
    EXPECT_EQ(options_.GetGeneralOptions().ShowDaysInToday, 3);
}

TEST_F(FileOptionsTest, SavingOptionsThatDidNotChangeWritesNothing)
{
    options_.GetGeneralOptions().ShowDaysInToday = 3;
    // This first Save writes the change, so the counter is read when file and options agree.
    options_.Save();
    const QByteArray before = changeCounter(path_);
    options_.Save();
    // Assigning 3 again is no change, and the layout below differs only in letter case, which must
    // not count as one either. If it did, the next Save would write and move the counter.
    options_.GetGeneralOptions().ShowDaysInToday = 3;
    options_.SetCalendarTaskPaneGridLayout(options_.GetCalendarTaskPaneGridLayout().toUpper());
    options_.Save();
    EXPECT_EQ(changeCounter(path_), before);
}

TEST_F(FileOptionsTest, PartialTextKeepsTheDefaultsOfWhatItLacks)
{
    SetStoredXml(QStringLiteral("<TGeneralFileOptions ShowDaysInToday=\"14\" AutoCopyAttachFiles=\"0\" "
                                "IM1Title=\"\" IM2Title=\"Mine\" ContactCustomField1Name=\"Boat\"/>"));
    const TGeneralFileOptions& general = options_.GetGeneralOptions();
    EXPECT_EQ(general.ShowDaysInToday, 14);
    EXPECT_EQ(general.CalendarViewKind, cvkMonth);
    // The stored text says 0, yet the option reads as true, so the text does not decide this one.
    EXPECT_TRUE(general.AutoCopyAttachFiles);
    // An empty first title takes all four from the settings.
    EXPECT_EQ(general.IM2Title, TOptions::GetInstance()->GetIMTitle(2));
    EXPECT_EQ(general.ContactCustomField1Name, QStringLiteral("Boat"));
    // Unlike CalendarViewKind, this missing value does not get its default "Custom 2": once the
    // first name is given, a missing name reads as empty.
    EXPECT_EQ(general.ContactCustomField2Name, QString());
}

TEST_F(FileOptionsTest, UnreadableTextRaisesTheSerializersError)
{
    // The word "many" is no number. Opening the file does not fail on it; the error comes when the
    // options are asked for.
    SetStoredXml(QStringLiteral("<TGeneralFileOptions ShowDaysInToday=\"many\"/>"));
    EXPECT_THROW(options_.GetGeneralOptions(), EXmlError);
}

TEST_F(FileOptionsTest, EachRecordClassHasItsOwnProperties)
{
    TGeneralFileOptions& general = options_.GetGeneralOptions();
    const QStringList classes {QStringLiteral("TContact"), QStringLiteral("TEvent"), QStringLiteral("TTask"),
        QStringLiteral("TDiary"), QStringLiteral("TNote"), QStringLiteral("TStickyNote"),
        QStringLiteral("TPassword"), QStringLiteral("TSoftRegCode"), QStringLiteral("TEmailAccount"),
        QStringLiteral("TFTPAccount"), QStringLiteral("TFavoriteURL")};
    // All values are written before any is read, so if two classes shared a property, the later
    // number would replace the earlier one and the second loop would find it.
    for (int i = 0; i < classes.size(); ++i) {
        general.SetViewLastSelectedFolderID(classes[i], 100 + i);
        general.SetViewVerticalGridRowHeaderWidth(classes[i], 200 + i);
    }
    for (int i = 0; i < classes.size(); ++i) {
        EXPECT_EQ(general.GetViewLastSelectedFolderID(classes[i]), 100 + i) << classes[i].toStdString();
        EXPECT_EQ(general.GetViewVerticalGridRowHeaderWidth(classes[i]), 200 + i);
    }
    // "TFTPAccount" stands at index 9, hence 100 + 9. Reading the field directly shows that the
    // class name leads to this very property.
    EXPECT_EQ(general.FTPAccountViewLastSelectedFolderID, 109);
    // A class outside the list fails the assertion instead of getting some default.
    EXPECT_THROW(general.GetFolderSortKind(QStringLiteral("TFolder")), EAssertionFailed);
}

TEST_F(FileOptionsTest, OptionsThatCannotBeWrittenDoNotKeepTheFileOpen)
{
    // An unsaved change is needed here: unchanged options are not written, so the close would
    // never touch the dropped table.
    options_.GetGeneralOptions().ShowDaysInToday = 3;
    DBFile().Connection()->ExecSQL(QStringLiteral("DROP TABLE T_FileOptions"));
    // The close reports the failed write, but the file must be let go all the same, which the New
    // below relies on.
    EXPECT_THROW(DBFile().CloseWithoutFinish(), EqrDBException);
    const QString other = Path(QStringLiteral("other.mor"));
    DBFile().New(other, QString());
    EXPECT_EQ(DBFile().FileName(), other);
    // The new file shows the default 7, so the unsaved 3 of the first file was not carried over.
    EXPECT_EQ(options_.GetGeneralOptions().ShowDaysInToday, 7);
}

TEST_F(FileOptionsTest, WithoutAnOpenFileThereIsNoRow)
{
    DBFile().CloseWithoutFinish();
    // With no file open the general options fall back to their defaults, while the grid layout has
    // no such fallback and fails an assertion. Save has nothing to write to and returns quietly.
    EXPECT_EQ(options_.GetGeneralOptions().ShowDaysInToday, 7);
    EXPECT_THROW(options_.GetCalendarTaskPaneGridLayout(), EAssertionFailed);
    EXPECT_NO_THROW(options_.Save());
}

} // namespace morvallin::test
