#pragma once

#include <QDateEdit>

// The main calendar's editor of the date edit. Its first day stands for the empty date and shows blank.
// It takes a date typed in any form TqrDateText reads when the user leaves the field or presses Enter;
// other text is refused with a message and the field keeps the focus. The pop-up of an empty field
// opens at today's month, its weeks starting on the calendar store's first day of the week.
class TqrTypedDateEditor : public QDateEdit
{
    Q_OBJECT

public:
    explicit TqrTypedDateEditor(QWidget* parent = nullptr);

    bool IsEmpty() const { return date() == minimumDate(); }

protected:
    QValidator::State validate(QString& input, int& pos) const override;
    QDateTime dateTimeFromText(const QString& text) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The typed text's date within the range; the first day (the empty date) for blank text; invalid
    // when the text is no date of the range.
    QDate TypedDate(const QString& text) const;
    // Shows why the text is refused and keeps the focus here; false when the text is a date.
    bool RefuseText();
};
