#pragma once

class QComboBox;
class QString;

// Editable combo boxes whose drop-downs offer a recent-entry list (TMRUItemsManager). A box attached to
// a list shows its entries newest first and follows the list while the box lives, whichever window adds
// to it; the box adds what it holds when its window saves (Remember).
class TRecentEntryBoxes
{
public:
    // Fills the box with the list's entries, its own text kept. Enter no longer makes the text an entry:
    // the list learns a value when it is saved.
    static void Attach(QComboBox& box, const QString& listName);
    // The box's text, trimmed, becomes the first entry of the box's list, and every box attached to the
    // list shows the list anew. An empty text, or a box attached to no list, adds nothing. A list that
    // cannot be written stays as it was: the window's save or search has succeeded all the same.
    static void Remember(const QComboBox& box);
};
