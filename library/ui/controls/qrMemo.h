#pragma once

#include <QPlainTextEdit>

// A multi-line edit that can hide its caret while it has the focus, for texts that are read rather than
// typed in.
class TqrMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(bool HideCaret READ HideCaret WRITE SetHideCaret)

public:
    explicit TqrMemo(QWidget* parent = nullptr);

    bool HideCaret() const { return hideCaret_; }
    // Off while focused shows the caret again at once.
    void SetHideCaret(bool value);
    bool IsCaretHidden() const { return cursorWidth() == 0; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool hideCaret_ = false;
    int caretWidth_;
};
