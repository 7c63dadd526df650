#include "ListPagesFixture.h"
#include "VerticalGrid.h"
#include "contacts/EditContactFrm.h"
#include "controls/qrDBControls.h"
#include "details/InfoAllFieldsFram.h"
#include "lists/InfoViewBaseFrm.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>

#include <stdexcept>

namespace morvallin::test
{
namespace
{

class ListDetailsPaneTest : public ListPagesFixture
{
protected:
    TEditContactForm& ShownContactEditor() const
    {
        for (TEditContactForm* editor : ContactEditors())
            if (editor->isVisible())
                return *editor;
        throw std::runtime_error("no contact editor opened");
    }
    TInfoAllFieldsFrame& Details() const
    {
        auto* details = qobject_cast<TInfoAllFieldsFrame*>(Page().DetailsFrame());
        if (!details)
            throw std::runtime_error("the page shows no details pane");
        return *details;
    }
};

// The details pane gains the row of a field that a save in the record's editor filled, without the
// user moving off the record and back.
TEST_F(ListDetailsPaneTest, AFieldFilledInTheEditorShowsInTheDetailsPaneAtOnce)
{
    ShowPanel("pnlContact");
    ASSERT_EQ(ShownTitles().value(1), QStringLiteral("Li Demo"));
    const QString companyRow = TInfoAllFieldsFrame::RowName(QStringLiteral("C_Company"));
    EnterOnRow(1);
    ASSERT_FALSE(Details().Grid()->IsRowVisible(companyRow)) << "the demo's Li Demo has no company";

    TEditContactForm& editor = ShownContactEditor();
    QLineEdit* company = editor.edtCompany->lineEdit();
    company->setFocus();
    QTest::keyClicks(company, QStringLiteral("Harbour Works"));
    editor.actFileSaveAndClose->trigger();
    Settle();

    EXPECT_TRUE(Details().Grid()->IsRowVisible(companyRow));
}

} // namespace
} // namespace morvallin::test
