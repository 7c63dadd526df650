/*
 * Builds a page of data-bound controls for one contact and lays it out in a four-column grid of
 * labels and controls. The constructor does nearly all the work: it creates the controls, binds
 * them to columns of the given data source and places them. No values are copied here; the
 * controls reach the record through their bindings. Two things can change later: ShowDepartmentRow
 * shows or hides the first row, and CaptionCustomFields retitles the custom field labels, which
 * the constructor also does once at its end.
 */
#include "contacts/ContactDetailsPage.h"

#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "contacts/ContactColumns.h"
#include "contacts/ContactUtils.h"
#include "controls/qrDBControls.h"
#include "controls/qrDateEdit.h"
#include "qrFormat.h"

#include <QGridLayout>
#include <QLabel>

namespace
{

// The dates a contact's birthday or anniversary may take.
const QDate kFirstDate(100, 1, 1);
const QDate kLastDate(9999, 12, 31);

} // namespace

TContactDetailsPage::TContactDetailsPage(QWidget* parent, TDataSource* source)
    : QWidget(parent)
    , edtDepartment2(new TqrDBComboBox(this))
    , edtOffice2(new TqrDBEdit(this))
    , edtChief(new TqrDBEdit(this))
    , edtAssistant(new TqrDBEdit(this))
    , cboGender(new TqrDBComboBox(this))
    , edtBirthday(new TqrDBDateEdit(this))
    , chkRemindBirthday(new TqrDBCheckBox(this))
    , edtAnniversary(new TqrDBDateEdit(this))
    , chkRemindAnniversary(new TqrDBCheckBox(this))
    , edtSpouse(new TqrDBEdit(this))
    , edtFamily(new TqrDBEdit(this))
    , edtHobby(new TqrDBEdit(this))
    , edtSpecialty(new TqrDBEdit(this))
    , edtNickname(new TqrDBEdit(this))
    , edtStrength(new TqrDBEdit(this))
    , edtSalutation(new TqrDBComboBox(this))
{
    setObjectName(QStringLiteral("tsDetail"));
    // Both take their recent entries from the editor.
    edtDepartment2->setEditable(true);
    edtSalutation->setEditable(true);
    TContactUtils::FillGenderItems(*cboGender);
    chkRemindBirthday->setText(QStringLiteral("Remind me"));
    chkRemindAnniversary->setText(QStringLiteral("Remind me"));
    // Both date edits share the same limits, from the first day of year 100 to the last day of
    // year 9999.
    for (TqrDBDateEdit* date : {edtBirthday, edtAnniversary}) {
        date->SetMinDate(TDateUtils::FromQDate(kFirstDate));
        date->SetMaxDate(TDateUtils::FromQDate(kLastDate));
    }

    struct TBinding {
        QWidget* Control;
        const char* Name;
        const char* FieldName;
    };
    // Controls that edit one column each. The two date edits are not listed because each takes two
    // columns; they are bound after the loop. A new single-column control needs an entry here to
    // get its object name and its binding.
    const TBinding bindings[] = {{edtDepartment2, "edtDepartment2", "C_Department"},
        {edtOffice2, "edtOffice2", "C_Office"}, {edtChief, "edtChief", "C_Chief"},
        {edtAssistant, "edtAssistant", "C_Assistant"}, {cboGender, "cboGender", "C_Gender"},
        {chkRemindBirthday, "chkRemindBirthday", "C_RemindBirthday"},
        {chkRemindAnniversary, "chkRemindAnniversary", "C_RemindAnniversary"},
        {edtSpouse, "edtSpouse", "C_Spouse"}, {edtFamily, "edtFamily", "C_Family"},
        {edtHobby, "edtHobby", "C_Hobby"}, {edtSpecialty, "edtSpecialty", "C_Specialty"},
        {edtNickname, "edtNickname", "C_Nickname"}, {edtStrength, "edtStrength", "C_Strength"},
        {edtSalutation, "edtSalutation", "C_Salutation"}};
    for (const TBinding& binding : bindings) {
        binding.Control->setObjectName(QLatin1String(binding.Name));
        const QString field = QLatin1String(binding.FieldName);
        // The concrete class is found at run time because Bind is called on each control class
        // separately. A control of another class would get its name but stay unbound.
        if (auto* edit = qobject_cast<TqrDBEdit*>(binding.Control))
            edit->Bind(source, field);
        else if (auto* combo = qobject_cast<TqrDBComboBox*>(binding.Control))
            combo->Bind(source, field);
        else if (auto* check = qobject_cast<TqrDBCheckBox*>(binding.Control))
            check->Bind(source, field);
    }
    edtBirthday->setObjectName(QStringLiteral("edtBirthday"));
    // A date edit works on two columns, one for the date and one for its calendar, so both sources
    // have to be set.
    edtBirthday->SetDataSourceOfDate(source, QStringLiteral("C_Birthday"));
    edtBirthday->SetDataSourceOfCalendar(source, QStringLiteral("C_BirthdayCalendarID"));
    edtAnniversary->setObjectName(QStringLiteral("edtAnniversary"));
    edtAnniversary->SetDataSourceOfDate(source, QStringLiteral("C_Anniversary"));
    edtAnniversary->SetDataSourceOfCalendar(source, QStringLiteral("C_AnniversaryCalendarID"));

    // The buddy is what gives the & mark its effect: the label's shortcut moves the focus to that
    // control.
    const auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* item = new QLabel(QLatin1String(text), this);
        item->setObjectName(QLatin1String(name));
        item->setBuddy(buddy);
        return item;
    };
    auto* grid = new QGridLayout(this);
    // Kept in the order label, edit, label, edit, because the loop below uses the list index as
    // the grid column.
    departmentRow_ = {label("lblDepartment2", "&Department:", edtDepartment2), edtDepartment2,
        label("lblOffice2", "&Office:", edtOffice2), edtOffice2};
    for (int column = 0; column < 4; ++column)
        grid->addWidget(departmentRow_[column], 0, column);
    // Puts the label in the given column and its control in the next one, so column is 0 for the
    // left half and 2 for the right half.
    const auto pair = [&](int row, int column, const char* name, const char* text, QWidget* control) {
        grid->addWidget(label(name, text, control), row, column);
        grid->addWidget(control, row, column + 1);
    };
    pair(1, 0, "lblChief", "Superv&isor:", edtChief);
    pair(1, 2, "lblAssistant", "&Assistant:", edtAssistant);
    pair(2, 0, "lblGender", "&Gender:", cboGender);
    pair(2, 2, "lblSalutation", "Sa&lutation:", edtSalutation);
    pair(3, 0, "lblBirthday", "&Birthday:", edtBirthday);
    // The check box carries its own caption, so it takes both columns of the right half instead of
    // a label and a control.
    grid->addWidget(chkRemindBirthday, 3, 2, 1, 2);
    pair(4, 0, "lblAnniversary", "Annive&rsary:", edtAnniversary);
    grid->addWidget(chkRemindAnniversary, 4, 2, 1, 2);
    pair(5, 0, "lblSpouse", "Spo&use:", edtSpouse);
    pair(5, 2, "lblFamily", "Fa&mily:", edtFamily);
    pair(6, 0, "lblHobby", "&Hobbies:", edtHobby);
    pair(6, 2, "lblSpecialty", "Specialt&y:", edtSpecialty);
    pair(7, 0, "lblNickname", "Nic&kname:", edtNickname);
    pair(7, 2, "lblStrength", "Strengths&:", edtStrength);
    // Two custom fields share a row, starting at row 8. For i = 3 the row is 8 + 3 / 2 = 9, the
    // label column is (3 % 2) * 2 = 2 and the edit, bound to C_Custom4, sits in column 3. The last
    // one, i = 5, lands on row 10.
    for (int i = 0; i < 6; ++i) {
        auto* edit = new TqrDBEdit(this);
        const QString number = QString::number(i + 1);
        edit->setObjectName(QStringLiteral("edtCustom") + number);
        edit->Bind(source, QStringLiteral("C_Custom") + number);
        auto* caption = new QLabel(this);
        caption->setObjectName(QStringLiteral("lblCustom") + number);
        caption->setBuddy(edit);
        grid->addWidget(caption, 8 + i / 2, (i % 2) * 2);
        grid->addWidget(edit, 8 + i / 2, (i % 2) * 2 + 1);
        edtCustoms.append(edit);
        lblCustoms.append(caption);
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // Row 11 lies below the last custom field and takes the spare height, which keeps the rows
    // above together.
    grid->setRowStretch(11, 1);
    CaptionCustomFields();
}

void TContactDetailsPage::ShowDepartmentRow(bool shown)
{
    // A grid gives hidden widgets no room, so the row closes up once all four are hidden.
    for (QWidget* widget : departmentRow_)
        widget->setVisible(shown);
}

void TContactDetailsPage::CaptionCustomFields()
{
    // The first four captions are skipped: lblCustoms[0] takes entry 4 and lblCustoms[5] entry 9,
    // so the full list must hold at least ten.
    const QStringList captions = TContactColumns::OptionCaptions().mid(4);
    const QString format = TKoRSStore::GetInstance()->GetColonAppendedFmt();
    for (int i = 0; i < lblCustoms.size(); ++i)
        lblCustoms[i]->setText(Format(format, {captions[i]}));
}
