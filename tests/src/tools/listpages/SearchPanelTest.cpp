#include "ListPagesFixture.h"
#include "main/MainFrm.h"
#include "records/InfoClass.h"
#include "records/InfoTypeMgr.h"

namespace morvallin::test
{
namespace
{

class SearchPanelTest : public ListPagesFixture
{
protected:
    // The record type the page shown is about, by its class name.
    std::string ShownType() const
    {
        TWorkPageKind kind = wpkToday;
        int infoTypeID = NullInteger;
        window_->GetCurrentWorkPage(kind, infoTypeID);
        const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID);
        return infoClass ? infoClass->ClassName().toStdString() : "";
    }
};

// The Search and Recycle Bin panels open on the record type of the page shown before them: events from the
// Today and calendar pages, the type of the list from a list page, also from the Search page or the bin.
TEST_F(SearchPanelTest, TheSearchAndBinPanelsOpenOnTheTypeOfThePageShownBefore)
{
    // The panels in the order the user clicks them, with the type the Search page or the bin opens on.
    const struct {
        const char* panel;
        const char* type;
    } clicks[] = {
        {"pnlToday", nullptr},
        {"pnlAdvancedFind", "TEvent"},
        {"pnlNote", nullptr},
        {"pnlAdvancedFind", "TNote"},
        {"pnlCalendars", nullptr},
        {"pnlAdvancedFind", "TEvent"},
        {"pnlContact", nullptr},
        {"pnlAdvancedFind", "TContact"},
        {"pnlTask", nullptr},
        {"pnlRecycleBin", "TTask"},
        {"pnlAdvancedFind", "TTask"},
        {"pnlRecycleBin", "TTask"},
        {"pnlToday", nullptr},
        {"pnlRecycleBin", "TEvent"},
        {"pnlPassword", nullptr},
        {"pnlAdvancedFind", "TPassword"},
    };
    for (const auto& click : clicks) {
        ShowPanel(click.panel);
        if (click.type != nullptr) {
            EXPECT_EQ(ShownType(), click.type) << click.panel;
        }
    }
}

} // namespace
} // namespace morvallin::test
