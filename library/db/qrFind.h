#pragma once

#include "DateTime.h"
#include "qrFindIntf.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

class TqrConnectionBase;

// Text comparisons; Any stands for no condition in a find panel.
enum class TFindTextKind : int { Any = 0, Contains = 1, StartsWith = 2, Equals = 3 };

// Date comparisons; Any stands for no condition in a find panel.
enum class TFindDateKind : int {
    Any = 0,
    EarlierThan = 1,
    EarlierThanOrEqualTo = 2,
    LaterThan = 3,
    LaterThanOrEqualTo = 4,
    EqualTo = 5,
};

// How conditions combine.
enum class TFindCombination : int { And = 0, Or = 1 };

// A condition of a find, as a WHERE condition in the connection's SQL.
class TFindConditionBase
{
public:
    virtual ~TFindConditionBase() = default;
    virtual QString GetConditionText() const = 0;
};

// A condition given as text.
class TSimpleFindCondition final : public TFindConditionBase
{
public:
    explicit TSimpleFindCondition(QString text);
    QString GetConditionText() const override { return text_; }

private:
    QString text_;
};

// A text comparison on each of the columns, joined by OR. Contains and starts with compare with LIKE,
// the text's wildcards and "[" made literal; equals compares the text as it is. No columns, or Any or a
// number outside the kinds, is an assertion failure.
class TFindTextCondition final : public TFindConditionBase
{
public:
    TFindTextCondition(
        const TqrConnectionBase& connection, QStringList fieldNames, TFindTextKind kind, QString text);
    QString GetConditionText() const override;

private:
    QString ColumnCondition(const QString& fieldName) const;

    const TqrConnectionBase& connection_;
    QStringList fieldNames_;
    TFindTextKind kind_;
    QString text_;
};

// A date comparison on each of the columns, joined by OR; every time of day on the date counts as
// that date. The date has no time part; no columns, a time part, or Any or a number outside the
// kinds is an assertion failure.
class TFindDateCondition final : public TFindConditionBase
{
public:
    TFindDateCondition(
        const TqrConnectionBase& connection, QStringList fieldNames, TFindDateKind kind, TDateTime date);
    QString GetConditionText() const override;

private:
    QString ColumnCondition(const QString& fieldName) const;

    const TqrConnectionBase& connection_;
    QStringList fieldNames_;
    TFindDateKind kind_;
    TDateTime date_;
};

// Conditions combined with AND or OR: empty without conditions, one condition as it is, more as
// "(a) AND (b) AND (c)".
class TFindConditionComposite final : public TFindConditionBase
{
public:
    TFindConditionComposite(const TqrConnectionBase& connection, TFindCombination combination);
    QString GetConditionText() const override;

    void AddSimple(const QString& text);
    void AddText(const QStringList& fieldNames, TFindTextKind kind, const QString& text);
    void AddDate(const QStringList& fieldNames, TFindDateKind kind, TDateTime date);

private:
    const TqrConnectionBase& connection_;
    TFindCombination combination_;
    std::vector<std::unique_ptr<TFindConditionBase>> conditions_;
};

// Captions with the number each stands for (a field index or a kind), in the order a find panel
// lists them; a view fills its combo boxes from them.
using TFindChoiceList = QList<std::pair<QString, int>>;

class TFindUtils
{
public:
    // "(a) AND (b)" or "(a) OR (b)"; a number outside the combinations is an assertion failure.
    static QString CombineConditions(TFindCombination combination, const QString& a, const QString& b);
    // Each info's caption with its index.
    static void FillFieldList(const TFindFieldInfoDynArray& infos, TFindChoiceList& choices);
    // The 4 text (6 date) comparison captions, each with its kind.
    static void FillTextConditionKinds(TFindChoiceList& choices);
    static void FillDateConditionKinds(TFindChoiceList& choices);
    // Captions; kinds outside the lists are an assertion failure.
    static QString GetTextConditionKindName(TFindTextKind kind);
    static QString GetDateConditionKindName(TFindDateKind kind);
    // The position of the choice that stands for the kind; -1 when none does.
    static int IndexOfTextConditionKind(const TFindChoiceList& choices, TFindTextKind kind);
    static int IndexOfDateConditionKind(const TFindChoiceList& choices, TFindDateKind kind);
    // The value stored with the choice at index.
    static int GetFieldInfoIndex(const TFindChoiceList& choices, int index);
    static TFindTextKind GetTextConditionKind(const TFindChoiceList& choices, int index);
    static TFindDateKind GetDateConditionKind(const TFindChoiceList& choices, int index);
    // Appends an info with one column.
    static void AddFieldInfo(
        TFindFieldInfoDynArray& infos, const QString& displayName, const QString& fieldName);
};
