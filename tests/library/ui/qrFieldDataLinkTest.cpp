/*
 * Runs the same four tests over a table of data-aware controls, each bound to a column of a small
 * in-memory data set. A table entry supplies the functions that make the control, read what it
 * shows, act as the user and tell whether it is read-only, so the tests know nothing of the
 * control's type. Data goes from the data set through a TDataSource to the control, and user input
 * goes back the same way and puts the data set in edit state. A new control needs a table entry,
 * and a column in ItemsDataSet if none fits.
 */
#include "controls/qrFieldDataLink.h"

#include "CalendarFixture.h"
#include "DataSet.h"
#include "DataSource.h"
#include "Exception.h"
#include "Field.h"
#include "RichEditTestSupport.h"
#include "controls/qrDBColorImageComboBox.h"
#include "controls/qrDBControls.h"
#include "controls/qrDateEdit.h"
#include "dialogs/qrDataChecker.h"
#include "qrCalendarStore.h"
#include "qrDataSchema.h"
#include "richtext/qrDBRichViewEditor.h"
#include "richtext/qrRichViewUtils.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using morvallin::test::StoredText;

// Two neighbouring whole days without a time of day, so a control that shows dates only can give
// back the same value.
constexpr TDateTime FirstDate = 45000.0;
constexpr TDateTime SecondDate = 45001.0;

// Two filled rows and one whose every column is NULL.
std::unique_ptr<TDataSet> ItemsDataSet()
{
    // The columns are added in the order in which the rows below list their values, because append
    // assigns by position.
    auto items = std::make_unique<TDataSet>();
    TFieldDefs& defs = items->FieldDefs();
    defs.Add(QStringLiteral("C_Name"), ftString, 40);
    defs.Add(QStringLiteral("C_Note"), ftMemo);
    defs.Add(QStringLiteral("C_Kind"), ftString, 20);
    defs.Add(QStringLiteral("C_Done"), ftBoolean);
    defs.Add(QStringLiteral("C_StartDate"), ftDateTime);
    defs.Add(QStringLiteral("C_Content"), ftBlob);
    defs.Add(QStringLiteral("C_LabelID"), ftInteger);
    items->CreateDataSet();
    // Columns past the end of the list are not assigned, which is how the empty call below makes
    // the NULL row.
    const auto append = [&items](const QVariantList& values) {
        items->Append();
        for (int i = 0; i < values.size(); ++i)
            items->Fields()[i]->SetValue(values[i]);
        items->Post();
    };
    append({"Anna", "first note", "Home", true, FirstDate, StoredText("rich one"), 2});
    append({"Bert", "second note", "Work", false, SecondDate, StoredText("rich two"), 3});
    append({});
    // Appending leaves the last row current, while the tests start from "Anna".
    items->First();
    return items;
}

// One kind of data-aware control: how it is made and bound, what it shows (in the terms of the field's
// value), how the user changes the first row and what the field then holds, and how it shows read-only.
struct TBoundControlCase {
    // Also becomes the last part of the test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* Name;
    // Must be the column that Make binds to, since the tests look up the field by this name to
    // read or change it.
    const char* FieldName;
    std::function<QWidget*(QWidget& parent, TDataSource& source)> Make;
    std::function<QVariant(QWidget&)> Shown;
    // One value for each row in data set order, the NULL row last.
    QVariantList ShownPerRow;
    std::function<void(QWidget&)> Enter;
    // Compared both with the stored value and with what the control shows after the input.
    QVariant Entered;
    std::function<bool(QWidget&)> IsReadOnly;
    // The field's value in the terms of Shown; its plain value when not given.
    std::function<QVariant(const TField&)> Stored = {};
};

// Readable cases and values in test failures.
std::string Text(const QVariant& value)
{
    // Keeps a NULL apart from an empty string, which would otherwise look alike in the output.
    return value.isValid() ? value.toString().toStdString() : std::string("NULL");
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TBoundControlCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const TBoundControlCase& c, std::ostream* out)
{
    *out << c.Name;
}

// The cast is unchecked: T must be the class that the same case's Make creates, or a base of it.
template <class T> T& As(QWidget& control)
{
    return static_cast<T&>(control);
}

// The column holds a stream with more than the text in it, so the cases compare the plain text.
QString RichText(const QByteArray& stored)
{
    return TRichViewUtils::GetPlainTextFromStream(stored);
}

// The order of the items matters: one press of Down on "Home" has to reach "Work".
TqrDBComboBox* KindCombo(QWidget& parent, TDataSource& source)
{
    auto* combo = new TqrDBComboBox(&parent);
    combo->addItems({QStringLiteral("Home"), QStringLiteral("Work"), QStringLiteral("Other")});
    combo->Bind(&source, QStringLiteral("C_Kind"));
    return combo;
}

// Offers the labels 1 to 3. The first row holds 2, so one press of Down selects 3, and the NULL
// row matches no item.
TqrDBColorImageComboBox* LabelCombo(QWidget& parent, TDataSource& source)
{
    auto* combo = new TqrDBColorImageComboBox(&parent);
    for (int label = 1; label <= 3; ++label)
        combo->AddColorItem(QStringLiteral("Label %1").arg(label), QColor(label * 60, 0, 0), label, label);
    combo->SetDataField(QStringLiteral("C_LabelID"));
    combo->SetDataSource(&source);
    return combo;
}

const TBoundControlCase BoundControlCases[] = {
    {"LineEdit", "C_Name",
        [](QWidget& parent, TDataSource& source) {
            auto* edit = new TqrDBEdit(&parent);
            edit->Bind(&source, QStringLiteral("C_Name"));
            return edit;
        },
        [](QWidget& c) { return QVariant(As<QLineEdit>(c).text()); }, {"Anna", "Bert", ""},
        // Typing at the start proves that entering edit state does not move the caret.
        [](QWidget& c) {
            QTest::keyClick(&c, Qt::Key_Home);
            // If the caret jumped to the end when the first key starts the edit, the result would
            // be "xAnnay" instead of "xyAnna".
            QTest::keyClicks(&c, "xy");
        },
        "xyAnna", [](QWidget& c) { return As<QLineEdit>(c).isReadOnly(); }},
    {"Memo", "C_Note",
        [](QWidget& parent, TDataSource& source) {
            auto* memo = new TqrDBMemo(&parent);
            memo->Bind(&source, QStringLiteral("C_Note"));
            return memo;
        },
        [](QWidget& c) { return QVariant(As<QPlainTextEdit>(c).toPlainText()); },
        {"first note", "second note", ""},
        [](QWidget& c) {
            // Home alone stops at the start of the line; with Control it goes to the start of the
            // text.
            QTest::keyClick(&c, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClicks(&c, "xy");
        },
        "xyfirst note", [](QWidget& c) { return As<QPlainTextEdit>(c).isReadOnly(); }},
    {"ComboBox", "C_Kind", [](QWidget& parent, TDataSource& source) { return KindCombo(parent, source); },
        [](QWidget& c) { return QVariant(As<QComboBox>(c).currentText()); }, {"Home", "Work", ""},
        [](QWidget& c) { QTest::keyClick(&c, Qt::Key_Down); }, "Work",
        [](QWidget& c) { return !c.isEnabled(); }},
    // Typing passes through "Othe" before it names an item: the item's text must still be written.
    {"EditableComboBox", "C_Kind",
        [](QWidget& parent, TDataSource& source) {
            TqrDBComboBox* combo = KindCombo(parent, source);
            combo->setEditable(true);
            return combo;
        },
        [](QWidget& c) { return QVariant(As<QComboBox>(c).currentText()); }, {"Home", "Work", ""},
        [](QWidget& c) {
            // With the old text selected, the first key replaces "Home" instead of adding to it.
            As<QComboBox>(c).lineEdit()->selectAll();
            QTest::keyClicks(As<QComboBox>(c).lineEdit(), "Other");
        },
        "Other", [](QWidget& c) { return !c.isEnabled(); }},
    {"CheckBox", "C_Done",
        [](QWidget& parent, TDataSource& source) {
            auto* check = new TqrDBCheckBox(&parent);
            check->Bind(&source, QStringLiteral("C_Done"));
            return check;
        },
        [](QWidget& c) { return QVariant(As<QCheckBox>(c).isChecked()); }, {true, false, false},
        [](QWidget& c) { QTest::mouseClick(&c, Qt::LeftButton); }, false,
        [](QWidget& c) { return !c.isEnabled(); }},
    {"DateEdit", "C_StartDate",
        [](QWidget& parent, TDataSource& source) {
            auto* date = new TqrDBDateEdit(&parent);
            date->SetDataSourceOfDate(&source, QStringLiteral("C_StartDate"));
            return date;
        },
        [](QWidget& c) {
            // An empty date is turned into an invalid QVariant, so it compares equal to a NULL
            // field and not to some date number.
            const auto& date = As<TqrDBDateEdit>(c);
            return date.IsDateEmpty() ? QVariant() : QVariant(date.DateValue());
        },
        {FirstDate, SecondDate, QVariant()},
        [](QWidget& c) { QTest::mouseClick(As<TqrDBDateEdit>(c).ClearButton(), Qt::LeftButton); }, QVariant(),
        [](QWidget& c) { return !c.isEnabled(); }},
    {"RichText", "C_Content",
        [](QWidget& parent, TDataSource& source) {
            auto* rich = new TqrDBRichViewEditor(&parent);
            rich->SetDataField(QStringLiteral("C_Content"));
            rich->SetDataSource(&source);
            return rich;
        },
        [](QWidget& c) { return QVariant(As<QTextEdit>(c).toPlainText()); }, {"rich one", "rich two", ""},
        // The content reaches the column when the record editor commits the focused control.
        [](QWidget& c) {
            QTest::keyClick(&c, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClicks(&c, "xy");
            As<TqrDBRichViewEditor>(c).CommitEdit();
        },
        "xyrich one", [](QWidget& c) { return As<QTextEdit>(c).isReadOnly(); },
        [](const TField& field) { return QVariant(RichText(field.AsBytes())); }},
    {"ColorCombo", "C_LabelID",
        [](QWidget& parent, TDataSource& source) { return LabelCombo(parent, source); },
        [](QWidget& c) { return As<QComboBox>(c).currentData(); }, {2, 3, QVariant()},
        [](QWidget& c) { QTest::keyClick(&c, Qt::Key_Down); }, 3, [](QWidget& c) { return !c.isEnabled(); }},
};

// Builds a shown form with the one control of the current case, bound to the first row and
// focused. Stored gives the field's value in the same terms as Shown, so the two can be compared
// with one expected value.
class BoundControlTest : public testing::TestWithParam<TBoundControlCase>
{
protected:
    void SetUp() override
    {
        // Installed before Make, so a control can already ask for the store while it is built. The
        // function captures this, so TearDown has to take it away again.
        SetCalendarStoreProvider([this] { return static_cast<IqrCalendarStore*>(&calendars_.Manager()); });
        source_.SetDataSet(items_.get());
        control_ = GetParam().Make(form_, source_);
        form_.setLayout(new QVBoxLayout);
        form_.layout()->addWidget(control_);
        form_.show();
        // A widget holds the keyboard focus only in the active window, so the form is shown and
        // activated before setFocus.
        QApplication::setActiveWindow(&form_);
        control_->setFocus();
    }
    void TearDown() override
    {
        // Unbinds while the control, the source and the data set all still exist.
        source_.SetDataSet(nullptr);
        SetCalendarStoreProvider({});
    }

    TField& Field() const { return *items_->FieldByName(QString::fromLatin1(GetParam().FieldName)); }
    QVariant Stored() const { return GetParam().Stored ? GetParam().Stored(Field()) : Field().Value(); }

    // Members are destroyed from last to first: the form with its control goes before the source,
    // and the source before the data set it refers to.
    LoadedCalendars calendars_;
    std::unique_ptr<TDataSet> items_ = ItemsDataSet();
    TDataSource source_;
    QWidget form_;
    QWidget* control_ = nullptr;
};

} // namespace

TEST_P(BoundControlTest, ShowsTheFieldOfEveryRowNullIncluded)
{
    const TBoundControlCase& c = GetParam();
    for (int row = 0; row < c.ShownPerRow.size(); ++row) {
        EXPECT_EQ(c.Shown(*control_), c.ShownPerRow[row])
            << "row " << row << ": " << Text(c.Shown(*control_));
        items_->Next();
    }
    // Returning from the NULL row shows that a blank display does not stick.
    items_->First();
    EXPECT_EQ(c.Shown(*control_), c.ShownPerRow[0]) << "back at the first row";
    EXPECT_EQ(items_->State(), dsBrowse) << "showing changes nothing";
}

TEST_P(BoundControlTest, WhatTheUserEntersReachesTheFieldInEditState)
{
    const TBoundControlCase& c = GetParam();
    c.Enter(*control_);
    EXPECT_EQ(items_->State(), dsEdit);
    EXPECT_EQ(Stored(), c.Entered) << Text(Stored());
    EXPECT_EQ(c.Shown(*control_), c.Entered) << Text(c.Shown(*control_));

    // Cancel drops the edit, so the field has its first-row value again and the control must
    // follow without a row change.
    items_->Cancel();
    EXPECT_EQ(c.Shown(*control_), c.ShownPerRow[0]) << "a cancel shows the field again";
}

TEST_P(BoundControlTest, AReadOnlyFieldMakesTheControlReadOnly)
{
    const TBoundControlCase& c = GetParam();
    EXPECT_FALSE(c.IsReadOnly(*control_));
    Field().SetReadOnly(true);
    // Moving to another row makes the control look at the flag again; the test does not expect
    // SetReadOnly alone to do so.
    items_->Next();
    EXPECT_TRUE(c.IsReadOnly(*control_));
    Field().SetReadOnly(false);
    items_->Next();
    EXPECT_FALSE(c.IsReadOnly(*control_));

    items_->SetReadOnly(true);
    items_->First();
    EXPECT_TRUE(c.IsReadOnly(*control_)) << "so does a data set that cannot be modified";
}

// The data checker finds each control through its binding and gives it the focus.
TEST_P(BoundControlTest, TheDataCheckerFocusesTheControlOfTheFailingField)
{
    // Offers the checker nothing but the root widget and the binding option. The control map stays
    // empty, so a control can be found only through its binding.
    class TEditor : public IDataEditor
    {
    public:
        explicit TEditor(QWidget& root)
            : root_(root)
        {
        }
        TDataCheckOptions GetCheckOptions() const override { return dcoDataBinding; }
        QWidget* GetRootControl() const override { return &root_; }
        void FillCtrlFieldMap(TCtrlFieldMap&) const override { }
        QString GetTableName() const override { return {}; }

    private:
        QWidget& root_;
    } editor(form_);
    auto* other = new QLineEdit(&form_);
    form_.layout()->addWidget(other);
    // SetUp has already focused the control, so the focus is moved away first; otherwise the last
    // check would pass even if the checker did nothing.
    other->setFocus();

    const QString fieldName = QString::fromLatin1(GetParam().FieldName);
    EXPECT_EQ(TqrDataChecker::FindControl(editor, fieldName, {}), control_);
    QString message;
    // The check fails by throwing an exception that names the field. Run turns it into a false
    // result and a message, and moves the focus.
    EXPECT_FALSE(TqrDataChecker::Run(
        [&fieldName] { throw EqrInvalidFieldValueException(QStringLiteral("Wrong"), {}, fieldName); },
        &editor, false, message));
    EXPECT_EQ(message, QStringLiteral("Wrong"));
    QWidget* focused = QApplication::focusWidget();
    // A control made of several widgets may hand the focus to one of its children, so a descendant
    // counts as well.
    EXPECT_TRUE(focused == control_ || control_->isAncestorOf(focused));
}

// Names each instance after its case, as in
// Controls/BoundControlTest.ShowsTheFieldOfEveryRowNullIncluded/LineEdit, instead of by index.
INSTANTIATE_TEST_SUITE_P(Controls, BoundControlTest, testing::ValuesIn(BoundControlCases),
    [](const testing::TestParamInfo<TBoundControlCase>& info) { return info.param.Name; });
