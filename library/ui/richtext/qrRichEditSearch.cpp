/*
 * Searches an editor's document with QTextDocument::find and moves the editor's own cursor to the
 * match. The selection is the state shared between calls: FindNext leaves the match selected, and
 * Replace acts on that selection before it searches on. ReplaceAll uses cursors of its own and
 * runs forwards from the start of the document.
 */
#include "richtext/qrRichEditSearch.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace
{

QTextDocument::FindFlags Flags(const TqrTextSearch& search)
{
    QTextDocument::FindFlags flags;
    if (search.MatchCase)
        flags |= QTextDocument::FindCaseSensitively;
    if (search.WholeWord)
        flags |= QTextDocument::FindWholeWords;
    if (search.Backwards)
        flags |= QTextDocument::FindBackward;
    return flags;
}

} // namespace

bool TqrRichEditSearch::FindNext(QTextEdit& edit, const TqrTextSearch& search)
{
    if (search.Text.isEmpty())
        return false;
    const QTextDocument* document = edit.document();
    const QTextCursor from = edit.textCursor();
    // From a cursor with a selection, find starts after its end, or before its start when going
    // backwards, so the current match is not found again.
    QTextCursor found = document->find(search.Text, from, Flags(search));
    if (found.isNull()) {
        QTextCursor wrapped(edit.document());
        wrapped.movePosition(search.Backwards ? QTextCursor::End : QTextCursor::Start);
        found = document->find(search.Text, wrapped, Flags(search));
    }
    if (found.isNull())
        return false;
    edit.setTextCursor(found);
    return true;
}

bool TqrRichEditSearch::SelectionMatches(const QTextEdit& edit, const TqrTextSearch& search)
{
    const QTextCursor selection = edit.textCursor();
    if (!selection.hasSelection())
        return false;
    QTextCursor start(edit.document());
    start.setPosition(selection.selectionStart());
    // The check searches forwards from the selection's first character, whatever the direction
    // asked for. With "cat" sought, a selected "cats" fails because the ends differ.
    TqrTextSearch forwards = search;
    forwards.Backwards = false;
    const QTextCursor found = edit.document()->find(search.Text, start, Flags(forwards));
    return !found.isNull() && found.selectionStart() == selection.selectionStart()
        && found.selectionEnd() == selection.selectionEnd();
}

bool TqrRichEditSearch::Replace(QTextEdit& edit, const TqrTextSearch& search, const QString& replacement)
{
    if (search.Text.isEmpty())
        return false;
    if (SelectionMatches(edit, search)) {
        QTextCursor cursor = edit.textCursor();
        cursor.insertText(replacement);
        // insertText leaves the cursor behind the new text, so a forward search goes on after it.
        edit.setTextCursor(cursor);
    }
    return FindNext(edit, search);
}

int TqrRichEditSearch::ReplaceAll(QTextEdit& edit, const TqrTextSearch& search, const QString& replacement)
{
    if (search.Text.isEmpty())
        return 0;
    TqrTextSearch forwards = search;
    forwards.Backwards = false;
    QTextCursor edits(edit.document());
    edits.beginEditBlock();
    int count = 0;
    QTextCursor at(edit.document());
    for (;;) {
        QTextCursor found = edit.document()->find(search.Text, at, Flags(forwards));
        if (found.isNull())
            break;
        found.insertText(replacement);
        // The next search starts behind the inserted text, so replacing "a" by "aa" ends instead
        // of matching its own output.
        at = found;
        ++count;
    }
    edits.endEditBlock();
    return count;
}
