/*
 * Builds a contact's full name and title from their sources, finds which numbered order produced a
 * given text, splits a typed full name into parts, and derives initials. Both managers work
 * directly on one shared TContactNames, so each step sees what earlier steps wrote. Parts and
 * order must therefore be current before the full name is composed, and the full name before a
 * title that uses it. Initials come last, as they are built from the finished texts. Order 0 means
 * that no order is known.
 */
#include "contacts/ContactNames.h"

#include "Exception.h"
#include "Options.h"
#include "contacts/AbbrArithmeticFactory.h"
#include "contacts/SurnameManagerFactory.h"

namespace
{

constexpr int kLastOrder = 10;
constexpr int kLastTitleOrder = 5;

// Orders 6 to 10 repeat the part sequences of 1 to 5 in the same succession, but join them
// compactly. Order 8, for example, is the compact form of order 3.
bool IsCompact(int order)
{
    return order >= 6;
}

bool IsAsciiLetterOrDigit(QChar c)
{
    // The limit of 128 is needed because isLetterOrNumber also accepts letters of other scripts,
    // which compact orders join without a blank.
    return c.unicode() < 128 && c.isLetterOrNumber();
}

// Joins a part to a name; compact orders put a blank only between two ASCII letters or digits.
void AppendPart(const QString& part, QString& text, bool compact)
{
    if (part.isEmpty())
        return;
    if (!text.isEmpty()
        && (!compact || (IsAsciiLetterOrDigit(text.back()) && IsAsciiLetterOrDigit(part.front()))))
        text += QLatin1Char(' ');
    text += part;
}

QString JoinNonEmpty(const QString& first, const QString& second)
{
    if (first.isEmpty())
        return second;
    if (second.isEmpty())
        return first;
    return first + QStringLiteral(", ") + second;
}

} // namespace

// An empty text counts as plain, so a missing name part never stops the other parts from being
// treated as English.
bool IsPlainName(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() < 32 || c.unicode() > 126)
            return false;
    return true;
}

TContactNameSettings TContactNameSettings::FromOptions(const TOptions& options)
{
    // While the settings are held (an import), every contact's name steps would read the same values.
    static TDerivedFromOptions<TContactNameSettings> taken;
    return taken.Get(options, [](const TOptions& current) {
        TContactNameSettings settings;
        settings.DefaultFullNameOrder = current.GetDefaultFullNameOrder();
        settings.DefaultEngFullNameOrder = current.GetDefaultEngFullNameOrder();
        settings.DefaultContactTitleOrder = current.GetDefaultContactTitleOrder();
        settings.EnterContactNameKind = current.GetEnterContactNameKind();
        settings.AbbrArithmetic = current.GetAbbrArithmetic();
        settings.SurnameManager = current.GetSurnameManager();
        return settings;
    });
}

// Both arguments are kept as references and must outlive the manager. Settings returned by
// FromOptions need a variable of their own, as a temporary would be gone after the statement that
// creates the manager.
TContactFullNameMgr::TContactFullNameMgr(TContactNames& names, const TContactNameSettings& settings)
    : FNames(names)
    , FSettings(settings)
{
}

bool TContactFullNameMgr::IsLastNameFirst(int order)
{
    switch (order) {
    case 2:
    case 3:
    case 4:
    case 7:
    case 8:
    case 9:
        return true;
    default:
        return false;
    }
}

// Orders 4 and 5 and their compact forms 9 and 10 leave the middle name out. A number outside 1 to
// 10 also gives false.
bool TContactFullNameMgr::HasMiddleName(int order)
{
    return order >= 1 && order <= kLastOrder && order != 4 && order != 5 && order != 9 && order != 10;
}

QString TContactFullNameMgr::ComposeByOrder(int order) const
{
    if (order < 1 || order > kLastOrder)
        return {};
    const bool compact = IsCompact(order);
    const QString& first = FNames.FirstName;
    // The conditional yields a temporary string, which this reference keeps alive until the method
    // returns.
    const QString& middle = HasMiddleName(order) ? FNames.MiddleName : QString();
    const QString& last = FNames.LastName;
    QString text;
    // The extra 3 covers the longest separators, a comma and two blanks.
    text.reserve(first.size() + middle.size() + last.size() + 3);
    if (IsLastNameFirst(order)) {
        // With first name A, middle name B and last name C, order 3 gives "C, A B" and order 8
        // gives "C,A B". Without a first name no comma is set, even if a middle name follows.
        const bool withComma = (order == 3 || order == 8) && !last.isEmpty() && !first.isEmpty();
        // The comma belongs to the last name, so a missing part leaves no stray separator.
        AppendPart(withComma ? last + QLatin1Char(',') : last, text, compact);
        AppendPart(first, text, compact);
        AppendPart(middle, text, compact);
    } else {
        AppendPart(first, text, compact);
        AppendPart(middle, text, compact);
        AppendPart(last, text, compact);
    }
    return text;
}

QStringList TContactFullNameMgr::GetFullNameCandidates() const
{
    QStringList candidates;
    auto add = [&](int order) {
        const QString name = ComposeByOrder(order);
        // Different orders often give the same text. Without a middle name, orders 1 and 5 are
        // equal, for example, and only the first one found is listed. Texts that differ only in
        // letter case count as equal too.
        if (!name.isEmpty() && !candidates.contains(name, Qt::CaseInsensitive))
            candidates.append(name);
    };
    add(FSettings.DefaultFullNameOrder);
    for (int order = 1; order <= kLastOrder; ++order)
        add(order);
    return candidates;
}

void TContactFullNameMgr::ComposeFullName()
{
    // Without any part the full name is emptied, but the order is kept for the next composition.
    if (FNames.FirstName.isEmpty() && FNames.MiddleName.isEmpty() && FNames.LastName.isEmpty()) {
        FNames.FullName.clear();
        return;
    }
    // An unknown order is settled here and stored, so later calls reuse it. One part with a
    // character outside printable ASCII is enough to choose the general default instead of the
    // English one.
    if (FNames.FullNameOrder == 0) {
        const bool plain
            = IsPlainName(FNames.FirstName) && IsPlainName(FNames.MiddleName) && IsPlainName(FNames.LastName);
        FNames.FullNameOrder = plain ? FSettings.DefaultEngFullNameOrder : FSettings.DefaultFullNameOrder;
    }
    FNames.FullName = ComposeByOrder(FNames.FullNameOrder);
}

// Several orders can match one text, so the sequence of the tries decides the result. First name A
// and last name C without a middle name give "A C" by orders 1, 5, 6 and 10. The defaults are
// tried first, then the lowest matching number wins. An empty full name leaves the order
// unchanged.
void TContactFullNameMgr::DetectFullNameOrder()
{
    const QString& name = FNames.FullName;
    if (name.isEmpty())
        return;
    if (IsPlainName(name) && name == ComposeByOrder(FSettings.DefaultEngFullNameOrder)) {
        FNames.FullNameOrder = FSettings.DefaultEngFullNameOrder;
        return;
    }
    if (name == ComposeByOrder(FSettings.DefaultFullNameOrder)) {
        FNames.FullNameOrder = FSettings.DefaultFullNameOrder;
        return;
    }
    for (int order = 1; order <= kLastOrder; ++order) {
        if (name == ComposeByOrder(order)) {
            FNames.FullNameOrder = order;
            return;
        }
    }
    // No order reproduces the text. The next ComposeFullName will then choose a default and
    // replace the full name if any part is filled.
    FNames.FullNameOrder = 0;
}

void TContactFullNameMgr::SplitFullName()
{
    if (FSettings.EnterContactNameKind != 1 || FNames.FullName.trimmed().isEmpty())
        return;
    const QString& name = FNames.FullName;
    // One blank or comma is enough to split by separators, even when the name is not in ASCII.
    const bool western
        = IsPlainName(name) || name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char(','));
    // A default order meant for the other script gives way to this script's default.
    const int otherDefault = western ? FSettings.DefaultFullNameOrder : FSettings.DefaultEngFullNameOrder;
    const int ownDefault = western ? FSettings.DefaultEngFullNameOrder : FSettings.DefaultFullNameOrder;
    int order = FNames.FullNameOrder;
    // With a general default of 2 and an English default of 1, a western name stored with order 2
    // is split by order 1, while one with order 4 keeps 4. Only this local value changes, not
    // FullNameOrder.
    if (order == 0 || order == otherDefault)
        order = ownDefault;
    // The parts are cleared before the range check, so an order outside 1 to 10 leaves all three
    // empty. Neither split method has to clear the parts it does not set.
    FNames.FirstName.clear();
    FNames.MiddleName.clear();
    FNames.LastName.clear();
    if (order < 1 || order > kLastOrder)
        return;
    if (western)
        SplitWesternName(order);
    else
        SplitEastAsianName(order);
}

void TContactFullNameMgr::SplitWesternName(int order)
{
    // Pieces between blanks and commas; the last allowed piece keeps the rest of the name.
    const int maxPieces = HasMiddleName(order) ? 3 : 2;
    const QString& name = FNames.FullName;
    auto isSeparator = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char(','); };
    QStringList pieces;
    qsizetype i = 0;
    while (pieces.size() < maxPieces) {
        while (i < name.size() && isSeparator(name[i]))
            ++i;
        if (i >= name.size())
            break;
        qsizetype end = i;
        // With three pieces allowed, "A B C D" gives A, B and "C D". Blanks and commas inside the
        // last piece stay, and only blanks at its ends are trimmed.
        if (pieces.size() == maxPieces - 1)
            end = name.size();
        else
            while (end < name.size() && !isSeparator(name[end]))
                ++end;
        pieces.append(name.mid(i, end - i).trimmed());
        i = end;
    }

    const bool lastFirst = IsLastNameFirst(order);
    if (pieces.size() == 3) {
        FNames.FirstName = lastFirst ? pieces[1] : pieces[0];
        FNames.MiddleName = lastFirst ? pieces[2] : pieces[1];
        FNames.LastName = lastFirst ? pieces[0] : pieces[2];
        return;
    }
    // A missing piece reads as empty text. A single word thus becomes the last name in a
    // last-name-first order and the first name otherwise.
    const QString leading = pieces.value(0);
    const QString trailing = pieces.value(1);
    FNames.LastName = lastFirst ? leading : trailing;
    FNames.FirstName = lastFirst ? trailing : leading;
}

void TContactFullNameMgr::SplitEastAsianName(int order)
{
    const QString& name = FNames.FullName;
    const bool lastFirst = IsLastNameFirst(order);
    auto surnameOfLength
        = [&](qsizetype length) { return lastFirst ? name.left(length) : name.right(length); };
    qsizetype surnameLength = 1;
    if (const auto surnames = TSurnameManagerFactory::CreateFromText(FSettings.SurnameManager)) {
        // Longer surnames are tried first, so a two-character surname wins over a one-character
        // surname contained in it. Without a strategy or a match, one character is taken as the
        // surname.
        for (qsizetype length = surnames->GetMaxSurnameLength(); length >= 1; --length) {
            if (length <= name.size() && surnames->IsSurname(surnameOfLength(length))) {
                surnameLength = length;
                break;
            }
        }
    }
    FNames.LastName = surnameOfLength(surnameLength);
    FNames.FirstName = lastFirst ? name.mid(surnameLength) : name.left(name.size() - surnameLength);
}

void TContactFullNameMgr::BuildFullNameAbbr()
{
    FNames.FullNameAbbr.clear();
    if (IsPlainName(FNames.FullName))
        return;
    const auto abbr = TAbbrArithmeticFactory::CreateFromText(FSettings.AbbrArithmetic);
    const auto surnames = TSurnameManagerFactory::CreateFromText(FSettings.SurnameManager);
    if (!abbr && !surnames)
        return;

    QString result;
    // Initials by parts need both strategies and a known order. With the abbreviation strategy
    // alone, or with order 0, the full name is abbreviated as a whole.
    if (surnames && abbr && FNames.FullNameOrder != 0) {
        const int order = FNames.FullNameOrder;
        QR_ASSERT(order >= 1 && order <= kLastOrder);
        const QString given = abbr->GetAbbr(FNames.FirstName) + abbr->GetAbbr(FNames.MiddleName);
        QStringList surnameAbbrs = surnames->GetSurnameAbbrs(FNames.LastName);
        // A surname unknown to the surname strategy falls back to its general abbreviation, so the
        // loop below runs at least once.
        if (surnameAbbrs.isEmpty())
            surnameAbbrs.append(abbr->GetAbbr(FNames.LastName));
        // Each surname abbreviation gives an entry of its own. Surname abbreviations X and Y with
        // given initials G become ";XG;YG;" when the last name comes first, and ";GX;GY;"
        // otherwise.
        for (const QString& surname : surnameAbbrs)
            result += QLatin1Char(';') + (IsLastNameFirst(order) ? surname + given : given + surname);
    } else if (abbr) {
        result = QLatin1Char(';') + abbr->GetAbbr(FNames.FullName);
    }
    if (!result.isEmpty())
        result += QLatin1Char(';');
    FNames.FullNameAbbr = result;
}

TContactTitleMgr::TContactTitleMgr(TContactNames& names, const TContactNameSettings& settings)
    : FNames(names)
    , FSettings(settings)
{
}

QString TContactTitleMgr::TitleByOrder(int order) const
{
    switch (order) {
    case 1:
        return FNames.FullName;
    case 2:
        return FNames.Company;
    case 3:
        return JoinNonEmpty(FNames.FullName, FNames.Company);
    case 4:
        return JoinNonEmpty(FNames.Company, FNames.FullName);
    case 5:
        return FNames.Nickname;
    default:
        return {};
    }
}

void TContactTitleMgr::ComposeTitle()
{
    // Order 0 marks a title of its own, which stays as it is. Any other number outside 1 to 5
    // empties the title.
    if (FNames.TitleOrder != 0)
        FNames.Title = TitleByOrder(FNames.TitleOrder);
}

// Without a company, orders 1, 3 and 4 all give the full name, so the default is tried first and
// then the lowest number wins. An empty title is compared as well and matches an order whose
// sources are empty.
void TContactTitleMgr::DetectTitleOrder()
{
    if (TitleByOrder(FSettings.DefaultContactTitleOrder) == FNames.Title) {
        FNames.TitleOrder = FSettings.DefaultContactTitleOrder;
        return;
    }
    for (int order = 1; order <= kLastTitleOrder; ++order) {
        if (TitleByOrder(order) == FNames.Title) {
            FNames.TitleOrder = order;
            return;
        }
    }
    FNames.TitleOrder = 0;
}

void TContactTitleMgr::BuildTitleAbbr()
{
    FNames.TitleAbbr.clear();
    if (IsPlainName(FNames.Title))
        return;
    const auto abbr = TAbbrArithmeticFactory::CreateFromText(FSettings.AbbrArithmetic);
    if (!abbr)
        return;
    const QString initials = abbr->GetAbbr(FNames.Title);
    if (!initials.isEmpty())
        FNames.TitleAbbr = QLatin1Char(';') + initials + QLatin1Char(';');
}
