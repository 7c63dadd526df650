/*
 * Builds the rich-text editing panel: the editor, two toolbars, a context menu and an optional
 * attachment list. Commands are actions held by name in actions_, which the toolbars and menus
 * look up, so the actions must be registered before either is built. Editor signals lead to
 * RefreshToolbar and UpdateCommands, which set the font boxes and the enabled and checked states.
 * Choices of the user go the other way, through the editing helpers into the document. File and
 * colour choices, warnings and printing go through prompts_, which a caller can replace.
 */
#include "richtext/qrDBRichViewEditFram.h"

#include "Exception.h"
#include "RichTextImages.h"
#include "forms/qrUIUtils.h"
#include "qrMultiLang.h"
#include "richtext/qrDBRichViewEditor.h"
#include "richtext/qrGridSizePicker.h"
#include "richtext/qrRichEditOps.h"
#include "richtext/qrRichEditPrompts.h"
#include "richtext/qrRichViewUtils.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <optional>

namespace
{

// Wide enough to show the usual family names whole.
constexpr int FontNameWidth = 120;
constexpr int FontSizeWidth = 48;
constexpr int FontSizeIfNotANumber = 10;
// These are only the sizes on offer. The box is editable, so another size can be typed, and
// RefreshToolbar shows an unlisted size as plain text.
const int FontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The colours of the palettes of the two colour buttons.
const QRgb PaletteColours[]
    = {0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333, 0x800000, 0xFF6600,
        0x808000, 0x008000, 0x008080, 0x0000FF, 0x666699, 0x808080, 0xFF0000, 0xFF9900, 0x99CC00, 0x339966,
        0x33CCCC, 0x3366FF, 0x800080, 0x969696, 0xFF00FF, 0xFFCC00, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x00CCFF,
        0x993366, 0xC0C0C0, 0xFF99CC, 0xFFCC99, 0xFFFF99, 0xCCFFCC, 0xCCFFFF, 0x99CCFF, 0xCC99FF, 0xFFFFFF};
// The 40 colours above fill five rows of eight; more colours only add rows.
constexpr int PaletteColumns = 8;

// Restores the normal cursor when the work ends, also by an exception.
class TWaitCursor
{
public:
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
    // Override cursors form a stack, so each push needs exactly one pop. A copy would pop a second
    // time and take away a cursor set by someone else.
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Wraps a grid of colour cells in an action so that it can sit among ordinary menu entries. The
// action and the grid widget belong to the parent. Each cell's handler holds its own copy of the
// callback, because the parameter is gone by the time a cell is clicked.
QWidgetAction* ColourPalette(QWidget* parent, std::function<void(const QColor&)> chosen)
{
    auto* action = new QWidgetAction(parent);
    auto* palette = new QWidget(parent);
    auto* grid = new QGridLayout(palette);
    grid->setSpacing(2);
    grid->setContentsMargins(4, 4, 4, 4);
    int index = 0;
    for (const QRgb rgb : PaletteColours) {
        auto* cell = new QToolButton(palette);
        cell->setFixedSize(16, 16);
        cell->setAutoRaise(true);
        const QColor colour = QColor::fromRgb(rgb);
        cell->setToolTip(colour.name());
        cell->setStyleSheet(
            QStringLiteral("QToolButton { background: %1; border: 1px solid gray; }").arg(colour.name()));
        QObject::connect(cell, &QToolButton::clicked, palette, [palette, chosen, colour] {
            // A click on a widget inside a menu does not close the menu by itself. The parent is
            // looked up at the click, and the menu closes before the colour is applied.
            if (auto* menu = qobject_cast<QMenu*>(palette->parentWidget()))
                menu->close();
            chosen(colour);
        });
        // Cells run left to right, then down: index 9 goes to row 9 / 8 = 1, column 9 % 8 = 1,
        // both counted from zero.
        grid->addWidget(cell, index / PaletteColumns, index % PaletteColumns);
        ++index;
    }
    action->setDefaultWidget(palette);
    return action;
}

} // namespace

// Creates the child widgets, then the commands, then what shows the commands, and connects the
// editor last. The toolbars take dckMain as their parent in the initialiser list, so dckMain must
// be declared before them in the class: members are initialised in order of declaration.
TqrDBRichViewEditFrame::TqrDBRichViewEditFrame(QWidget* owner)
    : QWidget(owner)
    , rveMain(new TqrDBRichViewEditor(this))
    , dckMain(new QWidget(this))
    , tbMain(new QToolBar(dckMain))
    , tbAdvance(new QToolBar(dckMain))
    , cbFontName(new QComboBox(this))
    , cbFontSize(new QComboBox(this))
    , pmEdit(new QMenu(this))
    , tablePicker_(new TqrGridSizePicker(this))
    , btnInsertTable(new QToolButton(this))
    , prompts_(TqrRichEditDialogs::GetInstance())
    , chosenFontColour_(palette().color(QPalette::WindowText))
    , chosenBackColour_(palette().color(QPalette::Base))
{
    setObjectName(QStringLiteral("TqrDBRichViewEditFrame"));
    rveMain->setObjectName(QStringLiteral("rveMain"));
    dckMain->setObjectName(QStringLiteral("dckMain"));
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbAdvance->setObjectName(QStringLiteral("tbAdvance"));
    cbFontName->setObjectName(QStringLiteral("cbFontName"));
    cbFontSize->setObjectName(QStringLiteral("cbFontSize"));
    pmEdit->setObjectName(QStringLiteral("pmEdit"));
    btnInsertTable->setObjectName(QStringLiteral("btnInsertTable"));

    // The four command steps come before the toolbars and the menu, which look the actions up by
    // name and would otherwise find none.
    CreateCommands();
    CreateFormatCommands();
    CreateTableCommands();
    CreateDialogCommands();
    CreateToolbars();
    CreateContextMenu();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dckMain);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    body->addWidget(rveMain, 1);
    layout->addLayout(body, 1);
    // The row is kept so that SetAttachments can later put the list to the right of the editor,
    // which takes all the spare width.
    body_ = body;

    // A change of character format refreshes the font boxes too. The caret, selection, undo and
    // clipboard signals only need the command states.
    connect(rveMain, &QTextEdit::currentCharFormatChanged, this, &TqrDBRichViewEditFrame::RefreshToolbar);
    connect(rveMain, &QTextEdit::cursorPositionChanged, this, &TqrDBRichViewEditFrame::UpdateCommands);
    connect(rveMain, &QTextEdit::selectionChanged, this, &TqrDBRichViewEditFrame::UpdateCommands);
    connect(rveMain, &QTextEdit::undoAvailable, this, &TqrDBRichViewEditFrame::UpdateCommands);
    connect(rveMain, &QTextEdit::redoAvailable, this, &TqrDBRichViewEditFrame::UpdateCommands);
    // Paste depends on what the clipboard holds, which can change without any event in the editor.
    connect(
        QApplication::clipboard(), &QClipboard::dataChanged, this, &TqrDBRichViewEditFrame::UpdateCommands);
    // The handler reads prompts_ when it runs, so prompts set later through SetPrompts are used
    // here as well.
    connect(rveMain, &TqrDBRichViewEditor::EditFailed, this,
        [this](const QString& message) { prompts_->ShowWarning(this, message); });
    // The picker takes the focus away from the text, so it is given back after the table is in.
    connect(tablePicker_, &TqrGridSizePicker::LayoutChanged, this, [this](int rows, int cols) {
        InsertTable(rows, cols);
        rveMain->setFocus();
    });

    // The connected signals report only later changes, so the first state of toolbars and commands
    // is set by hand.
    ShowPrintItems();
    SetAdvancedEdit(false);
    UpdateCommands();
    RefreshToolbar();
    // The frame's own texts are translated first; LanguageChanged then hands the language ids to
    // the control panel.
    TqrMultiLang::GetInstance()->TranslateFrame(this, false);
    LanguageChanged();
}

TqrDBRichViewEditFrame::~TqrDBRichViewEditFrame()
{
    // Covers a frame that is destroyed without its owner having closed the find and replace
    // windows.
    CloseFindDialogs();
}

void TqrDBRichViewEditFrame::LanguageChanged()
{
    const TqrMultiLang* language = TqrMultiLang::GetInstance();
    TRichViewUtils::SetActionsLanguage(
        TqrRichEditControlPanel::GetInstance(), language->GetLangID(), language->GetSubLangIDs());
}

// Builds a split button: the button itself applies the colour chosen last, and its arrow opens a
// menu with the automatic entry, the palette and the entry for more colours. The flag selects text
// or background colour throughout, from the object name to the stored colour.
QToolButton* TqrDBRichViewEditFrame::ColourButton(
    QAction* apply, QAction* automatic, QAction* more, bool font)
{
    auto* button = new QToolButton(this);
    button->setObjectName(font ? QStringLiteral("btnFontColor") : QStringLiteral("btnBackColor"));
    button->setDefaultAction(apply);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    auto* menu = new QMenu(button);
    menu->addAction(automatic);
    // The colour is stored before the action is triggered, so that whatever the action runs
    // already finds the new choice. It also stays as the button's colour for the next plain click.
    menu->addAction(ColourPalette(menu, [this, apply, font](const QColor& colour) {
        (font ? chosenFontColour_ : chosenBackColour_) = colour;
        apply->trigger();
    }));
    menu->addAction(more);
    // The menu tells the colour of the text at the caret.
    connect(menu, &QMenu::aboutToShow, this, [this, automatic, font] {
        const QTextCharFormat format = rveMain->currentCharFormat();
        const auto property = font ? QTextFormat::ForegroundBrush : QTextFormat::BackgroundBrush;
        // Text without a brush of its own counts as automatic, and so does text whose brush has
        // the style NoBrush.
        automatic->setChecked(
            !format.hasProperty(property) || format.brushProperty(property).style() == Qt::NoBrush);
    });
    button->setMenu(menu);
    return button;
}

// Fills both toolbars in display order, so the order of the calls is the order of the buttons. The
// boxes and split buttons are widgets rather than named actions, which is why the name lists are
// broken up around them.
void TqrDBRichViewEditFrame::CreateToolbars()
{
    // A null entry in a list stands for a separator; any other entry must be a name registered in
    // actions_.
    auto add = [this](QToolBar* bar, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (name)
                bar->addAction(actions_.value(QLatin1String(name)));
            else
                bar->addSeparator();
        }
    };
    for (QToolBar* bar : {tbMain, tbAdvance}) {
        bar->setIconSize(QSize(16, 16));
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    }
    const QStringList families = QFontDatabase::families();
    cbFontName->addItems(families);
    cbFontName->setFixedWidth(FontNameWidth);
    // The open list is twice as wide as the box, 240 against 120 pixels, so long family names can
    // be read there.
    cbFontName->view()->setMinimumWidth(FontNameWidth * 2);
    cbFontSize->setEditable(true);
    TUIUtils::TakeNumbersAsTyped(*cbFontSize);
    // A size typed and taken with Enter applies here; the key must not reach the window's buttons.
    cbFontSize->installEventFilter(this);
    for (const int size : FontSizes)
        cbFontSize->addItem(QString::number(size));
    cbFontSize->setFixedWidth(FontSizeWidth);
    // Connected only after the box is filled: adding the first items makes an entry current and
    // would otherwise run FontNameChosen during construction. The size box uses textActivated,
    // which reports only picks by the user.
    connect(cbFontName, &QComboBox::currentIndexChanged, this, &TqrDBRichViewEditFrame::FontNameChosen);
    connect(cbFontSize, &QComboBox::textActivated, this, &TqrDBRichViewEditFrame::FontSizeChosen);

    add(tbMain,
        {"actEditUndo", "actEditRedo", nullptr, "actEditCut", "actEditCopy", "actEditPaste", "actEditDelete",
            nullptr});
    tbMain->addWidget(cbFontName);
    tbMain->addWidget(cbFontSize);
    add(tbMain, {nullptr, "rvActionBold", "rvActionItalic", "rvActionUnderline", nullptr});
    tbMain->addWidget(ColourButton(actions_.value(QStringLiteral("actFmtFontColor")),
        actions_.value(QStringLiteral("actFmtAutoFontColor")),
        actions_.value(QStringLiteral("actFmtMoreFontColor")), true));
    tbMain->addWidget(ColourButton(actions_.value(QStringLiteral("actFmtBackColor")),
        actions_.value(QStringLiteral("actFmtTransparentBackColor")),
        actions_.value(QStringLiteral("actFmtMoreBackColor")), false));
    add(tbMain,
        {nullptr, "rvActionAlignLeft", "rvActionAlignCenter", "rvActionAlignRight", "rvActionAlignJustify",
            nullptr, "actInsPicture", "rvActionInsertHyperlink", "actInsAttachment"});

    add(tbAdvance, {"rvActionPrint", "rvActionPrintPreview", nullptr, "rvActionFind", nullptr});
    tbAdvance->addWidget(CreateFaceButton());
    add(tbAdvance,
        {nullptr, "rvActionBullets", "rvActionNumbering", nullptr, "rvActionIndentDec", "rvActionIndentInc",
            nullptr, "actFmtSuperscript", "actFmtSubscript", nullptr, "rvActionFontGrow",
            "rvActionFontShrink", nullptr});
    // "Insert Table": the button opens the "New Table" window, its arrow the size picker.
    btnInsertTable->setDefaultAction(actions_.value(QStringLiteral("actTabInsertTable")));
    btnInsertTable->setAutoRaise(true);
    // The arrow is a button of its own because it opens the grid picker, which is a widget and not
    // a menu.
    auto* arrow = new QToolButton(this);
    arrow->setObjectName(QStringLiteral("btnInsertTableArrow"));
    arrow->setArrowType(Qt::DownArrow);
    arrow->setAutoRaise(true);
    arrow->setFixedWidth(12);
    connect(arrow, &QToolButton::clicked, this, &TqrDBRichViewEditFrame::ShowTablePicker);
    // The holder keeps the button and its arrow side by side without a gap, as one item of the
    // toolbar.
    auto* tableButtons = new QWidget(this);
    auto* tableLayout = new QHBoxLayout(tableButtons);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->setSpacing(0);
    tableLayout->addWidget(btnInsertTable);
    tableLayout->addWidget(arrow);
    tbAdvance->addWidget(tableButtons);
    add(tbAdvance,
        {nullptr, "rvActionTableMergeCells", "rvActionTableSplitCells", nullptr, "rvActionTableInsertColLeft",
            "rvActionTableInsertColRight", "rvActionTableInsertRowsAbove", "rvActionTableInsertRowsBelow",
            "rvActionTableDeleteCols", "rvActionTableDeleteRows"});

    auto* dock = new QVBoxLayout(dckMain);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setSpacing(0);
    dock->addWidget(tbMain);
    dock->addWidget(tbAdvance);
}

// Builds the menu from the same actions as the toolbars, so enabling or checking an action in
// UpdateCommands shows in both places.
void TqrDBRichViewEditFrame::CreateContextMenu()
{
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (name)
                menu->addAction(actions_.value(QLatin1String(name)));
            else
                menu->addSeparator();
        }
    };
    // The ampersand in a title marks its access key. The submenus directly under pmEdit use E, I,
    // F, H, L and N, so a new one there needs another letter.
    auto submenu = [this](QMenu* parent, const char* name, const char* title) {
        QMenu* menu = parent->addMenu(QLatin1String(title));
        menu->setObjectName(QLatin1String(name));
        return menu;
    };
    add(pmEdit,
        {"actEditUndo", "actEditRedo", nullptr, "actEditCut", "actEditCopy", "actEditPaste", "actEditDelete",
            "actEditSelectAll", nullptr, "rvActionItemProperties", nullptr});
    add(submenu(pmEdit, "miEdit", "&Edit"), {"rvActionFind", "rvActionFindNext", "rvActionReplace"});
    add(submenu(pmEdit, "miInsert", "&Insert"),
        {"actInsTextFromFile", "actInsPicture", "rvActionInsertHyperlink", nullptr, "actInsDateTime",
            "actInsDate", "actInsTime", nullptr, "actInsSeparator", nullptr, "actInsAttachment",
            "actInsLinkToFile"});
    add(submenu(pmEdit, "miFormat", "&Format"),
        {"actFmtFont", nullptr, "rvActionBold", "rvActionItalic", "rvActionUnderline", "rvActionStrikeout",
            nullptr, "actFmtSuperscript", "actFmtSubscript", nullptr, "rvActionFontGrow",
            "rvActionFontShrink"});
    add(submenu(pmEdit, "miParagraph", "Paragrap&h"),
        {"rvActionParagraph", "rvActionParaColor", nullptr, "rvActionIndentInc", "rvActionIndentDec", nullptr,
            "rvActionAlignLeft", "rvActionAlignCenter", "rvActionAlignRight", "rvActionAlignJustify", nullptr,
            "rvActionBullets", "rvActionNumbering", nullptr, "rvActionParaList"});
    // The submenu is kept in a variable because it is filled in steps: the cell alignment submenu
    // has to come between the selection and merging commands and the table properties.
    QMenu* table = submenu(pmEdit, "miTable", "Tab&le");
    add(table,
        {"actTabInsertTable", "rvActionTableInsertColLeft", "rvActionTableInsertColRight",
            "rvActionTableInsertRowsAbove", "rvActionTableInsertRowsBelow", nullptr,
            "rvActionTableDeleteCols", "rvActionTableDeleteRows", nullptr, "rvActionTableSelectTable",
            "rvActionTableSelectCols", "rvActionTableSelectRows", "rvActionTableSelectCell", nullptr,
            "rvActionTableMergeCells", "rvActionTableSplitCells", nullptr});
    add(submenu(table, "miCellAlign", "Alig&n Cell Contents"),
        {"rvActionTableCellVAlignTop", "rvActionTableCellVAlignMiddle", "rvActionTableCellVAlignBottom",
            "rvActionTableCellVAlignDefault"});
    add(table, {nullptr, "rvActionTableProperties"});
    add(submenu(pmEdit, "miPrint", "Pri&nt"), {"rvActionPageSetup", "rvActionPrintPreview", "rvActionPrint"});
    add(pmEdit, {nullptr, "rvActionBackground"});

    rveMain->setContextMenuPolicy(Qt::CustomContextMenu);
    // The states are brought up to date just before the menu opens. The position is given in the
    // coordinates of the viewport, not of the editor around it, so it is mapped from there.
    connect(rveMain, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        UpdateCommands();
        pmEdit->popup(rveMain->viewport()->mapToGlobal(at));
    });
}

// Sets each listed command from the state at the caret. Nothing is remembered between calls, so it
// can be called at any time once the actions exist, and it must run again after a change that no
// editor signal reports, such as a new attachment list.
void TqrDBRichViewEditFrame::UpdateCommands()
{
    const QTextCursor cursor = rveMain->textCursor();
    const QTextCharFormat format = rveMain->currentCharFormat();
    // Only the horizontal part counts. What is left may be zero, which is shown as left aligned.
    const Qt::Alignment alignment = cursor.blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    const bool selected = cursor.hasSelection();
    const bool inTable = cursor.currentTable() != nullptr;
    const QTextList* list = cursor.currentList();
    // Without a third argument the check mark stays as it is. The action is used without a test,
    // so the name must be registered.
    auto set = [this](const char* name, bool enabled, std::optional<bool> checked = std::nullopt) {
        QAction* action = actions_.value(QLatin1String(name));
        action->setEnabled(enabled);
        if (checked)
            action->setChecked(*checked);
    };
    // Commands that change the text need a writable editor, while copying needs only a selection.
    // Bold counts from QFont::Bold upwards, so a heavier weight is checked too. A list that is
    // neither disc nor decimal checks neither of the two list commands.
    const bool writable = !rveMain->isReadOnly();
    set("actEditUndo", writable && rveMain->document()->isUndoAvailable());
    set("actEditRedo", writable && rveMain->document()->isRedoAvailable());
    set("actEditCut", writable && selected);
    set("actEditCopy", selected);
    set("actEditDelete", writable && selected);
    set("actEditPaste", writable && rveMain->canPaste());
    set("rvActionAlignLeft", writable, alignment == Qt::AlignLeft || alignment == 0);
    set("rvActionAlignCenter", writable, alignment == Qt::AlignHCenter);
    set("rvActionAlignRight", writable, alignment == Qt::AlignRight);
    set("rvActionAlignJustify", writable, alignment == Qt::AlignJustify);
    set("rvActionBold", writable, format.fontWeight() >= QFont::Bold);
    set("rvActionItalic", writable, format.fontItalic());
    set("rvActionUnderline", writable, format.fontUnderline());
    set("rvActionStrikeout", writable, format.fontStrikeOut());
    set("rvActionBullets", writable, list && list->format().style() == QTextListFormat::ListDisc);
    set("rvActionNumbering", writable, list && list->format().style() == QTextListFormat::ListDecimal);
    // These change a table and need both a writable editor and a caret inside a table.
    for (const char* name : {"rvActionTableInsertRowsAbove", "rvActionTableInsertRowsBelow",
             "rvActionTableInsertColLeft", "rvActionTableInsertColRight", "rvActionTableDeleteRows",
             "rvActionTableDeleteCols", "rvActionTableMergeCells", "rvActionTableSplitCells",
             "rvActionTableCellVAlignTop", "rvActionTableCellVAlignMiddle", "rvActionTableCellVAlignBottom",
             "rvActionTableCellVAlignDefault"})
        set(name, writable && inTable);
    // Selecting changes nothing, so these stay available in a read-only text.
    for (const char* name : {"rvActionTableSelectTable", "rvActionTableSelectRows", "rvActionTableSelectCols",
             "rvActionTableSelectCell"})
        set(name, inTable);
    for (const char* name : {"rvActionInsertHyperlink", "rvActionReplace", "rvActionParagraph",
             "rvActionParaColor", "rvActionParaList", "actInsFace"})
        set(name, writable);
    set("rvActionItemProperties", writable && PictureSelectable());
    set("rvActionTableProperties", writable && inTable);
    set("actInsAttachment", writable && attachments_);
    set("actInsLinkToFile", writable && attachments_);
}

// Makes the script buttons and font boxes show the format at the caret, then updates the other
// commands. It runs on each change of the current format, including those made through the boxes
// themselves.
void TqrDBRichViewEditFrame::RefreshToolbar()
{
    // Setting the current index below emits the signal that FontNameChosen listens to. Without
    // this flag, merely moving the caret would write a font into the text.
    updating_ = true;
    const QTextCharFormat format = rveMain->currentCharFormat();
    const QString styleName = styles_.TextStyleNameOf(format);
    actions_.value(QStringLiteral("actFmtSuperscript"))
        ->setChecked(styleName == styles_.TextStyle(TqrRichTextStyleSheet::Superscript).Name);
    actions_.value(QStringLiteral("actFmtSubscript"))
        ->setChecked(styleName == styles_.TextStyle(TqrRichTextStyleSheet::Subscript).Name);
    // What the text does not set itself is taken from the document's default font, so the boxes
    // show a family and size for unformatted text too.
    const QFont font = format.font().resolve(rveMain->document()->defaultFont());
    const QString family = format.fontFamilies().toStringList().value(0, font.family());
    // A family that is not listed gives index -1 and leaves the box without a current entry.
    cbFontName->setCurrentIndex(cbFontName->findText(family));
    // A format without a point size reports 0. The size is rounded only for display: 10.5 is shown
    // as 11 while the text keeps 10.5.
    const double size = format.fontPointSize() > 0 ? format.fontPointSize() : font.pointSizeF();
    // The item of the size, when listed, is the current one, so that leaving the box does not pick it again.
    const QString shownSize = QString::number(qRound(size));
    cbFontSize->setCurrentIndex(cbFontSize->findText(shownSize));
    cbFontSize->setEditText(shownSize);
    updating_ = false;
    UpdateCommands();
}

void TqrDBRichViewEditFrame::FontNameChosen(int index)
{
    // Skips changes made by RefreshToolbar, and index -1, which means that no entry is current.
    if (updating_ || index < 0)
        return;
    const QString family = cbFontName->itemText(index);
    TqrRichEditOps::ChangeCharFormat(
        *rveMain, [&family](QTextCharFormat& format) { format.setFontFamilies({family}); });
    // The focus goes back to the text so that typing continues in the new font; a frame that is
    // not on screen leaves the focus alone.
    if (isVisible())
        rveMain->setFocus();
}

void TqrDBRichViewEditFrame::FontSizeChosen(const QString& text)
{
    if (updating_ || text.isEmpty())
        return;
    bool ok = false;
    // For example, " 14 " gives 14, while "abc", "-3" and "10.5" give 10, the last because only
    // whole numbers are read.
    const int typed = text.trimmed().toInt(&ok);
    // A size that is not a number, or not a positive one, gives the usual text size.
    const int size = ok && typed > 0 ? typed : FontSizeIfNotANumber;
    TqrRichEditOps::ChangeCharFormat(
        *rveMain, [size](QTextCharFormat& format) { format.setFontPointSize(size); });
    if (isVisible())
        rveMain->setFocus();
}

// Takes over only the families, the size and the vertical alignment, so bold, italic and colours
// in the selection survive a change of style.
void TqrDBRichViewEditFrame::ApplyTextStyle(const TqrRichTextStyle& style)
{
    TqrRichEditOps::ChangeCharFormat(*rveMain, [&style](QTextCharFormat& format) {
        format.setFontFamilies(style.Format.fontFamilies().toStringList());
        format.setFontPointSize(style.Format.fontPointSize());
        format.setVerticalAlignment(style.Format.verticalAlignment());
    });
    RefreshToolbar();
}

// Works as a switch by style name. At normal or subscript text, asking for superscript applies
// superscript directly; asking again at superscript text returns to the normal style. A style that
// is not found leaves the text unchanged.
void TqrDBRichViewEditFrame::ToggleScript(TqrRichTextStyleSheet::TTextStyle script)
{
    const QString wanted = styles_.TextStyle(script).Name;
    if (styles_.TextStyleNameOf(rveMain->currentCharFormat()) != wanted) {
        if (const TqrRichTextStyle* style = styles_.FindTextStyle(wanted))
            ApplyTextStyle(*style);
    } else {
        ApplyTextStyle(styles_.TextStyle(TqrRichTextStyleSheet::NormalText));
    }
}

// NoColour means automatic: the foreground is removed rather than set, so the text follows the
// editor's text colour, also when SetDefaultFont changes it later.
void TqrDBRichViewEditFrame::ApplyFontColour(const QColor& colour)
{
    const bool automatic = colour.rgba() == NoColour;
    TqrRichEditOps::ChangeCharFormat(*rveMain, [&](QTextCharFormat& format) {
        if (automatic)
            format.clearForeground();
        else
            format.setForeground(colour);
    });
}

// As with the text colour, NoColour removes the property, so whatever lies behind the text shows
// through.
void TqrDBRichViewEditFrame::ApplyBackColour(const QColor& colour)
{
    const bool transparent = colour.rgba() == NoColour;
    TqrRichEditOps::ChangeCharFormat(*rveMain, [&](QTextCharFormat& format) {
        if (transparent)
            format.clearBackground();
        else
            format.setBackground(colour);
    });
}

void TqrDBRichViewEditFrame::InsertTable(int rows, int cols)
{
    TqrRichEditOps::InsertTable(*rveMain, rows, cols, palette().color(QPalette::WindowText));
}

void TqrDBRichViewEditFrame::InsertTextFromFile()
{
    const QString fileName
        = prompts_->OpenFileName(this, TqrRSStore::GetInstance()->GetOpenRichViewSupportedFileDialogFilter());
    if (fileName.isEmpty())
        return;
    // Declared outside the block so that the result outlives it. The block ends before the
    // warning, so the message appears with the normal cursor.
    bool inserted = false;
    {
        TWaitCursor wait;
        // textCursor() returns a copy; setting it back moves the visible caret to where the
        // insertion left it.
        QTextCursor cursor = rveMain->textCursor();
        inserted = TRichViewUtils::InsertFile(fileName, cursor);
        rveMain->setTextCursor(cursor);
    }
    if (!inserted)
        prompts_->ShowWarning(this, TqrRSStore::GetInstance()->GetErrorFileFormat());
}

void TqrDBRichViewEditFrame::InsertPicture()
{
    const QString fileName
        = prompts_->OpenFileName(this, TqrRSStore::GetInstance()->GetOpenPictureDialogFilter());
    if (fileName.isEmpty())
        return;
    rveMain->setFocus();
    QFile file(fileName);
    QTextCursor cursor = rveMain->textCursor();
    // The file is read only if it could be opened. A file that cannot be opened and one that is no
    // usable image lead to the same warning, and the caret is not moved.
    if (!file.open(QIODevice::ReadOnly) || !TRichTextImages::InsertImage(cursor, file.readAll())) {
        prompts_->ShowWarning(this, TqrRSStore::GetInstance()->GetErrorImageFormat());
        return;
    }
    rveMain->setTextCursor(cursor);
}

void TqrDBRichViewEditFrame::ShowTablePicker()
{
    // The picker opens 3 pixels below the table button, at its left edge: for a button 22 pixels
    // high that is the point (0, 25) in the button's coordinates.
    tablePicker_->Popup(btnInsertTable->mapToGlobal(QPoint(0, btnInsertTable->height() + 3)));
}

void TqrDBRichViewEditFrame::ChooseBackground()
{
    QTextFrame* root = rveMain->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // The colour is asked for before anything is touched, so cancelling does not put the row into
    // edit state.
    const std::optional<QColor> colour = prompts_->ChooseColour(this, format.background().color());
    if (!colour)
        return;
    // The background is saved with the row, so the row is put into edit state as typing would.
    rveMain->MarkModified();
    format.setBackground(*colour);
    root->setFrameFormat(format);
}

// Guards the three Run methods. They can be called from outside the toolbars, so hiding the print
// commands alone would not be enough.
bool TqrDBRichViewEditFrame::PrinterReady()
{
    if (prompts_->PrinterInstalled())
        return true;
    prompts_->ShowInformation(this, TqrRSStore::GetInstance()->GetNoDefaultPrinter());
    return false;
}

void TqrDBRichViewEditFrame::ShowPrintItems()
{
    // Page setup stays visible without a printer; choosing it then leads to the message in
    // PrinterReady.
    const bool printer = prompts_->PrinterInstalled();
    for (const char* name : {"rvActionPrint", "rvActionPrintPreview"})
        actions_.value(QLatin1String(name))->setVisible(printer);
}

void TqrDBRichViewEditFrame::RunPageSetup()
{
    if (PrinterReady())
        prompts_->PageSetup(this);
}

void TqrDBRichViewEditFrame::RunPrint()
{
    if (PrinterReady())
        prompts_->Print(this, *rveMain->document());
}

void TqrDBRichViewEditFrame::RunPrintPreview()
{
    if (PrinterReady())
        prompts_->PrintPreview(this, *rveMain->document());
}

// Null is not accepted, because the other methods use prompts_ without a test. Only the pointer is
// kept, so the object must live as long as the frame uses it. The print commands are shown or
// hidden again, as the new prompts may answer differently about a printer.
void TqrDBRichViewEditFrame::SetPrompts(IqrRichEditPrompts* prompts)
{
    QR_ASSERT(prompts != nullptr);
    prompts_ = prompts;
    ShowPrintItems();
}

// Puts a list beside the editor, or leaves the frame without one when given null. Adding the
// list's widget to the layout makes it a child of the frame.
void TqrDBRichViewEditFrame::SetAttachments(IqrRichEditAttachments* attachments)
{
    if (attachments_)
        body_->removeWidget(attachments_->Widget());
    attachments_ = attachments;
    if (attachments_) {
        QWidget* list = attachments_->Widget();
        list->setObjectName(QStringLiteral("aeAttachments"));
        list->setFixedWidth(100);
        body_->addWidget(list);
        // The list asks for files through the frame's prompts, looked up at each request, so
        // SetPrompts works for lists that are already attached.
        attachments_->SetFileChooser([this](QWidget*) {
            return prompts_->OpenFileName(this, TqrRSStore::GetInstance()->GetOpenAllFilesDialogFilter());
        });
    }
    // A new list knows nothing of the setting made earlier, so it is applied again. The two
    // attachment commands are enabled only while there is a list, hence the update after it.
    SetAllowEditAttachment(allowEditAttachment_);
    UpdateCommands();
}

// Changes no style; it only shows the format at the caret again, which may differ after a new data
// source.
void TqrDBRichViewEditFrame::PrepareStyles()
{
    RefreshToolbar();
}

// The default is kept in three places that must agree: the style sheet that names text styles, the
// document's default font and the editor's text colour. The refresh comes last because it compares
// the caret's format with the styles and falls back on the default font.
void TqrDBRichViewEditFrame::SetDefaultFont(const QString& name, int pointSize, const QColor& colour)
{
    styles_.SetDefaultFont(name, pointSize, colour);
    QFont font = rveMain->document()->defaultFont();
    font.setFamily(name);
    font.setPointSize(pointSize);
    rveMain->document()->setDefaultFont(font);
    QPalette colours = rveMain->palette();
    colours.setColor(QPalette::Text, colour);
    rveMain->setPalette(colours);
    RefreshToolbar();
}

void TqrDBRichViewEditFrame::SetAdvancedEdit(bool value)
{
    advanced_ = value;
    tbAdvance->setVisible(value);
}

void TqrDBRichViewEditFrame::SetToolbarVisible(bool value)
{
    // Hides the panel that holds both toolbars, so the setting of SetAdvancedEdit is kept for when
    // the panel returns.
    dckMain->setVisible(value);
}

bool TqrDBRichViewEditFrame::GetToolbarVisible() const
{
    // isVisible() would be false as long as the window itself is not shown; isHidden() tells only
    // whether the panel was hidden explicitly.
    return !dckMain->isHidden();
}

// Keeps the value for lists attached later and applies it to the two commands and the present
// list. Switching off hides the list at once, while switching on only passes the auto-hide setting
// to it.
void TqrDBRichViewEditFrame::SetAllowEditAttachment(bool value)
{
    allowEditAttachment_ = value;
    for (const char* name : {"actInsAttachment", "actInsLinkToFile"})
        actions_.value(QLatin1String(name))->setVisible(value);
    if (attachments_) {
        attachments_->SetAutoHide(value);
        if (!value)
            attachments_->Widget()->hide();
    }
}

bool TqrDBRichViewEditFrame::GetAllowEditAttachment() const
{
    // The visibility of an action does not depend on whether the frame is on screen, so this gives
    // the last value set even before the form is shown.
    return actions_.value(QStringLiteral("actInsAttachment"))->isVisible();
}
