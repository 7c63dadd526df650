#pragma once

#include "forms/qrBaseForms.h"
#include "qrDomainBase.h"
#include "qrMultiLang.h"

#include <QTimer>

#include <functional>

class QAction;
class QMenu;
class TStickyNote;
class TqrColorPalette;

// A desktop note's own window: no frame and no taskbar button, the note's text in its font on its
// colour, kept on top of or below the other windows. The whole inside drags the window and its edges
// resize it, through the window system's own move and resize, once the mouse moves with the button down; a
// double click inside opens the note's editor. Every change made from its popup menu is
// saved to the record at once, and the window follows the saved record (NoteUpdated). Its bounds are
// stored when a move or resize ends and before every menu command, never while it is destroyed; it tells
// every move and resize (BoundsChanged), so that the manager stores the last ones as the data file closes.
class TDesktopStickyNoteForm : public TqrBaseForm, public ILanguageChangeListener
{
    Q_OBJECT

public:
    // The border width that resizes, in pixels.
    static constexpr int FrameSize = 4;
    // Milliseconds without a further move or resize after which a move or resize counts as ended.
    static constexpr int MoveEndDelay = 400;

    // Keeps a copy of the note, shows its look and stays hidden until shown.
    explicit TDesktopStickyNoteForm(const TStickyNote& note);
    ~TDesktopStickyNoteForm() override;

    // The part of the window at point (client coordinates) of a window of size: the edges a press there
    // resizes, none for the inside that moves the window. frame is the border width, corner how far a
    // corner reaches along each border.
    static Qt::Edges HitTest(const QPoint& point, const QSize& size, const QSize& frame, const QSize& corner);

    int ID() const;
    // Shows the window where its note says, below the other windows unless it stays on top, without
    // activating it.
    void ShowOnDesktop();
    const TStickyNote& Note() const { return *note_; }
    // The note as saved elsewhere: a fresh copy keeps this window's position (and size, unless the note
    // sizes itself to its text) and the window shows it.
    void NoteUpdated(const TStickyNote& note);
    // Writes the window's bounds into its copy and stores them in the note's row (no notification).
    void SaveBounds();
    void LanguageChanged() override;

signals:
    // The window moved or changed its size, by the user or by the program.
    void BoundsChanged(const QRect& bounds);

public:
    QMenu* pmMain;
    QAction* actProperties;
    QAction* actDelete;
    QAction* actNew;
    QAction* actFont;
    QMenu* siBackColor;
    TqrColorPalette* cpBackColor;
    QMenu* siTransparency;
    QAction* actGradientBackground;
    QAction* actShowOnDesktop;
    QAction* actAlwaysOnTop;
    QAction* actAutosize;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildMenu();
    void KeepNote(const TStickyNote& note);
    void ApplyNote();
    void ApplyZOrder(bool onTop);
    Qt::Edges EdgesAt(const QPoint& point) const;
    // Hands the move or resize the press began to the window system, else follows it here.
    void StartDrag();
    void BoundsChangedByUser();
    void MenuOpening();
    void TransparencyMenuOpening();
    // Runs a menu command; its failure is shown, naming the command by its caption (none: what the
    // window was doing), and leaves the window as it was.
    void RunCommand(const QString& caption, const std::function<void()>& command);
    // Saves the bounds, then loads the note, changes it and saves it. The save's notification may
    // close this window, so nothing of it is used afterwards.
    void ChangeNote(const QString& caption, const std::function<void(TStickyNote& note)>& change);
    void EditNote();
    void DeleteNote();
    void NewNote();
    void ChooseFont();

    TDomainPtr<TStickyNote> note_;
    // Set while the window takes the note's bounds, which are no move of the user's.
    bool applying_ = false;
    QTimer moveEnd_;
    // A left press moves or resizes the window only once the mouse has moved a little with the button
    // down, so that a click or a double click leaves the window and its note alone.
    bool pressed_ = false;
    Qt::Edges dragEdges_;
    QPoint dragStart_;
    // A move or resize this window follows itself where the window system offers none.
    bool dragging_ = false;
    QRect dragGeometry_;
};
