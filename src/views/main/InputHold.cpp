/*
 * Swallows user input for the whole application between construction and destruction by filtering
 * the events of qApp. Holds may overlap: each instance is a filter of its own, so input returns
 * when the last one is gone.
 */
#include "main/InputHold.h"

#include <QCoreApplication>
#include <QEvent>

TInputHold::TInputHold()
{
    qApp->installEventFilter(this);
}

TInputHold::~TInputHold()
{
    qApp->removeEventFilter(this);
}

bool TInputHold::eventFilter(QObject* /*watched*/, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        // Taken as the receiver's own key, it triggers no shortcut.
        event->accept();
        // Returning true ends the delivery here, so the accepted state is what Qt reads back.
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}
