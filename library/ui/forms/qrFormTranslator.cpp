/*
 * Puts the texts of the loaded language into a tree of live widgets and actions.
 * TranslateComponent takes the root's class name as the section, sets title and font by the kind
 * of root, then walks the children. A named child is offered to the added rules and then to the
 * built-in ones until one takes it. The built-in rules read their texts through TqrComponentTexts,
 * which asks TqrMultiLang by section and object name, and an empty text leaves the component as it
 * is.
 */
#include "forms/qrFormTranslator.h"

#include "qrSingleton.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <optional>

namespace
{

// Lists are cut at this exact pair; a lone line feed stays inside its line.
const QString kLineBreak = QStringLiteral("\r\n");

// The lines of a list value; a final line break ends the last line rather than adding an empty one.
QStringList SplitLines(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(kLineBreak);
    // "A\r\nB\r\n" splits into A, B and an empty string, and dropping that leaves two lines. One
    // is dropped at most, so a list meant to end in an empty line needs a second break.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

std::optional<TqrTranslationRoot> RootKind(const QObject* object)
{
    // A property that was never set reads as an invalid QVariant, which tells an unmarked object
    // from one marked with the value 0.
    const QVariant mark = object->property(kTranslationRootProperty);
    if (!mark.isValid())
        return std::nullopt;
    return static_cast<TqrTranslationRoot>(mark.toInt());
}

// A root that was never marked is told by its type.
TqrTranslationRoot KindOfRoot(const QObject* root)
{
    if (const std::optional<TqrTranslationRoot> kind = RootKind(root))
        return *kind;
    // The same unmarked widget counts as a form while it is top-level and as a frame once it is
    // embedded in another.
    if (const auto* widget = qobject_cast<const QWidget*>(root))
        return widget->isWindow() ? TqrTranslationRoot::Form : TqrTranslationRoot::Frame;
    return TqrTranslationRoot::DataModule;
}

bool IsSeparateWindow(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    // A menu is a popup window to Qt, but its texts belong to the form that holds it, so the walk
    // must still enter it.
    return widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget);
}

void ApplyFontTo(QWidget* widget)
{
    QFont font = widget->font();
    TqrFormTranslator::ApplyLanguageFont(font);
    widget->setFont(font);
}

bool TranslateAction(QObject* component, const TqrComponentTexts& texts)
{
    auto* action = qobject_cast<QAction*>(component);
    if (!action)
        return false;
    if (const QString caption = texts.Value(); !caption.isEmpty())
        action->setText(caption);
    // The status tip alone decides whether the action takes a hint; the tool tip then gets the
    // same text, even if it was empty.
    if (!action->statusTip().isEmpty()) {
        if (const QString hint = texts.Hint(); !hint.isEmpty()) {
            action->setStatusTip(hint);
            action->setToolTip(hint);
        }
    }
    return true;
}

bool TranslateMenu(QObject* component, const TqrComponentTexts& texts)
{
    auto* menu = qobject_cast<QMenu*>(component);
    if (!menu)
        return false;
    if (const QString title = texts.Value(); !title.isEmpty())
        menu->setTitle(title);
    return true;
}

bool TranslateTable(QObject* component, const TqrComponentTexts& texts)
{
    auto* table = qobject_cast<QTableWidget*>(component);
    if (!table)
        return false;
    const QStringList headers = texts.Lines();
    // Headers go by column number, so a column without a header item still uses up its line.
    for (int column = 0; column < std::min<qsizetype>(headers.size(), table->columnCount()); ++column)
        if (QTableWidgetItem* header = table->horizontalHeaderItem(column))
            header->setText(headers[column]);
    const QStringList lines = texts.ItemLines();
    // Cells go by a running count, row by row, and an empty cell uses up no line. If row 0 has an
    // item only in column 0, the second line goes to the first item of row 1.
    qsizetype next = 0;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (QTableWidgetItem* item = table->item(row, column)) {
                if (next == lines.size())
                    return true;
                item->setText(lines[next++]);
            }
    return true;
}

bool TranslateList(QObject* component, const TqrComponentTexts& texts)
{
    auto* list = qobject_cast<QListWidget*>(component);
    if (!list)
        return false;
    // A list reads the "Items" sub-text, where a tree and a combo read the main one. With fewer
    // lines than rows, the last rows keep their text.
    const QStringList lines = texts.ItemLines();
    for (int row = 0; row < std::min<qsizetype>(lines.size(), list->count()); ++row)
        list->item(row)->setText(lines[row]);
    return true;
}

bool TranslateTree(QObject* component, const TqrComponentTexts& texts)
{
    auto* tree = qobject_cast<QTreeWidget*>(component);
    if (!tree)
        return false;
    const QStringList lines = texts.Lines();
    qsizetype next = 0;
    // The iterator visits a parent before its children, so the lines follow the tree from top to
    // bottom. Column 0 alone is set.
    for (QTreeWidgetItemIterator node(tree); *node && next < lines.size(); ++node)
        (*node)->setText(0, lines[next++]);
    return true;
}

bool TranslateCombo(QObject* component, const TqrComponentTexts& texts)
{
    auto* combo = qobject_cast<QComboBox*>(component);
    if (!combo)
        return false;
    const QStringList lines = texts.Lines();
    // Changing item texts must not reach the combo's listeners as a choice by the user. The
    // blocker puts the earlier state back on return.
    const QSignalBlocker silence(combo);
    const int selected = combo->currentIndex();
    for (int index = 0; index < std::min<qsizetype>(lines.size(), combo->count()); ++index)
        combo->setItemText(index, lines[index]);
    combo->setCurrentIndex(selected);
    return true;
}

QTabWidget* TabWidgetOfPage(QWidget* page)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent.
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// The caption a widget shows, through getter and setter; nothing for a widget without one.
struct TCaption {
    // Both functions hold the bare widget pointer, so a caption must not outlive its widget.
    std::function<QString()> get;
    std::function<void(const QString&)> set;
};

std::optional<TCaption> CaptionOf(QWidget* widget)
{
    if (auto* label = qobject_cast<QLabel*>(widget))
        return TCaption {[label] { return label->text(); }, [label](const QString& t) { label->setText(t); }};
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        return TCaption {
            [button] { return button->text(); }, [button](const QString& t) { button->setText(t); }};
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return TCaption {[box] { return box->title(); }, [box](const QString& t) { box->setTitle(t); }};
    // Asked last: a page that is itself a group box is captioned by its title, not by its tab.
    if (QTabWidget* tabs = TabWidgetOfPage(widget))
        return TCaption {[tabs, widget] { return tabs->tabText(tabs->indexOf(widget)); },
            [tabs, widget](const QString& t) { tabs->setTabText(tabs->indexOf(widget), t); }};
    return std::nullopt;
}

bool IsBoundToAction(const QWidget* widget)
{
    // Such a button shows the text and tool tip of its default action and follows their changes,
    // so translating the action is enough.
    const auto* toolButton = qobject_cast<const QToolButton*>(widget);
    return toolButton && toolButton->defaultAction();
}

// Editors keep what the user typed: their text is never translated, only their hint.
bool HoldsUserText(const QWidget* widget)
{
    // The test goes by the name of the widget's own class, not by its bases: QLineEdit matches
    // "Edit", while a class derived from it matches only if its name holds one of the words. A
    // button class with "Edit" in its name would keep its caption untranslated.
    const QString className = QString::fromLatin1(widget->metaObject()->className());
    for (const char* kind : {"Edit", "Memo", "Combo"})
        if (className.contains(QLatin1String(kind), Qt::CaseInsensitive))
            return true;
    return false;
}

bool TranslateControl(QObject* component, const TqrComponentTexts& texts)
{
    auto* widget = qobject_cast<QWidget*>(component);
    if (!widget || IsBoundToAction(widget))
        return false;
    if (!HoldsUserText(widget)) {
        const std::optional<TCaption> caption = CaptionOf(widget);
        // A caption that is empty now stays empty, so a button showing just an icon gains no text.
        if (caption && !caption->get().isEmpty())
            if (const QString value = texts.Value(); !value.isEmpty())
                caption->set(value);
    }
    if (!widget->toolTip().isEmpty())
        if (const QString hint = texts.Hint(); !hint.isEmpty())
            widget->setToolTip(hint);
    return true;
}

// The first rule that returns true ends the search, so the order matters. TranslateControl takes
// widgets of all kinds except action-bound tool buttons and must stay last: ahead of
// TranslateTable it would claim the table and leave its cells untranslated.
constexpr bool (*kBuiltInRules[])(QObject*, const TqrComponentTexts&) = {
    TranslateAction,
    TranslateMenu,
    TranslateTable,
    TranslateList,
    TranslateTree,
    TranslateCombo,
    TranslateControl,
};

TqrSingleton<TqrFormTranslator> instance;

} // namespace

// ---------------------------------------------------------------------------------------------------------

TqrComponentTexts::TqrComponentTexts(QString section, QString name)
    : section_(std::move(section))
    , name_(std::move(name))
{
}

QString TqrComponentTexts::Value() const
{
    return TqrMultiLang::ReplaceLineBreakTags(TqrMultiLang::GetInstance()->ReadText(section_, name_));
}

QString TqrComponentTexts::SubValue(const QString& suffix) const
{
    return TqrMultiLang::ReplaceLineBreakTags(
        TqrMultiLang::GetInstance()->ReadSubText(section_, name_, suffix));
}

QString TqrComponentTexts::Hint() const
{
    return SubValue(QStringLiteral("Hint"));
}

QStringList TqrComponentTexts::Lines() const
{
    return SplitLines(Value());
}

QStringList TqrComponentTexts::ItemLines() const
{
    return SplitLines(SubValue(QStringLiteral("Items")));
}

QStringList TqrComponentTexts::BandLines() const
{
    return SplitLines(SubValue(QStringLiteral("Bands")));
}

// ---------------------------------------------------------------------------------------------------------

TqrFormTranslator* TqrFormTranslator::GetInstance(bool createIfMissing)
{
    return instance.Get(createIfMissing);
}

TqrFormTranslator::TqrFormTranslator()
{
    // TqrMultiLang holds this pointer from here on; the destructor takes it back.
    TqrMultiLang::GetInstance()->SetComponentTranslator(this);
}

TqrFormTranslator::~TqrFormTranslator()
{
    // The language object may be gone already at this point, and is not created anew just to be
    // told.
    if (TqrMultiLang* lang = TqrMultiLang::GetInstance(false))
        lang->SetComponentTranslator(nullptr);
}

void TqrFormTranslator::AddRule(TqrTranslationRule rule)
{
    rules_.push_back(std::move(rule));
}

void TqrFormTranslator::ApplyLanguageFont(QFont& font)
{
    const std::optional<TqrLanguageFont> languageFont = TqrMultiLang::GetInstance()->GetLanguageFont();
    if (!languageFont)
        return;
    // A language font replaces the given one whole, starting from the menu font, so a bold or
    // larger font of the widget is lost. Face and size then apply where given: no face and size 10
    // gives the menu font at 10 points. Without a language font the given one stays.
    font = QApplication::font("QMenu");
    if (languageFont->UseSystemFont)
        return;
    if (!languageFont->FaceName.isEmpty())
        font.setFamily(languageFont->FaceName);
    if (languageFont->PointSize > 0)
        font.setPointSize(languageFont->PointSize);
}

void TqrFormTranslator::TranslateComponent(QObject* root, bool notify)
{
    // The meta-object names the most derived class that has Q_OBJECT; a subclass without the macro
    // shares the section of its base.
    const QString section = QString::fromLatin1(root->metaObject()->className());
    auto* widget = qobject_cast<QWidget*>(root);
    switch (KindOfRoot(root)) {
    case TqrTranslationRoot::Form:
        if (widget) {
            if (const QString caption = TqrComponentTexts(section, root->objectName()).Value();
                !caption.isEmpty())
                widget->setWindowTitle(caption);
            // Set on the root alone: Qt hands the font down to child widgets that have none of
            // their own.
            ApplyFontTo(widget);
        }
        break;
    case TqrTranslationRoot::Frame:
        if (widget)
            ApplyFontTo(widget);
        break;
    case TqrTranslationRoot::DataModule:
        break;
    }
    TranslateChildren(root, section, notify);
}

void TqrFormTranslator::TranslateChildren(QObject* parent, const QString& section, bool notify)
{
    // This runs over the live child list, so a rule must not add or remove children of this
    // parent.
    for (QObject* child : parent->children()) {
        if (const std::optional<TqrTranslationRoot> kind = RootKind(child)) {
            // Embedded windows and data modules are translated on their own; frames here.
            if (*kind == TqrTranslationRoot::Frame)
                TqrMultiLang::GetInstance()->TranslateFrame(child, notify);
            continue;
        }
        // An unmarked dialog owned by the form is left out together with all below it.
        if (IsSeparateWindow(child))
            continue;
        TranslateOne(child, section);
        // The section stays that of the root at all depths, so two components with the same object
        // name under one root share one text.
        TranslateChildren(child, section, notify);
    }
}

void TqrFormTranslator::TranslateOne(QObject* component, const QString& section)
{
    // Without a name there is no key to look up, but the caller still goes on to the component's
    // children.
    if (component->objectName().isEmpty())
        return;
    const TqrComponentTexts texts(section, component->objectName());
    // Added rules come first, in the order they were added, so one can take over a component from
    // the built-in rules by returning true.
    for (const TqrTranslationRule& rule : rules_)
        if (rule(component, texts))
            return;
    for (const auto rule : kBuiltInRules)
        if (rule(component, texts))
            return;
}

QList<QObject*> TqrFormTranslator::Forms() const
{
    QList<QObject*> forms;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Menus and tool tips are top-level widgets too, but of other window types, so they drop
        // out here. Hidden windows stay in the list.
        switch (window->windowType()) {
        case Qt::Window:
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Drawer:
        case Qt::Tool:
            forms.append(window);
            break;
        default:
            break;
        }
    }
    return forms;
}
