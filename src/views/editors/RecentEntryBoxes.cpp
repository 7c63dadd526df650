/*
 * Keeps one register, shared by the whole program, of combo boxes and the list each belongs to.
 * Attach enters a box and fills it; Remember adds a box's text to its list and pushes the
 * resulting entries into the registered boxes of the same list name. The register holds guarded
 * pointers, and each access through AttachedBoxes first drops the destroyed boxes, so no window
 * has to detach its own.
 */
#include "editors/RecentEntryBoxes.h"

#include "Exception.h"
#include "editors/MRUItemsManager.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QString>

#include <algorithm>
#include <vector>

namespace
{

struct TAttachedBox {
    QPointer<QComboBox> Box;
    QString ListName;
};

// The boxes attached in every window, so that a value saved in one reaches the drop-downs of all.
std::vector<TAttachedBox>& AttachedBoxes()
{
    static std::vector<TAttachedBox> boxes;
    std::erase_if(boxes, [](const TAttachedBox& attached) { return attached.Box.isNull(); });
    return boxes;
}

QStringList Entries(const QComboBox& box)
{
    QStringList entries;
    for (int i = 0; i < box.count(); ++i)
        entries.append(box.itemText(i));
    return entries;
}

void ShowEntries(QComboBox& box, const QStringList& entries)
{
    if (Entries(box) == entries)
        return;
    // The text stays what the user or the record put there; a data-aware box writes nothing back.
    const QSignalBlocker quiet(&box);
    const QString text = box.currentText();
    box.clear();
    box.addItems(entries);
    // Adding items to an empty combo box makes the first one current and puts its text into the
    // edit; index -1 undoes that before the saved text returns.
    box.setCurrentIndex(-1);
    box.setEditText(text);
}

} // namespace

void TRecentEntryBoxes::Attach(QComboBox& box, const QString& listName)
{
    box.setInsertPolicy(QComboBox::NoInsert);
    AttachedBoxes().push_back({&box, listName});
    ShowEntries(box, TMRUItemsManager::LoadItems(listName));
}

void TRecentEntryBoxes::Remember(const QComboBox& box)
{
    const std::vector<TAttachedBox>& boxes = AttachedBoxes();
    const auto attached = std::find_if(
        boxes.begin(), boxes.end(), [&box](const TAttachedBox& candidate) { return candidate.Box == &box; });
    const QString value = box.currentText().trimmed();
    if (attached == boxes.end() || value.isEmpty())
        return;
    const QString listName = attached->ListName;
    QStringList entries;
    try {
        entries = TMRUItemsManager::AddItem(listName, value);
    } catch (const Exception&) {
        return;
    }
    for (const TAttachedBox& other : boxes)
        if (other.ListName == listName)
            ShowEntries(*other.Box, entries);
}
