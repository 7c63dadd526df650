/*
 * Checks the colour combo box at two levels: the pixels of a single swatch, and the items as a
 * user picks them with the keyboard. Each item carries a value and a separate tag, and both have
 * to follow the selection.
 */
#include "qrColorImageComboBox.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

namespace
{

TEST(ColorImageComboBox, SwatchesAreFramedSquaresOnATransparentEdge)
{
    struct TCase {
        QColor Color;
        QColor Inside;
    };
    const QColor window(250, 250, 240);
    // An invalid colour stands for none, and its square shows the window colour passed in.
    const TCase cases[] = {{QColor(255, 0, 0), QColor(255, 0, 0)}, {QColor(), window}};
    for (const TCase& c : cases) {
        const QImage swatch = TqrColorImageComboBox::ColorSwatch(c.Color, window).toImage();
        ASSERT_EQ(swatch.size(), QSize(16, 16));
        // Row 0 and column 0 are transparent, so the frame runs from 1 to 15 and pixel 8 lies in
        // its middle.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(qAlpha(swatch.pixel(0, i)), 0) << i;
            EXPECT_EQ(qAlpha(swatch.pixel(i, 0)), 0) << i;
        }
        EXPECT_EQ(QColor(swatch.pixel(1, 1)), QColor(Qt::black));
        EXPECT_EQ(QColor(swatch.pixel(15, 15)), QColor(Qt::black));
        EXPECT_EQ(QColor(swatch.pixel(8, 8)), c.Inside);
    }
}

TEST(ColorImageComboBox, ItemsKeepValueAndTagAndArePickedByKeys)
{
    TqrColorImageComboBox combo;
    combo.AddColorItem(QStringLiteral("None"), QColor(), 0, QVariant());
    combo.AddColorItem(QStringLiteral("Important"), QColor(255, 128, 128), 7, 1);
    combo.AddColorItem(QStringLiteral("Business"), QColor(128, 128, 255), 8, 2);
    combo.show();

    // The first item added becomes current, so two steps down go from index 0 to 2, Business.
    QTest::keyClick(&combo, Qt::Key_Down);
    QTest::keyClick(&combo, Qt::Key_Down);

    EXPECT_EQ(combo.currentText(), QStringLiteral("Business"));
    EXPECT_EQ(combo.currentData(), QVariant(2));
    EXPECT_EQ(combo.currentData(TqrColorImageComboBox::TagRole), QVariant(8));
    EXPECT_FALSE(combo.itemIcon(1).isNull());
    combo.resize(160, combo.sizeHint().height());
    combo.grab().save(QStringLiteral("/tmp/color-combo.png"));
}

} // namespace
