#pragma once

#include <QWidget>

class QAction;
class QMenu;
class QToolBar;
class TDataSource;
class TqrDBAttachmentsEdit;

// The Attachments page of the event and task editors: the attachments of the record shown by a data
// source, with a toolbar and a menu to add, link, delete, open and reorder them.
class TEventTaskAttachmentFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TEventTaskAttachmentFrame(QWidget* parent = nullptr);
    ~TEventTaskAttachmentFrame() override;

    void SetDataSource(TDataSource* source);
    // The toolbar's captions with their hotkeys (the page is active) or without.
    void ShowHotkeys(bool show);
    void UpdateActions();

    TqrDBAttachmentsEdit* aeAttachment;
    QToolBar* tbAttachment;
    QMenu* pmAttachmentList;
    QAction* actAdd;
    QAction* actAddLink;
    QAction* actDelete;
    QAction* actOpen;
    QAction* actMoveUp;
    QAction* actMoveDown;

private:
    QList<QAction*> Actions() const;
};
