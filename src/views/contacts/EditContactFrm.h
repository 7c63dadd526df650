#pragma once

#include "OptionsNotificationMgr.h"
#include "editors/EditInfoBaseFrm.h"

#include <array>
#include <cstddef>

class QGridLayout;
class QLabel;
class QPushButton;
class QTabWidget;
class TContact;
class TContactActionsFrame;
class TContactAddressPanel;
class TContactDetailsPage;
class TContactPhotosPage;
class TContactSwitchableEdit;
enum class TContactSwitchKind : int;
class TqrDBComboBox;
class TqrDBEdit;

// The contact editor: names, company and address, switchable phone, e-mail, web and messenger edits on
// "General"; personal data on "Details"; photos; the records linked to the contact on "Activities"; all
// fields; the comment. One closed editor stays hidden for reuse.
class TEditContactForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditContactForm(QWidget* owner = nullptr);
    ~TEditContactForm() override;

    const TInfoClass& InfoClass() const override;
    int GetMaxHiddenForms() const override { return 1; }
    void LanguageChanged() override;
    TContact* Contact() const;
    // The Activities frame, made when its page is first entered for a saved contact; nullptr before.
    TContactActionsFrame* ActionsFrame() const { return actionsFrame_; }
    TContactSwitchableEdit* SwitchableEdit(TContactSwitchKind kind) const
    {
        return switchables_[static_cast<std::size_t>(kind)];
    }

    QTabWidget* pcMain;
    QWidget* tsGeneral;
    TContactDetailsPage* tsDetail;
    TContactPhotosPage* tsPhoto;
    QWidget* tsActions;
    QWidget* tsAllFields;
    QWidget* tsComment;
    QLabel* lblLastName;
    TqrDBEdit* edtLastName;
    QLabel* lblFirstName;
    TqrDBEdit* edtFirstName;
    QLabel* lblFullName;
    TqrDBComboBox* cboFullName;
    TqrDBEdit* edtFullName;
    QLabel* lblCompany;
    TqrDBComboBox* edtCompany;
    QLabel* lblDepartment1;
    TqrDBComboBox* edtDepartment1;
    QLabel* lblOffice1;
    TqrDBEdit* edtOffice1;
    QLabel* lblWorkPosition;
    TqrDBComboBox* edtWorkPosition;
    TContactAddressPanel* pnlAddress;
    QPushButton* btnEmail;
    QPushButton* btnWebPage;
    TqrDBRichViewEdit* edtComment1;
    TqrDBRichViewEdit* edtComment2;
    QAction* actFileSaveAndNewFromSameCompany;
    QAction* actFileNewFromSameCompany;

protected:
    void InitializeControls() override;
    QList<TqrDBRichViewEdit*> GetRichViewEdits() const override { return {edtComment1, edtComment2}; }
    QWidget* GetAllFieldsHost() const override { return tsAllFields; }
    void BindRecord() override;
    void PostActiveControl() override;
    QWidget* GetFirstControl() const override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildGeneralPage();
    void BuildActions();
    // Steps that follow the contact options: name layout, address order, IM titles, custom labels.
    void ArrangeNameRow();
    void ArrangeAddressRows();
    void TitleIMEntries();
    void FillFullNames();
    void PresetCountry(TContact& contact);
    void ChooseSwitchableEntries(const TContact& contact);
    void ShowActivities();
    void FreeActionsFrame();
    void PageChanged(int index);
    void OpenEmail();
    void OpenWebPage();
    void NewFromSameCompany();
    void SaveAndNewFromSameCompany();
    // Presets a new contact with the company data and groups of the one shown now.
    TNewRecordHandler CopyOfCompany() const;
    void ContactOptionsChanged(TOptionsChangedFlags flags);

    QGridLayout* nameGrid_ = nullptr;
    QGridLayout* addressGrid_ = nullptr;
    std::array<TContactSwitchableEdit*, 7> switchables_ {};
    TContactActionsFrame* actionsFrame_ = nullptr;
    bool phsOffered_ = true;
};

// Files the contact editor for the contact class.
void RegisterContactEditor();
