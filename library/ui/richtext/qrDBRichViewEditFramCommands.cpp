// The commands of the rich-text editor frame: their names, captions, shortcuts, icons and actions.

#include "Clock.h"
#include "richtext/qrDBRichViewEditFram.h"
#include "richtext/qrDBRichViewEditor.h"
#include "richtext/qrRichEditOps.h"
#include "richtext/qrRichEditPrompts.h"

#include <QAction>
#include <QDateTime>
#include <QLocale>
#include <QTextCursor>

#include <optional>

// Builds the frame's commands as QActions and keeps them in one name-to-action table, where
// Action() and the button code look them up. The Create methods below hand each command's work to
// AddAction as a lambda, which runs on trigger and is followed by UpdateCommands. The lambdas act
// on the editor directly, through TqrRichEditOps, or after a question put through prompts_. They
// hold the editor's pointer by value, so rveMain has to exist before the Create methods run and
// must not be replaced afterwards.
QAction* TqrDBRichViewEditFrame::AddAction(const char* name, const QString& caption,
    const QKeySequence& shortcut, const char* iconName, std::function<void()> run)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    // The shortcut fires only while the focus is in the frame or one of its children, so two
    // editors in one window do not compete for Ctrl+B. Qt ties this context to the widgets an
    // action was added to, which is why addAction below is needed as well as the parent.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Commands without an icon pass null here, and QLatin1String would turn that into an empty
    // theme name.
    if (iconName)
        action->setIcon(QIcon::fromTheme(QLatin1String(iconName)));
    // Refreshing here spares each command from doing it. A command that opens a window through
    // OpenForm returns before the user has answered, so OpenForm refreshes once more after OK.
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
        run();
        UpdateCommands();
    });
    addAction(action);
    // Names must be unique: a second insert under the same name would replace the first action in
    // the table, while both stayed on the frame with their shortcuts.
    actions_.insert(action->objectName(), action);
    return action;
}

void TqrDBRichViewEditFrame::CreateCommands()
{
    TqrDBRichViewEditor* edit = rveMain;
    AddAction("actEditUndo", QStringLiteral("&Undo"), QKeySequence(Qt::CTRL | Qt::Key_Z), "edit-undo",
        [edit] { edit->undo(); });
    AddAction("actEditRedo", QStringLiteral("&Redo"), QKeySequence(Qt::CTRL | Qt::Key_Y), "edit-redo",
        [edit] { edit->redo(); });
    AddAction("actEditCut", QStringLiteral("Cu&t"), QKeySequence(Qt::CTRL | Qt::Key_X), "edit-cut",
        [edit] { edit->cut(); });
    AddAction("actEditCopy", QStringLiteral("&Copy"), QKeySequence(Qt::CTRL | Qt::Key_C), "edit-copy",
        [edit] { edit->copy(); });
    AddAction("actEditPaste", QStringLiteral("&Paste"), QKeySequence(Qt::CTRL | Qt::Key_V), "edit-paste",
        [edit] { edit->paste(); });
    // textCursor() returns a copy, but removing text through it changes the shared document.
    // Without a selection nothing is removed.
    AddAction("actEditDelete", QStringLiteral("&Delete"), QKeySequence(Qt::Key_Delete), "edit-delete",
        [edit] { edit->textCursor().removeSelectedText(); });
    AddAction("actEditSelectAll", QStringLiteral("Select &All"), QKeySequence(Qt::CTRL | Qt::Key_A),
        "edit-select-all", [edit] {
            edit->selectAll();
            edit->setFocus();
            edit->viewport()->update();
        });
    AddAction("actInsTextFromFile", QStringLiteral("Text from &File..."), {}, nullptr,
        [this] { InsertTextFromFile(); });
    AddAction(
        "actInsPicture", QStringLiteral("&Picture..."), {}, "insert-image", [this] { InsertPicture(); });
    // Builds the text for all three date and time commands. With both flags set the two parts are
    // joined by one space; with one flag the single part is inserted without a separator. A
    // selection is replaced, as with typed text.
    auto insertNow = [edit](bool date, bool time) {
        // The clock is read once, so a date and time inserted together belong to the same instant
        // even around midnight.
        const QDateTime now = Clock::Current().Now();
        const QLocale locale = QLocale::system();
        QStringList parts;
        if (date)
            parts << locale.toString(now.date(), QLocale::LongFormat);
        if (time)
            parts << locale.toString(now.time(), QLocale::LongFormat);
        edit->insertPlainText(parts.join(QLatin1Char(' ')));
    };
    AddAction("actInsDateTime", QStringLiteral("Date and T&ime"), {}, nullptr,
        [insertNow] { insertNow(true, true); });
    AddAction("actInsDate", QStringLiteral("&Date"), {}, nullptr, [insertNow] { insertNow(true, false); });
    AddAction("actInsTime", QStringLiteral("&Time"), {}, nullptr, [insertNow] { insertNow(false, true); });
    AddAction("actInsSeparator", QStringLiteral("&Separator"), {}, nullptr,
        [edit] { TqrRichEditOps::InsertSeparator(*edit); });
    AddAction("actInsAttachment", QStringLiteral("&Attachment..."), {}, "mail-attachment", [this] {
        // The panel is tested when the command runs, not when it is created, so attachments
        // installed later through SetAttachments work without rebuilding the command.
        if (attachments_)
            attachments_->AddFile();
    });
    AddAction("actInsLinkToFile", QStringLiteral("File &Link..."), {}, "insert-link", [this] {
        if (attachments_)
            attachments_->AddLinkToFile();
    });
    AddAction("rvActionPageSetup", QStringLiteral("Page Set&up..."), {}, "document-page-setup",
        [this] { RunPageSetup(); });
    AddAction("rvActionPrintPreview", QStringLiteral("Print Pre&view..."), {}, "document-print-preview",
        [this] { RunPrintPreview(); });
    AddAction("rvActionPrint", QStringLiteral("&Print..."), QKeySequence(Qt::CTRL | Qt::Key_P),
        "document-print", [this] { RunPrint(); });
    AddAction(
        "rvActionBackground", QStringLiteral("&Background..."), {}, nullptr, [this] { ChooseBackground(); });
}

void TqrDBRichViewEditFrame::CreateFormatCommands()
{
    TqrDBRichViewEditor* edit = rveMain;
    AddAction("actFmtFont", QStringLiteral("&Font..."), {}, "preferences-desktop-font", [this, edit] {
        // The chooser starts from the font at the caret. An empty result means it was cancelled,
        // and the text stays as it is.
        const std::optional<QFont> font = prompts_->ChooseFont(this, edit->currentCharFormat().font());
        if (!font)
            return;
        // Six font properties are written one by one into the existing format. Others it carries,
        // such as colour, link address or superscript, are not touched by this callback.
        TqrRichEditOps::ChangeCharFormat(*edit, [&font](QTextCharFormat& format) {
            format.setFontFamilies({font->family()});
            format.setFontPointSize(font->pointSizeF());
            format.setFontWeight(font->weight());
            format.setFontItalic(font->italic());
            format.setFontUnderline(font->underline());
            format.setFontStrikeOut(font->strikeOut());
        });
    });
    AddAction("actFmtSuperscript", QStringLiteral("Sup&erscript"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal), "format-text-superscript",
        [this] { ToggleScript(TqrRichTextStyleSheet::Superscript); })
        ->setCheckable(true);
    AddAction("actFmtSubscript", QStringLiteral("Subs&cript"), QKeySequence(Qt::CTRL | Qt::Key_Equal),
        "format-text-subscript", [this] { ToggleScript(TqrRichTextStyleSheet::Subscript); })
        ->setCheckable(true);
    // Applies the remembered colour again. "Auto" and "More Colors..." store their choice in the
    // same field before applying it, so this command repeats whichever of them was used last. The
    // background commands work the same way with their own field.
    AddAction("actFmtFontColor", QStringLiteral("Font Color"), {}, "format-text-color",
        [this] { ApplyFontColour(chosenFontColour_); });
    AddAction("actFmtBackColor", QStringLiteral("Background Color"), {}, "format-fill-color",
        [this] { ApplyBackColour(chosenBackColour_); });
    AddAction("actFmtAutoFontColor", QStringLiteral("Auto"), {}, nullptr, [this] {
        // NoColour carries its meaning in the alpha byte: 0x1FFFFFFF is white with alpha 0x1F.
        // fromRgba keeps that alpha, while building a QColor straight from the QRgb would drop it
        // and give ordinary opaque white.
        chosenFontColour_ = QColor::fromRgba(NoColour);
        ApplyFontColour(chosenFontColour_);
    })->setCheckable(true);
    AddAction("actFmtTransparentBackColor", QStringLiteral("Transparent"), {}, nullptr, [this] {
        chosenBackColour_ = QColor::fromRgba(NoColour);
        ApplyBackColour(chosenBackColour_);
    })->setCheckable(true);
    AddAction("actFmtMoreFontColor", QStringLiteral("More Colors..."), {}, nullptr, [this] {
        // A cancelled chooser gives no value, so both the remembered colour and the text stay as
        // they were.
        if (const std::optional<QColor> colour = prompts_->ChooseColour(this, chosenFontColour_)) {
            chosenFontColour_ = *colour;
            ApplyFontColour(chosenFontColour_);
        }
    });
    AddAction("actFmtMoreBackColor", QStringLiteral("More Colors..."), {}, nullptr, [this] {
        if (const std::optional<QColor> colour = prompts_->ChooseColour(this, chosenBackColour_)) {
            chosenBackColour_ = *colour;
            ApplyBackColour(chosenBackColour_);
        }
    });

    // Makes an on/off command from a getter and setter pair of QTextCharFormat. The new state
    // comes from the format at the caret, not from the action's check mark, which Qt has already
    // flipped by the time the lambda runs. It is worked out once, so every format the callback
    // receives gets the same value.
    auto toggle = [this, edit](const char* name, const char* caption, QKeySequence key, const char* icon,
                      bool (QTextCharFormat::*isOn)() const, void (QTextCharFormat::*set)(bool)) {
        AddAction(name, QLatin1String(caption), key, icon, [edit, isOn, set] {
            const bool on = !(edit->currentCharFormat().*isOn)();
            TqrRichEditOps::ChangeCharFormat(*edit, [&](QTextCharFormat& format) { (format.*set)(on); });
        })->setCheckable(true);
    };
    AddAction("rvActionBold", QStringLiteral("&Bold"), QKeySequence(Qt::CTRL | Qt::Key_B), "format-text-bold",
        [edit] {
            // Bold does not fit the toggle helper because weight is a number. Anything below Bold
            // (700) counts as off: 600 goes to 700, while 700 or 900 goes back to Normal, 400.
            const bool on = edit->currentCharFormat().fontWeight() < QFont::Bold;
            TqrRichEditOps::ChangeCharFormat(*edit,
                [on](QTextCharFormat& format) { format.setFontWeight(on ? QFont::Bold : QFont::Normal); });
        })
        ->setCheckable(true);
    toggle("rvActionItalic", "&Italic", QKeySequence(Qt::CTRL | Qt::Key_I), "format-text-italic",
        &QTextCharFormat::fontItalic, &QTextCharFormat::setFontItalic);
    toggle("rvActionUnderline", "&Underline", QKeySequence(Qt::CTRL | Qt::Key_U), "format-text-underline",
        &QTextCharFormat::fontUnderline, &QTextCharFormat::setFontUnderline);
    toggle("rvActionStrikeout", "&Strikeout", {}, "format-text-strikethrough",
        &QTextCharFormat::fontStrikeOut, &QTextCharFormat::setFontStrikeOut);
    // Changes the size relative to what each format already has, so differences within a selection
    // are kept: 10 and 14 points become 11 and 15, not one common size.
    auto grow = [edit](int points) {
        const double base = edit->document()->defaultFont().pointSizeF();
        TqrRichEditOps::ChangeCharFormat(*edit, [&](QTextCharFormat& format) {
            // A format without a size of its own reports 0, so the document's default size stands
            // in. With a default of 10, growing such text sets it to 11.
            const double size = format.fontPointSize() > 0 ? format.fontPointSize() : base;
            // The floor of one point keeps repeated shrinking from reaching zero, which would read
            // as "no size set" the next time: 1.5 less one point gives 1.0, not 0.5.
            format.setFontPointSize(std::max(1.0, size + points));
        });
    };
    AddAction("rvActionFontGrow", QStringLiteral("&Grow Font by One Point"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Period), "format-font-size-more", [grow] { grow(1); });
    AddAction("rvActionFontShrink", QStringLiteral("S&hrink Font by One Point"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Comma), "format-font-size-less", [grow] { grow(-1); });
    // Both indent commands share one operation; the sign gives the direction and MaxIndent is
    // passed as the limit.
    AddAction("rvActionIndentInc", QStringLiteral("&Increase Indent"), QKeySequence(Qt::CTRL | Qt::Key_Tab),
        "format-indent-more", [edit] { TqrRichEditOps::ChangeIndent(*edit, 1, MaxIndent); });
    AddAction("rvActionIndentDec", QStringLiteral("&Decrease Indent"),
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab), "format-indent-less",
        [edit] { TqrRichEditOps::ChangeIndent(*edit, -1, MaxIndent); });
    // Alignment is set outright, not toggled: running the same command twice leaves the paragraph
    // aligned as after the first run, although Qt flips the action's check mark each time.
    auto align = [this, edit](const char* name, const char* caption, QKeySequence key, const char* icon,
                     Qt::Alignment alignment) {
        AddAction(name, QLatin1String(caption), key, icon, [edit, alignment] {
            edit->setAlignment(alignment);
        })->setCheckable(true);
    };
    // Without AlignAbsolute Qt mirrors left and right in right-to-left paragraphs. With it the
    // command means the physical side, so "Align Left" goes left in such text too. Centre and
    // justify have no side and need no flag.
    align("rvActionAlignLeft", "Align &Left", QKeySequence(Qt::CTRL | Qt::Key_L), "format-justify-left",
        Qt::AlignLeft | Qt::AlignAbsolute);
    align("rvActionAlignCenter", "&Center", QKeySequence(Qt::CTRL | Qt::Key_E), "format-justify-center",
        Qt::AlignHCenter);
    align("rvActionAlignRight", "Align &Right", QKeySequence(Qt::CTRL | Qt::Key_R), "format-justify-right",
        Qt::AlignRight | Qt::AlignAbsolute);
    align("rvActionAlignJustify", "&Justify", QKeySequence(Qt::CTRL | Qt::Key_J), "format-justify-fill",
        Qt::AlignJustify);
    AddAction("rvActionBullets", QStringLiteral("&Bullets"), {}, "format-list-unordered", [edit] {
        TqrRichEditOps::ToggleList(*edit, QTextListFormat::ListDisc);
    })->setCheckable(true);
    AddAction("rvActionNumbering", QStringLiteral("&Numbering"), {}, "format-list-ordered", [edit] {
        TqrRichEditOps::ToggleList(*edit, QTextListFormat::ListDecimal);
    })->setCheckable(true);
}

void TqrDBRichViewEditFrame::CreateTableCommands()
{
    AddAction("actTabInsertTable", QStringLiteral("&Insert Table..."), {}, "insert-table", [this] {
        // The size arrives as width by height, while InsertTable takes rows first. Three columns
        // by two rows come as QSize(3, 2) and become InsertTable(2, 3). A cancelled prompt inserts
        // nothing.
        if (const std::optional<QSize> size = prompts_->ChooseTableSize(this))
            InsertTable(size->height(), size->width());
    });
    using TCommand = TqrRichEditOps::TTableCommand;
    // The remaining table commands differ only in their data, so each is one row here: the lookup
    // name, the caption with its menu mnemonic, an icon name or null, and the operation to run.
    // They have no shortcuts.
    const struct {
        const char* Name;
        const char* Caption;
        const char* Icon;
        TCommand Command;
    } commands[] = {
        {"rvActionTableInsertRowsAbove", "Insert Row &Above", "edit-table-insert-row-above",
            TCommand::InsertRowAbove},
        {"rvActionTableInsertRowsBelow", "Insert Row &Below", "edit-table-insert-row-below",
            TCommand::InsertRowBelow},
        {"rvActionTableInsertColLeft", "Insert Column to the &Left", "edit-table-insert-column-left",
            TCommand::InsertColumnLeft},
        {"rvActionTableInsertColRight", "Insert Column to the &Right", "edit-table-insert-column-right",
            TCommand::InsertColumnRight},
        {"rvActionTableDeleteRows", "Delete R&ows", "edit-table-delete-row", TCommand::DeleteRows},
        {"rvActionTableDeleteCols", "Delete &Columns", "edit-table-delete-column", TCommand::DeleteColumns},
        {"rvActionTableMergeCells", "&Merge Cells", "edit-table-cell-merge", TCommand::MergeCells},
        {"rvActionTableSplitCells", "&Split Cells", "edit-table-cell-split", TCommand::SplitCells},
        {"rvActionTableSelectTable", "Select &Table", nullptr, TCommand::SelectTable},
        {"rvActionTableSelectRows", "Select Ro&ws", nullptr, TCommand::SelectRows},
        {"rvActionTableSelectCols", "Select Col&umns", nullptr, TCommand::SelectColumns},
        {"rvActionTableSelectCell", "Select C&ell", nullptr, TCommand::SelectCell},
        {"rvActionTableCellVAlignTop", "Align Cell To The &Top", nullptr, TCommand::AlignTop},
        {"rvActionTableCellVAlignMiddle", "Align Cell To The &Middle", nullptr, TCommand::AlignMiddle},
        {"rvActionTableCellVAlignBottom", "Align Cell To The &Bottom", nullptr, TCommand::AlignBottom},
        {"rvActionTableCellVAlignDefault", "&Default Cell Vertical Alignment", nullptr,
            TCommand::AlignDefault},
    };
    for (const auto& command : commands) {
        AddAction(command.Name, QLatin1String(command.Caption), {}, command.Icon,
            [this, table = command.Command] { TqrRichEditOps::RunTableCommand(*rveMain, table); });
    }
}
