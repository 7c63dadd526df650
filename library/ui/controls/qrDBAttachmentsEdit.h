#pragma once

#include "controls/qrFieldDataLink.h"
#include "qrAttachments.h"
#include "qrMultiLang.h"

#include <QListWidget>

#include <functional>

class QMenu;

// The attachments of the current record of a data source, shown as file icons. Every change is written
// to the record's attachment column first and comes back through the data source, so the items always
// mirror the column. With AutoHide the control shows only while it has items.
class TqrDBAttachmentsEdit : public QListWidget, public ILanguageChangeListener
{
    Q_OBJECT
    Q_PROPERTY(QObject* DataBinding READ DataBinding)

public:
    explicit TqrDBAttachmentsEdit(QWidget* parent = nullptr);
    ~TqrDBAttachmentsEdit() override;

    TqrFieldDataLink* DataBinding() const { return link_; }
    void SetDataSource(TDataSource* source) { link_->SetDataSource(source); }
    void SetDataField(const QString& fieldName) { link_->SetDataField(fieldName); }
    QString DataField() const { return link_->DataField(); }
    bool AutoHide() const { return autoHide_; }
    void SetAutoHide(bool value);
    TAttachmentViewStyle ViewStyle() const { return viewStyle_; }
    void SetViewStyle(TAttachmentViewStyle style);
    // How Add and Add Link ask for a file; the all-files open dialog owned by the control unless replaced.
    void SetFileChooser(TAttachmentFileChooser chooser) { chooser_ = std::move(chooser); }
    QMenu* ContextMenu() const { return menu_; }

    bool CanModifyData() const;
    bool CanAdd() const { return CanModifyData(); }
    bool CanDelete() const { return currentRow() >= 0; }
    bool CanOpen() const { return currentRow() >= 0; }
    bool CanMoveUp() const { return currentRow() > 0; }
    bool CanMoveDown() const { return currentRow() >= 0 && currentRow() < count() - 1; }

    void ExecuteAdd();
    void ExecuteAddLink();
    void AddFile(const QString& fileName);
    void AddLink(const QString& fileName);
    void DeleteSelected();
    void MoveUp();
    void MoveDown();
    // Opens the selected attachment; one that is refused or does not open is told, with the reason.
    bool OpenSelected();
    void SetLargeIcons();
    void SetSmallIcons();

    // The shown entries become Text's; the selection follows an added entry, else the same file.
    void LoadItems(const QString& text);
    void ClearItems() { LoadItems(QString()); }
    const TqrAttachmentList& Entries() const { return entries_; }

    void LanguageChanged() override { UpdateCaptions(); }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ShowField();
    // True for a name the list can store; else tells the user why not.
    bool AcceptName(const QString& fileName);
    void Change(const std::function<int(TqrAttachmentList&)>& change);
    void WriteField(const QString& text);
    void UpdateCaptions();
    void UpdateMenu();
    void UpdateAutoHide();
    void StoreViewStyle();
    QIcon IconOf(const QString& fullPath, bool isLink) const;

    TqrFieldDataLink* link_;
    bool autoHide_ = true;
    TAttachmentViewStyle viewStyle_ = TAttachmentViewStyle::LargeIcons;
    TqrAttachmentList entries_;
    TAttachmentFileChooser chooser_;
    QMenu* menu_;
    QAction* add_;
    QAction* addLink_;
    QAction* open_;
    QAction* delete_;
    QAction* largeIcons_;
    QAction* smallIcons_;
};
