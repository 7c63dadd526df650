#include "stickies/DesktopStickyNoteManager.h"

#include "KoDBFileBase.h"
#include "forms/qrUIUtils.h"
#include "qrDomainDataSet.h"
#include "secrets/StickyNote.h"
#include "stickies/DesktopStickyNoteFrm.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <memory>

namespace
{

// How far each note that would cover another's corner moves down and right.
constexpr int kCascadeStep = 28;

std::unique_ptr<TDesktopStickyNoteManager>& TheStickyNoteManager()
{
    static std::unique_ptr<TDesktopStickyNoteManager> manager;
    return manager;
}

} // namespace

TDesktopStickyNoteManager* TDesktopStickyNoteManager::GetInstance()
{
    std::unique_ptr<TDesktopStickyNoteManager>& manager = TheStickyNoteManager();
    if (!manager) {
        manager = std::make_unique<TDesktopStickyNoteManager>();
        // The bounds are stored before the windows go.
        TKoDBFileBase::AddListener(&manager->bounds_);
        TKoDBFileBase::AddListener(manager.get());
    }
    return manager.get();
}

void TDesktopStickyNoteManager::FreeInstance()
{
    std::unique_ptr<TDesktopStickyNoteManager>& manager = TheStickyNoteManager();
    if (!manager)
        return;
    TKoDBFileBase::RemoveListener(manager.get());
    TKoDBFileBase::RemoveListener(&manager->bounds_);
    manager.reset();
}

TDesktopStickyNoteManager::TDesktopStickyNoteManager() = default;

TDesktopStickyNoteManager::~TDesktopStickyNoteManager()
{
    Observe(observed_, false);
    FreeAllWindows();
}

QList<TDesktopStickyNoteForm*> TDesktopStickyNoteManager::NoteWindows() const
{
    QList<TDesktopStickyNoteForm*> open;
    for (const QPointer<TDesktopStickyNoteForm>& window : windows_) {
        if (window != nullptr)
            open.append(window.data());
    }
    return open;
}

TDesktopStickyNoteForm* TDesktopStickyNoteManager::FindWindow(int id) const
{
    for (TDesktopStickyNoteForm* window : NoteWindows()) {
        if (window->ID() == id)
            return window;
    }
    return nullptr;
}

void TDesktopStickyNoteManager::OpenAllNoteWindows()
{
    TDomainDataSet notes(TStickyNoteGateway::FindOnDesktop(TQueryKind::ReadOnly), TStickyNote::ClassType());
    for (notes.First(); !notes.Eof(); notes.Next())
        OpenWindow(notes.CurrentAs<TStickyNote>());
}

TDesktopStickyNoteForm* TDesktopStickyNoteManager::OpenWindow(const TStickyNote& note)
{
    if (TDesktopStickyNoteForm* window = FindWindow(note.GetID()))
        return window;
    // An end from outside makes no window: the display may be gone, where a new window ends the process
    // before the file is closed. The note shows at the next start.
    if (TUIUtils::IsEndingFromOutside())
        return nullptr;
    auto* window = new TDesktopStickyNoteForm(note);
    const QPoint place = FreePlace(window->geometry());
    if (place != window->pos())
        window->move(place);
    windows_.append(window);
    window->ShowOnDesktop();
    const int id = note.GetID();
    bounds_.Keep(id, window->geometry());
    QObject::connect(window, &TDesktopStickyNoteForm::BoundsChanged, window,
        [this, id](const QRect& bounds) { bounds_.Keep(id, bounds); });
    return window;
}

QPoint TDesktopStickyNoteManager::FreePlace(const QRect& bounds) const
{
    const QScreen* screen = QGuiApplication::screenAt(bounds.center());
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen != nullptr ? screen->availableGeometry() : bounds;
    const auto onScreen = [&area, &bounds](QPoint corner) {
        corner.setX(std::max(area.left(), std::min(corner.x(), area.right() - bounds.width() + 1)));
        corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() - bounds.height() + 1)));
        return corner;
    };
    const auto taken = [this](QPoint corner) {
        return std::any_of(
            windows_.begin(), windows_.end(), [corner](const QPointer<TDesktopStickyNoteForm>& other) {
                return other && other->pos() == corner;
            });
    };
    QPoint corner = onScreen(bounds.topLeft());
    // Notes made one after another share their first place: each steps down and right from the last,
    // starting again at the screen's corner when the steps would leave the screen.
    for (int tries = 0; tries < windows_.size() && taken(corner); ++tries) {
        const QPoint next = corner + QPoint(kCascadeStep, kCascadeStep);
        corner = onScreen(next) == next ? next : area.topLeft();
    }
    return corner;
}

void TDesktopStickyNoteManager::CloseWindow(int id)
{
    TDesktopStickyNoteForm* window = FindWindow(id);
    // An end from outside leaves the windows as they are, as on opening.
    if (window == nullptr || TUIUtils::IsEndingFromOutside())
        return;
    windows_.removeAll(window);
    bounds_.Forget(id);
    window->hide();
    // The window may be the one whose menu command saved the note that is closing it.
    window->deleteLater();
}

void TDesktopStickyNoteManager::DeleteNote(int id)
{
    auto note = TDomainObject::Create<TStickyNote>(id, false);
    note->Delete();
}

// ---- the data file

void TDesktopStickyNoteManager::FileOpened(TKoDBFileBase* dbFile)
{
    if (dbFile != TKoCurrentDBFile::GetDBFile())
        return;
    Observe(TDomainNotificationMgr::GetInstance(), true);
    OpenAllNoteWindows();
}

void TDesktopStickyNoteManager::FileClosing(TKoDBFileBase* dbFile)
{
    if (dbFile != TKoCurrentDBFile::GetDBFile())
        return;
    Observe(observed_, false);
    while (!windows_.isEmpty())
        delete windows_.takeLast().data();
}

void TDesktopStickyNoteManager::Observe(TDomainNotificationMgr* notifications, bool doRegister)
{
    // The notifications left are those of the file still open: the windows' side hears no close at an end
    // from outside, and those of the file closed then went with it.
    if (!doRegister && notifications != TDomainNotificationMgr::GetInstance())
        notifications = nullptr;
    if (notifications == nullptr) {
        observed_ = nullptr;
        return;
    }
    const TDomainClass& notes = TStickyNote::ClassType();
    notifications->RegisterInsertObserver(this, notes, doRegister);
    notifications->RegisterUpdateObserver(this, notes, doRegister);
    notifications->RegisterDeleteObserver(this, notes, doRegister);
    notifications->RegisterDeletedFlagObserver(this, notes, doRegister);
    notifications->RegisterObjectsDeletedObserver(this, notes, doRegister);
    observed_ = doRegister ? notifications : nullptr;
}

void TDesktopStickyNoteManager::FreeAllWindows()
{
    for (TDesktopStickyNoteForm* window : NoteWindows())
        delete window;
    windows_.clear();
}

// ---- notifications

void TDesktopStickyNoteManager::ObjectInserted(TDomainObject& object)
{
    const auto& note = static_cast<const TStickyNote&>(object);
    if (note.GetShowOnDesktop())
        OpenWindow(note);
}

void TDesktopStickyNoteManager::ObjectUpdated(TDomainObject& object)
{
    const auto& note = static_cast<const TStickyNote&>(object);
    if (!note.GetShowOnDesktop() || note.GetDeletedFlag()) {
        CloseWindow(note.GetID());
        return;
    }
    if (TDesktopStickyNoteForm* window = FindWindow(note.GetID()))
        window->NoteUpdated(note);
    else
        OpenWindow(note);
}

void TDesktopStickyNoteManager::ObjectDeleted(TDomainObject& object)
{
    CloseWindow(object.GetID());
}

void TDesktopStickyNoteManager::DeletedFlagChanged(const TDomainClass&, const QList<int>& ids, bool deleted)
{
    for (const int id : ids) {
        if (deleted) {
            CloseWindow(id);
            continue;
        }
        auto note = TDomainObject::Create<TStickyNote>(id, false);
        if (!note->IsNew() && note->GetShowOnDesktop() && !note->GetDeletedFlag())
            OpenWindow(*note);
    }
}

void TDesktopStickyNoteManager::ObjectsDeleted(const TDomainClass&, const QList<int>& ids)
{
    for (const int id : ids)
        CloseWindow(id);
}
