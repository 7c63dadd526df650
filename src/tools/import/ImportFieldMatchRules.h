#pragma once

#include "qrIniContent.h"
#include "qrTypes.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TInfoClass;

// Whether a column header of an import file names a field of the target record type.
class IImportFieldMatchRule
{
public:
    virtual ~IImportFieldMatchRule() = default;
    virtual bool Match(const QString& header, const TFieldNameDisplayNamePair& pair) = 0;
};
using IImportFieldMatchRulePtr = std::shared_ptr<IImportFieldMatchRule>;

// The user's own rules, which learn the headers mapped by hand.
class IImportFieldMatchRuleStorage
{
public:
    virtual ~IImportFieldMatchRuleStorage() = default;
    virtual void Learn(const QString& header, const TFieldNameDisplayNamePair& pair) = 0;
    // Writes the rules to their own file; raises Exception when it cannot.
    virtual void Save() = 0;
    virtual void SaveToFile(const QString& fileName) = 0;
};

// The key under which rule files name a field: the caption for the fields the user names (messenger
// and custom fields), else the column name without its "C_" prefix.
QString GetFieldRuleKey(const TFieldNameDisplayNamePair& pair);

// The entries of a rule file's comma text: separated by commas, quoted when they hold a blank, a comma
// or a quote (inner quotes doubled); unquoted blanks also end an entry.
QStringList SplitRuleCommaText(const QString& text);
QString JoinRuleCommaText(const QStringList& entries);

class TMatchRuleItem
{
public:
    TMatchRuleItem(QString key, QString value);
    virtual ~TMatchRuleItem() = default;
    const QString& Key() const { return key_; }
    const QString& Value() const { return value_; }
    virtual bool Match(const QString& header, const TFieldNameDisplayNamePair& pair) const = 0;

protected:
    bool KeyMatches(const TFieldNameDisplayNamePair& pair) const;

    QString key_;
    QString value_;
};

// [RegExprRule]: the trimmed header matches the expression as a whole.
class TRegExprRuleItem : public TMatchRuleItem
{
public:
    // Raises Exception when the expression cannot be compiled.
    TRegExprRuleItem(QString key, QString value);
    bool Match(const QString& header, const TFieldNameDisplayNamePair& pair) const override;

private:
    QRegularExpression expression_;
};

// [GeneralRule]: the trimmed header equals one of the entries, letter case ignored.
class TGeneralRuleItem : public TMatchRuleItem
{
public:
    TGeneralRuleItem(QString key, QString value);
    bool Match(const QString& header, const TFieldNameDisplayNamePair& pair) const override;
    const QStringList& Entries() const { return entries_; }
    // Adds the entry unless an equal one (letter case ignored) is there; the value follows.
    void AddEntry(const QString& entry);

private:
    QStringList entries_;
};

class TMatchRuleItems
{
public:
    void Add(std::unique_ptr<TMatchRuleItem> item);
    // The first general item of the pair's field key, letter case ignored; nullptr when none.
    TGeneralRuleItem* FindGeneralItem(const TFieldNameDisplayNamePair& pair) const;
    bool Match(const QString& header, const TFieldNameDisplayNamePair& pair) const;
    int Count() const { return static_cast<int>(items_.size()); }

private:
    std::vector<std::unique_ptr<TMatchRuleItem>> items_;
};

// The trimmed header equals the field's display name, letter case ignored.
class TImportFieldBaseMatchRule : public IImportFieldMatchRule
{
public:
    bool Match(const QString& header, const TFieldNameDisplayNamePair& pair) override;
};

// The rules of one rule file, read when made; a missing file gives no rules, nor does a file with an
// expression that cannot be compiled (Error says why; learning and saving keep its text).
class TImportFieldFileDefinedMatchRule : public IImportFieldMatchRule, public IImportFieldMatchRuleStorage
{
public:
    explicit TImportFieldFileDefinedMatchRule(QString fileName);
    // Why the file's rules are not used, naming the file; empty when they are.
    const QString& Error() const { return error_; }
    bool Match(const QString& header, const TFieldNameDisplayNamePair& pair) override;
    void Learn(const QString& header, const TFieldNameDisplayNamePair& pair) override;
    void Save() override;
    void SaveToFile(const QString& fileName) override;

private:
    QString fileName_;
    TIniContent ini_;
    TMatchRuleItems regExprItems_;
    TMatchRuleItems generalItems_;
    QString error_;
};

// Its rules in order; the first that matches decides.
class TImportFieldCompositeMatchRule : public IImportFieldMatchRule
{
public:
    void Add(IImportFieldMatchRulePtr rule) { rules_.push_back(std::move(rule)); }
    bool Match(const QString& header, const TFieldNameDisplayNamePair& pair) override;

private:
    std::vector<IImportFieldMatchRulePtr> rules_;
};

// The rule folders, each ending with "/": the user's own, the program's defaults and the language's.
struct TImportRuleFolders {
    QString Custom;
    QString Default;
    QString LanguageDefault;

    // The program's folders (the custom one is made when missing).
    static TImportRuleFolders Program();
};

// The rules of one record type: the display name, then the user's own file, then the program's and
// the language's default files where they exist ("<class name without T>.ini" in each folder).
class TImportFieldMatchRuleManager
{
public:
    explicit TImportFieldMatchRuleManager(
        const TInfoClass& infoClass, const TImportRuleFolders& folders = TImportRuleFolders::Program());
    TImportFieldMatchRuleManager(const QString& typeName, const TImportRuleFolders& folders);

    IImportFieldMatchRulePtr Rule() const { return rule_; }
    IImportFieldMatchRuleStorage& Storage() const { return *storage_; }
    // Why the rules of a file are not used, one text per such file.
    const QStringList& Errors() const { return errors_; }

private:
    void AddFileRule(const std::shared_ptr<TImportFieldFileDefinedMatchRule>& fileRule);

    std::shared_ptr<TImportFieldCompositeMatchRule> rule_;
    std::shared_ptr<TImportFieldFileDefinedMatchRule> storage_;
    QStringList errors_;
};
