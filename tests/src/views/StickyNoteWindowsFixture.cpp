/*
 * Prepares and clears what tests of desktop notes share, and creates, loads and changes notes
 * through their domain objects. The text measurer is static, so it is set for each test and taken
 * away at the end.
 */
#include "StickyNoteWindowsFixture.h"

#include "editors/EditInfoFormRegistry.h"

#include <QCoreApplication>
#include <QFontMetrics>

namespace morvallin::test
{

void StickyNoteWindowsFixture::SetUp()
{
    RecordWindowsFixture::SetUp();
    // With flags of 0, line breaks count, so a note of several lines is measured at its full
    // height.
    TStickyNote::SetTextMeasurer(
        [](const QString& text, const QFont& font) { return QFontMetrics(font).size(0, text); });
}

void StickyNoteWindowsFixture::TearDown()
{
    // Editors go before the base tear-down; the second round of deletions catches windows closed
    // during it.
    TEditInfoFormRegistry::GetInstance().FreeAll();
    FreeClosedWindows();
    RecordWindowsFixture::TearDown();
    FreeClosedWindows();
    TStickyNote::SetTextMeasurer({});
}

int StickyNoteWindowsFixture::NewStickyNote(const QString& content, bool showOnDesktop, int transparency)
{
    auto note = TDomainObject::Create<TStickyNote>(NullInteger);
    note->SetContent(content);
    note->SetShowOnDesktop(showOnDesktop);
    note->GetSettings().SetFormTransparency(transparency);
    note->Save();
    // Read after Save, as the note was created with the null integer for its ID.
    return note->GetID();
}

TDomainPtr<TStickyNote> StickyNoteWindowsFixture::LoadStickyNote(int id)
{
    return TDomainObject::Create<TStickyNote>(id);
}

void StickyNoteWindowsFixture::ChangeStickyNote(int id, const std::function<void(TStickyNote& note)>& change)
{
    auto note = LoadStickyNote(id);
    change(*note);
    note->Save();
}

void StickyNoteWindowsFixture::MoveOnDesktop(int id, const QRect& bounds)
{
    TStickyNoteMapper::StoreWindowBounds(id, bounds);
}

void StickyNoteWindowsFixture::FreeClosedWindows()
{
    // A null receiver means every object with a pending deletion.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace morvallin::test
