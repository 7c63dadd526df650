/*
 * Drives the dialogs that manage, rename and choose categories, and compares what they show with
 * what is stored. The fixture saves two categories and a tagged note; helpers then type, click and
 * answer prompts as a user would, and read the stored categories back through a data set of their
 * own. The manager works on its own list and writes on OK alone, so the tests look at storage
 * after the dialog is closed. Answers to prompts have to be queued before the click that raises
 * them.
 */
#include "RecordWindowsFixture.h"
#include "Screenshot.h"
#include "categories/CategoryManagerFrm.h"
#include "categories/EditCategoryFrm.h"
#include "categories/SelectCategoriesFrm.h"
#include "dialogs/qrPrompter.h"
#include "qrDomainDataSet.h"
#include "qrDomainObjectList.h"
#include "qrUtils.h"
#include "records/Category.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

using morvallin::test::RecordWindowsFixture;
using morvallin::test::SavedScreenshot;

// The notes' categories "Work" and "home", and a note tagged "Work".
class CategoryDialogsTest : public RecordWindowsFixture
{
protected:
    void SetUp() override
    {
        RecordWindowsFixture::SetUp();
        workID_ = SaveCategory(QStringLiteral("Work"));
        homeID_ = SaveCategory(QStringLiteral("home"));
        note_ = LoadNote(NewNote(QStringLiteral("plan")));
        // The link is made on the loaded note and reaches storage only with the Save that follows.
        note_->GetCategories().AddCategory(workID_, QStringLiteral("Work"));
        note_->Save();
    }

    void TearDown() override
    {
        // The note is released before the base fixture takes down what it was loaded from.
        note_.reset();
        RecordWindowsFixture::TearDown();
    }

    static int NoteTypeID() { return TNote::ClassType().GetInfoTypeID(); }

    static int SaveCategory(const QString& name)
    {
        auto category = TDomainObject::Create<TCategory>(NullInteger);
        category->SetInfoTypeID(NoteTypeID());
        category->SetName(name);
        category->Save();
        return category->GetID();
    }

    // "ID name" of every stored category of notes, by ID.
    static QStringList StoredCategories()
    {
        TDomainDataSet stored(
            TCategoryGateway::OpenByInfoType(NoteTypeID(), TQueryKind::ReadOnly), TCategory::ClassType());
        QStringList rows;
        for (stored.First(); !stored.Eof(); stored.Next())
            rows.append(
                QStringLiteral("%1 %2").arg(stored.Current().GetID()).arg(stored.Current().GetName()));
        // The rows are compared as text, so IDs with the same number of digits come out in numeric
        // order.
        rows.sort();
        return rows;
    }

    static QStringList Texts(const QListWidget& list)
    {
        QStringList texts;
        for (int i = 0; i < list.count(); ++i)
            texts.append(list.item(i)->text());
        return texts;
    }

    // Makes the one item with exactly this text, case included, the current one. A failed
    // assertion leaves only this helper, not the test that called it.
    static void Select(QListWidget& list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        list.setCurrentItem(found.first());
    }

    static void Add(TCategoryManagerForm& form, const QString& name)
    {
        // Key clicks insert into what is there, so a name left over from a refused attempt has to
        // go first.
        form.edtNewCategory->clear();
        QTest::keyClicks(form.edtNewCategory, name);
        QTest::mouseClick(form.btnAdd, Qt::LeftButton);
    }

    // Deletes through the button and answers the question it raises. The script must exist before
    // the click, because the prompt is asked and answered while the click is being handled.
    static void Delete(TCategoryManagerForm& form, const QString& name)
    {
        Select(*form.lbCategories, name);
        TqrPrompter::TScript script;
        script.NextAnswer(TqrAnswer::Yes);
        QTest::mouseClick(form.btnDelete, Qt::LeftButton);
        ASSERT_EQ(script.Asked().size(), 1u);
        EXPECT_EQ(script.Asked()[0].text, QStringLiteral("Are you sure you want to delete '%1'?").arg(name));
    }

    int workID_ = NullInteger;
    int homeID_ = NullInteger;
    TDomainPtr<TNote> note_;
};

// Deleting "Work" and adding "  work " must not count as a duplicate or revive the old record: the
// name is trimmed, and OK stores it under a new ID.
TEST_F(CategoryDialogsTest, ANameDeletedAndAddedAgainInAnotherCaseIsWrittenOnOk)
{
    TCategoryManagerForm form(nullptr, NoteTypeID());
    form.show();
    EXPECT_FALSE(form.btnAdd->isEnabled());
    EXPECT_FALSE(form.btnOk->isDefault());
    Delete(form, QStringLiteral("Work"));
    Add(form, QStringLiteral("  work "));
    // The order ignores case, since a plain character comparison would put capitals first.
    EXPECT_EQ(Texts(*form.lbCategories), QStringList({QStringLiteral("home"), QStringLiteral("work")}));
    EXPECT_TRUE(form.edtNewCategory->text().isEmpty());
    ASSERT_TRUE(SavedScreenshot(form, QStringLiteral("groupdlg/category-list.png")));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    ASSERT_EQ(form.result(), QDialog::Accepted);

    const QStringList stored = StoredCategories();
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored[0], QStringLiteral("%1 home").arg(homeID_));
    EXPECT_TRUE(stored[1].endsWith(QStringLiteral(" work")));
    // The space after the ID keeps a longer one from matching: with ID 1, "12 work" starts with
    // "1" but not with "1 ".
    EXPECT_FALSE(stored[1].startsWith(QString::number(workID_) + QLatin1Char(' ')));
    // The deleted category took its links along.
    EXPECT_EQ(LoadNote(note_->GetID())->GetCategories().Count(), 0);
}

// All three kinds of change are made in one dialog, so that Cancel has to drop each of them, and
// the note must keep its link to the category that was deleted in the list.
TEST_F(CategoryDialogsTest, CancelAfterAddRenameAndDeleteLeavesTheFileUnchanged)
{
    const QStringList before = StoredCategories();
    TCategoryManagerForm form(nullptr, NoteTypeID());
    form.show();
    Add(form, QStringLiteral("travel"));
    Select(*form.lbCategories, QStringLiteral("home"));
    // The item carries its category as a void pointer, so this cast holds only while the form
    // stores a TCategory pointer under Qt::UserRole.
    auto* home = static_cast<TCategory*>(form.lbCategories->currentItem()->data(Qt::UserRole).value<void*>());
    // Left empty, so the rename has no other names to clash with.
    TDomainObjectList list;
    {
        // The rename runs on the list's own category, as the "Edit" button hands it over.
        TEditCategoryForm edit(&form, *home, list);
        edit.show();
        edit.edtNewName->setText(QStringLiteral("house"));
        QTest::mouseClick(edit.btnOk, Qt::LeftButton);
        ASSERT_EQ(edit.result(), QDialog::Accepted);
    }
    // The object in the list has the new name at once, although nothing is stored yet.
    EXPECT_EQ(home->GetName(), QStringLiteral("house"));
    Delete(form, QStringLiteral("Work"));
    QTest::mouseClick(form.btnCancel, Qt::LeftButton);
    EXPECT_EQ(StoredCategories(), before);
    EXPECT_EQ(LoadNote(note_->GetID())->GetCategories().GetIDs(), QList<int>({workID_}));
}

TEST_F(CategoryDialogsTest, ADuplicateNameIsRefusedAndTheDialogStaysUsable)
{
    TCategoryManagerForm form(nullptr, NoteTypeID());
    form.show();
    // Qt reports a focus widget only for an active window, which the focus check below relies on.
    QApplication::setActiveWindow(&form);
    TqrPrompter::TScript script;
    script.NextAnswer(TqrAnswer::Ok);
    Add(form, QStringLiteral("HOME"));
    // The queued answer is used up only if the refusal really raised a prompt.
    EXPECT_TRUE(script.AllAnswered());
    EXPECT_EQ(Texts(*form.lbCategories), QStringList({QStringLiteral("home"), QStringLiteral("Work")}));
    EXPECT_EQ(QApplication::focusWidget(), form.edtNewCategory);
    Add(form, QStringLiteral("travel"));
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    // The two categories of the fixture and "travel"; the refused "HOME" left no trace.
    EXPECT_EQ(StoredCategories().size(), 3);
}

// Runs the rename dialog on one category object through four names in turn. A category may keep
// its own name or change its case, but may not take another's name or an empty one.
TEST_F(CategoryDialogsTest, EditCategoryValidatesEveryChangeOfText)
{
    TCategoryManagerForm manager(nullptr, NoteTypeID());
    TDomainDataSet stored(
        TCategoryGateway::OpenByInfoType(NoteTypeID(), TQueryKind::ReadOnly), TCategory::ClassType());
    TDomainObjectList list(stored);
    // Finds "home" by its ID, as the order of the data set is not relied on; with two categories,
    // it is the other one if the first does not match.
    auto& home = static_cast<TCategory&>(list.GetObject(list.GetObject(0).GetID() == homeID_ ? 0 : 1));
    // The order of the rows matters, because each starts from the name the one before left: " Home
    // " is trimmed and accepted, so both refusals must leave "Home".
    const struct {
        QString typed;
        bool accepted;
        QString nameAfter;
    } cases[] = {
        {QStringLiteral("home"), true, QStringLiteral("home")},
        {QStringLiteral(" Home "), true, QStringLiteral("Home")},
        {QStringLiteral("WORK"), false, QStringLiteral("Home")},
        {QStringLiteral(""), false, QStringLiteral("Home")},
    };
    for (const auto& c : cases) {
        TEditCategoryForm edit(&manager, home, list);
        edit.show();
        QApplication::setActiveWindow(&edit);
        edit.edtNewName->setText(c.typed);
        TqrPrompter::TScript script;
        // Only a refusal is expected to ask, so only then is an answer queued.
        if (!c.accepted)
            script.NextAnswer(TqrAnswer::Ok);
        QTest::mouseClick(edit.btnOk, Qt::LeftButton);
        EXPECT_TRUE(script.AllAnswered()) << c.typed.toStdString();
        EXPECT_EQ(edit.result() == QDialog::Accepted, c.accepted) << c.typed.toStdString();
        EXPECT_EQ(home.GetName(), c.nameAfter) << c.typed.toStdString();
        if (!c.accepted) {
            EXPECT_EQ(QApplication::focusWidget(), edit.edtNewName);
            if (c.typed == QStringLiteral("WORK")) {
                EXPECT_TRUE(SavedScreenshot(edit, QStringLiteral("groupdlg/edit-category.png")));
            }
            // Cancel puts back the name the dialog started with.
            edit.edtNewName->setText(QStringLiteral("other"));
            QTest::mouseClick(edit.btnCancel, Qt::LeftButton);
            EXPECT_EQ(home.GetName(), c.nameAfter);
        }
    }
}

// Follows the choice from the check boxes to the text that sums it up and, on OK, into the note
// handed to the form.
TEST_F(CategoryDialogsTest, SelectCategoriesShowsTheChoiceAndWritesItIntoTheRecord)
{
    TSelectCategoriesForm form(nullptr, *note_);
    form.show();
    EXPECT_EQ(form.mmSelectedCategories->toPlainText(), QStringLiteral("Work"));
    Select(*form.lbCategories, QStringLiteral("home"));
    form.lbCategories->currentItem()->setCheckState(Qt::Checked);
    EXPECT_EQ(form.mmSelectedCategories->toPlainText(), QStringLiteral("home, Work"));

    // Changes saved elsewhere reach the list: a new category unchecked, a rename, a deletion.
    const int travelID = SaveCategory(QStringLiteral("travel"));
    auto work = TDomainObject::Create<TCategory>(workID_);
    work->SetName(QStringLiteral("Job"));
    work->Save();
    EXPECT_EQ(form.mmSelectedCategories->toPlainText(), QStringLiteral("home, Job"));
    // "home" was ticked, so its deletion has to take it out of the list and the summary alike.
    TDomainObject::Create<TCategory>(homeID_)->Delete();
    EXPECT_EQ(Texts(*form.lbCategories), QStringList({QStringLiteral("Job"), QStringLiteral("travel")}));
    EXPECT_EQ(form.mmSelectedCategories->toPlainText(), QStringLiteral("Job"));
    ASSERT_TRUE(SavedScreenshot(form, QStringLiteral("groupdlg/categories.png")));

    Select(*form.lbCategories, QStringLiteral("travel"));
    form.lbCategories->currentItem()->setCheckState(Qt::Checked);
    Select(*form.lbCategories, QStringLiteral("Job"));
    form.lbCategories->currentItem()->setCheckState(Qt::Unchecked);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    // "Job" was unticked and "travel" ticked, which leaves one ID. It is read from the note in
    // memory, which this test does not save.
    EXPECT_EQ(note_->GetCategories().GetIDs(), QList<int>({travelID}));
}

} // namespace
