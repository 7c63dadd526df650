/*
 * Checks that the default country in the contact options and the home country of a new contact
 * agree, in both directions. One helper opens the options dialog, hands its contact page to the
 * caller and confirms with OK; the other opens a new contact, reads its country and discards it.
 * The test uses them in turn, first with the country as given and then with one typed into the
 * options.
 */
#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "contacts/Contact.h"
#include "contacts/EditContactFrm.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "options/ContactOptionsFram.h"
#include "options/OptionsFrm.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

namespace morvallin::test
{
namespace
{

class DefaultCountryTest : public ListPagesFixture
{
protected:
    // Tools > Options on the Contacts page; the handler sees the page of contact options, then OK.
    void InContactOptions(const std::function<void(TContactOptionsFrame&)>& handle)
    {
        bool seen = false;
        // The dialog is modal, so triggering its action returns only after it closes. The zero
        // timer is set beforehand and fires inside the dialog's own event loop, where the page can
        // be reached.
        QTimer::singleShot(0, [&] {
            auto* options = qobject_cast<TOptionsForm*>(QApplication::activeModalWidget());
            ASSERT_NE(options, nullptr);
            auto* page = dynamic_cast<TContactOptionsFrame*>(options->VisiblePage());
            ASSERT_NE(page, nullptr);
            handle(*page);
            // A failed ASSERT leaves only this lambda, so the flag tells the helper whether the
            // handler really ran.
            seen = true;
            QTest::mouseClick(options->btnOK, Qt::LeftButton);
        });
        window_->Actions().Action(QStringLiteral("actToolsOptions"))->trigger();
        Settle();
        EXPECT_TRUE(seen);
    }
    // The home country of a new contact, opened from the Contacts page's New command.
    QString NewContactsCountry()
    {
        window_->Actions().Action(QStringLiteral("actActionNewInfo"))->trigger();
        Settle();
        for (TEditContactForm* editor : ContactEditors()) {
            if (!editor->isVisible())
                continue;
            // The country is copied before the editor is freed, since the contact is reached
            // through that editor.
            const QString country = editor->Contact()->GetHomeCountry();
            editor->FreeWithoutQuery();
            Settle();
            return country;
        }
        throw std::runtime_error("no contact editor opened");
    }
};

// "Default country/region" shows the country new contacts get, and the one set there is theirs.
TEST_F(DefaultCountryTest, TheOptionShowsTheCountryNewContactsGet)
{
    ShowPanel("pnlContact");
    // Read before the options are opened, so the value is what a new contact gets without any
    // visit to the dialog.
    const QString given = NewContactsCountry();
    EXPECT_FALSE(given.isEmpty());
    QString shown;
    InContactOptions([&shown](TContactOptionsFrame& page) {
        shown = page.edtDefaultCountry->text();
        EXPECT_TRUE(SavedScreenshot(*page.window(), QStringLiteral("options/ContactOptions.png")));
    });
    EXPECT_EQ(shown, given);
    // The helper pressed OK without an edit, and that must leave the country as it was.
    EXPECT_EQ(NewContactsCountry(), given);

    InContactOptions([](TContactOptionsFrame& page) {
        // Selecting the old text makes the typed name replace it; otherwise the two could run
        // together.
        page.edtDefaultCountry->selectAll();
        QTest::keyClicks(page.edtDefaultCountry, QStringLiteral("Canada"));
    });
    EXPECT_EQ(NewContactsCountry(), QStringLiteral("Canada"));
    // Opening the dialog again shows that the new country was kept and not only passed on to the
    // contact.
    InContactOptions([&shown](TContactOptionsFrame& page) { shown = page.edtDefaultCountry->text(); });
    EXPECT_EQ(shown, QStringLiteral("Canada"));
}

} // namespace
} // namespace morvallin::test
