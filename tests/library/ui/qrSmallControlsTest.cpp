/*
 * Builds small controls as real widgets and checks their sizes, single pixels and caret state.
 * Painted results come through Snapshot, which grabs a widget into an image, so a test sets
 * caption, palette, direction or size first and reads pixels after. The separator test works with
 * a colour scheme provider that it installs and takes away again. The memo test relies on an
 * active window, since it moves the focus between two children of one form.
 */
#include "controls/qrGroupLine.h"
#include "controls/qrMemo.h"
#include "controls/qrSepLine.h"
#include "forms/qrOfficeTheme.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace
{

QImage Snapshot(QWidget& widget)
{
    return widget.grab().toImage();
}

TEST(GroupLine, AnEmptyCaptionStillMeasuresOneBlank)
{
    TqrGroupLine line;
    line.SetAddSpacesBeforeLabelCaption(0);
    line.SetAddSpacesAfterLabelCaption(0);
    EXPECT_EQ(line.ShownCaption(), QString());
    // With no caption and no added spaces there is no text to measure, so the height comes from a
    // single blank, plus one pixel.
    EXPECT_EQ(line.height(), line.fontMetrics().boundingRect(QStringLiteral(" ")).height() + 1);

    QFont big = line.font();
    big.setPointSize(big.pointSize() * 2);
    line.setFont(big);
    EXPECT_EQ(line.height(), QFontMetrics(big).boundingRect(QStringLiteral(" ")).height() + 1);
    EXPECT_EQ(line.minimumHeight(), line.maximumHeight());
}

TEST(GroupLine, TheRuleLiesBeforeAndAfterTheCaptionInBothDirections)
{
    for (Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction);
        TqrGroupLine line;
        line.SetCaption(QStringLiteral("Reminder"));
        line.setLayoutDirection(direction);
        line.resize(300, line.height());
        const QImage image = Snapshot(line);
        // Top row of a two-pixel band centred in the height: a height of 17 gives (17 - 2) / 2 =
        // 7.
        const int y = (line.height() - 2) / 2;
        const QColor shadow = line.palette().color(QPalette::Dark);
        const int captionWidth = line.fontMetrics().horizontalAdvance(line.ShownCaption());
        EXPECT_EQ(image.pixel(2, y), shadow.rgb());
        // With a caption 60 pixels wide this is column 86: just past the caption from left to
        // right, and still part of the rule when the layout is mirrored.
        EXPECT_EQ(image.pixel(16 + captionWidth + 10, y), shadow.rgb());
        EXPECT_EQ(image.pixel(295, y), shadow.rgb());
        if (direction == Qt::LeftToRight)
            image.save(QStringLiteral("/tmp/group-line.png"));
    }
}

TEST(SepLine, OrientationSetsTheThicknessAndOfficeColoursPaintTwoLines)
{
    // A fixed scheme makes the two colours below predictable; the provider would outlive this test
    // if the last line did not replace it with an empty one.
    SetOfficeColorSchemeProvider([] { return 0; });
    TqrSepLine line;
    EXPECT_EQ(line.size(), QSize(60, 2));
    line.SetOfficeSectionStyle(true);
    QImage image = Snapshot(line);
    EXPECT_EQ(QColor(image.pixel(30, 0)), QColor(106, 140, 203));
    EXPECT_EQ(QColor(image.pixel(30, 1)), QColor(241, 249, 255));

    line.SetOrientation(TqrSepLineOrientation::sloVertical);
    line.resize(line.width(), 40);
    EXPECT_EQ(line.width(), 2);
    image = Snapshot(line);
    EXPECT_EQ(QColor(image.pixel(0, 20)), QColor(106, 140, 203));
    EXPECT_EQ(QColor(image.pixel(1, 20)), QColor(241, 249, 255));
    SetOfficeColorSchemeProvider({});
}

TEST(BackgroundPanel, PaintsOnlyItsColour)
{
    TQrBackgroundPanel panel;
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(12, 34, 56));
    panel.setPalette(palette);
    panel.resize(20, 20);
    EXPECT_EQ(QColor(Snapshot(panel).pixel(10, 10)), QColor(12, 34, 56));
}

TEST(Memo, TheCaretHidesOnlyWhileFocusedWithHideCaret)
{
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* memo = new TqrMemo(&form);
    auto* other = new QLineEdit(&form);
    layout->addWidget(memo);
    layout->addWidget(other);
    form.show();
    QApplication::setActiveWindow(&form);

    memo->setFocus();
    EXPECT_FALSE(memo->IsCaretHidden());

    memo->SetHideCaret(true);
    EXPECT_TRUE(memo->IsCaretHidden());
    other->setFocus();
    EXPECT_FALSE(memo->IsCaretHidden());
    memo->setFocus();
    EXPECT_TRUE(memo->IsCaretHidden());
    memo->SetHideCaret(false);
    EXPECT_FALSE(memo->IsCaretHidden());
}

} // namespace
