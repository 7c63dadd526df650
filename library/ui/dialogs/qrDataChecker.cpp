/*
 * Runs a check, turns its exception into a false result with a message, and leads the user to the
 * failing control. The Check forms and the TryCheck forms all end in TqrDataChecker::Run,
 * differing in whether the message is shown or just returned. On an invalid field value, Run asks
 * FindControl, which tries the editor's own map first and then walks the tree of controls under
 * its root. TDataEditorCheckRunner offers the same through an interface and can also commit an
 * edit still in progress.
 */
#include "dialogs/qrDataChecker.h"

#include "Exception.h"
#include "dialogs/qrInformationBox.h"
#include "qrDataSchema.h"
#include "richtext/qrDBRichViewEditor.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace
{

// Published objects hold published objects only a few levels deep; the bound guards against cycles.
constexpr int MaxNestingDepth = 4;

QString withoutPrefix(const QString& name)
{
    // Without a schema instance the names are compared as they stand, prefix included.
    const TqrDataSchema* schema = TqrDataSchema::GetInstance(true);
    return schema ? schema->RemoveFieldPrefix(name) : name;
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isSet(const QVariant& value)
{
    // An object without the property gives an invalid variant, which counts as unset like a null
    // or an empty string.
    return value.isValid() && !value.isNull()
        && !(value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

// The object, or an object in its published object properties, is bound to the column.
bool isBoundTo(const QObject& object, const QString& fieldName, int depth)
{
    if (isSet(object.property("DataSource")) && sameName(object.property("DataField").toString(), fieldName))
        return true;
    // The control itself is depth 0, so objects up to four properties away are tested, and those
    // at depth 4 are not opened further.
    if (depth >= MaxNestingDepth)
        return false;
    const QMetaObject* meta = object.metaObject();
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        // Skips properties of other types before reading them, so their getters are not run.
        if (!(property.metaType().flags() & QMetaType::PointerToQObject))
            continue;
        const QObject* nested = property.read(&object).value<QObject*>();
        if (nested && isBoundTo(*nested, fieldName, depth + 1))
            return true;
    }
    return false;
}

// Bindings name the column as it is; names are compared without the column prefix (field).
QWidget* searchControl(
    QWidget& control, const QString& fieldName, const QString& field, TDataCheckOptions options)
{
    // The binding is tested before the children, so a bound container wins over a bound control
    // inside it, the reverse of the name tests below. Bindings are compared with the unstripped
    // fieldName.
    if ((options & dcoDataBinding) && !(options & dcoMatchTable) && isBoundTo(control, fieldName, 0))
        return &control;
    for (QObject* child : control.children()) {
        if (!child->isWidgetType())
            continue;
        if (QWidget* found = searchControl(*static_cast<QWidget*>(child), fieldName, field, options))
            return found;
    }
    // Names are tested after the children, so the deepest matching control wins over its containers.
    const QString name = withoutPrefix(control.objectName());
    if (name.isEmpty())
        return nullptr;
    if ((options & dcoNameEqualsField) && sameName(name, field))
        return &control;
    // A control named NameEdit matches the column Name this way. The field must not be empty,
    // since every name contains the empty string; FindControl sees to that.
    if ((options & dcoNameContainsField) && name.contains(field, Qt::CaseInsensitive))
        return &control;
    return nullptr;
}

QWidget* searchMap(const IDataEditor& editor, const QString& field, const QString& tableName)
{
    // The map is filled anew for each search, so it reflects the editor's controls at that moment.
    TCtrlFieldMap map;
    editor.FillCtrlFieldMap(map);
    const QString editorTable = editor.GetTableName();
    const bool matchTable = editor.GetCheckOptions() & dcoMatchTable;
    for (const TCtrlFieldMapItem& item : map.Items()) {
        // Control is a QPointer and reads as null once its widget is destroyed; such an entry is
        // passed over. Of several matching entries, the one added first wins.
        if (!item.Control || !sameName(withoutPrefix(item.FieldName), field))
            continue;
        if (matchTable && !sameName(item.TableName.isEmpty() ? editorTable : item.TableName, tableName))
            continue;
        return item.Control;
    }
    return nullptr;
}

void focusAndSelectAll(QWidget& control)
{
    // Controls of kinds not listed below, and combo boxes that are not editable, get the focus
    // without a selection.
    control.setFocus(Qt::OtherFocusReason);
    if (auto* lineEdit = qobject_cast<QLineEdit*>(&control))
        lineEdit->selectAll();
    else if (auto* spinBox = qobject_cast<QAbstractSpinBox*>(&control))
        spinBox->selectAll();
    else if (auto* textEdit = qobject_cast<QTextEdit*>(&control))
        textEdit->selectAll();
    else if (auto* plainTextEdit = qobject_cast<QPlainTextEdit*>(&control))
        plainTextEdit->selectAll();
    else if (auto* comboBox = qobject_cast<QComboBox*>(&control); comboBox && comboBox->lineEdit())
        comboBox->lineEdit()->selectAll();
}

bool runCall(const TCallProcInfo& callInfo, IDataEditor* editor, bool showMessage, QString& errorMessage)
{
    // Capturing by reference is enough because Run makes the call before it returns.
    return TqrDataChecker::Run(
        [&callInfo] { TProcCaller::Call(callInfo); }, editor, showMessage, errorMessage);
}

} // namespace

void TCtrlFieldMap::AddItem(QWidget* control, const QString& fieldName, const QString& tableName)
{
    items_.push_back({control, fieldName, tableName});
}

bool TqrDataChecker::Run(
    const std::function<void()>& call, IDataEditor* editor, bool showMessage, QString& errorMessage)
{
    // Cleared first, so after success or an abort the caller finds an empty message. A false
    // result with an empty message can therefore mean that there is nothing left to tell.
    errorMessage.clear();
    // The handlers for particular exceptions stand before the one for Exception, which would
    // otherwise take those derived from it.
    try {
        call();
        return true;
    } catch (const EAbort&) {
        // The abort's reason was shown already.
        return false;
    } catch (const EAssertionFailed&) {
        // Not a value the user can mend: the command that ran the check tells it in words.
        throw;
    } catch (const EqrInvalidFieldValueException& e) {
        // The focus moves in the silent forms too; showMessage governs the information box alone.
        // When no control is found, the message is still reported.
        if (editor) {
            if (QWidget* control = FindControl(*editor, e.FieldName(), e.TableName()))
                focusAndSelectAll(*control);
        }
        errorMessage = e.Message();
    } catch (const Exception& e) {
        errorMessage = e.Message();
    }
    if (showMessage)
        TqrInformationBox::Show(errorMessage);
    return false;
}

QWidget* TqrDataChecker::FindControl(
    const IDataEditor& editor, const QString& fieldName, const QString& tableName)
{
    // Both forms of the name go on: the stripped one for the map and the control names, the full
    // one for data bindings.
    const QString field = withoutPrefix(fieldName);
    if (field.isEmpty())
        return nullptr;
    const TDataCheckOptions options = editor.GetCheckOptions();
    // A map without a fitting entry does not end the search; the tree of controls is tried next.
    if (options & dcoCtrlFieldMap) {
        if (QWidget* control = searchMap(editor, field, tableName))
            return control;
    }
    QWidget* root = editor.GetRootControl();
    return root ? searchControl(*root, fieldName, field, options) : nullptr;
}

bool TqrDataChecker::Check(IDataEditor* editor, TObjectProc proc, QObject* obj)
{
    TCallProcInfo info;
    TProcCaller::MakeProcCall(info, proc, obj);
    return CheckCall(info, editor);
}

bool TqrDataChecker::CheckObject(
    TDomainObject& domainObject, IDataEditor* editor, const std::function<void(TDomainObject*)>& method)
{
    TCallProcInfo info;
    TProcCaller::MakeDomainObjectMethodCall(info, method, &domainObject);
    return CheckCall(info, editor);
}

bool TqrDataChecker::CheckCall(const TCallProcInfo& callInfo, IDataEditor* editor)
{
    // The text was shown to the user already, so it is dropped here.
    QString errorMessage;
    return runCall(callInfo, editor, true, errorMessage);
}

bool TqrDataChecker::TryCheck(IDataEditor* editor, QString& errorMessage, TObjectProc proc, QObject* obj)
{
    TCallProcInfo info;
    TProcCaller::MakeProcCall(info, proc, obj);
    return TryCheckCall(info, editor, errorMessage);
}

bool TqrDataChecker::TryCheckCall(const TCallProcInfo& callInfo, IDataEditor* editor, QString& errorMessage)
{
    return runCall(callInfo, editor, false, errorMessage);
}

// ---- TDataEditorCheckRunner

TDataEditorCheckRunner::TDataEditorCheckRunner(IDataEditor* editor)
    : editor_(editor)
{
}

std::shared_ptr<IDataCheckRunner> TDataEditorCheckRunner::Create(IDataEditor* editor)
{
    // The runner keeps a plain pointer and does not own the editor, so the editor must outlive it.
    return std::make_shared<TDataEditorCheckRunner>(editor);
}

bool TDataEditorCheckRunner::Check(const std::function<void()>& check)
{
    QString errorMessage;
    return TqrDataChecker::Run(check, editor_, true, errorMessage);
}

bool TDataEditorCheckRunner::TryCheck(const std::function<void()>& check, QString& errorMessage)
{
    return TqrDataChecker::Run(check, editor_, false, errorMessage);
}

void TDataEditorCheckRunner::CommitActiveControlEdit()
{
    QWidget* focused = QApplication::focusWidget();
    // A rich-text editor keeps what is typed until it loses the focus.
    if (auto* richText = qobject_cast<TqrDBRichViewEditor*>(focused)) {
        richText->CommitEdit();
        return;
    }
    // Climbs from the focused widget to the one that sits directly on a view's viewport, which is
    // the cell's editor. The focus may lie deeper, as in the line edit inside an editable combo
    // box. Without a focused widget or an enclosing view nothing happens.
    for (QWidget* editor = focused; editor && editor->parentWidget(); editor = editor->parentWidget()) {
        auto* view = qobject_cast<QAbstractItemView*>(editor->parentWidget()->parentWidget());
        if (view && editor->parentWidget() == view->viewport()) {
            // commitData is a protected slot, so it is reached through the meta-object. The direct
            // connection makes the view pass the value on before this method returns.
            QMetaObject::invokeMethod(view, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
            return;
        }
    }
}
