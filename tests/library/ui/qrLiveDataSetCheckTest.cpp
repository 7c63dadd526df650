/*
 * Each test posts or deletes through a live data set whose check runner was created for a small
 * two-field editor, then looks at the focus, the text shown and what became of the row. The
 * fixture inserts one row and opens the set on it. Message boxes are diverted into a string list,
 * so a test compares exact texts.
 */
#include "DomainTestFile.h"
#include "dialogs/qrDataChecker.h"
#include "dialogs/qrInformationBox.h"
#include "qrLiveDomainDataSet.h"

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace morvallin::test
{

namespace
{

// An item editor whose controls are found by name.
class TItemEditor : public QWidget, public IDataEditor
{
public:
    TItemEditor()
    {
        // The member initialisers have already created both edits when this body runs, so the loop
        // can use them.
        auto* layout = new QVBoxLayout(this);
        for (QLineEdit* edit : {edtName, edtValue}) {
            layout->addWidget(edit);
            edit->setText(QStringLiteral("text"));
        }
        edtName->setObjectName(QStringLiteral("edtName"));
        edtValue->setObjectName(QStringLiteral("edtValue"));
    }

    TDataCheckOptions GetCheckOptions() const override { return dcoNameContainsField; }
    QWidget* GetRootControl() const override { return const_cast<TItemEditor*>(this); }
    void FillCtrlFieldMap(TCtrlFieldMap&) const override { }
    QString GetTableName() const override { return QStringLiteral("T_Item"); }

    QLineEdit* edtName = new QLineEdit(this);
    QLineEdit* edtValue = new QLineEdit(this);
};

class qrLiveDataSetCheckTest : public DomainTest
{
protected:
    void SetUp() override
    {
        DomainTest::SetUp();
        InsertRow(QStringLiteral("Anna"), 1);
        editor_.show();
        QApplication::setActiveWindow(&editor_);
        // Focus starts on edtValue, so finding it on edtName later proves that the failed check
        // moved it.
        editor_.edtValue->setFocus();
        list_ = std::make_unique<TLiveDomainDataSet>(
            OpenItems(), TTestItem::ClassType(), TDataEditorCheckRunner::Create(&editor_));
    }

    void TearDown() override
    {
        // The set goes while the editor its check runner points to still exists.
        list_.reset();
        DomainTest::TearDown();
    }

    TItemEditor editor_;
    QStringList shown_;
    TqrInformationBox::TOverride boxes_ {[this](const QString& text) { shown_.append(text); }};
    std::unique_ptr<TLiveDomainDataSet> list_;
};

} // namespace

TEST_F(qrLiveDataSetCheckTest, PostingAnInvalidRowFocusesTheControlOfTheColumn)
{
    list_->Edit();
    list_->Current().SetName(QString());
    EXPECT_THROW(list_->Post(), EAbort);
    EXPECT_EQ(QApplication::focusWidget(), editor_.edtName);
    EXPECT_EQ(editor_.edtName->selectedText(), QStringLiteral("text"));
    EXPECT_EQ(shown_, QStringList({QStringLiteral("Name cannot be empty!")}));
    // The refused post leaves the set in edit state, so the entry can still be corrected.
    EXPECT_EQ(list_->DataSet().State(), dsEdit);
}

TEST_F(qrLiveDataSetCheckTest, ADeleteTheMapperRefusesKeepsRecordAndRow)
{
    // The hook throws a plain Exception, yet the caller gets EAbort, because the text has been
    // shown by then.
    TTestItemMapper::checkDelete = [](TDomainObject&) { throw Exception(QStringLiteral("Still in use")); };
    list_->First();
    EXPECT_THROW(list_->Delete(), EAbort);
    EXPECT_EQ(shown_, QStringList({QStringLiteral("Still in use")}));
    EXPECT_EQ(list_->DataSet().RecordCount(), 1);
    EXPECT_EQ(CountRows(), 1);
    EXPECT_EQ(QApplication::focusWidget(), editor_.edtValue);
}

} // namespace morvallin::test
