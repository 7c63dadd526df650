#pragma once

#include <QString>
#include <QStringList>

class TOptions;

// The name columns of a contact that the full-name and title composition read and write.
struct TContactNames {
    QString FirstName;
    QString MiddleName;
    QString LastName;
    QString FullName;
    int FullNameOrder = 0;
    QString FullNameAbbr;
    QString Company;
    QString Nickname;
    QString Title;
    int TitleOrder = 0;
    QString TitleAbbr;

    bool operator==(const TContactNames&) const = default;
};

// The members of TContactNames, as flags: each step below names the members it reads or writes, so
// that a contact's name logic reads only those from the record.
enum TContactNamePart : unsigned {
    cnpFirstName = 1u << 0,
    cnpMiddleName = 1u << 1,
    cnpLastName = 1u << 2,
    cnpFullName = 1u << 3,
    cnpFullNameOrder = 1u << 4,
    cnpFullNameAbbr = 1u << 5,
    cnpCompany = 1u << 6,
    cnpNickname = 1u << 7,
    cnpTitle = 1u << 8,
    cnpTitleOrder = 1u << 9,
    cnpTitleAbbr = 1u << 10,
    cnpAll = (1u << 11) - 1,
    // The parts and the full name, with the order that joins them.
    cnpFullNameWithParts = cnpFirstName | cnpMiddleName | cnpLastName | cnpFullName | cnpFullNameOrder,
    // What a title is made of, with the title and its order.
    cnpTitleWithSources = cnpFullName | cnpCompany | cnpNickname | cnpTitle | cnpTitleOrder,
};

// The program settings the composition follows, taken once per operation.
struct TContactNameSettings {
    int DefaultFullNameOrder = 1;
    int DefaultEngFullNameOrder = 1;
    int DefaultContactTitleOrder = 1;
    int EnterContactNameKind = 0; // 1: the full name is typed and split into its parts
    QString AbbrArithmetic; // GUID text of the initials strategy
    QString SurnameManager; // GUID text of the surname strategy

    // Read from the options; while their reads are held, taken once per held revision. Main thread only.
    static TContactNameSettings FromOptions(const TOptions& options);
};

// Full name of a contact from its parts and back, and its initials. Made for one call on one contact.
class TContactFullNameMgr
{
public:
    TContactFullNameMgr(TContactNames& names, const TContactNameSettings& settings);

    // Each step with the members it reads or writes (see TContactNamePart).
    void ComposeFullName();
    static constexpr unsigned ComposeFullNameParts = cnpFullNameWithParts;
    void DetectFullNameOrder();
    static constexpr unsigned DetectFullNameOrderParts = cnpFullNameWithParts;
    void SplitFullName();
    static constexpr unsigned SplitFullNameParts = cnpFullNameWithParts;
    void BuildFullNameAbbr();
    static constexpr unsigned BuildFullNameAbbrParts = cnpFullNameWithParts | cnpFullNameAbbr;

    // The full name an order (1 to 10) gives from the current parts; empty for any other order.
    QString ComposeByOrder(int order) const;
    // The distinct non-empty compositions, the default order's first, then orders 1 to 10.
    QStringList GetFullNameCandidates() const;

    static bool IsLastNameFirst(int order);
    static bool HasMiddleName(int order);

private:
    // Both set the parts from the full name by an order of 1 to 10.
    void SplitWesternName(int order);
    void SplitEastAsianName(int order);

    TContactNames& FNames;
    const TContactNameSettings& FSettings;
};

// Display title of a contact from its full name, company and nickname, and its initials.
class TContactTitleMgr
{
public:
    TContactTitleMgr(TContactNames& names, const TContactNameSettings& settings);

    // Each step with the members it reads or writes (see TContactNamePart).
    void ComposeTitle();
    static constexpr unsigned ComposeTitleParts = cnpTitleWithSources;
    void DetectTitleOrder();
    static constexpr unsigned DetectTitleOrderParts = cnpTitleWithSources;
    void BuildTitleAbbr();
    static constexpr unsigned BuildTitleAbbrParts = cnpTitle | cnpTitleAbbr;
    // The title an order (1 to 5) gives; empty for any other order.
    QString TitleByOrder(int order) const;

private:
    TContactNames& FNames;
    const TContactNameSettings& FSettings;
};

// Every character lies in 32 to 126.
bool IsPlainName(const QString& text);
