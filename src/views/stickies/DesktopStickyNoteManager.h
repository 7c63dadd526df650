#pragma once

#include "KoCurrentDBFile.h"
#include "qrClasses.h"
#include "qrDomainNotificationMgr.h"
#include "secrets/StickyNoteWindowBounds.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRect>

class TDesktopStickyNoteForm;
class TStickyNote;

// Keeps one desktop window for every desktop note of the open data file that stands on the desktop:
// all of them when a file opens, none once it closes, and in step with every saved, deleted, binned
// or restored note in between. It is of the windows' side; where its windows stand is kept apart, on the
// data's side, and stored as the file closes.
class TDesktopStickyNoteManager : public TNoRefInterfacedObject,
                                  public IDBFileListener,
                                  public IDomainObserver,
                                  public IDomainDataSetObserver
{
public:
    // Made, and joined to the data-file listeners with the keeper of its windows' bounds, on first use.
    static TDesktopStickyNoteManager* GetInstance();
    // Leaves the listeners and frees the manager with any window still open.
    static void FreeInstance();

    TDesktopStickyNoteManager();
    ~TDesktopStickyNoteManager() override;

    // The open windows, in the order they were opened.
    QList<TDesktopStickyNoteForm*> NoteWindows() const;
    // The window of the note; nullptr when it has none.
    TDesktopStickyNoteForm* FindWindow(int id) const;

    // A window for every note outside the recycle bin that stands on the desktop, in query order.
    void OpenAllNoteWindows();
    // The note's window, made and shown (below the other windows, not activated) when it has none; a
    // window that would cover another's corner or leave the screen moves.
    TDesktopStickyNoteForm* OpenWindow(const TStickyNote& note);
    // The note's window, when it has one, leaves the list and goes; nothing is saved.
    void CloseWindow(int id);
    // Deletes the note the way every record goes; the notification closes its window.
    void DeleteNote(int id);

    void FileOpened(TKoDBFileBase* dbFile) override;
    // Every window goes, the last opened first; their bounds are stored by their keeper.
    void FileClosing(TKoDBFileBase* dbFile) override;
    TNoRefInterfacedObject* GetObject() override { return this; }

    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;
    // Notes moved into the recycle bin lose their windows; notes taken out of it get theirs back.
    void DeletedFlagChanged(const TDomainClass& domainClass, const QList<int>& ids, bool deleted) override;
    void ObjectsDeleted(const TDomainClass& domainClass, const QList<int>& ids) override;

private:
    void Observe(TDomainNotificationMgr* notifications, bool doRegister);
    void FreeAllWindows();
    // Where a window of these bounds may stand: on the screen, not on another window's corner.
    QPoint FreePlace(const QRect& bounds) const;

    QList<QPointer<TDesktopStickyNoteForm>> windows_;
    TDomainNotificationMgr* observed_ = nullptr;
    TStickyNoteWindowBounds bounds_;
};
