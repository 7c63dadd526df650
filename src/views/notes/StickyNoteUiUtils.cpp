/*
 * Fills menus and combo boxes with the same transparency steps, from 0 up to and including
 * MaxFormTransparency, and tells whether offering them makes sense on the running platform.
 */
#include "notes/StickyNoteUiUtils.h"

#include "secrets/StickyNote.h"
#include "secrets/StickyNoteSettings.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QMenu>
#include <QSignalBlocker>

void TStickyNoteUiUtils::FillTransparencyMenu(QMenu* submenu, const std::function<void(int percent)>& onClick)
{
    submenu->clear();
    for (int percent = 0; percent <= TStickyNoteSettings::MaxFormTransparency;
         percent += TStickyNoteSettings::FormTransparencyStep) {
        QAction* action = submenu->addAction(TStickyNoteUtils::GetTransparencyText(percent));
        action->setData(percent);
        // Each connection holds its own copy of onClick and percent. The actions belong to the
        // submenu, so clearing it before a refill drops the old connections too.
        QObject::connect(action, &QAction::triggered, submenu, [onClick, percent] { onClick(percent); });
    }
}

void TStickyNoteUiUtils::FillTransparencyList(QComboBox* items)
{
    const QSignalBlocker blocker(items);
    items->clear();
    for (int percent = 0; percent <= TStickyNoteSettings::MaxFormTransparency;
         percent += TStickyNoteSettings::FormTransparencyStep) {
        items->addItem(TStickyNoteUtils::GetTransparencyText(percent).toLower(), percent);
    }
}

bool TStickyNoteUiUtils::WindowOpacitySupported()
{
    // Matching the prefix also covers variants such as "wayland-egl".
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
