// The rich-text frame's commands that open windows of their own: hyperlinks, find and replace, paragraph,
// lists, object and table properties, and the face palette.

#include "RichTextImages.h"
#include "qrFormat.h"
#include "qrMultiLang.h"
#include "qrShellUtils.h"
#include "richtext/qrDBRichViewEditFram.h"
#include "richtext/qrDBRichViewEditor.h"
#include "richtext/qrFacePalette.h"
#include "richtext/qrFindReplaceFrm.h"
#include "richtext/qrHyperlinkFrm.h"
#include "richtext/qrListStyleFrm.h"
#include "richtext/qrObjectPropertiesFrm.h"
#include "richtext/qrParagraphFrm.h"
#include "richtext/qrRichEditOps.h"
#include "richtext/qrRichEditPrompts.h"
#include "richtext/qrTablePropertiesFrm.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextList>
#include <QTextTable>
#include <QToolButton>
#include <QWidgetAction>

#include <optional>
#include <utility>

namespace
{

// The run of text around the position that links to the same address; empty when the position is in no
// link.
QTextCursor LinkAround(QTextDocument* document, int position)
{
    // The search stays within one paragraph, so a link continuing into the next is found only up
    // to the paragraph's end. A position outside the document gives an invalid block without
    // fragments, and the result is empty.
    const QTextBlock block = document->findBlock(position);
    QString href;
    // Bounds of the link run being collected, -1 while outside a link. If "see " is followed by
    // link fragments at 4-7 and 7-10 with one address, the run grows to 4-10, and position 8
    // yields that whole range.
    int from = -1;
    int to = -1;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat format = fragment.charFormat();
        const bool link = format.isAnchor() && !format.anchorHref().isEmpty();
        const int start = fragment.position();
        const int end = start + fragment.length();
        // Qt starts a new fragment at each format change, so a link with one bold word is several
        // fragments. They are joined when they touch and share the address.
        if (link && from >= 0 && format.anchorHref() == href && start == to) {
            to = end;
            continue;
        }
        // The run has ended, so it is checked before the next fragment overwrites it. Both ends
        // count, so a caret just before or just after the link finds it. Where two different links
        // meet, the earlier one wins.
        if (from >= 0 && position >= from && position <= to)
            break;
        from = link ? start : -1;
        to = link ? end : -1;
        href = format.anchorHref();
    }
    QTextCursor cursor(document);
    // The test is repeated for a run that reaches the end of the paragraph, since no later
    // fragment is there to trigger the check in the loop. If it fails, the cursor has no
    // selection, which is what callers must test for.
    if (from >= 0 && position >= from && position <= to) {
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
    }
    return cursor;
}

// A cursor selecting the picture that is selected or next to the caret; none when there is none.
std::optional<QTextCursor> PictureAtCaret(const QTextCursor& caret)
{
    // Tests the one character that ends at the given position, since a picture takes up a single
    // character in the document. The cursor is left at the end of it because charFormat()
    // describes the character before the position.
    auto pictureEndingAt = [&caret](int end) -> std::optional<QTextCursor> {
        // characterCount() includes the final paragraph separator, so the last valid position is
        // one less. A document holding just a picture has a count of 2: end 1 is tested, end 2 is
        // refused.
        if (end <= 0 || end >= caret.document()->characterCount())
            return std::nullopt;
        QTextCursor cursor(caret.document());
        cursor.setPosition(end - 1);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        if (cursor.selectedText().size() != 1 || !cursor.charFormat().isImageFormat())
            return std::nullopt;
        return cursor;
    };
    // A selection counts only if it is exactly one character long. A longer one gives none even if
    // it contains a picture, because it would not be clear what to act on.
    if (caret.hasSelection())
        return caret.selectionEnd() - caret.selectionStart() == 1 ? pictureEndingAt(caret.selectionEnd())
                                                                  : std::nullopt;
    // The character after the caret is tried first, so between two pictures the right-hand one is
    // taken. With the caret at 5 this tests characters 5-6, then 4-5.
    if (auto after = pictureEndingAt(caret.position() + 1))
        return after;
    return pictureEndingAt(caret.position());
}

} // namespace

// Registers the commands that open windows. The editor must already exist, because the last step
// hooks its viewport.
void TqrDBRichViewEditFrame::CreateDialogCommands()
{
    AddAction("rvActionInsertHyperlink", QStringLiteral("&Hypertext Link..."),
        QKeySequence(Qt::CTRL | Qt::Key_K), "insert-link", [this] { EditHyperlink(); });
    AddAction("rvActionFind", QStringLiteral("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F), "edit-find",
        [this] { ShowFindForm(false); });
    AddAction("rvActionFindNext", QStringLiteral("Find &Next"), QKeySequence(Qt::Key_F3), nullptr,
        [this] { FindNext(); });
    AddAction("rvActionReplace", QStringLiteral("&Replace..."), QKeySequence(Qt::CTRL | Qt::Key_H),
        "edit-find-replace", [this] { ShowFindForm(true); });
    AddAction("rvActionParagraph", QStringLiteral("&Paragraph..."), {}, nullptr, [this] { EditParagraph(); });
    AddAction("rvActionParaColor", QStringLiteral("Paragraph B&ackground Color..."), {}, nullptr,
        [this] { ChooseParagraphColour(); });
    AddAction("rvActionParaList", QStringLiteral("B&ullets and Numbering..."), {}, nullptr,
        [this] { EditListStyle(); });
    AddAction("rvActionItemProperties", QStringLiteral("&Object Properties..."),
        QKeySequence(Qt::ALT | Qt::Key_Return), "document-properties", [this] { EditObjectProperties(); });
    AddAction("rvActionTableProperties", QStringLiteral("Table &Properties..."), {}, nullptr,
        [this] { EditTableProperties(); });
    AddAction("actInsFace", QStringLiteral("Emotions"), {}, nullptr, [this] {
        InsertFace();
    })->setIcon(QPixmap::fromImage(TqrFaceImages::Face(faceIndex_)));
    // A scroll area's mouse events go to its viewport, not to the editor widget, so the filter for
    // Ctrl+click has to be installed there.
    rveMain->viewport()->installEventFilter(this);
}

QToolButton* TqrDBRichViewEditFrame::CreateFaceButton()
{
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("btnFace"));
    // actInsFace must be registered before this runs; otherwise the lookup gives null. As the
    // default action it also supplies the button's icon, so changing the action's icon later
    // changes the button.
    button->setDefaultAction(actions_.value(QStringLiteral("actInsFace")));
    // Splits the button: the main part inserts the current face at once, and the arrow opens the
    // palette.
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setAutoRaise(true);
    auto* menu = new QMenu(button);
    menu->setObjectName(QStringLiteral("pmFaces"));
    // Every page and editor with rich text has the button, and drawing its 90 faces took longer than the
    // rest of the frame: they are drawn when the menu first opens.
    connect(menu, &QMenu::aboutToShow, this, [this, menu] {
        // The palette is added on the first opening only; later openings find the menu filled and
        // reuse it. aboutToShow comes before the menu appears, so it is already complete when
        // shown.
        if (menu->actions().isEmpty())
            AddFacePalette(*menu);
    });
    button->setMenu(menu);
    return button;
}

void TqrDBRichViewEditFrame::AddFacePalette(QMenu& menu)
{
    auto* palette = new TqrFacePalette(&menu);
    auto* item = new QWidgetAction(&menu);
    // The menu owns the item and the item takes over the palette, so the palette cannot outlive
    // the menu that its click handler refers to.
    item->setDefaultWidget(palette);
    menu.addAction(item);
    connect(palette, &TqrFacePalette::CellClicked, this, [this, &menu](int column, int row) {
        // A click inside an embedded widget does not close a menu by itself, unlike a click on an
        // ordinary item.
        menu.close();
        // Faces are numbered row by row. With nine columns, row 1 and column 4 give 13, the
        // initial face.
        faceIndex_ = row * TqrFaceImages::Columns + column;
        QAction* insert = actions_.value(QStringLiteral("actInsFace"));
        insert->setIcon(QPixmap::fromImage(TqrFaceImages::Face(faceIndex_)));
        // Triggering the action instead of calling InsertFace directly brings the refresh that
        // AddAction attaches to each command.
        insert->trigger();
    });
}

void TqrDBRichViewEditFrame::InsertFace()
{
    // The cursor is a copy, so the insertion alone does not place the editor's caret; setting it
    // back does. The focus is then returned so that typing can go on after the palette was used.
    QTextCursor cursor = rveMain->textCursor();
    TRichTextImages::InsertImage(cursor, TqrFaceImages::FacePng(faceIndex_));
    rveMain->setTextCursor(cursor);
    rveMain->setFocus();
}

void TqrDBRichViewEditFrame::OpenForm(QDialog* form, std::function<void()> accepted)
{
    // The form frees itself when closed, with OK or without. Qt defers that deletion to the event
    // loop, so the accepted handler can still read the form's fields.
    form->setAttribute(Qt::WA_DeleteOnClose);
    connect(form, &QDialog::accepted, this, [this, accepted = std::move(accepted)] {
        accepted();
        UpdateCommands();
    });
    // open() returns at once, while the user is still looking at the window. Whatever depends on
    // the answer belongs in the accepted callback, not after the call to OpenForm.
    form->open();
}

void TqrDBRichViewEditFrame::EditHyperlink()
{
    QTextCursor range = rveMain->textCursor();
    // With just a caret inside a link, the whole link becomes the range to edit. Outside a link
    // the range stays empty, and OK inserts new text at the caret.
    if (!range.hasSelection()) {
        const QTextCursor link = LinkAround(rveMain->document(), range.position());
        if (link.hasSelection())
            range = link;
    }
    // A selection over several paragraphs is shown on one line. This flattened text is also what
    // the callback compares with, so leaving the field alone counts as unchanged and keeps the
    // paragraph breaks.
    const QString text = range.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    // charFormat() looks at the character before the cursor's position. For a selection of 4-10
    // made backwards the position is 4, and the address would be read from outside it. Rebuilding
    // it from start to end reads the last selected character.
    QTextCursor at(rveMain->document());
    at.setPosition(range.selectionStart());
    at.setPosition(range.selectionEnd(), QTextCursor::KeepAnchor);
    const QString href = at.charFormat().anchorHref();
    auto* form = new TqrHyperlinkForm(this, text, href);
    OpenForm(form, [this, form, range, text] {
        QTextCursor cursor = range;
        const QString target = form->Target();
        const QTextCharFormat jump = styles_.TextStyle(TqrRichTextStyleSheet::Jump1).Format;
        // Used both for inserted text and for existing text. An empty address removes the link
        // along with its colour and underline; otherwise only those two come from the Jump1
        // style's look, and font and size stay.
        auto linkFormat = [&target, &jump](QTextCharFormat& format) {
            format.setAnchor(!target.isEmpty());
            format.setAnchorHref(target);
            if (target.isEmpty()) {
                format.clearForeground();
                format.setFontUnderline(false);
            } else {
                format.setForeground(jump.foreground());
                format.setFontUnderline(true);
            }
        };
        const QString shown = form->Text().isEmpty() ? target : form->Text();
        // The replacement and the format changes form one undo step. The block belongs to the
        // document, so it also covers edits made through the editor's own cursor below.
        cursor.beginEditBlock();
        // Text is inserted only when it was changed or nothing was selected, because insertion
        // gives it all one format. Otherwise just the link properties change, and a bold word
        // inside the link stays bold.
        if (shown != text || !cursor.hasSelection()) {
            QTextCharFormat format = cursor.charFormat();
            linkFormat(format);
            cursor.insertText(shown, format);
            // Inserting leaves the cursor after the new text, so it is selected by stepping back:
            // five characters inserted at 4 end at 9, and the selection runs back to 4.
            cursor.setPosition(cursor.position() - int(shown.size()), QTextCursor::KeepAnchor);
            rveMain->setTextCursor(cursor);
        } else {
            // ChangeCharFormat works on the editor, not on this cursor, so the range has to become
            // the editor's selection first.
            rveMain->setTextCursor(cursor);
            TqrRichEditOps::ChangeCharFormat(*rveMain, linkFormat);
        }
        cursor.endEditBlock();
        // Typing on after the link is plain text again.
        QTextCursor after(rveMain->document());
        // selectionEnd() is needed here because after an insertion the cursor's position is at the
        // start of the link.
        after.setPosition(cursor.selectionEnd());
        rveMain->setTextCursor(after);
        QTextCharFormat plain = rveMain->currentCharFormat();
        plain.setAnchor(false);
        plain.clearProperty(QTextFormat::AnchorHref);
        plain.clearForeground();
        plain.setFontUnderline(false);
        // With no selection this affects only what is typed next. Had the link still been
        // selected, the call would have stripped it again, so the caret must be moved first.
        rveMain->setCurrentCharFormat(plain);
    });
}

bool TqrDBRichViewEditFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == cbFontSize && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return is the main key and Enter the one on the keypad. Handling them here applies a
        // typed size that may not be in the list, and returning true stops the key from going any
        // further.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FontSizeChosen(cbFontSize->currentText());
            return true;
        }
    }
    // A Ctrl+click opens the link under the mouse, as in word processors.
    if (watched == rveMain->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // Only a release of the left button with Ctrl held over a link is consumed. Other clicks
        // go on to the editor, so a plain click on a link still places the caret for editing.
        if (mouse->button() == Qt::LeftButton && (mouse->modifiers() & Qt::ControlModifier)
            && !rveMain->anchorAt(mouse->position().toPoint()).isEmpty()) {
            OpenLinkAt(mouse->position().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TqrDBRichViewEditFrame::OpenLinkAt(const QPoint& viewportPos)
{
    const QString href = rveMain->anchorAt(viewportPos);
    // Only a refusal is turned into a warning, which shows the address; any other exception passes
    // on to the caller.
    try {
        TShellUtils::ShellOpen(href);
    } catch (const ELinkRefused&) {
        prompts_->ShowWarning(this, Format(TqrRSStore::GetInstance()->GetLinkRefusedFmt(), {href}));
    }
}

void TqrDBRichViewEditFrame::ShowFindForm(bool replace)
{
    const auto mode = replace ? TqrFindReplaceForm::TMode::Replace : TqrFindReplaceForm::TMode::Find;
    const QString selected = rveMain->textCursor().selectedText();
    // A selection within one paragraph becomes the text to look for. An empty or longer selection
    // leaves the previous search in place.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        lastSearch_.Text = selected;
    // The mode is fixed when the window is created, so switching between find and replace closes
    // one window and opens another. Asking for the same mode again just brings the open one to the
    // front.
    if (findForm_ && findForm_->Mode() != mode)
        CloseFindDialogs();
    if (!findForm_) {
        findForm_ = new TqrFindReplaceForm(this, mode, lastSearch_);
        findForm_->setAttribute(Qt::WA_DeleteOnClose);
        connect(findForm_, &TqrFindReplaceForm::FindNextClicked, this, [this] {
            // The window's settings are copied into lastSearch_, which outlives it, so F3 can
            // repeat the search after the window has closed.
            lastSearch_ = findForm_->Search();
            FindNext();
        });
        connect(findForm_, &TqrFindReplaceForm::ReplaceClicked, this, &TqrDBRichViewEditFrame::ReplaceNext);
        connect(findForm_, &TqrFindReplaceForm::ReplaceAllClicked, this, &TqrDBRichViewEditFrame::ReplaceAll);
    }
    findForm_->show();
    findForm_->raise();
    findForm_->activateWindow();
}

TqrFindReplaceForm* TqrDBRichViewEditFrame::FindForm() const
{
    return findForm_;
}

void TqrDBRichViewEditFrame::CloseFindDialogs()
{
    // The window frees itself once closed; it is forgotten at once so that another can open meanwhile.
    if (findForm_)
        std::exchange(findForm_, nullptr)->close();
}

void TqrDBRichViewEditFrame::FindNext()
{
    // Without an earlier search F3 has nothing to repeat and opens the find window instead.
    if (lastSearch_.Text.isEmpty()) {
        ShowFindForm(false);
        return;
    }
    if (!TqrRichEditSearch::FindNext(*rveMain, lastSearch_))
        TellNotFound();
}

void TqrDBRichViewEditFrame::ReplaceNext()
{
    // The window is used without a null test: this method and ReplaceAll are connected to its
    // signals and need it open. The search is stored before the read-only test, so F3 can repeat
    // it even where replacing is not allowed.
    lastSearch_ = findForm_->Search();
    if (rveMain->isReadOnly())
        return;
    if (!TqrRichEditSearch::Replace(*rveMain, lastSearch_, findForm_->ReplaceText()))
        TellNotFound();
}

void TqrDBRichViewEditFrame::ReplaceAll()
{
    lastSearch_ = findForm_->Search();
    if (rveMain->isReadOnly())
        return;
    const int count = TqrRichEditSearch::ReplaceAll(*rveMain, lastSearch_, findForm_->ReplaceText());
    if (count == 0)
        TellNotFound();
    else
        prompts_->ShowInformation(this, Format(TqrRSStore::GetInstance()->GetReplaceAllCountFmt(), {count}));
}

void TqrDBRichViewEditFrame::TellNotFound()
{
    prompts_->ShowInformation(
        this, Format(TqrRSStore::GetInstance()->GetSearchTextNotFoundFmt(), {lastSearch_.Text}));
}

void TqrDBRichViewEditFrame::EditParagraph()
{
    auto* form = new TqrParagraphForm(this, rveMain->textCursor().blockFormat());
    // The form starts from the caret's paragraph, and its values are applied only after OK,
    // through ChangeBlockFormat.
    OpenForm(form, [this, form] {
        TqrRichEditOps::ChangeBlockFormat(
            *rveMain, [form](QTextBlockFormat& format) { form->Apply(format); });
    });
}

void TqrDBRichViewEditFrame::ChooseParagraphColour()
{
    const QBrush current = rveMain->textCursor().blockFormat().background();
    // A paragraph without a background has an empty brush whose colour is black. The chooser is
    // given white instead, to match what such a paragraph usually looks like.
    const std::optional<QColor> colour
        = prompts_->ChooseColour(this, current.style() == Qt::NoBrush ? QColor(Qt::white) : current.color());
    if (colour)
        TqrRichEditOps::ChangeBlockFormat(
            *rveMain, [&colour](QTextBlockFormat& format) { format.setBackground(*colour); });
}

void TqrDBRichViewEditFrame::EditListStyle()
{
    const QTextList* list = rveMain->textCursor().currentList();
    // Outside a list the form starts with the undefined style. On OK the chosen style is set
    // outright, unlike the bullet and numbering commands, which toggle.
    auto* form
        = new TqrListStyleForm(this, list ? list->format().style() : QTextListFormat::ListStyleUndefined);
    OpenForm(form, [this, form] { TqrRichEditOps::SetList(*rveMain, form->Style()); });
}

void TqrDBRichViewEditFrame::EditObjectProperties()
{
    const std::optional<QTextCursor> picture = PictureAtCaret(rveMain->textCursor());
    if (!picture)
        return;
    const QTextImageFormat format = picture->charFormat().toImageFormat();
    // The natural size comes from the stored image data, since the format may hold a size the user
    // has already changed. Data that cannot be decoded gives a size of 0 x 0.
    const QSize natural
        = QImage::fromData(TRichTextImages::ImageBytes(*rveMain->document(), format.name())).size();
    auto* form = new TqrObjectPropertiesForm(this, format, natural);
    // The cursor is kept by value and follows edits to the document. The format is read afresh
    // from it on OK, so the form changes what is there at that moment.
    OpenForm(form, [this, form, at = *picture] {
        QTextCursor cursor = at;
        QTextImageFormat changed = cursor.charFormat().toImageFormat();
        form->Apply(changed);
        cursor.setCharFormat(changed);
        TRichTextImages::FitToShownSizes(*rveMain->document());
        // The picture is left selected, so the command can be run on it again.
        rveMain->setTextCursor(cursor);
    });
}

void TqrDBRichViewEditFrame::EditTableProperties()
{
    QTextTable* table = rveMain->textCursor().currentTable();
    if (!table)
        return;
    auto* form = new TqrTablePropertiesForm(this, table->format());
    // The table is held through a QPointer because it can be deleted while the window is open; the
    // callback then does nothing. Its format is also read again, so the form's values go on top of
    // the current one.
    OpenForm(form, [this, form, table = QPointer<QTextTable>(table)] {
        if (!table)
            return;
        QTextTableFormat format = table->format();
        form->Apply(format);
        table->setFormat(format);
        // The format is set on the table object itself, not through an editor command, so the
        // editor is told of the change explicitly.
        rveMain->MarkModified();
    });
}

bool TqrDBRichViewEditFrame::PictureSelectable() const
{
    // Uses the same lookup as EditObjectProperties, so both agree on which caret positions and
    // selections count as a picture.
    return PictureAtCaret(rveMain->textCursor()).has_value();
}
