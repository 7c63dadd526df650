/*
 * Tests the advanced search from the condition builder up to the page the user works with. The
 * first tests fill a TAdvancedFindConditionInput, let the builder functions turn it and the ticked
 * groups into SQL text, and run that text against saved records. The later ones drive the search
 * bar and the navigator inside a TTestPageHost: the bar gives the text and the date, the navigator
 * the record type and the groups, and the page's data set shows what was found. The notes that
 * SetUp saves differ in title, group and creation time, so a wrong condition finds a different
 * set.
 */
#include "Clock.h"
#include "ContactFixture.h"
#include "DiaryFile.h"
#include "KoDataGatewayBase.h"
#include "Screenshot.h"
#include "controls/qrDateEdit.h"
#include "dialogs/qrPrompter.h"
#include "editors/MRUItemsManager.h"
#include "lists/InfoViewBaseFrm.h"
#include "main/ImagesFrm.h"
#include "notes/NoteViewFrm.h"
#include "qrUtils.h"
#include "search/AdvancedFindCondition.h"
#include "search/AdvancedFindFrm.h"
#include "search/AdvancedFindNavigatorFram.h"
#include "secrets/Note.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace morvallin::test
{
namespace
{

// Notes in a group A with a subgroup B and in a group C, one in the recycle bin, with creation times
// of their own; a contact with abbreviations; the note pages and the icons as the program has them.
class SearchTest : public ContactWindowsTest
{
protected:
    void SetUp() override
    {
        ContactWindowsTest::SetUp();
        RegisterNoteViews();
        images_ = std::make_unique<TImagesForm>();
        noteType_ = TNote::ClassType().GetInfoTypeID();
        // B is made inside A, so a search in A can be told apart from one that includes the
        // subgroups.
        a_ = NewFolder(noteType_, QStringLiteral("A"));
        b_ = NewFolder(noteType_, QStringLiteral("B"), a_);
        c_ = NewFolder(noteType_, QStringLiteral("C"));
        // The titles hold the characters that mean something in a LIKE pattern or in SQL text:
        // percent, underscore, square bracket and quote.
        sale_ = SaveNote(QStringLiteral("Alpha 50% off"), {a_});
        under_ = SaveNote(QStringLiteral("alpha_beta"), {b_});
        quote_ = SaveNote(QStringLiteral("[draft] it's done"), {c_});
        // Fits a search for alpha by its title, group and day, so only the recycle bin flag keeps
        // it out of the results.
        binned_ = SaveNote(QStringLiteral("Alphabet"), {a_}, true);
        // The times lie on the edges of a day: 0:00 and 23:59 on 20 May belong to that day, 0:00
        // on 21 May no longer does.
        SetCreated(sale_, QDateTime(QDate(2024, 5, 20), QTime(0, 0)));
        SetCreated(under_, QDateTime(QDate(2024, 5, 20), QTime(23, 59)));
        SetCreated(quote_, QDateTime(QDate(2024, 5, 21), QTime(0, 0)));
        SetCreated(binned_, QDateTime(QDate(2024, 5, 20), QTime(12, 0)));
    }
    void TearDown() override
    {
        host_.reset();
        images_.reset();
        ContactWindowsTest::TearDown();
    }

    void SetCreated(int id, const QDateTime& time)
    {
        // Written by SQL to give the note a creation time of the test's choosing. The fixed format
        // with eight decimals keeps the time of day from being rounded away.
        connection_.ExecSQL(QStringLiteral("UPDATE T_Note SET C_CreationTime = %1 WHERE C_ID = %2")
                                .arg(TDateUtils::FromQDateAndTime(time.date(), time.time()), 0, 'f', 8)
                                .arg(id));
    }
    // Ids come back in ascending order, so the expected lists name the notes in the order SetUp
    // saved them.
    QList<int> Found(const QString& table, const QString& condition, const QString& folders)
    {
        QString where = folders;
        // The brackets keep an OR inside the condition together: without them, text OR date AND
        // folders would let the text match outside the ticked groups. Both strings go into one arg
        // call, which fills the places in a single pass, so the percent signs of a LIKE pattern
        // are not taken for places to fill.
        if (!condition.isEmpty())
            where = QStringLiteral("(%1) AND (%2)").arg(condition, folders);
        QList<int> ids;
        const IDataSetSourcePtr rows = TKoDataGateway::GetConnection().OpenQuery(
            QStringLiteral("SELECT C_ID FROM %1 WHERE %2 ORDER BY C_ID").arg(table, where),
            TQueryKind::ReadOnly);
        for (rows->First(); !rows->Eof(); rows->Next())
            ids.append(rows->Fields()[0]->AsInteger());
        return ids;
    }
    // This condition also leaves out the recycle bin: with any group allowed and no text, the
    // blank text case below finds three notes and not Alphabet.
    QString NoteFolders(bool any, const QList<int>& folders)
    {
        return BuildAdvancedFindFoldersCondition(TKoDataGateway::GetConnection(), any, folders, noteType_,
            QStringLiteral("T_Note"), QStringLiteral("C_ID"));
    }

    TTestPageHost& NewHost()
    {
        host_ = std::make_unique<TTestPageHost>();
        navigator_ = new TAdvancedFindNavigatorFrame;
        host_->SetNavigator(navigator_);
        host_->resize(1000, 600);
        host_->show();
        return *host_;
    }

    std::unique_ptr<TImagesForm> images_;
    std::unique_ptr<TTestPageHost> host_;
    TAdvancedFindNavigatorFrame* navigator_ = nullptr;
    int noteType_ = 0;
    int a_ = 0, b_ = 0, c_ = 0;
    int sale_ = 0, under_ = 0, quote_ = 0, binned_ = 0;
};

TEST_F(SearchTest, ConditionsGiveTheirWhereTextAndFindTheirRecords)
{
    const QStringList title {QStringLiteral("C_Title")};
    const QStringList created {QStringLiteral("C_CreationTime")};
    const TDateTime may20 = TDateUtils::FromQDate(QDate(2024, 5, 20));
    struct Case {
        const char* name;
        TFindTextKind textKind;
        QString text;
        TFindDateKind dateKind;
        bool withDate;
        TFindCombination combination;
        bool anyFolder;
        // A listed group stands for itself alone: {a_} gives just sale_, and under_ comes in when
        // b_ is listed as well.
        QList<int> folders;
        QString where; // empty: not compared
        QList<int> found;
    };
    // LIKE patterns put a literal percent, underscore or opening bracket in square brackets and
    // double a quote. The date cases compare whole days against 20 May: EqualTo takes 0:00 up to
    // 23:59, LaterThan begins with 0:00 on 21 May, and EarlierThanOrEqualTo still includes 23:59.
    // For EarlierThan no note is old enough, so with Or the text draft alone finds quote_. With
    // And, the letter a is in all three live titles, and the date drops quote_. Case plays no
    // part: alpha finds Alpha 50% off.
    const Case cases[] = {
        {"contains, any group", TFindTextKind::Contains, QStringLiteral("alpha"), TFindDateKind::Any, false,
            TFindCombination::Or, true, {}, QStringLiteral("C_Title LIKE '%alpha%'"), {sale_, under_}},
        {"percent is literal", TFindTextKind::Contains, QStringLiteral("50%"), TFindDateKind::Any, false,
            TFindCombination::Or, true, {}, QStringLiteral("C_Title LIKE '%50[%]%'"), {sale_}},
        {"underscore is literal", TFindTextKind::Contains, QStringLiteral("a_b"), TFindDateKind::Any, false,
            TFindCombination::Or, true, {}, QStringLiteral("C_Title LIKE '%a[_]b%'"), {under_}},
        {"bracket and quote are literal", TFindTextKind::StartsWith, QStringLiteral("[draft] it's"),
            TFindDateKind::Any, false, TFindCombination::Or, true, {},
            QStringLiteral("C_Title LIKE '[[]draft] it''s%'"), {quote_}},
        {"equals", TFindTextKind::Equals, QStringLiteral("ALPHA_BETA"), TFindDateKind::Any, false,
            TFindCombination::Or, true, {}, QStringLiteral("C_Title = 'ALPHA_BETA'"), {under_}},
        {"blank text adds nothing", TFindTextKind::Contains, QStringLiteral("   "), TFindDateKind::Any, false,
            TFindCombination::Or, true, {}, QStringLiteral(""), {sale_, under_, quote_}},
        {"date equal to spans the day", TFindTextKind::Any, QString(), TFindDateKind::EqualTo, true,
            TFindCombination::Or, true, {}, {}, {sale_, under_}},
        {"later than starts the next day", TFindTextKind::Any, QString(), TFindDateKind::LaterThan, true,
            TFindCombination::Or, true, {}, {}, {quote_}},
        {"earlier than or equal to", TFindTextKind::Contains, QString(), TFindDateKind::EarlierThanOrEqualTo,
            true, TFindCombination::Or, true, {}, {}, {sale_, under_}},
        {"or joins text and date", TFindTextKind::Contains, QStringLiteral("draft"),
            TFindDateKind::EarlierThan, true, TFindCombination::Or, true, {}, {}, {quote_}},
        {"and joins text and date", TFindTextKind::Contains, QStringLiteral("a"), TFindDateKind::EqualTo,
            true, TFindCombination::And, true, {}, {}, {sale_, under_}},
        {"ticked groups only", TFindTextKind::Contains, QStringLiteral("a"), TFindDateKind::Any, false,
            TFindCombination::Or, false, {a_}, {}, {sale_}},
        {"ticked group with subgroups", TFindTextKind::Contains, QStringLiteral("a"), TFindDateKind::Any,
            false, TFindCombination::Or, false, {a_, b_}, {}, {sale_, under_}},
        {"no group ticked finds nothing", TFindTextKind::Contains, QStringLiteral("a"), TFindDateKind::Any,
            false, TFindCombination::Or, false, {}, {}, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        TAdvancedFindConditionInput input;
        input.TextFieldNames = title;
        input.TextKind = test.textKind;
        input.Text = test.text;
        input.DateFieldNames = created;
        input.DateKind = test.dateKind;
        input.DateEmpty = !test.withDate;
        input.Date = may20;
        input.Combination = test.combination;
        const QString condition = BuildAdvancedFindCondition(TKoDataGateway::GetConnection(), input);
        // Only a null string skips this check; the cases with {} here are judged by the records
        // they find.
        if (!test.where.isNull()) {
            EXPECT_EQ(condition, test.where);
        }
        EXPECT_EQ(Found(QStringLiteral("T_Note"), condition, NoteFolders(test.anyFolder, test.folders)),
            test.found);
    }
    // With no group ticked the condition is one that never holds, so the statement remains valid
    // SQL and finds nothing.
    EXPECT_EQ(NoteFolders(false, {}), QStringLiteral("1<>1"));
}

TEST_F(SearchTest, AStartsWithOnANameAlsoFindsAContactByItsAbbreviation)
{
    const int zhang
        = SaveContact([](TContact& contact) { contact.SetFullName(QStringLiteral("Zhang San")); });
    // The column holds a list with a semicolon before and after each entry. That lets LIKE '%;zs%'
    // find an entry that starts with zs at whatever place in the list.
    connection_.ExecSQL(
        QStringLiteral("UPDATE T_Contact SET C_FullNameAbbr = ';zs;zhs;' WHERE C_ID = %1").arg(zhang));
    // Holds zs in the middle of the name, so a search for names that start with it must pass this
    // contact by.
    SaveContact([](TContact& contact) { contact.SetFullName(QStringLiteral("Bob Zsolt")); });
    for (const TFindCombination combination : {TFindCombination::Or, TFindCombination::And}) {
        TAdvancedFindConditionInput input;
        input.TextFieldNames = {QStringLiteral("C_FullName"), QStringLiteral("C_FullNameAbbr")};
        // Tells the builder which of the text fields are such lists, to be matched entry by entry
        // instead of from the start of the field.
        input.AbbrFieldNames = TContact::ClassType().GetAbbrFieldNames();
        input.TextKind = TFindTextKind::StartsWith;
        input.Text = QStringLiteral("zs");
        input.DateFieldNames = {QStringLiteral("C_CreationTime")};
        // Either condition finds: a date that no contact meets; both: a date that every contact meets.
        input.DateKind = TFindDateKind::LaterThan;
        input.DateEmpty = false;
        // Under Or the date cannot add Bob Zsolt, and under And it cannot remove Zhang San, so the
        // text alone decides in both rounds.
        input.Date = TDateUtils::FromQDate(QDate(combination == TFindCombination::Or ? 2100 : 2000, 1, 1));
        input.Combination = combination;
        const QString condition = BuildAdvancedFindCondition(TKoDataGateway::GetConnection(), input);
        EXPECT_TRUE(condition.contains(QStringLiteral("C_FullNameAbbr LIKE '%;zs%'")))
            << condition.toStdString();
        EXPECT_EQ(Found(QStringLiteral("T_Contact"), condition, QStringLiteral("C_DeletedFlag=0")),
            QList<int> {zhang});
        // zhs is the second entry of the list and has to match as a whole; the rest of the input
        // stays as it was for the first search.
        input.TextKind = TFindTextKind::Equals;
        input.Text = QStringLiteral("zhs");
        EXPECT_EQ(Found(QStringLiteral("T_Contact"),
                      BuildAdvancedFindCondition(TKoDataGateway::GetConnection(), input),
                      QStringLiteral("C_DeletedFlag=0")),
            QList<int> {zhang});
    }
}

TEST_F(SearchTest, TheSearchPageFindsInTheTickedGroupsAndReportsWhatItFound)
{
    TTestPageHost& host = NewHost();
    navigator_->ShowWorkPage(wpkAdvancedFind, noteType_);
    auto* page = qobject_cast<TInfoViewBaseForm*>(host.GetWorkPage());
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->IsSearchBarShown());
    EXPECT_EQ(host.caption, QStringLiteral("Search Notes"));
    TAdvancedFindForm* bar = page->SearchBar();
    auto* prompt = bar->findChild<QLabel*>(QStringLiteral("pnlPrompt"));
    EXPECT_EQ(
        prompt->text(), QStringLiteral(" Specify search criteria and click 'Find Now' to start search."));
    EXPECT_TRUE(ListFileTest::RowIDs(*page->GetDataSet()).isEmpty());

    auto* text = bar->findChild<QComboBox*>(QStringLiteral("edtTextConditionValue"));
    text->setEditText(QStringLiteral("alpha"));
    QTest::keyClick(text->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(ListFileTest::RowIDs(*page->GetDataSet()), (QList<int> {sale_, under_}));
    EXPECT_EQ(prompt->text(), QStringLiteral(" Search is complete. 2 records were found."));
    EXPECT_TRUE(TMRUItemsManager::LoadFindTexts().contains(QStringLiteral("alpha")));
    EXPECT_TRUE(SavedScreenshot(host, QStringLiteral("search/search-page.png")));

    auto* memberOf = navigator_->findChild<QRadioButton*>(QStringLiteral("rbMemberOf"));
    auto* subFolders = navigator_->findChild<QCheckBox*>(QStringLiteral("cbIncludeSubFolders"));
    auto* find = bar->findChild<QPushButton*>(QStringLiteral("btnFind"));
    // Limits the search to ticked groups while none is ticked, so the same text now finds nothing.
    memberOf->click();
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_TRUE(ListFileTest::RowIDs(*page->GetDataSet()).isEmpty());
    EXPECT_EQ(
        prompt->text(), QStringLiteral(" Search is complete. No records were found matching your query."));

    QTreeWidget* folders = navigator_->FolderTree();
    QTreeWidgetItem* a = folders->findItems(QStringLiteral("A"), Qt::MatchExactly).value(0);
    ASSERT_NE(a, nullptr);
    // Only A is ticked, but the box for subgroups is still on, so under_ in B is found too.
    a->setCheckState(0, Qt::Checked);
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(ListFileTest::RowIDs(*page->GetDataSet()), (QList<int> {sale_, under_}));
    // The tick on A is unchanged; now its own note alone remains.
    subFolders->setChecked(false);
    QTest::mouseClick(find, Qt::LeftButton);
    EXPECT_EQ(ListFileTest::RowIDs(*page->GetDataSet()), QList<int> {sale_});

    // "&Clear Condition" finds every record of the ticked groups.
    QTest::mouseClick(bar->findChild<QPushButton*>(QStringLiteral("btnClearConditions")), Qt::LeftButton);
    subFolders->setChecked(true);
    QTest::mouseClick(find, Qt::LeftButton);
    // quote_ in group C stays out, as clearing the conditions leaves the ticks in the tree.
    EXPECT_EQ(ListFileTest::RowIDs(*page->GetDataSet()), (QList<int> {sale_, under_}));
}

// The date box shows the date the search takes: blank when it holds none, as the page first opens and after
// "Clear Condition"; a date the user puts there then finds that day's records only.
TEST_F(SearchTest, TheDateConditionSearchesTheDateTheBoxShows)
{
    // Today is a day of the records, so that a date shown but not held would find the wrong ones.
    const SettableClock clock(QDateTime(QDate(2024, 5, 20), QTime(9, 0)));
    const QDate may20(2024, 5, 20);
    TTestPageHost& host = NewHost();
    navigator_->ShowWorkPage(wpkAdvancedFind, noteType_);
    auto* page = qobject_cast<TInfoViewBaseForm*>(host.GetWorkPage());
    ASSERT_NE(page, nullptr);
    TAdvancedFindForm* bar = page->SearchBar();
    auto* dateField = bar->findChild<QComboBox*>(QStringLiteral("cbDateField"));
    auto* dateKind = bar->findChild<QComboBox*>(QStringLiteral("cbDateConditionKind"));
    auto* dateBox = bar->findChild<TqrDateEdit*>(QStringLiteral("edtDateConditionValue"));
    auto* find = bar->findChild<QPushButton*>(QStringLiteral("btnFind"));
    auto* clear = bar->findChild<QPushButton*>(QStringLiteral("btnClearConditions"));
    auto* prompt = bar->findChild<QLabel*>(QStringLiteral("pnlPrompt"));
    const struct {
        const char* name;
        std::function<void()> before;
    } cases[] = {
        {"as the page first opens", [] {}},
        {"after Clear Condition, once a date was searched",
            [&] {
                dateKind->setCurrentIndex(dateKind->findText(QStringLiteral("Equal to")));
                // Another day than the one typed later, so a date left behind by Clear Condition
                // would change what is found.
                dateBox->SetDate(TDateUtils::FromQDate(QDate(2024, 5, 21)));
                QTest::mouseClick(find, Qt::LeftButton);
                QTest::mouseClick(clear, Qt::LeftButton);
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        dateField->setCurrentIndex(dateField->findText(QStringLiteral("Creation Time")));
        dateKind->setCurrentIndex(dateKind->findText(QStringLiteral("Equal to")));
        ASSERT_TRUE(dateBox->isVisible());
        QDateEdit* editor = dateBox->DateEditor();
        ASSERT_NE(editor, nullptr);
        // A blank box holds no date and adds no condition.
        EXPECT_TRUE(editor->text().trimmed().isEmpty()) << editor->text().toStdString();
        EXPECT_TRUE(dateBox->IsDateEmpty());
        EXPECT_TRUE(SavedScreenshot(*bar, QStringLiteral("search/blank-date-condition.png")));
        QTest::mouseClick(find, Qt::LeftButton);
        // The kind is still Equal to, yet the three live notes are found, as a blank date leaves
        // the condition out.
        EXPECT_EQ(ListFileTest::RowIDs(*page->GetDataSet()), (QList<int> {sale_, under_, quote_}));

        // The date the user types is the one shown, and the one searched.
        QApplication::setActiveWindow(&host);
        // Focus takes effect in the active window only, hence the activation first; the typed keys
        // then reach the editor as from a user.
        editor->setFocus();
        // Typed in the editor's own format and locale, so the test holds whatever date format the
        // machine uses.
        QTest::keyClicks(editor, editor->locale().toString(may20, editor->displayFormat()));
        QTest::keyClick(editor, Qt::Key_Return);
        EXPECT_EQ(editor->date(), may20);
        QTest::mouseClick(find, Qt::LeftButton);
        EXPECT_EQ(ListFileTest::RowIDs(*page->GetDataSet()), (QList<int> {sale_, under_}));
        EXPECT_EQ(prompt->text(), QStringLiteral(" Search is complete. 2 records were found."));
        QTest::mouseClick(clear, Qt::LeftButton);
    }
}

TEST_F(SearchTest, ARefusingPageKeepsTheRecordTypeAndShowsWhy)
{
    TTestPageHost& host = NewHost();
    navigator_->ShowWorkPage(wpkAdvancedFind, noteType_);
    QComboBox* types = navigator_->InfoTypeCombo();
    const int noteIndex = types->currentIndex();
    EXPECT_EQ(types->count(), 11);
    EXPECT_EQ(types->itemText(0), QStringLiteral("Contact"));

    host.refusal = QStringLiteral("The note is being edited.");
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    // Picks Contact, which the refusal has to undo: the box goes back to the note type after one
    // message.
    types->setCurrentIndex(0);
    // No event loop runs here, so events posted to the navigator are delivered by hand before the
    // state is checked.
    QCoreApplication::sendPostedEvents(navigator_);
    EXPECT_EQ(types->currentIndex(), noteIndex);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("The note is being edited."));
    TWorkPageKind kind = wpkInfo;
    int infoType = 0;
    navigator_->GetCurrentWorkPage(kind, infoType);
    EXPECT_EQ(kind, wpkAdvancedFind);
    EXPECT_EQ(infoType, noteType_);
}

} // namespace
} // namespace morvallin::test
