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

    void ComposeFullName();
    void DetectFullNameOrder();
    void SplitFullName();
    void BuildFullNameAbbr();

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

    void ComposeTitle();
    void DetectTitleOrder();
    void BuildTitleAbbr();
    // The title an order (1 to 5) gives; empty for any other order.
    QString TitleByOrder(int order) const;

private:
    TContactNames& FNames;
    const TContactNameSettings& FSettings;
};

// Every character lies in 32 to 126.
bool IsPlainName(const QString& text);
