/*
 * Drives the photo tab of a contact editor as a user would, once with a PNG and once with a JPEG.
 * Each round paints a small picture in the test's home folder, picks it in the file dialog and
 * checks the page. It then saves the editor and loads the contact anew by its id to compare the
 * picture's size. Both rounds share one editor, so the second finds the first one's photo already
 * there.
 */
#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "contacts/Contact.h"
#include "contacts/ContactPhotos.h"
#include "contacts/ContactPhotosPage.h"
#include "contacts/EditContactFrm.h"
#include "main/MainFrm.h"

#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <stdexcept>

namespace morvallin::test
{
namespace
{

class ContactPhotoTest : public ListPagesFixture
{
protected:
    // Opens the first contact of the Contacts page with Enter, as the user does.
    TEditContactForm& OpenFirstContact()
    {
        // The page has to be shown first, because Enter acts on a row of the list in view.
        ShowPanel("pnlContact");
        EnterOnRow(0);
        for (TEditContactForm* editor : ContactEditors())
            if (editor->isVisible())
                return *editor;
        // The method returns a reference, so it cannot use ASSERT macros, which return void;
        // throwing ends the test instead.
        throw std::runtime_error("no contact editor opened");
    }

    static void ClickTab(QTabWidget& tabs, QWidget* page)
    {
        QTabBar* bar = tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs.indexOf(page)).center());
        Settle();
    }
};

// Each picture kind the photo dialog offers is picked in it and shown from the contact's stored row.
TEST_F(ContactPhotoTest, APictureChosenInThePhotoDialogIsStoredAndShown)
{
    const struct {
        const char* fileName;
        const char* format;
    } cases[] = {
        {"portrait.png", "PNG"},
        {"portrait.jpg", "JPEG"},
    };
    TEditContactForm& editor = OpenFirstContact();
    editor.resize(700, 560);
    ClickTab(*editor.pcMain, editor.tsPhoto);
    TContactPhotosPage& photos = *editor.tsPhoto;
    ASSERT_TRUE(photos.isVisible());
    const int id = editor.Contact()->GetID();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fileName);
        const QString picked = home_.file(QString::fromLatin1(c.fileName));
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(QColor(30, 120, 200));
        ASSERT_TRUE(picture.save(picked, c.format));
        const int before = editor.Contact()->GetPhotos().Count();

        QStringList offered;
        // Queued before the click because the modal dialog holds up the click until it closes; the
        // timer fires inside the dialog's own event loop. An ASSERT in here leaves only the
        // lambda, so the check on the offered filters below also shows that the dialog was
        // reached.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            offered = dialog->nameFilters();
            dialog->selectFile(picked);
            // QFileDialog makes accept() protected, so it is called through QDialog, where it is a
            // public slot.
            static_cast<QDialog*>(dialog)->accept();
        });
        QWidget* add = photos.tbPhotos->widgetForAction(photos.actAdd);
        ASSERT_NE(add, nullptr);
        QTest::mouseClick(add, Qt::LeftButton);
        Settle();

        ASSERT_FALSE(offered.isEmpty());
        EXPECT_TRUE(offered.first().contains(QStringLiteral("*.png"))) << "all pictures include PNG";
        EXPECT_EQ(offered.filter(QStringLiteral("(*.png)")).size(), 1) << offered.join('\n').toStdString();
        ASSERT_EQ(editor.Contact()->GetPhotos().Count(), before + 1);
        // Photos count from 0, so the old count is the new photo's index: with 2 photos before,
        // the new one is at 2.
        EXPECT_EQ(photos.ShownIndex(), before);
        EXPECT_TRUE(photos.IsPictureShown());
        EXPECT_EQ(photos.imgPhoto->pixmap().size(), picture.size());

        editor.actFileSave->trigger();
        Settle();
        auto stored = TDomainObject::Create<TContact>(id);
        ASSERT_EQ(stored->GetPhotos().Count(), before + 1);
        const QImage kept(stored->GetPhotos().Item(before)->GetFullPath());
        EXPECT_EQ(kept.size(), picture.size()) << "a copy in the attachment folder";
    }
    EXPECT_TRUE(SavedScreenshot(editor, QStringLiteral("list-pages/contact-photo.png")));
}

} // namespace
} // namespace morvallin::test
