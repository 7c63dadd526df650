/*
 * Draws one desktop note, lets the mouse drag and resize it, and turns its popup menu into changes
 * of the stored record. The window shows note_, its own copy, while a menu change loads the record
 * afresh, alters and saves it; the save's notification comes back through the manager as
 * NoteUpdated, which replaces the copy and applies its look. User moves are stored on release or
 * when a timer runs out, and applying_ keeps the program's own moves from starting that timer.
 * Commands and bounds saves started here pass through RunCommand, so a failure ends in a message.
 */
#include "stickies/DesktopStickyNoteFrm.h"

#include "Exception.h"
#include "Options.h"
#include "controls/qrColorPalette.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/EditInfoBaseFrm.h"
#include "forms/qrGraphicsUtils.h"
#include "notes/StickyNoteUiUtils.h"
#include "prompts/KoOpPrompts.h"
#include "qrUtils.h"
#include "secrets/StickyNote.h"
#include "stickies/DesktopStickyNoteManager.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QWindow>

#include <algorithm>
#include <utility>

namespace
{

// Least width and height in pixels. It is both the window's minimum size and the limit in the drag
// arithmetic, so a dragged edge stops before it reaches the opposite one.
constexpr int kMinimumNoteSide = 10;
constexpr int kGradientBands = 64;
constexpr int kTextInset = 2;

// A note is used with the mouse only: it never takes the keyboard focus, which the window manager would
// otherwise hand it when the main window is minimised or in its Alt+Tab round, where typing then went
// nowhere.
Qt::WindowFlags NoteWindowFlags(bool onTop)
{
    // Exactly one of the two stacking hints is set. ApplyZOrder compares this whole value with the
    // window's flags, so a flag added elsewhere would make it set them again on each call.
    return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
        | (onTop ? Qt::WindowStaysOnTopHint : Qt::WindowStaysOnBottomHint);
}

// The mouse pointer over a part of the window: the resize arrows of its edges, else the plain arrow.
Qt::CursorShape CursorOver(Qt::Edges edges)
{
    // Corners are tested first: they also contain a left or right edge and would otherwise get the
    // horizontal arrow.
    if (edges == (Qt::TopEdge | Qt::LeftEdge) || edges == (Qt::BottomEdge | Qt::RightEdge))
        return Qt::SizeFDiagCursor;
    if (edges == (Qt::TopEdge | Qt::RightEdge) || edges == (Qt::BottomEdge | Qt::LeftEdge))
        return Qt::SizeBDiagCursor;
    if (edges & (Qt::LeftEdge | Qt::RightEdge))
        return Qt::SizeHorCursor;
    return edges == Qt::Edges() ? Qt::ArrowCursor : Qt::SizeVerCursor;
}

} // namespace

// The order matters: BuildMenu creates the palette and menus while note_ is still null, KeepNote
// then fills note_, and only after that can the palette colour and ApplyNote read it.
TDesktopStickyNoteForm::TDesktopStickyNoteForm(const TStickyNote& note)
    : TqrBaseForm(nullptr)
{
    setObjectName(QStringLiteral("DesktopStickyNoteForm"));
    setWindowFlags(NoteWindowFlags(false));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMinimumSize(kMinimumNoteSide, kMinimumNoteSide);
    // Without tracking, move events come only while a button is down, and the pointer would not
    // change over the edges.
    setMouseTracking(true);
    moveEnd_.setSingleShot(true);
    moveEnd_.setInterval(MoveEndDelay);
    // Each further move restarts this single-shot timer, so a long drag is stored once, after it
    // has rested for MoveEndDelay.
    connect(&moveEnd_, &QTimer::timeout, this, [this] { RunCommand(QString(), [this] { SaveBounds(); }); });
    BuildMenu();
    KeepNote(note);
    {
        // ColorChanged is connected to ChangeNote, so the signals are blocked to keep showing the
        // stored colour from saving the note.
        const QSignalBlocker blocker(cpBackColor);
        cpBackColor->SetColor(note_->GetBackColor());
    }
    ApplyNote();
}

TDesktopStickyNoteForm::~TDesktopStickyNoteForm() = default;

void TDesktopStickyNoteForm::BuildMenu()
{
    pmMain = new QMenu(this);
    pmMain->setObjectName(QStringLiteral("pmMain"));
    const auto action = [this](QAction*& item, const char* name, const QString& text, bool checkable) {
        item = new QAction(text, this);
        item->setObjectName(QLatin1String(name));
        item->setCheckable(checkable);
    };
    action(actProperties, "actProperties", QStringLiteral("&Edit"), false);
    action(actDelete, "actDelete", QStringLiteral("&Delete"), false);
    action(actNew, "actNew", QStringLiteral("&New Desktop Note"), false);
    action(actFont, "actFont", QStringLiteral("&Font..."), false);
    action(actGradientBackground, "actGradientBackground", QStringLiteral("&Use gradient background"), true);
    action(actShowOnDesktop, "actShowOnDesktop", QStringLiteral("&Show on desktop"), true);
    action(actAlwaysOnTop, "actAlwaysOnTop", QStringLiteral("Always &on top"), true);
    action(actAutosize, "actAutosize", QStringLiteral("&Autosize"), true);
    connect(actProperties, &QAction::triggered, this, &TDesktopStickyNoteForm::EditNote);
    connect(actDelete, &QAction::triggered, this, &TDesktopStickyNoteForm::DeleteNote);
    connect(actNew, &QAction::triggered, this, &TDesktopStickyNoteForm::NewNote);
    connect(actFont, &QAction::triggered, this, &TDesktopStickyNoteForm::ChooseFont);
    siBackColor = new QMenu(QStringLiteral("&Background Color"), pmMain);
    siBackColor->setObjectName(QStringLiteral("siBackColor"));
    cpBackColor = TqrColorPalette::AddToMenu(siBackColor);
    cpBackColor->setObjectName(QStringLiteral("cpBackColor"));
    siTransparency = new QMenu(QStringLiteral("&Transparency"), pmMain);
    siTransparency->setObjectName(QStringLiteral("siTransparency"));

    pmMain->addActions({actProperties, actDelete, actNew});
    pmMain->addSeparator();
    pmMain->addAction(actFont);
    pmMain->addMenu(siBackColor);
    pmMain->addMenu(siTransparency);
    pmMain->addSeparator();
    pmMain->addActions({actGradientBackground, actShowOnDesktop, actAlwaysOnTop, actAutosize});
    // Fills the transparency menu for the first time. note_ is still null here, which is why
    // LanguageChanged checks it before applying the look.
    LanguageChanged();

    connect(pmMain, &QMenu::aboutToShow, this, &TDesktopStickyNoteForm::MenuOpening);
    connect(siTransparency, &QMenu::aboutToShow, this, &TDesktopStickyNoteForm::TransparencyMenuOpening);
    connect(cpBackColor, &TqrColorPalette::ColorChanged, this, [this](const QColor& color) {
        ChangeNote(siBackColor->title(), [color](TStickyNote& note) { note.SetBackColor(color); });
    });
    // The handlers flip the value of the freshly loaded record and ignore the tick Qt has just
    // toggled; MenuOpening sets the ticks again from the note.
    connect(actGradientBackground, &QAction::triggered, this, [this] {
        ChangeNote(actGradientBackground->text(), [](TStickyNote& note) {
            TStickyNoteSettings& settings = note.GetSettings();
            settings.SetFormUseGradientBackground(!settings.GetFormUseGradientBackground());
        });
    });
    connect(actAlwaysOnTop, &QAction::triggered, this, [this] {
        ChangeNote(actAlwaysOnTop->text(), [](TStickyNote& note) {
            TStickyNoteSettings& settings = note.GetSettings();
            settings.SetAlwaysOnTop(!settings.GetAlwaysOnTop());
        });
    });
    connect(actShowOnDesktop, &QAction::triggered, this, [this] {
        // Only switches off: a note with a window is already shown. The manager closes this window
        // when it hears of the update.
        ChangeNote(actShowOnDesktop->text(), [](TStickyNote& note) { note.SetShowOnDesktop(false); });
    });
    connect(actAutosize, &QAction::triggered, this, [this] {
        ChangeNote(actAutosize->text(), [](TStickyNote& note) { note.SetAutoSized(!note.IsAutoSized()); });
    });
}

void TDesktopStickyNoteForm::LanguageChanged()
{
    TStickyNoteUiUtils::FillTransparencyMenu(siTransparency, [this](int percent) {
        ChangeNote(siTransparency->title(),
            [percent](TStickyNote& note) { note.GetSettings().SetFormTransparency(percent); });
    });
    if (note_ != nullptr)
        ApplyNote();
}

int TDesktopStickyNoteForm::ID() const
{
    return note_->GetID();
}

void TDesktopStickyNoteForm::ShowOnDesktop()
{
    // ApplyNote has normally set the flags already; the call after show() matters for its lower(),
    // which puts the newly shown window beneath the others.
    show();
    ApplyZOrder(note_->GetSettings().GetAlwaysOnTop());
}

void TDesktopStickyNoteForm::KeepNote(const TStickyNote& note)
{
    note_ = DomainCast<TStickyNote>(TStickyNote::ClassType().CreateCopy(note, true));
}

void TDesktopStickyNoteForm::NoteUpdated(const TStickyNote& note)
{
    QR_ASSERT(note.GetID() == ID());
    KeepNote(note);
    // The window's place wins over the saved one, as it may have moved since. With the window at
    // (50,60) sized 200x100 and a saved note at (10,10) sized 300x80, the result is (50,60) with
    // 200x100, or with 300x80 when the note sizes itself.
    QRect bounds = note_->GetFormBounds();
    bounds.moveTopLeft(pos());
    if (!note_->IsAutoSized())
        bounds.setSize(size());
    note_->SetFormBounds(bounds);
    {
        const QSignalBlocker blocker(cpBackColor);
        cpBackColor->SetColor(note_->GetBackColor());
    }
    ApplyNote();
}

void TDesktopStickyNoteForm::ApplyNote()
{
    const QRect bounds = note_->GetFormBounds();
    // Moves and resizes made here still emit BoundsChanged, but BoundsChangedByUser ignores them
    // while this is set, so showing a note does not write its bounds back.
    applying_ = true;
    if (pos() != bounds.topLeft())
        move(bounds.topLeft());
    if (size() != bounds.size())
        resize(bounds.size());
    applying_ = false;

    TFontSetting font;
    note_->AssignToFont(font);
    setFont(font.Font);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, note_->GetBackColor());
    // paintEvent takes the text colour from this palette entry, not from the note.
    colors.setColor(QPalette::WindowText, font.Color);
    setPalette(colors);

    TStickyNoteSettings& settings = note_->GetSettings();
    // The blend value runs to 255 while Qt wants 0 to 1, so 128 gives about 0.5.
    setWindowOpacity(settings.IsTransparent() ? settings.GetAlphaBlendValue() / 255.0 : 1.0);
    ApplyZOrder(settings.GetAlwaysOnTop());
    update();
}

void TDesktopStickyNoteForm::ApplyZOrder(bool onTop)
{
    const Qt::WindowFlags flags = NoteWindowFlags(onTop);
    // Flags are set only when they differ, since every saved change comes through here and would
    // otherwise hide and show the window again.
    if (windowFlags() != flags) {
        // New flags hide a shown window; it comes back where it was, still not activated.
        const bool shown = isVisible();
        applying_ = true;
        setWindowFlags(flags);
        if (shown)
            show();
        applying_ = false;
    }
    if (!onTop)
        lower();
}

// ---- painting

void TDesktopStickyNoteForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), note_->GetBackColor());
    if (note_->GetSettings().GetFormUseGradientBackground()) {
        painter.setClipRect(rect());
        TGraphicsUtils::DrawGradient(
            painter, note_->GetBackColor(), Qt::white, kGradientBands, rect(), false);
    }
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.setFont(font());
    // The inset applies to the left and top only; text may run up to the right and bottom borders.
    painter.drawText(rect().adjusted(kTextInset, kTextInset, 0, 0),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, note_->GetContent());
}

// ---- moving and resizing

Qt::Edges TDesktopStickyNoteForm::HitTest(
    const QPoint& point, const QSize& size, const QSize& frame, const QSize& corner)
{
    // Top and bottom are tested before the sides. For a 200x100 window with frame 4 and corner 17,
    // (10,2) is the top left corner, (100,2) the top edge and (190,2) the top right, as 190 is not
    // below 183. Further in, (198,90) lies on the right border and, as 90 is not below 83, counts
    // as the bottom right corner.
    const int x = point.x(), y = point.y();
    const int w = size.width(), h = size.height();
    const int fx = frame.width(), fy = frame.height();
    const int cx = corner.width(), cy = corner.height();
    if (y <= fy) {
        if (x <= cx)
            return Qt::TopEdge | Qt::LeftEdge;
        return x < w - cx ? Qt::Edges(Qt::TopEdge) : Qt::TopEdge | Qt::RightEdge;
    }
    if (y >= h - fy) {
        if (x <= cx)
            return Qt::BottomEdge | Qt::LeftEdge;
        return x < w - cx ? Qt::Edges(Qt::BottomEdge) : Qt::BottomEdge | Qt::RightEdge;
    }
    if (x >= w - fx) {
        if (y <= cy)
            return Qt::TopEdge | Qt::RightEdge;
        return y < h - cy ? Qt::Edges(Qt::RightEdge) : Qt::BottomEdge | Qt::RightEdge;
    }
    if (x <= fx) {
        if (y <= cy)
            return Qt::TopEdge | Qt::LeftEdge;
        return y < h - cy ? Qt::Edges(Qt::LeftEdge) : Qt::BottomEdge | Qt::LeftEdge;
    }
    return {};
}

Qt::Edges TDesktopStickyNoteForm::EdgesAt(const QPoint& point) const
{
    // A 4 pixel square would be hard to hit, so corners reach along the border by the style's
    // scroll bar width.
    const int corner = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return HitTest(point, size(), QSize(FrameSize, FrameSize), QSize(corner, corner));
}

void TDesktopStickyNoteForm::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        TqrBaseForm::mousePressEvent(event);
        return;
    }
    pressed_ = true;
    // The edges are fixed at the press, so the gesture keeps its kind wherever the pointer goes
    // later.
    dragEdges_ = EdgesAt(event->position().toPoint());
    dragStart_ = event->globalPosition().toPoint();
}

void TDesktopStickyNoteForm::StartDrag()
{
    // Cleared first so that one press starts at most one gesture.
    pressed_ = false;
    QWindow* window = windowHandle();
    // Both calls return false where the platform cannot take over the gesture, and there may be no
    // native window yet; then mouseMoveEvent moves the window itself.
    const bool systemGesture = window != nullptr
        && (dragEdges_ == Qt::Edges() ? window->startSystemMove() : window->startSystemResize(dragEdges_));
    if (systemGesture)
        return;
    dragging_ = true;
    dragGeometry_ = geometry();
}

void TDesktopStickyNoteForm::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint delta = event->globalPosition().toPoint() - dragStart_;
    if (pressed_ && (event->buttons() & Qt::LeftButton)
        && delta.manhattanLength() >= QApplication::startDragDistance())
        StartDrag();
    if (!dragging_) {
        setCursor(CursorOver(EdgesAt(event->position().toPoint())));
        return;
    }
    // Each step starts from the geometry at the drag's start and adds the whole distance from the
    // press, so rounding or clamping in one step does not build up.
    QRect bounds = dragGeometry_;
    if (dragEdges_ == Qt::Edges())
        bounds.translate(delta);
    if (dragEdges_ & Qt::LeftEdge)
        bounds.setLeft(std::min(bounds.left() + delta.x(), bounds.right() - kMinimumNoteSide + 1));
    if (dragEdges_ & Qt::RightEdge)
        bounds.setRight(std::max(bounds.right() + delta.x(), bounds.left() + kMinimumNoteSide - 1));
    if (dragEdges_ & Qt::TopEdge)
        bounds.setTop(std::min(bounds.top() + delta.y(), bounds.bottom() - kMinimumNoteSide + 1));
    if (dragEdges_ & Qt::BottomEdge)
        bounds.setBottom(std::max(bounds.bottom() + delta.y(), bounds.top() + kMinimumNoteSide - 1));
    setGeometry(bounds);
}

void TDesktopStickyNoteForm::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = false;
        // True only for a drag followed here. Its bounds are stored at once, and a timer still
        // running from an earlier move is stopped as it has nothing left to store.
        if (std::exchange(dragging_, false)) {
            moveEnd_.stop();
            RunCommand(QString(), [this] { SaveBounds(); });
            return;
        }
    }
    if (event->button() == Qt::RightButton && EdgesAt(event->position().toPoint()) == Qt::Edges()) {
        pmMain->popup(event->globalPosition().toPoint());
        return;
    }
    TqrBaseForm::mouseReleaseEvent(event);
}

void TDesktopStickyNoteForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Moving the mouse with the button still down after a double click must not start a drag.
    pressed_ = false;
    if (event->button() == Qt::LeftButton && EdgesAt(event->position().toPoint()) == Qt::Edges())
        actProperties->trigger();
}

void TDesktopStickyNoteForm::moveEvent(QMoveEvent* event)
{
    TqrBaseForm::moveEvent(event);
    emit BoundsChanged(geometry());
    BoundsChangedByUser();
}

void TDesktopStickyNoteForm::resizeEvent(QResizeEvent* event)
{
    TqrBaseForm::resizeEvent(event);
    emit BoundsChanged(geometry());
    BoundsChangedByUser();
}

void TDesktopStickyNoteForm::BoundsChangedByUser()
{
    // A move or resize through the window system sends no release here: it ends when the window rests.
    if (!applying_ && !dragging_ && isVisible())
        moveEnd_.start();
}

void TDesktopStickyNoteForm::SaveBounds()
{
    if (note_ == nullptr)
        return;
    // The copy is updated along with the row, so later readers of note_ see the bounds just
    // stored. Errors go to the caller, which is why the calls here sit inside RunCommand.
    note_->SetFormBounds(geometry());
    TStickyNoteMapper::StoreWindowBounds(note_->GetID(), geometry());
}

// ---- the popup menu

void TDesktopStickyNoteForm::MenuOpening()
{
    RunCommand(QString(), [this] { SaveBounds(); });
    TStickyNoteSettings& settings = note_->GetSettings();
    actShowOnDesktop->setChecked(note_->GetShowOnDesktop());
    // Autosize only switches on: a note that fits its text already has nothing to offer here.
    const bool autoSized = note_->IsAutoSized();
    actAutosize->setChecked(autoSized);
    actAutosize->setVisible(!autoSized);
    actGradientBackground->setChecked(settings.GetFormUseGradientBackground());
    actAlwaysOnTop->setChecked(settings.GetAlwaysOnTop());
}

void TDesktopStickyNoteForm::TransparencyMenuOpening()
{
    const int percent = note_->GetSettings().GetFormTransparency();
    for (QAction* item : siTransparency->actions()) {
        // LanguageChanged refills this menu, so its entries are made checkable at each opening. A
        // percentage that matches no entry leaves them all unticked.
        item->setCheckable(true);
        item->setChecked(item->data().toInt() == percent);
    }
}

void TDesktopStickyNoteForm::RunCommand(const QString& caption, const std::function<void()>& command)
{
    // Qt event handlers must not let exceptions escape. EAbort ends the command silently, so its
    // handler stands before the general one.
    try {
        command();
    } catch (const EAbort&) {
    } catch (const std::exception& error) {
        TMsgBoxUtils::ShowFailure(error, caption, this);
    }
}

void TDesktopStickyNoteForm::ChangeNote(
    const QString& caption, const std::function<void(TStickyNote& note)>& change)
{
    RunCommand(caption, [this, change] {
        // Stored before the load, so that the record read next carries the current bounds and Save
        // does not put older ones back.
        SaveBounds();
        auto note = TDomainObject::Create<TStickyNote>(ID());
        // The change works on the loaded object, not on note_, so a failed save leaves what the
        // window shows untouched.
        change(*note);
        note->Save();
    });
}

void TDesktopStickyNoteForm::EditNote()
{
    RunCommand(actProperties->text(), [this] {
        SaveBounds();
        TEditInfoBaseForm::EditRecord(nullptr, TStickyNote::ClassType(), ID(), NullInteger);
    });
}

void TDesktopStickyNoteForm::DeleteNote()
{
    RunCommand(actDelete->text(), [this] {
        SaveBounds();
        // The manager's CloseWindow hides this window and deletes it later, so it still exists
        // when the call returns here.
        if (TKoOpPrompts::ConfirmDeleteInStickyNoteForm(note_->GetDisplayName()))
            TDesktopStickyNoteManager::GetInstance()->DeleteNote(ID());
    });
}

void TDesktopStickyNoteForm::NewNote()
{
    // Uses nothing of this window; the manager opens a window for the new note when told of the
    // insert, if it is to be shown on the desktop.
    RunCommand(
        actNew->text(), [] { TEditInfoBaseForm::NewRecord(nullptr, TStickyNote::ClassType(), NullInteger); });
}

void TDesktopStickyNoteForm::ChooseFont()
{
    RunCommand(actFont->text(), [this] {
        SaveBounds();
        TFontSetting font;
        note_->AssignToFont(font);
        TqrFontDialog dialog(this);
        dialog.setCurrentFont(font.Font);
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Only the font is replaced: the text colour read from the note stays in the setting and
        // is written back with it.
        font.Font = dialog.selectedFont();
        ChangeNote(actFont->text(), [font](TStickyNote& note) { note.AssignFromFont(font); });
    });
}
