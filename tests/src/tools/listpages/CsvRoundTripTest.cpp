// Records that File > Export writes to a comma-separated file and File > Import reads into another file
// come back with the dates and times they left with, in whatever locale the program runs, and read in
// another locale than the one that wrote them.
#include "DataSet.h"
#include "KoDBFileBase.h"
#include "KoDBFileMgr.h"
#include "KoMultiLang.h"
#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "dialogs/qrPrompter.h"
#include "export/ExportFrm.h"
#include "import/ImportFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "qrDB.h"
#include "qrUtils.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <array>
#include <string>

namespace morvallin::test
{
namespace
{

// A record type's list page, the columns that tell its records apart and hold its dates, and which of its
// records show their stored dates: a recurring event shows, and is exported at, its next occurrence.
struct TRoundTripList {
    const char* Panel;
    const char* Table;
    QStringList Names;
    QStringList Dates;
    const char* ShowsStoredDates;
};

const TRoundTripList RoundTripLists[] {
    {"pnlEvent", "T_Event", {QStringLiteral("C_Content")},
        {QStringLiteral("C_StartTime"), QStringLiteral("C_EndTime")}, "C_RecurrencePattern = 0"},
    {"pnlContact", "T_Contact", {QStringLiteral("C_FirstName"), QStringLiteral("C_LastName")},
        {QStringLiteral("C_Birthday"), QStringLiteral("C_Anniversary")}, "1 = 1"},
};

class CsvFilesTest : public ListPagesFixture
{
protected:
    // The names and dates of the records outside the recycle bin in the open file that meet the
    // condition, one text per record.
    static QSet<QString> StoredDates(const TRoundTripList& list, const char* condition = "1 = 1")
    {
        const IDataSetSourcePtr rows = TKoDBFileBase::GetInstance()->Connection()->OpenQuery(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE C_DeletedFlag = 0 AND %4")
                .arg(list.Names.join(u','), list.Dates.join(u','), QLatin1String(list.Table),
                    QLatin1String(condition)),
            TQueryKind::ReadOnly);
        QSet<QString> records;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            QStringList values;
            for (const QString& name : list.Names)
                values.append(rows->FieldByName(name).AsString());
            for (const QString& date : list.Dates) {
                const TField& field = rows->FieldByName(date);
                values.append(field.IsNull() ? QStringLiteral("-")
                                             : TDateUtils::ToQDate(field.AsDateTime()).toString(Qt::ISODate)
                            + u' ' + TDateUtils::ToQTime(field.AsDateTime()).toString(Qt::ISODate));
            }
            records.insert(values.join(u'|'));
        }
        return records;
    }

    // File > Export of all records of the page shown into the file.
    void Export(const QString& fileName)
    {
        bool exported = false;
        QTimer::singleShot(0, [&exported, fileName] {
            auto* wizard = qobject_cast<TExportForm*>(QApplication::activeModalWidget());
            ASSERT_NE(wizard, nullptr);
            wizard->rbExportAllInfo->setChecked(true);
            wizard->edtExportToFile->setText(fileName);
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
            wizard->cbViewExportedFileAfterDone->setChecked(false);
            TqrPrompter::TScript script;
            script.NextAnswer(TqrAnswer::Ok);
            QTest::mouseClick(wizard->btnExport, Qt::LeftButton);
            EXPECT_EQ(script.Asked().size(), 1u);
            QTest::mouseClick(wizard->btnCancel, Qt::LeftButton);
            exported = true;
        });
        window_->Actions().Action(QStringLiteral("actToolsExport"))->trigger();
        Settle();
        ASSERT_TRUE(exported);
    }

    // File > Import of the file into the page shown, with the mapping the wizard proposes; answers the
    // wizard's last words. The last page is saved as the screenshot when one is named.
    QString Import(const QString& fileName, const QString& screenshot = QString())
    {
        TImportForm::SetFileChooser([fileName] { return fileName; });
        const auto noChooser = qScopeGuard([] { TImportForm::SetFileChooser({}); });
        QString words;
        QTimer::singleShot(0, [&words, screenshot] {
            auto* wizard = qobject_cast<TImportForm*>(QApplication::activeModalWidget());
            ASSERT_NE(wizard, nullptr);
            QTest::mouseClick(wizard->btnBrowseFile, Qt::LeftButton);
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
            QTest::mouseClick(wizard->btnNext, Qt::LeftButton);
            QTest::mouseClick(wizard->btnImport, Qt::LeftButton);
            words = wizard->lblPrompt->text();
            QApplication::processEvents();
            if (!screenshot.isEmpty()) {
                EXPECT_TRUE(SavedScreenshot(*wizard, screenshot));
            }
            QTest::mouseClick(wizard->btnCancel, Qt::LeftButton);
        });
        window_->Actions().Action(QStringLiteral("actToolsImport"))->trigger();
        Settle();
        return words;
    }

    static int EventCount()
    {
        return TKoDBFileBase::GetInstance()
            ->Connection()
            ->OpenQuery(QStringLiteral("SELECT C_ID FROM T_Event"), TQueryKind::ReadOnly)
            ->GetDataSet()
            .RecordCount();
    }
};

// The locale the program exports in and the one it imports in, how many records of each list come
// back with other dates, and what the last page of each import says of dates read otherwise than in the
// importing locale's order.
struct TLocalePair {
    const char* Exported;
    const char* Imported;
    std::array<qsizetype, std::size(RoundTripLists)> OtherDates {};
    std::array<const char*, std::size(RoundTripLists)> Orders {};
};

class CsvRoundTripTest : public CsvFilesTest, public ::testing::WithParamInterface<TLocalePair>
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLatin1String(GetParam().Exported)));
        CsvFilesTest::SetUp();
    }
    ~CsvRoundTripTest() override { QLocale::setDefault(previous_); }

    const QLocale previous_;
};

TEST_P(CsvRoundTripTest, ExportedEventsAndContactsImportWithTheirDatesAndTimes)
{
    QList<QSet<QString>> before;
    QList<qsizetype> counts;
    for (const TRoundTripList& list : RoundTripLists) {
        ShowPanel(list.Panel);
        before.append(StoredDates(list, list.ShowsStoredDates));
        counts.append(StoredDates(list).size());
        ASSERT_FALSE(before.last().isEmpty()) << list.Table;
        Export(home_.file(QLatin1String(list.Table) + QStringLiteral(".csv")));
    }

    QLocale::setDefault(QLocale(QLatin1String(GetParam().Imported)));
    ASSERT_TRUE(window_->FileManager().New(home_.file(QStringLiteral("Imported.mor"))));
    Settle();
    for (qsizetype i = 0; i < before.size(); ++i) {
        const TRoundTripList& list = RoundTripLists[i];
        SCOPED_TRACE(list.Table);
        ShowPanel(list.Panel);
        const QString words = Import(home_.file(QLatin1String(list.Table) + QStringLiteral(".csv")));
        const char* orders = GetParam().Orders[size_t(i)];
        EXPECT_EQ(words.toStdString(),
            QStringLiteral("Import was successful! %1 records have been imported.%2")
                .arg(counts[i])
                .arg(orders ? QStringLiteral("\n\n") + QLatin1String(orders) : QString())
                .toStdString());
        const QSet<QString> after = StoredDates(list);
        EXPECT_EQ(after.size(), counts[i]);
        QStringList lost = (QSet<QString>(before[i]) -= after).values();
        QStringList come = (QSet<QString>(after) -= before[i]).values();
        lost.sort();
        come.sort();
        EXPECT_EQ(lost.size(), GetParam().OtherDates[size_t(i)])
            << "lost:\n"
            << lost.join(u'\n').toStdString() << "\ncame instead:\n"
            << come.join(u'\n').toStdString();
    }
}

// An event cannot be without its start and end: one whose dates cannot be read is not imported, and the
// wizard tells which, by the line of the file it stands on and its subject, where such events were stored
// on the day of the import. An import that skipped records does not call itself successful.
TEST_F(CsvFilesTest, EventsWhoseDatesCannotBeReadAreToldNotMovedToTheImportsDay)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    const auto write = [this, &texts](const char* name, const QByteArray& records) {
        const QString fileName = home_.file(QLatin1String(name));
        QFile file(fileName);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QStringList {texts.GetEventStartTime_Date(), texts.GetEventStartTime_Time(),
                       texts.GetEventEndTime_Date(), texts.GetEventEndTime_Time(), QStringLiteral("Subject")}
                       .join(u',')
                       .toUtf8()
            + "\r\n" + records);
        return fileName;
    };
    ShowPanel("pnlEvent");
    const int events = EventCount();

    EXPECT_EQ(Import(write("elsewhere.csv",
                         "12/25/26,10:00,12/25/26,11:00,\"Carols\nat the church\"\r\n"
                         "sometime soon,10:00,later,11:00,\"Dentist,\nsecond visit\"\r\n"),
                  QStringLiteral("import/unreadable-events.png"))
                  .toStdString(),
        QStringLiteral("1 record(s) were imported; 1 could not be imported and were skipped:\n"
                       "Line 4 (Dentist, second visit): 'sometime soon' could not be read as a date or time, "
                       "which the record needs.")
            .toStdString());
    EXPECT_EQ(EventCount(), events + 1);
    // A year of two digits lies within a lifetime of today, not in the 1900s.
    EXPECT_EQ(
        TKoDBFileBase::GetInstance()
            ->Connection()
            ->OpenQuery(QStringLiteral("SELECT C_ID FROM T_Event WHERE C_StartTime = #2026-12-25 10:00# AND "
                                       "C_EndTime = #2026-12-25 11:00#"),
                TQueryKind::ReadOnly)
            ->GetDataSet()
            .RecordCount(),
        1);

    EXPECT_EQ(Import(write("nothing.csv", "sometime soon,10:00,later,11:00,\r\n")).toStdString(),
        QStringLiteral("0 record(s) were imported; 1 could not be imported and were skipped:\n"
                       "Line 2: 'sometime soon' could not be read as a date or time, which the record needs.")
            .toStdString());
    EXPECT_EQ(EventCount(), events + 1);
}

// Where nothing in a file tells the order of day and month of its dates that both orders read, or its
// columns tell both, the last page says how many were read in this computer's order, and which that is;
// where the file tells it, the last page says which order and why.
TEST_F(CsvFilesTest, DatesThatReadEitherWayAreToldOnTheLastPage)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restore = qScopeGuard([&previous] { QLocale::setDefault(previous); });
    const struct {
        const char* Name;
        const char* Records;
        const char* Words;
    } cases[] = {
        {"dates-either-way", "Anna,12/04/1990\r\nBen,03/11/1995\r\nCleo,05/05/1990\r\n",
            "Import was successful! 3 records have been imported.\n\n"
            "2 date(s) could be read with the day or the month first; they were read in this computer's "
            "order, M/d/yyyy."},
        {"dates-of-both-orders", "Dora,12/04/1990\r\nEd,25/09/1988\r\nFay,09/25/1987\r\n",
            "Import was successful! 3 records have been imported.\n\n"
            "1 date(s) could be read with the day or the month first, in columns that hold dates of both "
            "orders; they were read in this computer's order, M/d/yyyy."},
        {"dates-told-by-the-file", "Gus,12/04/1990\r\nHal,25/09/1988\r\n",
            "Import was successful! 2 records have been imported.\n\n"
            "Birthday: day first, from 1 date only that order reads"},
    };
    ShowPanel("pnlContact");
    for (const auto& c : cases) {
        const QString fileName = home_.file(QLatin1String(c.Name) + QStringLiteral(".csv"));
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("First Name,Birthday\r\n") + c.Records);
        file.close();
        EXPECT_EQ(Import(fileName, QStringLiteral("import/%1.png").arg(QLatin1String(c.Name))).toStdString(),
            c.Words);
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, CsvRoundTripTest,
    ::testing::Values(TLocalePair {"C", "C"}, TLocalePair {"en_US", "en_US"}, TLocalePair {"de_DE", "de_DE"},
        TLocalePair {"ja_JP", "ja_JP"}, TLocalePair {"de_DE", "en_US"}, TLocalePair {"de_DE", "C"},
        TLocalePair {"fr_FR", "C"}, TLocalePair {"ja_JP", "en_US"}, TLocalePair {"ja_JP", "C"},
        // The birthdays written 12/04/1990 and 03/11/1995 read day first, as 25/09/1988 in the same file
        // does, though the importing locale writes the month first.
        TLocalePair {"fr_FR", "en_US", {},
            {"Start Date: day first, from 2 dates only that order reads; End Date: day first, from 2 dates "
             "only that order reads",
                "Birthday: day first, from 1 date only that order reads"}}),
    [](const ::testing::TestParamInfo<TLocalePair>& pair) {
        return std::string(pair.param.Exported) + "_to_" + pair.param.Imported;
    });

} // namespace
} // namespace morvallin::test
