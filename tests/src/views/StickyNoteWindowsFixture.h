#pragma once

#include "RecordWindowsFixture.h"
#include "secrets/StickyNote.h"

namespace morvallin::test
{

// A new data file with the program's record types, desktop notes measuring their text as the desktop
// window draws it, and no editor or desktop window left over from a test.
class StickyNoteWindowsFixture : public RecordWindowsFixture
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A saved desktop note with the text, on the desktop or not, with the transparency in percent.
    int NewStickyNote(const QString& content, bool showOnDesktop = true, int transparency = 0);
    TDomainPtr<TStickyNote> LoadStickyNote(int id);
    // Loads the note, lets change alter it and saves it, as another window would.
    void ChangeStickyNote(int id, const std::function<void(TStickyNote& note)>& change);
    // Stores the note's window bounds as its desktop window does after a move or resize.
    void MoveOnDesktop(int id, const QRect& bounds);
    static void FreeClosedWindows();
};

} // namespace morvallin::test
