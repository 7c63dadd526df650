#pragma once

#include "controls/qrDBControls.h"
#include "editors/EditInfoBaseFrm.h"

#include <QList>

class QCheckBox;
class QFormLayout;
class QTabWidget;
class QVBoxLayout;
class TqrDBRichViewEdit;

// The base of the editors of records with secrets: pages "General" (the type's fields, the hide box of
// the secrets, the comment and the owning groups), "All Fields" and "Comment". The hide box masks the secret
// edits; where it is stored it follows the open file's "Hide Password" setting of editors and writes it back.
// A secret copied from an edit is cleared from the clipboard after a while.
class TPasswordObjectEditForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    ~TPasswordObjectEditForm() override;

    QTabWidget* pcMain;
    QWidget* tsGeneral;
    QWidget* tsAllFields;
    QWidget* tsComment;
    TqrDBRichViewEdit* edtComment1;
    TqrDBRichViewEdit* edtComment2;

protected:
    // What an address edit's button opens.
    enum class TAddressKind { Web, Mail };

    explicit TPasswordObjectEditForm(QWidget* owner);

    // The field rows of "General", above the comment; subclasses add their rows and groups here.
    QVBoxLayout* GeneralLayout() const { return generalLayout_; }
    // A data-aware edit of the field under a label with its accelerator, added to the form.
    TqrDBEdit* AddEdit(QFormLayout* form, const char* name, const QString& label, const char* fieldName);
    // The edit of a port: digits only, at most nine of them.
    static void AcceptPortDigits(TqrDBEdit* edit);
    // An edit whose text is masked while the hide boxes are checked.
    void AddSecretEdit(TqrDBEdit* edit);
    // A check box that masks the secret edits. Stored boxes take and write the editors' setting and
    // are kept equal to each other; an unstored box only masks.
    QCheckBox* AddHideBox(QWidget* parent, const char* name, const QString& caption, bool stored);
    // A button in the edit that opens its text: a web address with the desktop, an e-mail address in a
    // new message. Links of other kinds are refused with a message.
    void AddAddressButton(TqrDBEdit* edit, TAddressKind kind);

    void InitializeControls() override;
    QList<TqrDBRichViewEdit*> GetRichViewEdits() const override { return {edtComment1, edtComment2}; }
    QWidget* GetAllFieldsHost() const override { return tsAllFields; }

private:
    void HideBoxToggled(QCheckBox* box, bool hide);
    void ApplyMask(bool hide);
    void OpenAddress(const TqrDBEdit* edit, TAddressKind kind);
    void ClipboardChanged() const;

    QVBoxLayout* generalLayout_;
    QList<TqrDBEdit*> secretEdits_;
    QList<QCheckBox*> hideBoxes_;
    bool hideStateStored_ = false;
};
