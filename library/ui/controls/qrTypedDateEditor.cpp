#include "controls/qrTypedDateEditor.h"

#include "Clock.h"
#include "Exception.h"
#include "controls/qrDateText.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "qrCalendarStore.h"
#include "qrMultiLang.h"

#include <QCalendarWidget>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

TqrTypedDateEditor::TqrTypedDateEditor(QWidget* parent)
    : QDateEdit(parent)
{
    // The value follows the text when the user leaves the field, not at each key: a half-typed
    // "12/3/19" must not become the year 19.
    setKeyboardTracking(false);
    setCalendarPopup(true);
    setDisplayFormat(TqrDateText::WithFullYear(locale().dateFormat(QLocale::ShortFormat)));
    setSpecialValueText(QStringLiteral(" "));
    calendarWidget()->installEventFilter(this);
    connect(this, &QAbstractSpinBox::editingFinished, this, &TqrTypedDateEditor::EndTypingOver);
}

QDate TqrTypedDateEditor::TypedDate(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return minimumDate();
    const QDate date = TqrDateText::Parse(text, locale(), displayFormat());
    return date.isValid() && date > minimumDate() && date <= maximumDate() ? date : QDate();
}

QValidator::State TqrTypedDateEditor::validate(QString& input, int& pos) const
{
    QString sections = input;
    int sectionPos = pos;
    if (QDateEdit::validate(sections, sectionPos) == QValidator::Acceptable) {
        input = sections;
        pos = sectionPos;
        return QValidator::Acceptable;
    }
    // Any other text may still become a date; it is judged when the user leaves the field.
    return TypedDate(input).isValid() ? QValidator::Acceptable : QValidator::Intermediate;
}

QDateTime TqrTypedDateEditor::dateTimeFromText(const QString& text) const
{
    const QDate typed = TypedDate(text);
    return typed.isValid() ? QDateTime(typed, QTime(0, 0)) : QDateEdit::dateTimeFromText(text);
}

bool TqrTypedDateEditor::RefuseText()
{
    QString text = lineEdit()->text();
    if (text == specialValueText() || TypedDate(text).isValid())
        return false;
    TMsgBoxUtils::ShowWarning(TqrRSStore::GetInstance()->GetDateError(), this);
    QTimer::singleShot(0, this, [this] {
        setFocus();
        lineEdit()->selectAll();
    });
    return true;
}

void TqrTypedDateEditor::CommitTypedText()
{
    if (RefuseText())
        throw EAbort();
    interpretText();
    EndTypingOver();
}

bool TqrTypedDateEditor::TakesTextAsTyped() const
{
    const QLineEdit& text = *lineEdit();
    return IsEmpty() || text.text().isEmpty()
        || (text.hasSelectedText() && text.selectedText() == text.text());
}

void TqrTypedDateEditor::StartTypingOver()
{
    // The editor would take each move of the caret over its parts as the end of a part and show the
    // old date again; it hears of the text once it is taken.
    typingOver_ = true;
    lineEdit()->blockSignals(true);
}

void TqrTypedDateEditor::EndTypingOver()
{
    typingOver_ = false;
    lineEdit()->blockSignals(false);
}

void TqrTypedDateEditor::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && RefuseText())
        return;
    const bool typing = !event->text().isEmpty() && event->text().at(0).isPrint()
        && !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (typing && !typingOver_ && TakesTextAsTyped())
        StartTypingOver();
    // Typed text goes in as it is: the editor's parts would take "/" and "." as moves to the next part
    // and keep the parts of the old date that the keys did not reach. Enter, Escape and the steps stay
    // the editor's.
    const bool editorKey = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape
        || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
    if (typingOver_ && !editorKey) {
        if (lineEdit()->text() == specialValueText())
            lineEdit()->clear();
        QAbstractSpinBox::keyPressEvent(event);
        return;
    }
    QDateEdit::keyPressEvent(event);
}

void TqrTypedDateEditor::stepBy(int steps)
{
    if (typingOver_) {
        if (RefuseText())
            return;
        interpretText();
        EndTypingOver();
    }
    QDateEdit::stepBy(steps);
}

bool TqrTypedDateEditor::focusNextPrevChild(bool next)
{
    // Tab leaves typed text; over a shown date it moves between the parts of the date.
    return typingOver_ ? QWidget::focusNextPrevChild(next) : QDateEdit::focusNextPrevChild(next);
}

void TqrTypedDateEditor::focusOutEvent(QFocusEvent* event)
{
    // Leaving for another window or a pop-up is no end of typing: typed text stays as it is.
    const Qt::FocusReason reason = event->reason();
    const bool leaving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason
        || reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    if (!leaving && typingOver_) {
        lineEdit()->event(event);
        QWidget::focusOutEvent(event);
        return;
    }
    if (leaving && RefuseText())
        return;
    if (typingOver_)
        interpretText();
    QDateEdit::focusOutEvent(event);
}

bool TqrTypedDateEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == calendarWidget() && event->type() == QEvent::Show) {
        if (const IqrCalendarStore* store = GetCalendarStore())
            calendarWidget()->setFirstDayOfWeek(static_cast<Qt::DayOfWeek>(store->GetFirstDayOfWeek()));
        if (IsEmpty()) {
            const QDate today = Clock::Current().Today();
            calendarWidget()->setCurrentPage(today.year(), today.month());
        }
    }
    return QDateEdit::eventFilter(watched, event);
}
