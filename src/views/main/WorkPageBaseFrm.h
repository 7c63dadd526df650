#pragma once

#include "forms/qrBaseForms.h"
#include "forms/qrUIUtils.h"

#include <QString>

class QLabel;
class QVBoxLayout;

// The base of every work page: a caption band at the top and the page's content below it. The
// operations the main window asks of the current page are virtual; a page overrides what it supports.
class TWorkPageBaseForm : public TqrBaseFrame
{
    Q_OBJECT

public:
    explicit TWorkPageBaseForm(QWidget* owner = nullptr);

    // After a language switch: the caption font anew.
    virtual void LanguageChanged();
    // Shows the text with a blank before it.
    virtual void SetCaption(const QString& text);
    QString Caption() const { return caption_; }
    virtual void GetEditCommandStates(
        bool& canCut, bool& canCopy, bool& canPaste, bool& canDelete, bool& canSelectAll) const;
    virtual void Cut() { }
    virtual void Copy() { }
    virtual void Paste() { }
    virtual void Delete() { }
    virtual void SelectAll() { }
    // False with a message keeps the page.
    virtual bool CanLeave(QString& message);
    // Before the page goes with its window or file: false keeps it (the page has told the user why).
    virtual bool CloseQuery() { return true; }
    virtual void CancelEdit() { }
    // Keeps what the user set on the page (its layout, the record shown); the main window calls it
    // while the page is still whole, before the page goes.
    virtual void SaveState() { }
    virtual bool IsInfoViewPage() const { return false; }
    virtual bool ShowsInfoClass(const QString& /*infoClassName*/) const { return false; }
    virtual bool IsCalendarPage() const { return false; }
    virtual void Find() { }
    virtual bool CanFind() const { return false; }
    virtual void Reload() { }
    virtual void FocusContent();

    // The pixel width of the caption text in the caption's font.
    int GetCaptionTextWidth() const;
    void SetCaptionVisible(bool visible);

protected:
    // Where a page puts its content, below the caption.
    QVBoxLayout* ContentLayout() const { return content_; }
    // The caption band, for a page that shows more texts in it.
    QLabel* CaptionPanel() const { return pnlCaption; }

private:
    void ApplyCaptionFont();

    QLabel* pnlCaption;
    QVBoxLayout* content_;
    QString caption_;
};

// The main window's Edit commands on its page. While the active main window's focused control shows a
// text caret they are that edit's: Cut and Delete with writable selected text, Copy with selected text,
// Paste with text on the clipboard and a writable edit, Select All always. Otherwise they are the page's
// own commands on its records. With another window active none is available.
struct TEditCommandStates {
    bool CanCut = false;
    bool CanCopy = false;
    bool CanPaste = false;
    bool CanDelete = false;
    bool CanSelectAll = false;

    bool Allows(TEditCommand command) const;
};
TEditCommandStates GetPageEditCommandStates(const TWorkPageBaseForm& page);
// Runs the command when its state allows it, as above.
void RunPageEditCommand(TWorkPageBaseForm& page, TEditCommand command);

// A page for what a later version brings: a plain text naming it.
class TComingWorkPageForm : public TWorkPageBaseForm
{
    Q_OBJECT

public:
    // what: the name of the page that is coming.
    TComingWorkPageForm(const QString& what, QWidget* owner = nullptr);
    QString Text() const;

private:
    QLabel* lblComing;
};
