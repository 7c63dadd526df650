/*
 * Drives the table size dialog by typed digits and button clicks, then compares the counts it
 * reports and the result of its modal run with what each input should give.
 */
#include "richtext/qrTableSizeFrm.h"

#include "Screenshot.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

TEST(TableSizeForm, AcceptsOneToAHundredRowsAndColumns)
{
    QWidget owner;
    TqrTableSizeForm form(&owner);
    EXPECT_EQ(form.windowTitle(), "New Table");
    auto* rows = form.findChild<QSpinBox*>("edtRowCount");
    auto* cols = form.findChild<QSpinBox*>("edtColCount");
    ASSERT_TRUE(rows && cols);
    EXPECT_EQ(form.RowCount(), 3);
    EXPECT_EQ(form.ColCount(), 3);
    const struct {
        const char* Typed;
        int Expected;
    } cases[] = {{"7", 7}, {"100", 100}, {"250", 25}, {"0", 3}};
    for (const auto& c : cases) {
        // The third digit of 250 would pass 100, so the spin box refuses it and keeps 25; 0 lies
        // below the minimum, so interpretText falls back to the 3 set here.
        rows->setValue(3);
        rows->selectAll();
        QTest::keyClicks(rows, c.Typed);
        rows->interpretText();
        QTest::keyClick(rows, Qt::Key_Tab);
        EXPECT_EQ(form.RowCount(), c.Expected) << c.Typed;
    }
    EXPECT_EQ(rows->minimum(), 1);
    EXPECT_EQ(cols->maximum(), 100);
    form.show();
    EXPECT_TRUE(morvallin::test::SavedScreenshot(form, QStringLiteral("richtext-new-table.png")));
}

TEST(TableSizeForm, OkAndCancelGiveTheirResults)
{
    QWidget owner;
    for (const char* button : {"btnOK", "btnCancel"}) {
        TqrTableSizeForm form(&owner);
        // Queued before exec, which blocks: the click runs once the dialog's own event loop is
        // turning, and ends it.
        QTimer::singleShot(0, &form, [&form, button] { form.findChild<QPushButton*>(button)->click(); });
        const int result = form.exec();
        EXPECT_EQ(result, QString(button) == "btnOK" ? QDialog::Accepted : QDialog::Rejected) << button;
    }
}
