/*
 * Drives the Customize View dialog over a live note page and checks what reaches the page's
 * setting and the stored view rows. The fixture builds the groups and the page, NewDialog saves
 * the page's setting and opens the dialog on it, and the tests then operate the dialog's controls
 * by object name. Prompts are answered from a script that must be filled before the action that
 * raises them. Results are read in three places: the page's setting in memory, the T_ViewSetting
 * rows, and the number of times the dialog called its apply callback.
 */
#include "ContactFixture.h"
#include "Screenshot.h"
#include "customize/CustomizeInfoViewFrm.h"
#include "customize/qrCustomizeGridColumnsFram.h"
#include "dialogs/qrPrompter.h"
#include "lists/GridViewCustomizer.h"
#include "notes/NoteViewFrm.h"
#include "records/GridViewSetting.h"
#include "records/ViewSetting.h"
#include "secrets/Note.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace morvallin::test
{
namespace
{

// The note page over group A (which has a subgroup) and groups B, with the Customize View dialog on its
// setting.
class CustomizeViewTest : public ContactWindowsTest
{
protected:
    void SetUp() override
    {
        ContactWindowsTest::SetUp();
        RegisterNoteViews();
        noteType_ = TNote::ClassType().GetInfoTypeID();
        a_ = NewFolder(noteType_, QStringLiteral("A"));
        sub_ = NewFolder(noteType_, QStringLiteral("A1"), a_);
        b_ = NewFolder(noteType_, QStringLiteral("B"));
        SaveNote(QStringLiteral("first"), {a_});
        page_ = std::make_unique<TNoteViewForm>();
        page_->resize(900, 600);
        page_->show();
        page_->SetInfoTypeID(noteType_);
        page_->ShowFolder(a_);
    }
    void TearDown() override
    {
        // The page goes first, while the data file, the form registry and the options of the base
        // fixture still exist.
        page_.reset();
        ContactWindowsTest::TearDown();
    }

    // Saving the page's setting first gives group A a stored row, which the tests use as the state
    // before the dialog's changes. The dialog works on the page's own setting object by reference,
    // so the page has to outlive it.
    std::unique_ptr<TCustomizeInfoViewForm> NewDialog()
    {
        page_->SaveViewSetting();
        auto form = std::make_unique<TCustomizeInfoViewForm>(
            page_.get(), *page_->GetViewSetting(), page_->Customizer(), [this] { ++applied_; }, page_.get());
        form->show();
        return form;
    }
    // Looks a control up by object name and type; a mismatch is reported as a failure that names
    // the control.
    template <class T> static T* Child(QWidget& form, const QString& name)
    {
        T* child = form.findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    // The stored grid setting of each view row of the note type: "kind/group" to XML.
    QMap<QString, QString> StoredGrids()
    {
        QMap<QString, QString> rows;
        const IDataSetSourcePtr source = connection_.OpenQuery(
            QStringLiteral("SELECT C_ViewSettingType, C_FolderID, C_GridViewSetting FROM T_ViewSetting WHERE "
                           "C_InfoTypeID = %1")
                .arg(noteType_),
            TQueryKind::ReadOnly);
        for (source->First(); !source->Eof(); source->Next()) {
            // A view without a group has a null folder, written as a dash so that it matches what
            // Key builds for NullInteger.
            const QString folder
                = source->Fields()[1]->IsNull() ? QStringLiteral("-") : source->Fields()[1]->AsString();
            // Should two rows share a kind and group, the later one read replaces the earlier in
            // the map.
            rows.insert(
                source->Fields()[0]->AsString() + QLatin1Char('/') + folder, source->Fields()[2]->AsString());
        }
        return rows;
    }
    // Must produce the same text as StoredGrids: kind 1 with group 5 gives "1/5", and kind 1
    // without a group gives "1/-".
    QString Key(int kind, int folder) const
    {
        return QString::number(kind) + QLatin1Char('/')
            + (folder == NullInteger ? QStringLiteral("-") : QString::number(folder));
    }

    int noteType_ = 0;
    int a_ = 0, sub_ = 0, b_ = 0;
    // Counts the calls of the dialog's apply callback.
    int applied_ = 0;
    std::unique_ptr<TNoteViewForm> page_;
};

TEST_F(CustomizeViewTest, TheSameColumnInTwoSortRowsIsRefusedWithTheFirstListFocused)
{
    auto form = NewDialog();
    auto* tabs = Child<QTabWidget>(*form, QStringLiteral("pcMain"));
    for (int i = 0; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        EXPECT_TRUE(SavedScreenshot(*form, QStringLiteral("search/customize-view-%1.png").arg(i)));
    }
    auto* field1 = Child<QComboBox>(*form, QStringLiteral("cbSortByField1"));
    auto* field2 = Child<QComboBox>(*form, QStringLiteral("cbSortByField2"));
    auto* direction2 = Child<QComboBox>(*form, QStringLiteral("cbSortDirection2"));
    ASSERT_GT(field1->count(), 1);
    // A field chosen in a row without a direction sorts ascending; no direction clears the field.
    field2->setCurrentIndex(1);
    // Qt sends activated only when a user picks an entry, not on setCurrentIndex, so the tests
    // emit it by hand to run the dialog's handler.
    emit field2->activated(1);
    EXPECT_EQ(direction2->currentIndex(), 1);
    direction2->setCurrentIndex(0);
    emit direction2->activated(0);
    EXPECT_EQ(field2->currentIndex(), 0);

    // Both rows now name the column at entry 1, which is the conflict that OK has to refuse.
    for (QComboBox* field : {field1, field2}) {
        field->setCurrentIndex(1);
        emit field->activated(1);
    }
    tabs->setCurrentIndex(0);
    // The answer is queued before the click, because the prompt opens and must be answered while
    // the click is still being handled.
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    QTest::mouseClick(Child<QPushButton>(*form, QStringLiteral("btnOK")), Qt::LeftButton);
    ASSERT_EQ(script.Asked().size(), 1u);
    EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Cannot select the same 'Sort By' fields."));
    EXPECT_EQ(form->focusWidget(), field1);
    EXPECT_TRUE(form->isVisible());
    // A refused OK leaves the dialog open and must not have applied anything.
    EXPECT_EQ(applied_, 0);

    // Another column in the second row goes into the setting as two sort keys.
    field2->setCurrentIndex(2);
    emit field2->activated(2);
    QTest::mouseClick(Child<QPushButton>(*form, QStringLiteral("btnOK")), Qt::LeftButton);
    EXPECT_EQ(form->result(), QDialog::Accepted);
    EXPECT_EQ(applied_, 1);
    EXPECT_EQ(page_->GetViewSetting()->GetGridViewSetting().SortInfo()->Count(), 2);
}

TEST_F(CustomizeViewTest, ThePanePositionsAndTheViewTypesKeepEachOtherConsistent)
{
    auto form = NewDialog();
    auto* detailsLeft = Child<QRadioButton>(*form, QStringLiteral("rbShowDetailsAtLeft"));
    auto* commentLeft = Child<QRadioButton>(*form, QStringLiteral("rbShowCommentAtLeft"));
    // Clicks 6 pixels from the left edge, on the radio indicator. The middle of a wide button can
    // lie outside the part that reacts to the mouse.
    QTest::mouseClick(detailsLeft, Qt::LeftButton, {}, QPoint(6, detailsLeft->height() / 2));
    EXPECT_TRUE(Child<QRadioButton>(*form, QStringLiteral("rbShowCommentAtRight"))->isChecked());
    // The same rule from the other side: details and comment cannot share the left, so moving the
    // comment there sends the details to the right.
    QTest::mouseClick(commentLeft, Qt::LeftButton, {}, QPoint(6, commentLeft->height() / 2));
    EXPECT_TRUE(Child<QRadioButton>(*form, QStringLiteral("rbShowDetailsAtRight"))->isChecked());

    // isHidden reports an explicit hide, so the check does not depend on which tab is in front.
    EXPECT_TRUE(Child<QRadioButton>(*form, QStringLiteral("rbTreeView"))->isHidden());
    auto* horizontal = Child<QRadioButton>(*form, QStringLiteral("rbHorizontal"));
    Child<QRadioButton>(*form, QStringLiteral("rbTableView"))->setChecked(true);
    EXPECT_FALSE(horizontal->isEnabled());
    Child<QRadioButton>(*form, QStringLiteral("rbCardView"))->setChecked(true);
    EXPECT_TRUE(horizontal->isEnabled());
    EXPECT_EQ(form->ColumnsFrame()->GridViewType(), gvtCard);
    // The group has a subgroup: both apply-to items are offered.
    EXPECT_TRUE(form->ApplyToSubFoldersItem()->isVisible());
}

TEST_F(CustomizeViewTest, AllViewsOfTheSameKindRewritesEveryOtherViewOfTheType)
{
    auto form = NewDialog();
    // Read after NewDialog has saved the page's setting, so this is group A's row before any
    // change made in the dialog.
    const QString before = StoredGrids().value(Key(vstFolder, a_));
    ASSERT_FALSE(before.isEmpty());
    Child<QRadioButton>(*form, QStringLiteral("rbCardView"))->setChecked(true);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes); // save the dialog's changes first
    script.NextAnswer(TqrAnswer::Yes); // apply
    script.NextAnswer(TqrAnswer::Ok); // done
    form->ApplyToCongenerItem()->trigger();
    ASSERT_EQ(script.Asked().size(), 3u);
    EXPECT_EQ(script.Asked()[1].text,
        QStringLiteral(
            "Are you sure you want to apply the current view settings to All Views of the Same Kind?"));
    EXPECT_EQ(applied_, 1);

    // The applied setting is taken from the page in memory. The other views must hold exactly this
    // XML, while group A's own stored row still has the old one, as the last check shows.
    const QString applied = page_->GetViewSetting()->GetGridViewSetting().SaveToXml();
    const QMap<QString, QString> rows = StoredGrids();
    // Covers a subgroup, an unrelated group and the three views that belong to no group.
    for (const QString& key : {Key(vstFolder, sub_), Key(vstFolder, b_), Key(vstAllRecords, NullInteger),
             Key(vstDeletedRecords, NullInteger), Key(vstSearchResult, NullInteger)})
        EXPECT_EQ(rows.value(key), applied) << key.toStdString();
    EXPECT_EQ(rows.value(Key(vstFolder, a_)), before);
}

TEST_F(CustomizeViewTest, AllViewsOfSubgroupsWritesOnlyTheSubgroupsAndResetRestoresTheDesign)
{
    auto form = NewDialog();
    // Rows that exist at this point must come through the subgroup write unchanged, and group B
    // must not gain one.
    const QMap<QString, QString> before = StoredGrids();
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Yes); // apply: nothing changed, so nothing to save first
    script.NextAnswer(TqrAnswer::Ok);
    form->ApplyToSubFoldersItem()->trigger();
    // Two prompts instead of the three in the test above, since an unchanged dialog has nothing to
    // save first.
    ASSERT_EQ(script.Asked().size(), 2u);
    const QMap<QString, QString> rows = StoredGrids();
    EXPECT_EQ(rows.value(Key(vstFolder, sub_)), page_->GetViewSetting()->GetGridViewSetting().SaveToXml());
    for (const QString& key : before.keys())
        EXPECT_EQ(rows.value(key), before.value(key)) << key.toStdString();
    EXPECT_FALSE(rows.contains(Key(vstFolder, b_)));

    Child<QRadioButton>(*form, QStringLiteral("rbCardView"))->setChecked(true);
    QTest::mouseClick(Child<QPushButton>(*form, QStringLiteral("btnApply")), Qt::LeftButton);
    EXPECT_EQ(page_->GetViewSetting()->GetGridViewSetting().GridViewType(), gvtCard);
    // The same script is still in force, so this answer goes to the confirmation that the reset
    // asks for.
    script.NextAnswer(TqrAnswer::Yes);
    QTest::mouseClick(Child<QPushButton>(*form, QStringLiteral("btnResetToDefault")), Qt::LeftButton);
    // The reset takes effect in the page's setting at once and moves the dialog's own radio button
    // back to the table view, without closing the dialog.
    EXPECT_EQ(page_->GetViewSetting()->GetGridViewSetting().GridViewType(), gvtTable);
    EXPECT_TRUE(Child<QRadioButton>(*form, QStringLiteral("rbTableView"))->isChecked());
    EXPECT_TRUE(form->isVisible());
    // The callback ran twice in the whole test, although three actions were carried out: the
    // subgroup write, Apply and the reset.
    EXPECT_EQ(applied_, 2);
}

TEST_F(CustomizeViewTest, DecliningToSaveFirstLeavesEverythingAsItWas)
{
    auto form = NewDialog();
    const QMap<QString, QString> before = StoredGrids();
    Child<QRadioButton>(*form, QStringLiteral("rbCardView"))->setChecked(true);
    // No and Cancel must both stop at the first question. The card view stays checked after the
    // first round, so the second round is asked again, and a new script per round keeps its count
    // at one.
    for (const TqrAnswer answer : {TqrAnswer::No, TqrAnswer::Cancel}) {
        TqrPrompter::TScript script;
        script.NextAnswer(answer);
        form->ApplyToSubFoldersItem()->trigger();
        EXPECT_EQ(script.Asked().size(), 1u);
    }
    // Comparing the whole map also catches rows that were added or removed.
    EXPECT_EQ(StoredGrids(), before);
    EXPECT_EQ(applied_, 0);
}

} // namespace
} // namespace morvallin::test
