#pragma once

#include <QWidget>

class QGridLayout;
class QLabel;
class TDataSource;
class TqrDBCheckBox;
class TqrDBComboBox;
class TqrDBDateEdit;
class TqrDBEdit;

// The "Details" page of the contact editor: second department and office, people, gender, birthday and
// anniversary with their calendars and reminders, personal fields, salutation and the six custom fields.
class TContactDetailsPage : public QWidget
{
    Q_OBJECT

public:
    TContactDetailsPage(QWidget* parent, TDataSource* source);

    // The department and office row, shown only when the name is entered in parts.
    void ShowDepartmentRow(bool shown);
    // Labels of the custom fields from the data file's options.
    void CaptionCustomFields();

    TqrDBComboBox* edtDepartment2;
    TqrDBEdit* edtOffice2;
    TqrDBEdit* edtChief;
    TqrDBEdit* edtAssistant;
    TqrDBComboBox* cboGender;
    TqrDBDateEdit* edtBirthday;
    TqrDBCheckBox* chkRemindBirthday;
    TqrDBDateEdit* edtAnniversary;
    TqrDBCheckBox* chkRemindAnniversary;
    TqrDBEdit* edtSpouse;
    TqrDBEdit* edtFamily;
    TqrDBEdit* edtHobby;
    TqrDBEdit* edtSpecialty;
    TqrDBEdit* edtNickname;
    TqrDBEdit* edtStrength;
    TqrDBComboBox* edtSalutation;
    QList<TqrDBEdit*> edtCustoms;
    QList<QLabel*> lblCustoms;

private:
    QList<QWidget*> departmentRow_;
};
