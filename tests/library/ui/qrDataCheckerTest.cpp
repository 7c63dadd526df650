/*
 * Exercises how TqrDataChecker turns a failed data operation into a message and a focused control.
 * The fixture creates and opens a real database file under a schema with the prefixes T_ and C_,
 * makes its context current, then shows and activates an editor window. One table of cases asks
 * FindControl which control belongs to a column under various option sets. The remaining tests run
 * callbacks that throw, and compare the returned result, the keyboard focus and the message texts,
 * which an override collects in a list instead of opening a box.
 */
#include "dialogs/qrDataChecker.h"

#include "Exception.h"
#include "TestSupport.h"
#include "dialogs/qrInformationBox.h"
#include "qrDBContext.h"
#include "qrDataSchema.h"
#include "qrSqliteDB.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace
{

// An edit bound to a column the way data-aware controls publish it.
class TBoundEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource MEMBER dataSource)
    Q_PROPERTY(QString DataField MEMBER dataField)

public:
    using QLineEdit::QLineEdit;
    // The property reads and writes this field directly, so the plain assignments in the editor's
    // constructor are what a reader of DataSource sees.
    QObject* dataSource = nullptr;
    QString dataField;
};

// A binding kept in a published object of its own.
class TBinding : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataSource MEMBER dataSource)
    Q_PROPERTY(QString DataField MEMBER dataField)

public:
    QObject* dataSource = nullptr;
    QString dataField;
};

// Publishes neither DataSource nor DataField itself. A search has to follow the object in
// DataBinding and read the two properties there.
class TNestedBoundEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding MEMBER binding)

public:
    using QLineEdit::QLineEdit;
    QObject* binding = nullptr;
};

// An editor window: grpName holds edtName; Name, edtNote (bound to C_Note), edtComment (bound through
// a nested object to C_Comment) and edtValue (in the explicit map for C_Value) follow.
class TTestEditor : public QWidget, public IDataEditor
{
    Q_OBJECT

public:
    // Three controls have "Name" in their object name: the group grpName, edtName inside it, and
    // the edit called Name beside the group. The contains and equals options must therefore give
    // different answers for the column C_Name.
    TTestEditor()
    {
        setObjectName(QStringLiteral("frmItem"));
        auto* layout = new QVBoxLayout(this);
        auto* group = new QGroupBox(QStringLiteral("Item"), this);
        group->setObjectName(QStringLiteral("grpName"));
        auto* groupLayout = new QVBoxLayout(group);
        edtName = new QLineEdit(QStringLiteral("Anna"), group);
        edtName->setObjectName(QStringLiteral("edtName"));
        groupLayout->addWidget(edtName);
        layout->addWidget(group);
        name = AddEdit(new QLineEdit(this), QStringLiteral("Name"));
        edtNote = AddEdit(new TBoundEdit(this), QStringLiteral("edtNote"));
        edtNote->dataSource = &source;
        // Written in lower case on purpose of the lookup: the cases ask for C_Note, so a binding
        // has to match whatever the letter case.
        edtNote->dataField = QStringLiteral("c_note");
        edtComment = AddEdit(new TNestedBoundEdit(this), QStringLiteral("edtComment"));
        binding.dataSource = &source;
        binding.dataField = QStringLiteral("C_Comment");
        edtComment->binding = &binding;
        // The object name edtAmount has nothing in common with C_Value, so a name match cannot
        // reach this edit and only the map leads to it.
        edtValue = AddEdit(new QLineEdit(this), QStringLiteral("edtAmount"));
    }

    TDataCheckOptions GetCheckOptions() const override { return options; }
    QWidget* GetRootControl() const override { return const_cast<TTestEditor*>(this); }
    void FillCtrlFieldMap(TCtrlFieldMap& map) const override
    {
        map.AddItem(edtValue, QStringLiteral("C_Value"), mapTable);
    }
    QString GetTableName() const override { return tableName; }

    TDataCheckOptions options;
    QString tableName = QStringLiteral("T_Item");
    QString mapTable;
    QObject source;
    TBinding binding;
    QLineEdit* edtName = nullptr;
    QLineEdit* name = nullptr;
    TBoundEdit* edtNote = nullptr;
    TNestedBoundEdit* edtComment = nullptr;
    QLineEdit* edtValue = nullptr;

private:
    // Needs the window's layout, which the constructor creates first; before that layout() is
    // null. Returning T* rather than QLineEdit* lets the constructor go on to set the binding
    // fields.
    template <class T> T* AddEdit(T* edit, const QString& objectName)
    {
        edit->setObjectName(objectName);
        edit->setText(objectName + QStringLiteral(" text"));
        layout()->addWidget(edit);
        return edit;
    }
};

// With these prefixes the column C_Name is looked up as Name, while C_ leaves nothing to look for,
// which is the case EmptyColumnFindsNothing.
class TItemSchema : public TqrDataSchema
{
public:
    TItemSchema() { SetPrefixes(QStringLiteral("T_"), QStringLiteral("C_")); }
};

class qrDataCheckerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Has to come before the file is created and opened, as the prefixes are taken from the
        // schema of the open file.
        TqrDataSchema::SetSchemaClass<TItemSchema>();
        // The checker reads the column prefix from the open file's schema.
        TqrSqliteConnection::CreateDatabase(file_, QString(), [](TqrSqliteConnection&) {});
        connection_.Connect(file_, QString(), true);
        context_ = std::make_unique<TqrDBContext>(connection_);
        TqrDBContext::SetCurrent(context_.get());
        editor_.show();
        // Without an active window setFocus() gives no widget the keyboard focus, and the checks
        // on focusWidget() would fail.
        QApplication::setActiveWindow(&editor_);
    }
    void TearDown() override
    {
        // The context was built on the connection, so it goes first. The schema class is static
        // state and is reset last, so that later tests do not inherit T_ and C_.
        context_.reset();
        connection_.Disconnect();
        TqrDataSchema::SetSchemaClass(nullptr);
    }

    // Declared before file_, whose initialiser asks it for a path.
    morvallin::test::TempDir dir_;
    const QString file_ = dir_.file(QStringLiteral("data.mor"));
    TqrSqliteConnection connection_;
    std::unique_ptr<TqrDBContext> context_;

    // Checks a call that fails on the column of the table.
    bool CheckFailing(const QString& fieldName, const QString& tableName = QStringLiteral("T_Item"))
    {
        TCallProcInfo info;
        // The exception does not leave this call. Its outcome travels in info to CheckCall,
        // whereas Check, used further down, takes the callback itself.
        TProcCaller::MakeMethodCall(
            info,
            [&](QObject*) {
                throw EqrInvalidFieldValueException(QStringLiteral("Wrong value"), tableName, fieldName);
            },
            nullptr);
        return TqrDataChecker::CheckCall(info, &editor_);
    }

    TTestEditor editor_;
    QStringList shown_;
    // The lambda appends to shown_, which is declared earlier and so outlives the override.
    TqrInformationBox::TOverride boxes_ {[this](const QString& text) { shown_.append(text); }};
};

struct TFindCase {
    const char* name;
    TDataCheckOptions options;
    const char* fieldName;
    // The table the editor reports as its own. The failing table passed to FindControl is T_Item
    // in every case, so T_Other stands for a mismatch.
    const char* editorTable;
    const char* expected; // objectName of the found control, empty for none
};

class FindControlTest : public qrDataCheckerTest, public testing::WithParamInterface<TFindCase>
{
};

} // namespace

TEST_P(FindControlTest, FindsTheControlOfTheColumn)
{
    const TFindCase& c = GetParam();
    editor_.options = c.options;
    editor_.tableName = QString::fromLatin1(c.editorTable);
    QWidget* found
        = TqrDataChecker::FindControl(editor_, QString::fromLatin1(c.fieldName), QStringLiteral("T_Item"));
    // A null result becomes an empty name, so one comparison covers both found and not found.
    EXPECT_EQ(found ? found->objectName() : QString(), QString::fromLatin1(c.expected));
}

// For example, c_NAME without its prefix is NAME, which equals the edit Name when letter case is
// ignored. C_Note is found through its binding, but adding dcoMatchTable switches that route off
// and gives no control. The last argument supplies the test names, which must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FindControlTest,
    testing::Values(
        TFindCase {"NameContainsFieldFindsTheDeepest", dcoNameContainsField, "C_Name", "T_Item", "edtName"},
        TFindCase {"NameEqualsFieldOnly", dcoNameEqualsField, "C_Name", "T_Item", "Name"},
        TFindCase {"NameEqualsIgnoresLetterCase", dcoNameEqualsField, "c_NAME", "T_Item", "Name"},
        TFindCase {"NoNameOptionFindsNothing", dcoDataBinding, "C_Name", "T_Item", ""},
        TFindCase {"BoundControl", dcoDataBinding, "C_Note", "T_Item", "edtNote"},
        TFindCase {"BoundThroughNestedObject", dcoDataBinding, "C_Comment", "T_Item", "edtComment"},
        TFindCase {"BindingIsOffWhenTablesMatter", dcoDataBinding | dcoMatchTable, "C_Note", "T_Item", ""},
        TFindCase {
            "MapItemOfTheEditorsTable", dcoCtrlFieldMap | dcoMatchTable, "C_Value", "T_Item", "edtAmount"},
        TFindCase {"MapItemOfAnotherTable", dcoCtrlFieldMap | dcoMatchTable, "C_Value", "T_Other", ""},
        TFindCase {"MapItemWithoutTableCheck", dcoCtrlFieldMap, "C_Value", "T_Other", "edtAmount"},
        TFindCase {"EmptyColumnFindsNothing", dcoNameContainsField, "C_", "T_Item", ""}),
    [](const testing::TestParamInfo<TFindCase>& info) { return info.param.name; });

TEST_F(qrDataCheckerTest, AValidationFailureFocusesTheControlAndShowsTheMessage)
{
    editor_.options = dcoNameContainsField;
    // Focus starts on a different edit, so finding it on edtName afterwards proves that the check
    // moved it.
    editor_.name->setFocus();
    EXPECT_FALSE(CheckFailing(QStringLiteral("C_Name")));
    EXPECT_EQ(QApplication::focusWidget(), editor_.edtName);
    EXPECT_EQ(editor_.edtName->selectedText(), QStringLiteral("Anna"));
    EXPECT_EQ(shown_, QStringList({QStringLiteral("Wrong value")}));
}

TEST_F(qrDataCheckerTest, OtherFailuresShowTheirMessageAndFocusNothing)
{
    // A name search is allowed here, yet a plain Exception carries no column to search for, so
    // focus must stay on the edit that had it.
    editor_.options = dcoNameContainsField;
    editor_.name->setFocus();
    EXPECT_FALSE(TqrDataChecker::Check(
        &editor_, [](QObject*) { throw Exception(QStringLiteral("Disk full")); }, nullptr));
    EXPECT_EQ(QApplication::focusWidget(), editor_.name);
    EXPECT_EQ(shown_, QStringList({QStringLiteral("Disk full")}));

    // An abort was reported already; a broken contract and exceptions of other kinds are not the
    // checker's: the command that ran it tells them in words.
    EXPECT_FALSE(TqrDataChecker::Check(
        &editor_, [](QObject*) { throw EAbort(); }, nullptr));
    // Still one text, the "Disk full" from before: EAbort makes the check fail without adding a
    // message.
    EXPECT_EQ(shown_.size(), 1);
    EXPECT_THROW(TqrDataChecker::Check(
                     &editor_, [](QObject*) { QR_ASSERT(false); }, nullptr),
        EAssertionFailed);
    EXPECT_THROW(TqrDataChecker::Check(
                     &editor_, [](QObject*) { throw std::runtime_error("bug"); }, nullptr),
        std::runtime_error);
    EXPECT_EQ(shown_.size(), 1);
}

TEST_F(qrDataCheckerTest, SilentFormsReturnTheMessage)
{
    // Filled beforehand to show that a successful TryCheck empties the message instead of leaving
    // the old text.
    QString message = QStringLiteral("left over");
    EXPECT_TRUE(TqrDataChecker::TryCheck(
        nullptr, message, [](QObject*) {}, nullptr));
    EXPECT_TRUE(message.isEmpty());
    EXPECT_FALSE(TqrDataChecker::TryCheck(
        nullptr, message,
        [](QObject*) {
            throw EqrInvalidFieldValueException(
                QStringLiteral("Too long"), QStringLiteral("T_Item"), QStringLiteral("C_Name"));
        },
        nullptr));
    EXPECT_EQ(message, QStringLiteral("Too long"));
    // Both calls ran without an editor, and the failure came back in message alone, with no box
    // opened.
    EXPECT_TRUE(shown_.isEmpty());
}

#include "qrDataCheckerTest.moc"
