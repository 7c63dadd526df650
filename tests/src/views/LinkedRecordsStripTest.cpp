/*
 * Drives the strip that links a record to contacts and groups inside the note and contact editors.
 * Each test opens an editor on a new record, queues the answer to a link dialog, clicks the
 * strip's button and checks the captions the strip then shows. Saving the editor is what stores
 * the links, so the record is afterwards loaded by its ID and the linked IDs are compared. In the
 * contact editor the strip offers only groups.
 */
#include "ContactFixture.h"
#include "LinkDialogAnswers.h"
#include "Screenshot.h"
#include "contacts/EditContactFrm.h"
#include "controls/qrDBControls.h"
#include "editors/EditInfoAssociatedInfosFram.h"
#include "main/ImagesFrm.h"
#include "notes/EditNoteFrm.h"
#include "secrets/Note.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace morvallin::test
{
namespace
{

// The linked-records strip of the record editors, driven through its buttons and the dialogs they open.
class LinkedRecordsStripTest : public ContactWindowsTest
{
protected:
    void SetUp() override
    {
        ContactWindowsTest::SetUp();
        RegisterNoteEditor();
        images_ = std::make_unique<TImagesForm>();
        // The ID is kept to compare with the links of the saved note; the dialog lists this
        // contact as "Ann Lee".
        ann_ = SaveContact([](TContact& contact) {
            contact.SetFirstName(QStringLiteral("Ann"));
            SetColumn(contact, QStringLiteral("C_LastName"), QStringLiteral("Lee"));
        });
    }
    void TearDown() override
    {
        ContactWindowsTest::TearDown();
        // Registration is by class and outlasts the fixture object, so it is taken back here.
        TEditInfoBaseForm::UnregisterEditFormClass(TNote::ClassType());
        images_.reset();
    }

    // Returns null when the editor opened for infoClass is not a TEditor, which the callers assert
    // against. Activating the window and running the pending events lets it show and lay itself
    // out before a test types into it or compares widths.
    template <class TEditor> static TEditor* NewEditor(const TInfoClass& infoClass)
    {
        auto* editor = qobject_cast<TEditor*>(TEditInfoBaseForm::NewRecord(nullptr, infoClass, NullInteger));
        if (editor != nullptr) {
            QApplication::setActiveWindow(editor);
            QCoreApplication::processEvents();
        }
        return editor;
    }

    // The captions of the contact items after the menu's separator.
    static QStringList ContactItems(const TEditInfoAssociatedInfosFrame& strip)
    {
        const QList<QAction*> items = strip.pmContacts->actions();
        QStringList captions;
        // Starts one past the separator: with it at index 2, items from 3 on are listed. If it
        // were missing, indexOf() would give -1 and the whole menu would be listed from 0.
        for (qsizetype i = items.indexOf(strip.sepitmContacts) + 1; i < items.size(); ++i)
            captions.append(items.at(i)->text());
        return captions;
    }

    std::unique_ptr<TImagesForm> images_;
    int ann_ = NullInteger;
};

TEST_F(LinkedRecordsStripTest, ANoteLinksAContactAndAGroupThroughTheStripThatItsSaveStores)
{
    const int plans = NewFolder(NoteTypeID(), QStringLiteral("Plans"));
    auto* editor = NewEditor<TEditNoteForm>(TNote::ClassType());
    ASSERT_NE(editor, nullptr);
    TEditInfoAssociatedInfosFrame* strip = editor->AssociatedInfosFrame();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->pnlContacts->isVisible());
    EXPECT_TRUE(strip->btnContacts->isEnabled());
    QTest::keyClicks(editor->edtTitle, QStringLiteral("Trip"));

    // The answer is queued before the click because the click returns only after the dialog has
    // closed. Each dialog needs its own answer, queued right before its button is pressed.
    AnswerRelatedContacts(QStringLiteral("Ann Lee"));
    QTest::mouseClick(strip->btnContacts, Qt::LeftButton);
    AnswerSelectGroups(plans);
    QTest::mouseClick(strip->btnFolders, Qt::LeftButton);
    EXPECT_EQ(strip->edtContacts->text(), QStringLiteral("Ann Lee"));
    EXPECT_EQ(strip->edtFolders->text(), QStringLiteral("Plans"));
    EXPECT_EQ(ContactItems(*strip), QStringList {QStringLiteral("Ann Lee")});
    EXPECT_TRUE(SavedScreenshot(*editor, QStringLiteral("strip/note-editor.png")));

    EXPECT_TRUE(editor->IsNewRecord()) << "the links wait for the editor's save";
    editor->actFileSave->trigger();
    // Fetched by ID rather than taken from the editor, so the checks look at the saved record.
    const TDomainPtr<TNote> saved = TDomainObject::Create<TNote>(editor->Record()->GetID());
    EXPECT_EQ(saved->GetContacts().GetIDs(), QList<int> {ann_});
    EXPECT_EQ(saved->GetFolders().GetIDs(), QList<int> {plans});
}

TEST_F(LinkedRecordsStripTest, TheContactEditorsStripShowsOnlyTheGroups)
{
    // Groups are made for one record type: this one for contacts, as Plans was for notes.
    const int friends = NewFolder(ContactTypeID(), QStringLiteral("Friends"));
    auto* editor = NewEditor<TEditContactForm>(TContact::ClassType());
    ASSERT_NE(editor, nullptr);
    TEditInfoAssociatedInfosFrame* strip = editor->AssociatedInfosFrame();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->isVisible());
    // A child of a hidden parent also reports itself as not visible, so the strip is checked
    // first. With the contacts panel gone, the groups panel must fill the full width.
    EXPECT_FALSE(strip->pnlContacts->isVisible());
    EXPECT_EQ(strip->pnlFolders->width(), strip->width());
    QTest::keyClicks(editor->edtFirstName, QStringLiteral("Bob"));

    AnswerSelectGroups(friends);
    QTest::mouseClick(strip->btnFolders, Qt::LeftButton);
    EXPECT_EQ(strip->edtFolders->text(), QStringLiteral("Friends"));
    EXPECT_TRUE(SavedScreenshot(*editor, QStringLiteral("strip/contact-editor.png")));
    editor->actFileSave->trigger();
    EXPECT_EQ(LoadContact(editor->Record()->GetID())->GetFolders().GetIDs(), QList<int> {friends});
}

} // namespace
} // namespace morvallin::test
