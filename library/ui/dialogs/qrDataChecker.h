#pragma once

#include "qrDataCheckIntf.h"
#include "qrProcTypes.h"

#include <QFlags>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class TDomainObject;

// How the data checker finds the control of a failing column in an editor.
enum TDataCheckOption {
    // Map entries must name the failing table; the data-binding search is off.
    dcoMatchTable = 1,
    // A control whose DataSource property is set and whose DataField is the column.
    dcoDataBinding = 2,
    // A control whose name is the column's, both without the column prefix, in any letter case.
    dcoNameEqualsField = 4,
    // A control whose name contains the column's, both without the column prefix, in any letter case.
    dcoNameContainsField = 8,
    // The editor's own control-to-column map is asked first.
    dcoCtrlFieldMap = 16,
};
Q_DECLARE_FLAGS(TDataCheckOptions, TDataCheckOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TDataCheckOptions)

// One explicit pair of an editor's control and a column; an empty table name means the editor's.
struct TCtrlFieldMapItem {
    QPointer<QWidget> Control;
    QString FieldName;
    QString TableName;
};

// The explicit control-to-column pairs of an editor, in the order they were added.
class TCtrlFieldMap
{
public:
    void AddItem(QWidget* control, const QString& fieldName, const QString& tableName = QString());
    const std::vector<TCtrlFieldMapItem>& Items() const { return items_; }

private:
    std::vector<TCtrlFieldMapItem> items_;
};

// What the data checker needs of a window that edits a record.
class IDataEditor
{
public:
    virtual ~IDataEditor() = default;
    virtual TDataCheckOptions GetCheckOptions() const = 0;
    // The control under which controls are searched.
    virtual QWidget* GetRootControl() const = 0;
    virtual void FillCtrlFieldMap(TCtrlFieldMap& map) const = 0;
    // The table the editor edits.
    virtual QString GetTableName() const = 0;
};

// Runs a check (usually a record's validation) and turns its failure into what the user sees: on a
// validation failure the control of the failing column gets the focus with its text selected, and
// the message is shown in an information box. The silent forms return the message instead. Every
// form answers true when the call ran without an exception; EAbort fails silently, a broken internal
// contract (EAssertionFailed) and exceptions outside the library's family pass through. The editor may
// be null: then no control is searched.
class TqrDataChecker
{
public:
    static bool Check(IDataEditor* editor, TObjectProc proc, QObject* obj);
    static bool CheckObject(
        TDomainObject& domainObject, IDataEditor* editor, const std::function<void(TDomainObject*)>& method);
    static bool CheckCall(const TCallProcInfo& callInfo, IDataEditor* editor);
    static bool TryCheck(IDataEditor* editor, QString& errorMessage, TObjectProc proc, QObject* obj);
    static bool TryCheckCall(const TCallProcInfo& callInfo, IDataEditor* editor, QString& errorMessage);

    // The same for any call.
    static bool Run(
        const std::function<void()>& call, IDataEditor* editor, bool showMessage, QString& errorMessage);

    // The editor's control of the column, searched as its options say; nullptr when none.
    static QWidget* FindControl(
        const IDataEditor& editor, const QString& fieldName, const QString& tableName);
};

// The data checker for code below the windows, with the editor to search (may be null).
class TDataEditorCheckRunner final : public IDataCheckRunner
{
public:
    explicit TDataEditorCheckRunner(IDataEditor* editor);
    static std::shared_ptr<IDataCheckRunner> Create(IDataEditor* editor);

    bool Check(const std::function<void()>& check) override;
    bool TryCheck(const std::function<void()>& check, QString& errorMessage) override;
    // Hands the focused cell editor of an item view to its model, or the focused rich-text editor's
    // content to its column.
    void CommitActiveControlEdit() override;

private:
    IDataEditor* editor_;
};
