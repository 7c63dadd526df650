#include "main/HelpKeyFilter.h"

#include "main/HelpManager.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

void THelpKeyFilter::Install()
{
    static QPointer<THelpKeyFilter> installed;
    if (installed)
        return;
    installed = new THelpKeyFilter(qApp);
    qApp->installEventFilter(installed);
}

bool THelpKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier || widget == nullptr)
        return false;
    QWidget* window = widget->window();
    THelpManager::ShowHelp(THelpManager::GetWindowHelpTopic(window->objectName()), window);
    return true;
}
