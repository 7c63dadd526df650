#pragma once

#include <QWidget>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class TDomainObject;
class TInfoObject;

// The strip under a record editor's general page: the record's related contacts and owning groups, with
// the buttons that open their selection dialogs and a menu that opens a linked contact.
class TEditInfoAssociatedInfosFrame : public QWidget
{
    Q_OBJECT

public:
    explicit TEditInfoAssociatedInfosFrame(QWidget* parent = nullptr);
    ~TEditInfoAssociatedInfosFrame() override;

    // Follows the record (nullptr for none) until another is set or the record goes away.
    void SetInfoObject(TInfoObject* record);
    TInfoObject* InfoObject() const { return record_; }
    // Read-only keeps the texts but disables both buttons.
    void SetReadOnly(bool value);
    // Without the contacts row the groups row takes the whole width (records that link no contacts, or
    // show them elsewhere).
    void SetContactsShown(bool shown);
    // In a list's pane no editor saves the record: a confirmed dialog saves it at once.
    void SetSavesAtOnce(bool value) { savesAtOnce_ = value; }
    // The buttons' hotkey markers go where no keyboard road leads to the strip.
    void RemoveHotkeyMarkers();
    void Refresh();

    QWidget* pnlContacts;
    QLineEdit* edtContacts;
    QPushButton* btnContacts;
    QWidget* pnlFolders;
    QLineEdit* edtFolders;
    QPushButton* btnFolders;
    QAction* actContacts;
    QMenu* pmContacts;
    QAction* itmContacts;
    QAction* sepitmContacts;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Attach(bool attach);
    void RecordRowChanged(TDomainObject* object);
    void RecordDestroyed(TDomainObject* object);
    void ContactsChanged(TInfoObject* record);
    void FoldersChanged(TInfoObject* record);
    void RefreshContacts();
    void RefreshFolders();
    void UpdateButtons();
    void EditFolders();
    void EditContacts();
    // Runs a selection dialog on the record; a failure to save is shown.
    void EditLinks(bool (*dialog)(TInfoObject& record, QWidget* owner));
    void PopupContacts(const QPoint& at);
    void OpenContact(int contactID);
    void ArrangePanels();

    TInfoObject* record_ = nullptr;
    bool readOnly_ = false;
    bool savesAtOnce_ = false;
};
