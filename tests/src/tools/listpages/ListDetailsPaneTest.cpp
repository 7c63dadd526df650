#include "DataSet.h"
#include "Field.h"
#include "ListPagesFixture.h"
#include "Screenshot.h"
#include "VerticalGrid.h"
#include "contacts/Contact.h"
#include "contacts/ContactAddressPanel.h"
#include "contacts/EditContactFrm.h"
#include "controls/qrDBControls.h"
#include "details/InfoAllFieldsFram.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/InfoViewDataSet.h"
#include "main/MainMenus.h"
#include "records/InfoObjectBase.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <map>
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
    TDataSet& ListedRows() const { return Page().GetDataSet()->DataSet(); }
    // Every value of the listed rows, by record ID, as the list's grid reads them.
    std::map<int, QStringList> ListedValues() const
    {
        const TDataSet& rows = ListedRows();
        const int id = rows.FieldByName(QStringLiteral("C_ID"))->Index();
        std::map<int, QStringList> values;
        for (int index = 0; index < rows.RecordCount(); ++index) {
            QStringList& row = values[rows.ValueAt(index, id).toInt()];
            for (int column = 0; column < rows.FieldCount(); ++column)
                row.append(rows.ValueAt(index, column).toString());
        }
        return values;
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

// After a save in the editor the list shows the saved values in the row's shown columns and in those it
// reads later, also once it has read those for every row; no other row changes.
TEST_F(ListDetailsPaneTest, TheListShowsTheValuesSavedInTheEditorInTheSavedRowAlone)
{
    ShowPanel("pnlContact");
    const std::map<int, QStringList> before = ListedValues();
    ASSERT_EQ(ShownTitles().value(1), QStringLiteral("Li Demo"));
    EnterOnRow(1);
    TEditContactForm& editor = ShownContactEditor();
    const int savedID = editor.Contact()->GetID();
    const struct {
        QComboBox* Edit;
        const char* Column;
        const char* Typed;
    } typed[] = {{editor.edtCompany, "C_Company", "Harbour Works"},
        {editor.edtWorkPosition, "C_WorkPosition", "Harbour Master"}};
    for (const auto& edit : typed) {
        edit.Edit->lineEdit()->setFocus();
        edit.Edit->lineEdit()->selectAll();
        QTest::keyClicks(edit.Edit->lineEdit(), QLatin1String(edit.Typed));
    }
    editor.actFileSaveAndClose->trigger();
    Settle();

    TDataSet& rows = ListedRows();
    ASSERT_TRUE(rows.Locate(QStringLiteral("C_ID"), savedID));
    for (const char* sort : {"", "C_WorkPosition"}) {
        SCOPED_TRACE(sort);
        // A sort on a column read later reads it for every row.
        rows.SetSort(QLatin1String(sort));
        std::map<int, QStringList> after = ListedValues();
        for (const auto& edit : typed) {
            const QString column = QLatin1String(edit.Column);
            EXPECT_EQ(after[savedID].value(rows.FieldByName(column)->Index()), QLatin1String(edit.Typed));
            EXPECT_EQ(rows.FieldByName(column)->AsString(), QLatin1String(edit.Typed)) << "the current row";
        }
        after.erase(savedID);
        std::map<int, QStringList> others = before;
        others.erase(savedID);
        EXPECT_EQ(after, others);
    }
}

// "Filled Fields" leaves out a country row that holds the country new contacts get, also while the options
// name none (new contacts then get the country of the user's language); another country is listed.
TEST_F(ListDetailsPaneTest, FilledFieldsLeaveOutTheCountryNewContactsGet)
{
    ShowPanel("pnlContact");
    const QString businessCountry = TInfoAllFieldsFrame::RowName(QStringLiteral("C_BusinessCountry"));
    const QString homeCountry = TInfoAllFieldsFrame::RowName(QStringLiteral("C_HomeCountry"));
    const struct {
        const char* Name;
        const char* TypedBusinessCountry;
        bool BusinessCountryListed;
    } cases[] {
        {"Preset", nullptr, false},
        {"Abroad", "Canada", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QApplication::setActiveWindow(window_.get());
        ListView().setFocus();
        QTest::keyClick(&ListView(), Qt::Key_N, Qt::ControlModifier);
        Settle();
        TEditContactForm& editor = ShownContactEditor();
        QApplication::setActiveWindow(&editor);
        Settle();
        ASSERT_NE(editor.focusWidget(), nullptr);
        QTest::keyClicks(editor.focusWidget(), QLatin1String(c.Name));
        if (c.TypedBusinessCountry != nullptr) {
            QLineEdit* country = editor.pnlAddress->cboCountry->lineEdit();
            country->setFocus();
            country->selectAll();
            QTest::keyClicks(country, QLatin1String(c.TypedBusinessCountry));
        }
        QTest::keyClick(editor.focusWidget(), Qt::Key_S, Qt::ControlModifier);
        Settle();

        const int row = ShownTitles().indexOf(QLatin1String(c.Name));
        ASSERT_GE(row, 0);
        QAbstractItemView& list = ListView();
        QTest::mouseClick(
            list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, 1)).center());
        Settle();
        ASSERT_EQ(Page().GetCurrentObject()->GetDisplayName(), QLatin1String(c.Name));
        ASSERT_EQ(Details().GetFieldRange(), TInfoFieldRange::Filled);
        EXPECT_EQ(Details().Grid()->IsRowVisible(businessCountry), c.BusinessCountryListed);
        EXPECT_FALSE(Details().Grid()->IsRowVisible(homeCountry));
        EXPECT_TRUE(SavedScreenshot(*window_, QStringLiteral("lists/ContactFilledFields%1.png").arg(c.Name)));
    }
}

// A Locate typed into the toolbar's box moves to the record found, and "Filled Fields" shows that record's
// filled fields, not those of the record before; so does a move back by the keyboard.
TEST_F(ListDetailsPaneTest, FilledFieldsFollowTheRecordALocateMovesTo)
{
    ShowPanel("pnlContact");
    ASSERT_EQ(Details().GetFieldRange(), TInfoFieldRange::Filled);
    const QString mobile = TInfoAllFieldsFrame::RowName(QStringLiteral("C_Mobile"));
    const QString homePhone = TInfoAllFieldsFrame::RowName(QStringLiteral("C_HomePhone"));
    ASSERT_EQ(Page().GetCurrentObject()->GetDisplayName(), QStringLiteral("Anna Sample"));
    ASSERT_TRUE(Details().Grid()->IsRowVisible(mobile));
    ASSERT_FALSE(Details().Grid()->IsRowVisible(homePhone));

    QLineEdit* locate = window_->Menus().LocateOrFilterBox()->lineEdit();
    locate->setFocus();
    QTest::keyClicks(locate, QStringLiteral("So"));
    QTest::keyClick(locate, Qt::Key_Return);
    Settle();
    ASSERT_EQ(Page().GetCurrentObject()->GetDisplayName(), QStringLiteral("Sofia Fictional"));
    EXPECT_FALSE(Details().Grid()->IsRowVisible(mobile)) << "Sofia Fictional has no mobile phone";
    EXPECT_TRUE(Details().Grid()->IsRowVisible(homePhone));

    ListView().setFocus();
    QTest::keyClick(&ListView(), Qt::Key_Home);
    Settle();
    ASSERT_EQ(Page().GetCurrentObject()->GetDisplayName(), QStringLiteral("Anna Sample"));
    EXPECT_TRUE(Details().Grid()->IsRowVisible(mobile));
    EXPECT_FALSE(Details().Grid()->IsRowVisible(homePhone));
}

} // namespace
} // namespace morvallin::test
