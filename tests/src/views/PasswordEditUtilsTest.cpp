/*
 * Checks that masking a password edit alters only its display, and that filling the outgoing
 * authentication kinds replaces a combo box's items without signalling a change.
 */
#include "passwords/PasswordEditUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

TEST(PasswordEditUtils, MaskingHidesAndShowsWhatWasTypedWithoutChangingIt)
{
    QLineEdit edit;
    const QString typed = QStringLiteral("s3cret!");
    QTest::keyClicks(&edit, typed);
    // The second masked pass follows an unmasked one, so hiding is tried from the default echo
    // mode and again after showing.
    for (const bool masked : {true, false, true}) {
        TPasswordEditUtils::SetPasswordEditMasked(&edit, masked);
        EXPECT_EQ(edit.echoMode(), masked ? QLineEdit::Password : QLineEdit::Normal);
        EXPECT_EQ(edit.displayText() == typed, !masked) << masked;
        EXPECT_EQ(edit.text(), typed);
    }
}

TEST(PasswordEditUtils, AuthenticationKindsReplaceTheItemsQuietly)
{
    QComboBox combo;
    combo.addItems({QStringLiteral("old"), QStringLiteral("items"), QStringLiteral("here")});
    // Attached after addItems, which itself moves the index of an empty combo box from -1 to 0.
    QSignalSpy changes(&combo, &QComboBox::currentIndexChanged);
    // The second fill finds two items in place; appending would give four.
    for (int fill = 0; fill < 2; ++fill) {
        TPasswordEditUtils::FillOutgoingAuthenticationTypes(&combo);
        ASSERT_EQ(combo.count(), 2);
        EXPECT_EQ(combo.itemText(0), QStringLiteral("Not Require Authentication"));
        EXPECT_EQ(combo.itemText(1), QStringLiteral("Require Authentication"));
        EXPECT_EQ(combo.itemData(0), QVariant(0));
        EXPECT_EQ(combo.itemData(1), QVariant(1));
    }
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
