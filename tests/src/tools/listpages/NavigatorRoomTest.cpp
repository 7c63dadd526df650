#include "ListPagesFixture.h"
#include "NavBar.h"
#include "Screenshot.h"
#include "controls/qrWrapCheckBox.h"
#include "main/FormBounds.h"
#include "main/MainFrm.h"

#include <QRegion>

namespace morvallin::test
{
namespace
{

class NavigatorRoomTest : public ListPagesFixture
{
};

// At the window's first size on a 1280x900 screen and at its designed size, the calendar navigators'
// check boxes show their whole captions, two lines where they wrap: the bar's lowest large buttons
// join the small row to leave them the room.
TEST_F(NavigatorRoomTest, TheNavigatorsCheckBoxesShowTheirWholeCaptionAtTheFirstAndDesignedSizes)
{
    const QSize designed(773, 544);
    const struct {
        const char* name;
        QSize window;
    } sizes[] = {
        {"first", TFormBoundsUtils::FirstMainWindowSize(designed, {1280, 900})},
        {"designed", designed},
    };
    TNavBar& bar = *window_->NavBar();
    for (const auto& size : sizes) {
        window_->resize(size.window);
        for (const char* panel : {"pnlToday", "pnlCalendars"}) {
            SCOPED_TRACE(QStringLiteral("%1 size, %2").arg(size.name, panel).toStdString());
            ShowPanel(panel);
            QStringList shown;
            for (TqrWrapCheckBox* box : bar.ActivePanel()->findChildren<TqrWrapCheckBox*>()) {
                if (!box->isVisible())
                    continue;
                SCOPED_TRACE(box->objectName().toStdString());
                shown.append(box->objectName());
                EXPECT_GE(box->height(), box->heightForWidth(box->width())) << "no line of the caption cut";
                EXPECT_EQ(box->visibleRegion().boundingRect(), box->rect()) << "the whole box in sight";
            }
            EXPECT_FALSE(shown.isEmpty());
            if (QLatin1String(panel) == QLatin1String("pnlToday")) {
                EXPECT_TRUE(shown.contains(QStringLiteral("cbShowNoEndTimeTask")));
            }
            EXPECT_TRUE(SavedScreenshot(
                *window_, QStringLiteral("list-pages/navigator-%1-%2.png").arg(panel, size.name)));
        }
    }
}

} // namespace
} // namespace morvallin::test
