#include "notes/StickyNoteUiUtils.h"

#include "secrets/StickyNote.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>

namespace
{

constexpr int transparencySteps = 10;
constexpr int transparencyStep = 10;

} // namespace

void TStickyNoteUiUtils::FillTransparencyMenu(QMenu* submenu, const std::function<void(int percent)>& onClick)
{
    submenu->clear();
    for (int i = 0; i < transparencySteps; ++i) {
        const int percent = i * transparencyStep;
        QAction* action = submenu->addAction(TStickyNoteUtils::GetTransparencyText(percent));
        action->setData(percent);
        QObject::connect(action, &QAction::triggered, submenu, [onClick, percent] { onClick(percent); });
    }
}

void TStickyNoteUiUtils::FillTransparencyList(QComboBox* items)
{
    const QSignalBlocker blocker(items);
    items->clear();
    for (int i = 0; i < transparencySteps; ++i) {
        const int percent = i * transparencyStep;
        items->addItem(TStickyNoteUtils::GetTransparencyText(percent).toLower(), percent);
    }
}
