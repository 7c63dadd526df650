#include "controls/qrAltLetterFilter.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace
{

// A control that types the text of the keys pressed in it. A hidden password takes no input method, so
// the input-method flag alone would miss it.
bool TypesText(const QWidget& widget)
{
    return qobject_cast<const QLineEdit*>(&widget) != nullptr
        || qobject_cast<const QPlainTextEdit*>(&widget) != nullptr
        || qobject_cast<const QTextEdit*>(&widget) != nullptr
        || qobject_cast<const QAbstractSpinBox*>(&widget) != nullptr
        || widget.testAttribute(Qt::WA_InputMethodEnabled);
}

} // namespace

void TqrAltLetterFilter::Install()
{
    static QPointer<TqrAltLetterFilter> installed;
    if (installed)
        return;
    installed = new TqrAltLetterFilter(qApp);
    qApp->installEventFilter(installed);
}

bool TqrAltLetterFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    if ((key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::GroupSwitchModifier))
        != Qt::AltModifier)
        return false;
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() && TypesText(*static_cast<const QWidget*>(watched));
}
