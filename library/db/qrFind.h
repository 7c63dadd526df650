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

// Text comparisons: 0 any, 1 contains, 2 starts with, 3 equals.
// Date comparisons: 0 any, 1 earlier than, 2 earlier than or equal to, 3 later than, 4 later than or
// equal to, 5 equal to. Combinations: 0 AND, 1 OR.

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
// the text's wildcards and "[" made literal; equals compares the text as it is. No columns, or a kind that
// is not 1 to 3, is an assertion failure.
class TFindTextCondition final : public TFindConditionBase
{
public:
    TFindTextCondition(const TqrConnectionBase& connection, QStringList fieldNames, int kind, QString text);
    QString GetConditionText() const override;

private:
    QString ColumnCondition(const QString& fieldName) const;

    const TqrConnectionBase& connection_;
    QStringList fieldNames_;
    int kind_;
    QString text_;
};

// A date comparison on each of the columns, joined by OR; every time of day on the date counts as
// that date. The date has no time part; no columns, a time part, or a kind that is not 1 to 5 is
// an assertion failure.
class TFindDateCondition final : public TFindConditionBase
{
public:
    TFindDateCondition(const TqrConnectionBase& connection, QStringList fieldNames, int kind, TDateTime date);
    QString GetConditionText() const override;

private:
    QString ColumnCondition(const QString& fieldName) const;

    const TqrConnectionBase& connection_;
    QStringList fieldNames_;
    int kind_;
    TDateTime date_;
};

// Conditions combined with AND (kind 0) or OR (kind 1): empty without conditions, one condition as
// it is, more as "(a) AND (b) AND (c)".
class TFindConditionComposite final : public TFindConditionBase
{
public:
    TFindConditionComposite(const TqrConnectionBase& connection, int kind);
    QString GetConditionText() const override;

    void AddSimple(const QString& text);
    void AddText(const QStringList& fieldNames, int kind, const QString& text);
    void AddDate(const QStringList& fieldNames, int kind, TDateTime date);

private:
    const TqrConnectionBase& connection_;
    int kind_;
    std::vector<std::unique_ptr<TFindConditionBase>> conditions_;
};

// Captions with the value each stands for, in the order a find panel lists them; a view fills its
// combo boxes from them.
using TFindChoiceList = QList<std::pair<QString, int>>;

class TFindUtils
{
public:
    // "(a) AND (b)" for kind 0, "(a) OR (b)" for kind 1; other kinds are an assertion failure.
    static QString CombineConditions(int kind, const QString& a, const QString& b);
    // Each info's caption with its index.
    static void FillFieldList(const TFindFieldInfoDynArray& infos, TFindChoiceList& choices);
    // The 4 text (6 date) comparison captions, each with its kind.
    static void FillTextConditionKinds(TFindChoiceList& choices);
    static void FillDateConditionKinds(TFindChoiceList& choices);
    // Captions; kinds outside the lists are an assertion failure.
    static QString GetTextConditionKindName(int kind);
    static QString GetDateConditionKindName(int kind);
    // The position of the choice that stands for the kind; -1 when none does.
    static int IndexOfTextConditionKind(const TFindChoiceList& choices, int kind);
    static int IndexOfDateConditionKind(const TFindChoiceList& choices, int kind);
    // The value stored with the choice at index.
    static int GetFieldInfoIndex(const TFindChoiceList& choices, int index);
    static int GetTextConditionKind(const TFindChoiceList& choices, int index);
    static int GetDateConditionKind(const TFindChoiceList& choices, int index);
    // Appends an info with one column.
    static void AddFieldInfo(
        TFindFieldInfoDynArray& infos, const QString& displayName, const QString& fieldName);
};
