/*
 * Checks that TOnChangedEventManager silences the registered controls while a suspension lasts and
 * then puts back their former signal state. Suspensions nest, so each DisableEvents needs its own
 * EnableEvents. The fixture registers a line edit and two radio buttons before a test suspends
 * anything, because registering during a suspension is refused.
 */
#include "forms/qrEventManager.h"

#include "Exception.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

class EventManagerTest : public ::testing::Test
{
protected:
    QWidget form;
    QLineEdit* subject = new QLineEdit(&form);
    QRadioButton* daily = new QRadioButton(&form);
    QRadioButton* weekly = new QRadioButton(&form);
    TOnChangedEventManager manager;

    void SetUp() override
    {
        manager.RegisterEvent(subject);
        manager.RegisterRadioButtons({daily, weekly});
        form.show();
    }
};

TEST_F(EventManagerTest, HandlersAreSilentExactlyWhileSuspendedNested)
{
    QSignalSpy edited(subject, &QLineEdit::textChanged);
    QSignalSpy toggled(weekly, &QRadioButton::toggled);

    manager.DisableEvents();
    manager.DisableEvents();
    subject->setText(QStringLiteral("loaded"));
    weekly->setChecked(true);
    manager.EnableEvents();
    // One level still holds.
    EXPECT_TRUE(manager.IsDisabled());
    subject->setText(QStringLiteral("still loading"));
    EXPECT_EQ(edited.count(), 0);
    EXPECT_EQ(toggled.count(), 0);
    manager.EnableEvents();
    EXPECT_FALSE(manager.IsDisabled());

    // The silent changes did take effect: weekly is checked by now, so the click on daily unchecks
    // it through the automatic exclusion of sibling radio buttons, which gives one toggled.
    QTest::keyClick(subject, Qt::Key_X);
    QTest::mouseClick(daily, Qt::LeftButton);
    EXPECT_EQ(edited.count(), 1);
    EXPECT_EQ(toggled.count(), 1);
}

TEST_F(EventManagerTest, EnablingRestoresAControlAlreadySilencedByItsOwner)
{
    // Blocked before the suspension, so EnableEvents has to restore the remembered state instead
    // of simply unblocking.
    subject->blockSignals(true);
    manager.DisableEvents();
    manager.EnableEvents();
    EXPECT_TRUE(subject->signalsBlocked());
    EXPECT_FALSE(daily->signalsBlocked());
}

TEST_F(EventManagerTest, MisuseIsAnAssertionFailure)
{
    EXPECT_THROW(manager.EnableEvents(), EAssertionFailed);
    manager.DisableEvents();
    EXPECT_THROW(manager.RegisterEvent(subject), EAssertionFailed);
    EXPECT_THROW(manager.RegisterEditProperties({subject}), EAssertionFailed);
    EXPECT_THROW(manager.RegisterRadioButtons({daily}), EAssertionFailed);
    // The refused registrations leave the count at one, so this call balances it and the next one
    // throws.
    manager.EnableEvents();
    EXPECT_THROW(manager.EnableEvents(), EAssertionFailed);
}

TEST_F(EventManagerTest, AControlFreedWhileSuspendedIsSkipped)
{
    manager.DisableEvents();
    delete weekly;
    manager.EnableEvents();
    EXPECT_FALSE(daily->signalsBlocked());
}

} // namespace
