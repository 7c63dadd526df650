#pragma once

#include <QDateEdit>

// The main calendar's editor of the date edit. Its first day stands for the empty date and shows blank.
// It takes a date typed in any form TqrDateText reads when the user leaves the field or presses Enter;
// other text is refused with a message and the field keeps the focus. Typing into the empty field or
// over the whole selected date (Ctrl+A, Home and Shift+End) replaces the text; otherwise the keys edit
// the part of the date under the caret. The pop-up of an empty field opens at today's month, its weeks
// starting on the calendar store's first day of the week.
class TqrTypedDateEditor : public QDateEdit
{
    Q_OBJECT

public:
    explicit TqrTypedDateEditor(QWidget* parent = nullptr);

    bool IsEmpty() const { return date() == minimumDate(); }
    // Takes the typed text as leaving the field does, for a command that saves while the focus stays
    // here; text that is no date is refused with a message, the focus stays and EAbort is raised.
    void CommitTypedText();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    // A step (Up, Down, Page Up, Page Down, the wheel) acts on the date shown: typed text is taken first,
    // and text that is no date is refused as leaving the field refuses it.
    void stepBy(int steps) override;
    bool focusNextPrevChild(bool next) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The typed text's date within the range; the first day (the empty date) for blank text; invalid
    // when the text is no date of the range.
    QDate TypedDate(const QString& text) const;
    // Shows why the text is refused and keeps the focus here; false when the text is a date.
    bool RefuseText();
    // Whether a typed character replaces the text rather than a part of the date: the field is empty or
    // its whole text selected.
    bool TakesTextAsTyped() const;
    // From the first character typed over the text until the text is taken or dropped, the keys edit
    // the text as in a plain edit.
    void StartTypingOver();
    void EndTypingOver();

    bool typingOver_ = false;
};
