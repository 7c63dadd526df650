/*
 * Checks the colour combo box in three steps: the swatch picture pixel by pixel, the value and tag
 * kept with an item, and the two-way link to a data field. In the last step the record's value
 * selects the item that holds it, and a key press writes the new item's value back and puts the
 * record into edit state.
 */
#include "controls/qrDBColorImageComboBox.h"

#include "DataSet.h"
#include "DataSource.h"
#include "Field.h"
#include "FieldDefs.h"
#include "RowStore.h"
#include "Screenshot.h"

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
    // An invalid colour means no colour: the frame stays, and the inside takes the window colour.
    const TCase cases[] = {{QColor(255, 0, 0), QColor(255, 0, 0)}, {QColor(), window}};
    for (const TCase& c : cases) {
        const QImage swatch = TqrDBColorImageComboBox::ColorSwatch(c.Color, window).toImage();
        ASSERT_EQ(swatch.size(), QSize(16, 16));
        // Row 0 and column 0 are transparent and the black frame runs from 1 to 15, so the visible
        // square is 15 pixels wide in a 16 pixel image. Alpha is tested apart because QColor built
        // from a pixel value ignores it.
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
    TqrDBColorImageComboBox combo;
    combo.AddColorItem(QStringLiteral("None"), QColor(), 0, QVariant());
    combo.AddColorItem(QStringLiteral("Important"), QColor(255, 128, 128), 7, 1);
    combo.AddColorItem(QStringLiteral("Business"), QColor(128, 128, 255), 8, 2);
    combo.show();

    // The first item added is current at the start, so two presses go from 0 to 2, which is
    // Business with value 2 and tag 8.
    QTest::keyClick(&combo, Qt::Key_Down);
    QTest::keyClick(&combo, Qt::Key_Down);

    EXPECT_EQ(combo.currentText(), QStringLiteral("Business"));
    EXPECT_EQ(combo.currentData(), QVariant(2));
    EXPECT_EQ(combo.currentData(TqrDBColorImageComboBox::TagRole), QVariant(8));
    EXPECT_FALSE(combo.itemIcon(1).isNull());
    combo.resize(160, combo.sizeHint().height());
    EXPECT_TRUE(morvallin::test::SavedScreenshot(combo, QStringLiteral("color-combo.png")));
}

TEST(ColorImageComboBox, ShowsTheFieldsLabelAndWritesTheOnePicked)
{
    TDataSet record;
    TFieldDefs defs;
    defs.Add(QStringLiteral("C_LabelID"), ftInteger);
    // The first row holds label 2, and the second is left null for the check at the end.
    record.LoadRows(defs, [](TRowStore& store) {
        store.SetValue(0, store.AppendRow(), 2);
        store.AppendRow();
    });
    TDataSource source;
    source.SetDataSet(&record);
    TqrDBColorImageComboBox combo;
    for (int label = 1; label <= 3; ++label)
        combo.AddColorItem(QStringLiteral("Label %1").arg(label), QColor(label * 60, 0, 0), label, label);
    combo.SetDataField(QStringLiteral("C_LabelID"));
    combo.SetDataSource(&source);
    combo.show();
    // Labels 1 to 3 sit at indexes 0 to 2, so the stored 2 selects index 1. One press down then
    // gives index 2 and writes 3.
    EXPECT_EQ(combo.currentIndex(), 1);

    QTest::keyClick(&combo, Qt::Key_Down);
    EXPECT_EQ(record.State(), dsEdit);
    EXPECT_EQ(record.FieldByName(QStringLiteral("C_LabelID"))->Value(), QVariant(3));

    // Drops the edit before moving on. The next row's null matches no item, which clears the
    // selection.
    record.Cancel();
    record.Next();
    EXPECT_EQ(combo.currentIndex(), -1);
    source.SetDataSet(nullptr);
}

} // namespace
