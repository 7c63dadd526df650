/*
 * Checks how TXmlSerializer turns QObject properties into XML and back, and how the TTypInfoUtils
 * helpers and TPublishedPropIterator find and read those properties. The classes at the top are
 * the sample data: their Q_PROPERTY lines decide what is written, and TTestList adds child items
 * to a class that inherits it. Most tests fill an object, save it and compare the text, or load a
 * literal text and look at the members. The moc file included at the end is needed because
 * Q_OBJECT classes are declared in this source file.
 */
#include "qrTypInfo.h"
#include "qrXmlSerializer.h"

#include <QBuffer>
#include <QLocale>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Test classes at global scope, so that their class names are the element names.

class TTestFieldSortInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(int SortDirection MEMBER SortDirection)
public:
    QString FieldName;
    int SortDirection = 0;
};

// An owning list of items of one class.
template <class TItem> class TTestList : public IXmlSerializableList
{
public:
    // The list keeps ownership and hands out a plain pointer. Items live on the heap, so the
    // pointer stays good when the vector grows, but not after Clear.
    QObject* AddNew() override { return items.emplace_back(std::make_unique<TItem>()).get(); }
    void Clear() override { items.clear(); }
    int Count() const override { return static_cast<int>(items.size()); }
    // The conversion to QObject* needs TItem to derive from QObject. A bad index throws
    // std::out_of_range instead of returning null.
    QObject* Item(int index) const override { return items.at(index).get(); }
    TItem& At(int index) { return *items.at(index); }

    std::vector<std::unique_ptr<TItem>> items;
};

// A list with no published properties of its own.
class TTestSortInfo : public QObject, public TTestList<TTestFieldSortInfo>
{
    Q_OBJECT
};

// The defaults matter to the tests: an untouched column is expected in the XML as an empty
// ColumnName, Width 0 and Visible 1.
class TTestColumnInfo : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ColumnName MEMBER ColumnName)
    Q_PROPERTY(int Width MEMBER Width)
    Q_PROPERTY(bool Visible MEMBER Visible)
public:
    QString ColumnName;
    int Width = 0;
    bool Visible = true;
};

// Both an object with properties and a list of columns, so its element holds attributes, a
// SortInfo child and list items side by side. SortInfo is itself a list, which gives the second
// level.
class TTestGridSetting : public QObject, public TTestList<TTestColumnInfo>
{
    Q_OBJECT
public:
    // The numbers are what the XML holds: vkCard is 0, vkTable 1 and vkBanded 2.
    enum TViewKind { vkCard, vkTable, vkBanded };
    Q_ENUM(TViewKind)

private:
    Q_PROPERTY(QString StretchColumnName MEMBER StretchColumnName)
    Q_PROPERTY(TTestSortInfo* SortInfo READ GetSortInfo)
    Q_PROPERTY(QString FilterInfo MEMBER FilterInfo)
    Q_PROPERTY(TViewKind GridViewType MEMBER GridViewType)
    Q_PROPERTY(int CardWidth MEMBER CardWidth)
public:
    // The property has no writer, so loading has to fill this member in place. The grid owns it,
    // and callers must not delete the pointer.
    TTestSortInfo* GetSortInfo() { return &sortInfo; }

    QString StretchColumnName;
    QString FilterInfo;
    TViewKind GridViewType = vkTable;
    int CardWidth = 0;
    TTestSortInfo sortInfo;
};

// One property of every kind the format knows, and two it leaves out.
class TTestAllKinds : public QObject
{
    Q_OBJECT
public:
    // One bit per style, so a set is written as a sum: bold with underline is 1 + 4 = 5. The
    // highest valid sum is 7, and 8 has no declared bit.
    enum TStyle { fsBold = 1, fsItalic = 2, fsUnderline = 4 };
    Q_DECLARE_FLAGS(TStyles, TStyle)
    Q_FLAG(TStyles)
    enum TPriority { prLow, prNormal, prHigh };
    Q_ENUM(TPriority)

private:
    // The order of these lines is the order of the attributes in the expected text. Moving one
    // changes the XML and breaks the comparison.
    Q_PROPERTY(int Count MEMBER Count)
    Q_PROPERTY(char Letter MEMBER Letter)
    Q_PROPERTY(TPriority Priority MEMBER Priority)
    Q_PROPERTY(bool Done MEMBER Done)
    Q_PROPERTY(double Due MEMBER Due)
    Q_PROPERTY(QString Text MEMBER Text)
    Q_PROPERTY(TStyles Styles READ GetStyles WRITE SetStyles)
    Q_PROPERTY(TTestColumnInfo* Column READ GetColumn)
    Q_PROPERTY(QChar Mark MEMBER Mark)
    Q_PROPERTY(qint64 Size MEMBER Size)
    Q_PROPERTY(QVariant Anything MEMBER Anything)
    Q_PROPERTY(QStringList Lines MEMBER Lines)
public:
    TTestColumnInfo* GetColumn() { return &column; }
    TStyles GetStyles() const { return Styles; }
    void SetStyles(TStyles value) { Styles = value; }

    int Count = 0;
    char Letter = 'a';
    TPriority Priority = prNormal;
    bool Done = false;
    double Due = 0;
    QString Text;
    TStyles Styles;
    QChar Mark = u'-';
    qint64 Size = 0;
    QVariant Anything;
    QStringList Lines;
    TTestColumnInfo column;
};
Q_DECLARE_OPERATORS_FOR_FLAGS(TTestAllKinds::TStyles)

// Redeclares an ancestor's property, which keeps its place.
class TTestDerived : public TTestColumnInfo
{
    Q_OBJECT
    Q_PROPERTY(QString Extra MEMBER Extra)
    Q_PROPERTY(int Width READ GetWidth WRITE SetWidth)
public:
    int GetWidth() const { return Width; }
    // Doubling makes the path visible: loading 4 gives 8 through this writer, but would give 4 if
    // the ancestor's member were set directly.
    void SetWidth(int value) { Width = value * 2; }
    QString Extra;
};

namespace
{

// Gives each property a value different from its default, so a property that was skipped on
// reading shows up as a mismatch.
void FillAllKinds(TTestAllKinds& o)
{
    o.Count = -42;
    o.Letter = 'Z';
    o.Priority = TTestAllKinds::prHigh;
    o.Done = true;
    o.Due = 39448.5;
    // Holds the characters that need escaping and all three line break forms: CR LF, LF and CR. An
    // XML parser turns raw breaks and tabs in an attribute into spaces, so they survive only as
    // character references such as &#13;.
    o.Text = QStringLiteral("a<b>&\"c\" 'd'\r\nline\n\ntwo\rend\t\u00E9");
    o.Styles = TTestAllKinds::fsBold | TTestAllKinds::fsUnderline;
    o.column.ColumnName = QStringLiteral("C_Name");
    o.column.Width = 120;
    o.column.Visible = false;
    o.Mark = QChar(0x263A);
    // Too large for 32 bits, so a cut to int on the way would change it.
    o.Size = 5000000000LL;
    // Anything and Lines are filled here so that their absence from the XML is down to their kind,
    // not to being empty.
    o.Anything = 7;
    o.Lines = {QStringLiteral("x")};
}

TEST(XmlSerializer, WritesEveryKindInPropertyOrder)
{
    TTestAllKinds o;
    FillAllKinds(o);
    // Characters appear as their codes: 'Z' is 90 and U+263A is 9786. Column is declared before
    // Mark and Size but follows them, since it is a child element and not an attribute. Single
    // quotes stay as they are because attributes use double quotes.
    EXPECT_EQ(TXmlSerializer::SaveToXml(o),
        QStringLiteral(
            "<TTestAllKinds Count=\"-42\" Letter=\"90\" Priority=\"2\" Done=\"1\" Due=\"39448.5\" "
            "Text=\"a&lt;b&gt;&amp;&quot;c&quot; 'd'&#13;&#10;line&#10;&#10;two&#13;end&#9;\u00E9\" "
            "Styles=\"5\" Mark=\"9786\" Size=\"5000000000\">"
            "<Column ColumnName=\"C_Name\" Width=\"120\" Visible=\"0\"/>"
            "</TTestAllKinds>"));
}

TEST(XmlSerializer, RoundTripsEveryKindExactly)
{
    TTestAllKinds written;
    FillAllKinds(written);
    TTestAllKinds read;
    TXmlSerializer::LoadFromXml(read, TXmlSerializer::SaveToXml(written));
    EXPECT_EQ(read.Count, written.Count);
    EXPECT_EQ(read.Letter, written.Letter);
    EXPECT_EQ(read.Priority, written.Priority);
    EXPECT_EQ(read.Done, written.Done);
    EXPECT_EQ(read.Due, written.Due);
    EXPECT_EQ(read.Text, written.Text); // line breaks of every form come back as they were
    EXPECT_EQ(read.Styles, written.Styles);
    EXPECT_EQ(read.Mark, written.Mark);
    EXPECT_EQ(read.Size, written.Size);
    EXPECT_EQ(read.column.ColumnName, written.column.ColumnName);
    EXPECT_EQ(read.column.Width, written.column.Width);
    EXPECT_EQ(read.column.Visible, written.column.Visible);
    EXPECT_FALSE(read.Anything.isValid()); // kinds that are not written stay as they were
    EXPECT_TRUE(read.Lines.isEmpty());
}

TEST(XmlSerializer, EnumerationsTakeOnlyTheValuesTheyDeclare)
{
    struct TCase {
        const char* Xml;
        TTestAllKinds::TPriority Priority;
        TTestAllKinds::TStyles Styles;
    };
    const TTestAllKinds::TStyles boldItalic = TTestAllKinds::fsBold | TTestAllKinds::fsItalic;
    // A refused value leaves the default and raises no error. Priority 3 is one past prHigh, so
    // prNormal stays; Styles 8 and -1 contain undeclared bits, so the set stays empty. In the last
    // row the Priority is refused while Styles 7, the sum of the three flags, is still taken.
    const TCase cases[] = {
        {R"(<TTestAllKinds Priority="0" Styles="3"/>)", TTestAllKinds::prLow, boldItalic},
        {R"(<TTestAllKinds Priority="3" Styles="8"/>)", TTestAllKinds::prNormal, {}},
        {R"(<TTestAllKinds Priority="-1" Styles="-1"/>)", TTestAllKinds::prNormal, {}},
        {R"(<TTestAllKinds Priority="2147483647" Styles="7"/>)", TTestAllKinds::prNormal,
            boldItalic | TTestAllKinds::fsUnderline},
    };
    for (const TCase& c : cases) {
        // A new object for each case, or a value read by an earlier case would pass for the
        // default.
        TTestAllKinds read;
        TXmlSerializer::LoadFromXml(read, QString::fromLatin1(c.Xml));
        EXPECT_EQ(read.Priority, c.Priority) << c.Xml;
        EXPECT_EQ(read.Styles, c.Styles) << c.Xml;
    }
}

TEST(XmlSerializer, WritesListsAfterClassProperties)
{
    TTestGridSetting grid;
    grid.StretchColumnName = QStringLiteral("C_Subject");
    grid.GridViewType = TTestGridSetting::vkTable;
    grid.CardWidth = 240;
    // AddNew returns QObject*, and the cast is valid because this list creates nothing but
    // TTestFieldSortInfo.
    auto& sort = static_cast<TTestFieldSortInfo&>(*grid.sortInfo.AddNew());
    sort.FieldName = QStringLiteral("C_Date");
    sort.SortDirection = 2;
    auto& column = static_cast<TTestColumnInfo&>(*grid.AddNew());
    column.ColumnName = QStringLiteral("C_Subject");
    column.Width = 300;
    // An item left at its defaults, to show that default values are written out too.
    grid.AddNew();

    // List items are named after their class and marked IsListItem, while SortInfo, a class
    // property, carries its property name and no mark. The empty FilterInfo is still written.
    const QString golden = QStringLiteral(
        "<TTestGridSetting StretchColumnName=\"C_Subject\" FilterInfo=\"\" GridViewType=\"1\" "
        "CardWidth=\"240\">"
        "<SortInfo><TTestFieldSortInfo IsListItem=\"True\" FieldName=\"C_Date\" "
        "SortDirection=\"2\"/></SortInfo>"
        "<TTestColumnInfo IsListItem=\"True\" ColumnName=\"C_Subject\" Width=\"300\" Visible=\"1\"/>"
        "<TTestColumnInfo IsListItem=\"True\" ColumnName=\"\" Width=\"0\" Visible=\"1\"/>"
        "</TTestGridSetting>");
    EXPECT_EQ(TXmlSerializer::SaveToXml(grid), golden);

    TTestGridSetting read;
    TXmlSerializer::LoadFromXml(read, golden);
    // Saving the loaded grid again compares the whole tree at once, nested sort item included.
    EXPECT_EQ(TXmlSerializer::SaveToXml(read), golden);
}

TEST(XmlSerializer, ReadingIsDrivenByTheObject)
{
    TTestGridSetting grid;
    grid.FilterInfo = QStringLiteral("kept");
    grid.CardWidth = 99;
    // One old item in each list, so the counts below tell whether a list was emptied.
    grid.AddNew();
    grid.sortInfo.AddNew();
    // Unknown attributes and elements are skipped; a missing or empty attribute keeps the value; a
    // list item named like a class property is a list item; the list is emptied before reading.
    TXmlSerializer::LoadFromXml(grid,
        QStringLiteral("<AnyRootName Unknown=\"1\" CardWidth=\"\" GridViewType=\"2\">"
                       "<Unknown><Deeper/></Unknown>"
                       "<SortInfo IsListItem=\"true\" ColumnName=\"as item\"/>"
                       "<SortInfo/>"
                       "<Whatever IsListItem=\"1\" Width=\"7\"/>"
                       "<TTestColumnInfo IsListItem=\"False\"/>"
                       "</AnyRootName>"));
    EXPECT_EQ(grid.FilterInfo, QStringLiteral("kept"));
    EXPECT_EQ(grid.CardWidth, 99);
    EXPECT_EQ(grid.GridViewType, TTestGridSetting::vkBanded);
    // Two of the children count as items: the mark is accepted as "true" and as "1", and the
    // element name does not matter. The child marked "False" and the unmarked ones add nothing,
    // and the item added before loading is gone.
    ASSERT_EQ(grid.Count(), 2);
    EXPECT_EQ(grid.At(0).ColumnName, QStringLiteral("as item"));
    EXPECT_EQ(grid.At(1).Width, 7);
    // The first SortInfo element is a list item, so the sort description is not read from any.
    EXPECT_EQ(grid.sortInfo.Count(), 1);

    // Here the unmarked SortInfo comes first, so it is taken as the property. Having no children,
    // it empties the sort list, and the grid's own list is emptied as well.
    TXmlSerializer::LoadFromXml(grid, QStringLiteral("<X><SortInfo/></X>"));
    EXPECT_EQ(grid.Count(), 0);
    EXPECT_EQ(grid.sortInfo.Count(), 0);
}

TEST(XmlSerializer, BlankTextChangesNothing)
{
    TTestColumnInfo column;
    column.Width = 5;
    // A null string, white space and an empty stream all count as nothing to read, not as
    // malformed XML, so none of them throws.
    TXmlSerializer::LoadFromXml(column, QString());
    TXmlSerializer::LoadFromXml(column, QStringLiteral(" \r\n\t "));
    EXPECT_EQ(column.Width, 5);
    QBuffer empty;
    empty.open(QIODevice::ReadOnly);
    TXmlSerializer::LoadFromStream(column, empty);
    EXPECT_EQ(column.Width, 5);
}

TEST(XmlSerializer, FailuresKeepWhatWasReadBefore)
{
    TTestColumnInfo column;
    // Malformed in two ways: an element left open, and a second root. Both must be reported as
    // EXmlError.
    EXPECT_THROW(TXmlSerializer::LoadFromXml(column, QStringLiteral("<X Width=\"1\">")), EXmlError);
    EXPECT_THROW(TXmlSerializer::LoadFromXml(column, QStringLiteral("<X/><Y/>")), EXmlError);
    EXPECT_THROW(TXmlSerializer::LoadFromXml(column, QStringLiteral("<X ColumnName=\"a\" Width=\"wide\"/>")),
        EXmlError);
    // ColumnName comes before the bad Width, so it was already set when "wide" failed to convert.
    // Width is still 0, which also shows that the unclosed text above did not apply its Width of
    // 1.
    EXPECT_EQ(column.ColumnName, QStringLiteral("a"));
    EXPECT_EQ(column.Width, 0);
}

TEST(XmlSerializer, DeeplyNestedTextIsRefused)
{
    // Downloaded news items are read this way; nesting no object needs must not exhaust the stack.
    constexpr int depth = 200000;
    // The text is well formed, with as many closing tags as opening ones, so the refusal must come
    // from the depth and not from a syntax error.
    QByteArray text;
    for (int i = 0; i < depth; ++i)
        text += "<a>";
    for (int i = 0; i < depth; ++i)
        text += "</a>";
    // QBuffer works on the byte array it is given without copying it, so text has to outlive
    // buffer.
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    TTestColumnInfo column;
    EXPECT_THROW(TXmlSerializer::LoadFromStream(column, buffer), EXmlError);

    // The counterpart to the refusal: root, SortInfo and item make three levels, and a depth limit
    // must still let them through.
    TTestGridSetting grid;
    TXmlSerializer::LoadFromXml(grid,
        QStringLiteral("<X><SortInfo><TTestFieldSortInfo IsListItem=\"True\" FieldName=\"C_Date\"/>"
                       "</SortInfo></X>"));
    ASSERT_EQ(grid.sortInfo.Count(), 1) << "the nesting objects need is read";
}

TEST(XmlSerializer, NumbersIgnoreTheLocale)
{
    // A default-constructed QLocale takes the current default. It is put back at the end, because
    // the setting is process-wide and would reach later tests.
    const QLocale previous;
    // German writes a decimal comma, so locale-aware formatting would give "0,6" instead of "0.6".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TTestAllKinds o;
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.6, "0.6"},
        {-1.25, "-1.25"},
        {0.00001, "0.00001"},
        {1.5e-7, "1.5E-7"},
        {1e20, "1E20"},
        {123456789012345.0, "123456789012345"},
        {1.0 / 3, "0.333333333333333"},
        {0, "0"},
    };
    for (const auto& c : cases) {
        o.Due = c.value;
        const QString xml = TXmlSerializer::SaveToXml(o);
        EXPECT_TRUE(xml.contains(QStringLiteral("Due=\"%1\"").arg(QLatin1String(c.text))))
            << xml.toStdString();
        TTestAllKinds read;
        TXmlSerializer::LoadFromXml(read, xml);
        // Compared with the value of the text, not with c.value: 1.0 / 3 comes back as
        // 0.333333333333333, which is a slightly different double.
        EXPECT_EQ(read.Due, QString::fromLatin1(c.text).toDouble()) << c.text; // 15 digits are kept
    }
    QLocale::setDefault(previous);
}

TEST(XmlSerializer, ReadsFromAStreamAtItsPosition)
{
    QBuffer buffer;
    // Set before open, since QBuffer ignores setData while it is open. The final e is written as
    // \x65 because a plain e would be read as part of the \x9F escape.
    buffer.setData(
        "skip<?xml version=\"1.0\" encoding=\"UTF-8\"?><X ColumnName=\"Gr\xC3\xBC\xC3\x9F\x65\"/>");
    buffer.open(QIODevice::ReadOnly);
    // Steps over the four bytes of "skip". An XML declaration is valid only at the very start, so
    // reading from byte 0 would fail.
    buffer.seek(4);
    TTestColumnInfo column;
    TXmlSerializer::LoadFromStream(column, buffer);
    EXPECT_EQ(column.ColumnName, QStringLiteral("Grüße"));
}

TEST(TypInfo, PropertiesComeAncestorsFirst)
{
    TTestDerived derived;
    QStringList names;
    for (TPublishedPropIterator items(&derived, tkAny); !items.IsDone(); items.Next())
        names.append(items.Current().GetName());
    // Width appears once, in the ancestor's second place, although the descendant declares it
    // again. QObject's own objectName is not listed.
    EXPECT_EQ(names, QStringList({"ColumnName", "Width", "Visible", "Extra"}));

    TXmlSerializer::LoadFromXml(derived, QStringLiteral("<X Width=\"4\"/>"));
    EXPECT_EQ(derived.Width, 8); // through the descendant's writer

    TPublishedPropIterator strings(&derived, tkStrings);
    EXPECT_EQ(strings.Current().GetName(), QStringLiteral("ColumnName"));
    // Two strings match the filter, ColumnName and Extra, so two steps reach the end. Current must
    // not be called there: it throws.
    strings.Next();
    strings.Next();
    EXPECT_TRUE(strings.IsDone());
    EXPECT_THROW(strings.Current(), EAssertionFailed);
    EXPECT_TRUE(TPublishedPropIterator(&derived, tkClassOnly).IsDone());
}

TEST(TypInfo, FindsPropertiesByNameAlsoInHeldObjects)
{
    TTestAllKinds o;
    FillAllKinds(o);
    // The name is matched without regard to case, but the kind must fit too: the same property is
    // not found under tkStrings. Asking an integer property for a string throws.
    const auto count = TTypInfoUtils::FindPropItem(&o, QStringLiteral("count"), tkAny);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetOrd(), -42);
    EXPECT_THROW(count->GetStr(), EAssertionFailed);
    EXPECT_EQ(TTypInfoUtils::FindPropItem(&o, QStringLiteral("Count"), tkStrings), nullptr);

    QString name;
    EXPECT_TRUE(TTypInfoUtils::FindStrProp(&o, QStringLiteral("ColumnName"), name)); // inside Column
    EXPECT_EQ(name, QStringLiteral("C_Name"));
    // A failed search clears the output, so a caller does not go on with an old value.
    name = QStringLiteral("stale");
    EXPECT_FALSE(TTypInfoUtils::FindStrProp(&o, QStringLiteral("Nothing"), name));
    EXPECT_TRUE(name.isEmpty());

    QObject* column = nullptr;
    EXPECT_TRUE(TTypInfoUtils::FindObjectProp(
        &o, QStringLiteral("Column"), TTestColumnInfo::staticMetaObject, column));
    EXPECT_EQ(column, &o.column);
    // The held object is a TTestColumnInfo. Asking for the derived class fails, since an ancestor
    // does not pass for its descendant.
    EXPECT_FALSE(
        TTypInfoUtils::FindObjectProp(&o, QStringLiteral("Column"), TTestDerived::staticMetaObject, column));
}

TEST(TypInfo, SafeAccessGivesDefaultsInsteadOfErrors)
{
    TTestAllKinds o;
    FillAllKinds(o);
    // An enumeration comes back as its number, here 2 for prHigh, and an unknown name gives an
    // invalid QVariant.
    EXPECT_EQ(TTypInfoUtils::SafeGetPropValue(&o, QStringLiteral("Priority")), QVariant(2));
    EXPECT_FALSE(TTypInfoUtils::SafeGetPropValue(&o, QStringLiteral("Missing")).isValid());
    EXPECT_TRUE(TTypInfoUtils::GetBoolPropDef(&o, QStringLiteral("Done"), false));
    EXPECT_TRUE(TTypInfoUtils::GetBoolPropDef(&o, QStringLiteral("Count"), true)); // not a Boolean
    EXPECT_EQ(TTypInfoUtils::GetIntPropDef(&o, QStringLiteral("Count"), 7), -42);
    EXPECT_EQ(TTypInfoUtils::GetIntPropDef(&o, QStringLiteral("Priority"), 7), 2);
    // 5000000000 does not fit in an int, so the default 7 is returned instead of a truncated
    // number.
    EXPECT_EQ(TTypInfoUtils::GetIntPropDef(&o, QStringLiteral("Size"), 7), 7); // 64 bits
    EXPECT_EQ(TTypInfoUtils::GetIntPropDef(&o, QStringLiteral("Text"), 7), 7);

    TTypInfoUtils::SafeSetPropValue(&o, QStringLiteral("count"), 12);
    // Setting an unknown name is silently ignored, and the earlier write to Count stands.
    TTypInfoUtils::SafeSetPropValue(&o, QStringLiteral("Missing"), 12);
    EXPECT_EQ(o.Count, 12);
}

TEST(TypInfo, KindFilters)
{
    EXPECT_TRUE(KindInFilter(tkLString, tkStrings));
    EXPECT_TRUE(KindInFilter(tkString, tkStrings));
    EXPECT_FALSE(KindInFilter(tkClass, tkStrings));
    EXPECT_TRUE(KindInFilter(tkDynArray, tkAny));
    // Even tkAny is a limited set: a number outside it, such as 40, is refused.
    EXPECT_FALSE(KindInFilter(static_cast<TTypeKind>(40), tkAny));
}

} // namespace

#include "XmlSerializerTest.moc"
