/*
 * Hides the caret of a focused plain-text edit by setting its cursor width to 0, and restores the
 * width read at construction when the focus leaves.
 */
#include "controls/qrMemo.h"

TqrMemo::TqrMemo(QWidget* parent)
    : QPlainTextEdit(parent)
    , caretWidth_(cursorWidth())
{
}

void TqrMemo::SetHideCaret(bool value)
{
    hideCaret_ = value;
    if (!value)
        setCursorWidth(caretWidth_);
    else if (hasFocus())
        setCursorWidth(0);
}

void TqrMemo::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    if (hideCaret_)
        setCursorWidth(0);
}

void TqrMemo::focusOutEvent(QFocusEvent* event)
{
    setCursorWidth(caretWidth_);
    QPlainTextEdit::focusOutEvent(event);
}
