#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;

// Gives every plain edit control of the program (line edits, plain-text and text edits, and the edit part
// of editable combo boxes and spin boxes) a translated context menu with Undo, Cut, Copy, Paste, Delete and
// Select All in place of Qt's untranslated one. An edit with a context menu of its own (a custom or action
// policy) keeps it. One instance for the whole run; its commands are found by objectName in the language
// file's "THookEditPopupMenu" section.
class THookEditPopupMenu : public QObject
{
    Q_OBJECT

public:
    // The single instance, made on first use when asked; null otherwise.
    static THookEditPopupMenu* GetInstance(bool createIfMissing = true);
    static void FreeInstance();
    ~THookEditPopupMenu() override;

    QMenu* Menu() const { return menu_; }
    // The edit the commands act on: the last one the menu opened for, else the focused widget.
    QWidget* Target() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    THookEditPopupMenu();
    QAction* AddCommand(const char* name, const QString& text, const QKeySequence& keys);
    bool ShowMenuIfEdit(QWidget* widget, const QPoint& globalPos);
    void UpdateCommands();

    QMenu* menu_;
    QAction* undo_;
    QAction* cut_;
    QAction* copy_;
    QAction* paste_;
    QAction* delete_;
    QAction* selectAll_;
    QPointer<QWidget> target_;
};
