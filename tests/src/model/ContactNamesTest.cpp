/*
 * Tests the rules that compose, recognize and split a contact's full name, choose its title and
 * build initials for both. TContactFullNameMgr and TContactTitleMgr work in place on a
 * TContactNames under given settings, so most tests fill the parts, run one step and read the
 * result from the same object. Stale values are planted where a step has to overwrite them. The
 * last test runs each step on whole and on reduced input, to prove the lists of members that the
 * steps declare.
 */
#include "contacts/ContactNames.h"

#include <gtest/gtest.h>

namespace
{

const QString kChinese = QStringLiteral("{9FBBC9F2-6363-48AF-AFF7-D62C7B026CAB}");
const QString kSurnames = QStringLiteral("{053E96C7-6E09-4EF3-A722-CD818A949C7E}");

QString U(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

struct TComposeCase {
    const char* First;
    const char* Middle;
    const char* Last;
    int Order;
    const char* Expected;
};

TEST(ContactFullName, ComposesEveryOrderWithMissingParts)
{
    // Orders 4, 5, 9 and 10 leave out the middle name. Orders 6 to 10 repeat the arrangements of 1
    // to 5 with tighter joints: order 2 gives "张 三" but order 7 "张三", and order 8 has no space
    // after the comma. Two Latin parts still get a space, so order 9 makes "Smith John" but "张Li".
    // A missing part takes its separator along, and without a first name order 3 even drops the
    // comma: "Smith Paul". Orders outside 1 to 10 give an empty name.
    const TComposeCase cases[] = {
        {"John", "Paul", "Smith", 1, "John Paul Smith"},
        {"John", "Paul", "Smith", 2, "Smith John Paul"},
        {"John", "Paul", "Smith", 3, "Smith, John Paul"},
        {"John", "Paul", "Smith", 4, "Smith John"},
        {"John", "Paul", "Smith", 5, "John Smith"},
        {"John", "Paul", "Smith", 6, "John Paul Smith"},
        {"John", "Paul", "Smith", 7, "Smith John Paul"},
        {"John", "Paul", "Smith", 8, "Smith,John Paul"},
        {"John", "Paul", "Smith", 9, "Smith John"},
        {"John", "Paul", "Smith", 10, "John Smith"},
        {"John", "", "Smith", 1, "John Smith"},
        {"John", "", "Smith", 3, "Smith, John"},
        {"John", "", "Smith", 6, "John Smith"},
        {"", "", "Smith", 3, "Smith"},
        {"John", "", "", 3, "John"},
        {"", "Paul", "Smith", 3, "Smith Paul"},
        {"", "", "Smith", 8, "Smith"},
        {"John", "", "", 8, "John"},
        {"John", "Paul", "Smith", 0, ""},
        {"John", "Paul", "Smith", 11, ""},
        {"三", "", "张", 7, "张三"},
        {"三", "", "张", 2, "张 三"},
        {"小明", "", "司徒", 9, "司徒小明"},
        {"三", "", "张", 10, "三张"},
        {"Li", "", "张", 9, "张Li"},
        {"John", "", "Smith", 9, "Smith John"},
    };
    // Default settings are enough, because the order is passed in directly.
    const TContactNameSettings settings;
    for (const auto& c : cases) {
        TContactNames names;
        names.FirstName = U(c.First);
        names.MiddleName = U(c.Middle);
        names.LastName = U(c.Last);
        EXPECT_EQ(TContactFullNameMgr(names, settings).ComposeByOrder(c.Order), U(c.Expected))
            << c.First << "/" << c.Middle << "/" << c.Last << " order " << c.Order;
    }
}

TEST(ContactFullName, ComposeTakesTheDefaultOrderByScriptAndClearsWithTheParts)
{
    TContactNameSettings settings;
    // The two defaults differ so that the result tells which one was taken: 1 for the Latin name,
    // 9 for the Chinese one. The chosen order is stored along with the name.
    settings.DefaultFullNameOrder = 9;
    settings.DefaultEngFullNameOrder = 1;
    TContactNames names;
    names.FirstName = QStringLiteral("John");
    names.LastName = QStringLiteral("Smith");
    TContactFullNameMgr(names, settings).ComposeFullName();
    EXPECT_EQ(names.FullNameOrder, 1);
    EXPECT_EQ(names.FullName, QStringLiteral("John Smith"));

    TContactNames chinese;
    chinese.FirstName = U("三");
    chinese.LastName = U("张");
    TContactFullNameMgr(chinese, settings).ComposeFullName();
    EXPECT_EQ(chinese.FullNameOrder, 9);
    EXPECT_EQ(chinese.FullName, U("张三"));

    // Composing from no parts at all must clear the old "John Smith" and not leave it standing.
    names.FirstName.clear();
    names.LastName.clear();
    TContactFullNameMgr(names, settings).ComposeFullName();
    EXPECT_EQ(names.FullName, QString());
}

TEST(ContactFullName, DetectsTheOrderOfATypedName)
{
    TContactNameSettings settings;
    settings.DefaultFullNameOrder = 2;
    settings.DefaultEngFullNameOrder = 5;
    const struct {
        const char* FullName;
        int Expected;
    } cases[] = {
        {"John Smith", 5}, // the English default wins over order 1
        {"Smith John", 2}, // the default, before order 4
        {"Smith, John", 3},
        {"smith john", 0}, // letter case counts
        {"Jack Smith", 0},
    };
    for (const auto& c : cases) {
        TContactNames names;
        names.FirstName = QStringLiteral("John");
        names.LastName = QStringLiteral("Smith");
        // An old order that must not influence the result. Order 7 would also compose "Smith
        // John", yet 2 is expected for it, and a name that fits no order has to end at 0.
        names.FullNameOrder = 7;
        names.FullName = U(c.FullName);
        TContactFullNameMgr(names, settings).DetectFullNameOrder();
        EXPECT_EQ(names.FullNameOrder, c.Expected) << c.FullName;
    }
}

struct TSplitCase {
    const char* FullName;
    int Order;
    const char* First;
    const char* Middle;
    const char* Last;
};

TEST(ContactFullName, SplitsATypedNameIntoItsParts)
{
    TContactNameSettings settings;
    // Selects entry by full name; with the default kind SplitFullName leaves the parts alone, as
    // the next test shows.
    settings.EnterContactNameKind = 1;
    settings.DefaultFullNameOrder = 9;
    settings.DefaultEngFullNameOrder = 1;
    settings.SurnameManager = kSurnames;
    // With order 1 the first two words become first and middle name and the rest the last name, so
    // "van Smith" stays together. A single word goes to the part that leads the order: "Smith" is
    // a last name under 2, "John" a first name under 1. For Chinese names the known surnames
    // decide the cut, at the front for order 9 and at the end for order 10, so the two characters
    // of 司徒 are not torn apart.
    const TSplitCase cases[] = {
        {"John Paul Smith", 0, "John", "Paul", "Smith"},
        {"John Paul van Smith", 1, "John", "Paul", "van Smith"},
        {"Smith, John Paul", 3, "John", "Paul", "Smith"}, {"Smith John", 4, "John", "", "Smith"},
        {"John Smith", 5, "John", "", "Smith"}, {"Smith", 2, "", "", "Smith"}, {"John", 1, "John", "", ""},
        {"John Smith", 9, "John", "", "Smith"}, // the default order is replaced by the English one
        {"张三", 0, "三", "", "张"}, {"司徒小明", 9, "小明", "", "司徒"}, {"司马", 2, "", "", "司马"},
        {"小明司徒", 10, "小明", "", "司徒"},
        {"乙三", 9, "三", "", "乙"}, // no surname known: the first character
    };
    for (const auto& c : cases) {
        TContactNames names;
        // A name without a middle part must clear this value, not keep it.
        names.MiddleName = QStringLiteral("stale");
        names.FullName = U(c.FullName);
        names.FullNameOrder = c.Order;
        TContactFullNameMgr(names, settings).SplitFullName();
        EXPECT_EQ(names.FirstName, U(c.First)) << c.FullName;
        EXPECT_EQ(names.MiddleName, U(c.Middle)) << c.FullName;
        EXPECT_EQ(names.LastName, U(c.Last)) << c.FullName;
    }
}

TEST(ContactFullName, SplitsOnlyInFullNameEntry)
{
    TContactNameSettings settings;
    TContactNames names;
    names.FirstName = QStringLiteral("Jack");
    names.FullName = QStringLiteral("John Smith");
    TContactFullNameMgr(names, settings).SplitFullName();
    // The full name and the first name disagree, and the first name wins: outside full name entry
    // the typed parts are not overwritten.
    EXPECT_EQ(names.FirstName, QStringLiteral("Jack"));
}

TEST(ContactFullName, BuildsInitialsForNamesThatAreNotPlain)
{
    // Abbr and Surnames act as switches for the two settings, not as values. Each reading stands
    // between semicolons. 单 is read with D, but with S as a surname, so 单三 gives ";DS;SS;" with
    // surnames on and ";DS;" with them off. In order 10 the surname comes last, hence ";SD;SS;". A
    // plain Latin name gets no initials.
    const struct {
        const char* First;
        const char* Last;
        const char* FullName;
        int Order;
        const char* Abbr;
        const char* Surnames;
        const char* Expected;
    } cases[] = {
        {"John", "Smith", "John Smith", 1, "x", "x", ""},
        {"三", "张", "张三", 9, "x", "x", ";ZS;"},
        {"三", "单", "单三", 9, "x", "x", ";DS;SS;"},
        {"三", "单", "三单", 10, "x", "x", ";SD;SS;"},
        {"三", "乙", "乙三", 9, "x", "x", ";YS;"},
        {"三", "张", "张三", 0, "x", "x", ";ZS;"},
        {"三", "单", "单三", 9, "x", "", ";DS;"},
        {"三", "张", "张三", 9, "", "x", ""},
        {"三", "张", "张三", 9, "", "", ""},
    };
    for (const auto& c : cases) {
        TContactNameSettings settings;
        settings.AbbrArithmetic = *c.Abbr ? kChinese : QString();
        settings.SurnameManager = *c.Surnames ? kSurnames : QString();
        TContactNames names;
        names.FirstName = U(c.First);
        names.LastName = U(c.Last);
        names.FullName = U(c.FullName);
        names.FullNameOrder = c.Order;
        // Has to be replaced in each case, also where the result is empty.
        names.FullNameAbbr = QStringLiteral("stale");
        TContactFullNameMgr(names, settings).BuildFullNameAbbr();
        EXPECT_EQ(names.FullNameAbbr, U(c.Expected)) << c.FullName << " order " << c.Order;
    }
}

TEST(ContactFullName, CandidatesAreDistinctWithTheDefaultFirst)
{
    TContactNameSettings settings;
    settings.DefaultFullNameOrder = 4;
    TContactNames names;
    names.FirstName = QStringLiteral("John");
    names.LastName = QStringLiteral("Smith");
    // Ten orders yield four different texts here. The default 4 gives "Smith John" first, then
    // order 1 adds "John Smith", 3 "Smith, John" and 8 "Smith,John"; without a middle name the
    // others repeat one of these and are skipped.
    const QStringList expected {QStringLiteral("Smith John"), QStringLiteral("John Smith"),
        QStringLiteral("Smith, John"), QStringLiteral("Smith,John")};
    EXPECT_EQ(TContactFullNameMgr(names, settings).GetFullNameCandidates(), expected);
}

TEST(ContactTitle, ComposesDetectsAndBuildsInitials)
{
    TContactNameSettings settings;
    settings.DefaultContactTitleOrder = 4;
    settings.AbbrArithmetic = kChinese;
    TContactNames names;
    names.FullName = U("张三");
    names.Company = QStringLiteral("Acme");
    names.Nickname = QStringLiteral("Z");
    // Order 6 is past the last title order and gives an empty title.
    const struct {
        int Order;
        const char* Title;
    } cases[] = {{1, "张三"}, {2, "Acme"}, {3, "张三, Acme"}, {4, "Acme, 张三"}, {5, "Z"}, {6, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(TContactTitleMgr(names, settings).TitleByOrder(c.Order), U(c.Title)) << c.Order;

    names.TitleOrder = 3;
    TContactTitleMgr(names, settings).ComposeTitle();
    EXPECT_EQ(names.Title, U("张三, Acme"));
    TContactTitleMgr(names, settings).BuildTitleAbbr();
    // Chinese characters turn into their initials, while the Latin part is kept in capitals along
    // with the separator.
    EXPECT_EQ(names.TitleAbbr, QStringLiteral(";ZS, ACME;"));

    // Without a company, order 3 is left with the full name alone and no trailing comma. The same
    // text then fits orders 1, 3 and 4, which makes the detection below ambiguous.
    names.Company.clear();
    TContactTitleMgr(names, settings).ComposeTitle();
    EXPECT_EQ(names.Title, U("张三"));
    TContactTitleMgr(names, settings).DetectTitleOrder();
    EXPECT_EQ(names.TitleOrder, 4); // the default order gives the same title and wins

    // A title typed by hand that no order composes is marked with 0. As plain Latin text it has no
    // initials, so the old ";ZS, ACME;" must go.
    names.Title = QStringLiteral("Boss");
    TContactTitleMgr(names, settings).DetectTitleOrder();
    EXPECT_EQ(names.TitleOrder, 0);
    TContactTitleMgr(names, settings).BuildTitleAbbr();
    EXPECT_EQ(names.TitleAbbr, QString());
}

} // namespace

// The record reads only the members a step names: a step must come to the same result on those
// members when every other member is left at its default.
TEST(ContactNameSteps, NeedOnlyTheMembersTheyName)
{
    // Copies just the members whose bit is set in parts; the others keep the values of a new
    // object.
    const auto masked = [](const TContactNames& names, unsigned parts) {
        TContactNames kept;
        // Takes a pointer to member as a generic parameter, because the members are partly texts
        // and partly numbers.
        const auto keep = [&](auto member, unsigned part) {
            if (parts & part)
                kept.*member = names.*member;
        };
        keep(&TContactNames::FirstName, cnpFirstName);
        keep(&TContactNames::MiddleName, cnpMiddleName);
        keep(&TContactNames::LastName, cnpLastName);
        keep(&TContactNames::FullName, cnpFullName);
        keep(&TContactNames::FullNameOrder, cnpFullNameOrder);
        keep(&TContactNames::FullNameAbbr, cnpFullNameAbbr);
        keep(&TContactNames::Company, cnpCompany);
        keep(&TContactNames::Nickname, cnpNickname);
        keep(&TContactNames::Title, cnpTitle);
        keep(&TContactNames::TitleOrder, cnpTitleOrder);
        keep(&TContactNames::TitleAbbr, cnpTitleAbbr);
        return kept;
    };
    using TRun = void (*)(TContactNames&, const TContactNameSettings&);
    using F = TContactFullNameMgr;
    using T = TContactTitleMgr;
    // Pairs each step with the mask of members it declares. The lambdas capture nothing, so they
    // convert to the plain function pointer type and fit one table.
    const struct {
        const char* Name;
        TRun Run;
        unsigned Parts;
    } steps[] = {
        {"ComposeFullName",
            [](TContactNames& n, const TContactNameSettings& s) { F(n, s).ComposeFullName(); },
            F::ComposeFullNameParts},
        {"DetectFullNameOrder",
            [](TContactNames& n, const TContactNameSettings& s) { F(n, s).DetectFullNameOrder(); },
            F::DetectFullNameOrderParts},
        {"SplitFullName", [](TContactNames& n, const TContactNameSettings& s) { F(n, s).SplitFullName(); },
            F::SplitFullNameParts},
        {"BuildFullNameAbbr",
            [](TContactNames& n, const TContactNameSettings& s) { F(n, s).BuildFullNameAbbr(); },
            F::BuildFullNameAbbrParts},
        {"ComposeTitle", [](TContactNames& n, const TContactNameSettings& s) { T(n, s).ComposeTitle(); },
            T::ComposeTitleParts},
        {"DetectTitleOrder",
            [](TContactNames& n, const TContactNameSettings& s) { T(n, s).DetectTitleOrder(); },
            T::DetectTitleOrderParts},
        {"BuildTitleAbbr", [](TContactNames& n, const TContactNameSettings& s) { T(n, s).BuildTitleAbbr(); },
            T::BuildTitleAbbrParts},
    };
    TContactNameSettings settings;
    settings.DefaultFullNameOrder = 7;
    // Full name entry and both strategies are switched on so that splitting and initials do real
    // work; a step that returned early would pass the comparison without proving anything.
    settings.EnterContactNameKind = 1;
    settings.AbbrArithmetic = kChinese;
    settings.SurnameManager = kSurnames;
    // Three kinds of input: a Latin contact with all members filled, a Chinese one with gaps, and
    // one whose typed full name has not been split and whose orders are 0.
    const TContactNames samples[] = {
        {QStringLiteral("John"), QStringLiteral("Paul"), QStringLiteral("Smith"),
            QStringLiteral("Smith, John Paul"), 3, QStringLiteral(";x;"), QStringLiteral("Acme"),
            QStringLiteral("JJ"), QStringLiteral("Acme, Smith"), 4, QStringLiteral(";y;")},
        {U("三"), QString(), U("张"), U("张三"), 7, QString(), U("公司"), QString(), U("张三"), 1, QString()},
        {QString(), QString(), QString(), QStringLiteral("Mary Ann Lee"), 0, QString(), QString(),
            QStringLiteral("May"), QStringLiteral("May"), 0, QString()},
    };
    for (const auto& step : steps) {
        for (const TContactNames& sample : samples) {
            TContactNames whole = sample;
            step.Run(whole, settings);
            TContactNames partial = masked(sample, step.Parts);
            step.Run(partial, settings);
            // A mask must cover what a step reads and what it writes. A member read but not
            // declared is at its default in partial and can change the result; a member written
            // but not declared shows up in partial, while the mask removes it from whole. Either
            // way the two differ.
            EXPECT_TRUE(masked(whole, step.Parts) == partial)
                << step.Name << " on " << qPrintable(sample.FullName);
        }
    }
}
