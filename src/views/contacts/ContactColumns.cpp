/*
 * Turns two static tables of field names and captions into grid columns: one set for the contact
 * list and one for the rows of the details pane. Both builders pass each entry through FieldColumn
 * and then ShowValueText, which attaches the formatting for dates, times and gender. Fields whose
 * captions the user defines have empty captions in the tables; OptionCaptionedFields and
 * OptionCaptions supply matching lists with which a caller can fill them. Nothing is cached, so
 * each call gives a fresh set.
 */
#include "contacts/ContactColumns.h"

#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "contacts/Contact.h"
#include "contacts/ContactTypes.h"
#include "contacts/ContactUtils.h"
#include "main/ImagesFrm.h"
#include "notes/NoteColumns.h"
#include "qrUtils.h"

namespace
{

// An empty caption marks a column that is either shown without one or captioned from the data
// file's options.
struct TFieldCaption {
    const char* FieldName;
    const char* Caption;
};

// Fields shown before the list is customised; the others wait until the user shows them.
const char* const kInitiallyVisible[]
    = {"C_FullName", "C_Company", "C_BusinessPhone", "C_HomePhone", "C_Mobile", "C_Email"};

// The sequence here is the sequence of the list's columns after the three leading ones. The
// captions shorten business and home to b. and h. to suit narrow columns, and the empty ones
// belong to the fields in OptionCaptionedFields.
const TFieldCaption kListFields[] = {{"C_FirstName", "First Name"}, {"C_MiddleName", "Middle Name"},
    {"C_LastName", "Last Name"}, {"C_FullName", "Full Name"}, {"C_Company", "Company"},
    {"C_Department", "Department"}, {"C_WorkPosition", "Job Title"}, {"C_BusinessStreet", "Street (b.)"},
    {"C_BusinessCity", "City (b.)"}, {"C_BusinessState", "State (b.)"},
    {"C_BusinessZipcode", "Zip Code (b.)"}, {"C_BusinessCountry", "Country/Region (b.)"},
    {"C_BusinessPhone", "Business Phone"}, {"C_BusinessPhone2", "Business Phone 2"},
    {"C_BusinessPhone3", "Business Phone 3"}, {"C_BusinessPhone4", "Business Phone 4"},
    {"C_BusinessFax", "Business Fax"}, {"C_BusinessWebPage", "Business Web Page"},
    {"C_HomeStreet", "Street (h.)"}, {"C_HomeCity", "City (h.)"}, {"C_HomeState", "State (h.)"},
    {"C_HomeZipcode", "Zip Code (h.)"}, {"C_HomeCountry", "Country/Region (h.)"},
    {"C_HomePhone", "Home Phone"}, {"C_HomePhone2", "Home Phone 2"}, {"C_HomePhone3", "Home Phone 3"},
    {"C_HomePhone4", "Home Phone 4"}, {"C_HomeFax", "Home Fax"}, {"C_PersonalWebPage", "Personal Web Page"},
    {"C_Mobile", "Mobile Phone"}, {"C_Mobile2", "Mobile Phone 2"}, {"C_Mobile3", "Mobile Phone 3"},
    {"C_Mobile4", "Mobile Phone 4"}, {"C_PAS", "Personal Handy Phone"}, {"C_Pager", "Pager"},
    {"C_Email", "E-mail"}, {"C_Email2", "E-mail 2"}, {"C_Email3", "E-mail 3"}, {"C_Email4", "E-mail 4"},
    {"C_IM", ""}, {"C_IM2", ""}, {"C_IM3", ""}, {"C_IM4", ""}, {"C_Office", "Office"},
    {"C_Chief", "Supervisor"}, {"C_Assistant", "Assistant"}, {"C_Salutation", "Salutation"},
    {"C_Nickname", "Nickname"}, {"C_Gender", "Gender"}, {"C_Spouse", "Spouse"}, {"C_Birthday", "Birthday"},
    {"C_Anniversary", "Anniversary"}, {"C_Family", "Family"}, {"C_Hobby", "Hobbies"},
    {"C_Specialty", "Specialty"}, {"C_Strength", "Strengths"}, {"C_Custom1", ""}, {"C_Custom2", ""},
    {"C_Custom3", ""}, {"C_Custom4", ""}, {"C_Custom5", ""}, {"C_Custom6", ""}};

// The details pane relies on this sequence: its name ordering starts from first, middle, last, and
// each address is gathered at its first row. All ten address fields must stay in the table,
// because the address ordering asserts that it finds them. Unlike the list, the table also holds
// the importance and the two time stamps.
const TFieldCaption kDetailFields[] = {{"C_FirstName", "First Name"}, {"C_MiddleName", "Middle Name"},
    {"C_LastName", "Last Name"}, {"C_FullName", "Full Name"}, {"C_Company", "Company"},
    {"C_Department", "Department"}, {"C_WorkPosition", "Position"}, {"C_BusinessStreet", "Street (Business)"},
    {"C_BusinessCity", "City (Business)"}, {"C_BusinessState", "State (Business)"},
    {"C_BusinessZipcode", "Zip Code (Business)"}, {"C_BusinessCountry", "Country/Region (Business)"},
    {"C_BusinessPhone", "Business Phone"}, {"C_BusinessPhone2", "Business Phone 2"},
    {"C_BusinessPhone3", "Business Phone 3"}, {"C_BusinessPhone4", "Business Phone 4"},
    {"C_BusinessFax", "Business Fax"}, {"C_BusinessWebPage", "Business Web Page"},
    {"C_HomeStreet", "Street (Home)"}, {"C_HomeCity", "City (Home)"}, {"C_HomeState", "State (Home)"},
    {"C_HomeZipcode", "Zip Code (Home)"}, {"C_HomeCountry", "Country/Region (Home)"},
    {"C_HomePhone", "Home Phone"}, {"C_HomePhone2", "Home Phone 2"}, {"C_HomePhone3", "Home Phone 3"},
    {"C_HomePhone4", "Home Phone 4"}, {"C_HomeFax", "Home Fax"}, {"C_PersonalWebPage", "Personal Web Page"},
    {"C_Mobile", "Mobile Phone"}, {"C_Mobile2", "Mobile Phone 2"}, {"C_Mobile3", "Mobile Phone 3"},
    {"C_Mobile4", "Mobile Phone 4"}, {"C_PAS", "Personal Handy Phone (PHS)"}, {"C_Pager", "Pager"},
    {"C_Email", "E-mail"}, {"C_Email2", "E-mail 2"}, {"C_Email3", "E-mail 3"}, {"C_Email4", "E-mail 4"},
    {"C_IM", ""}, {"C_IM2", ""}, {"C_IM3", ""}, {"C_IM4", ""}, {"C_Office", "Office"},
    {"C_Chief", "Supervisor"}, {"C_Assistant", "Assistant"}, {"C_Salutation", "Salutation"},
    {"C_Nickname", "Nickname"}, {"C_Birthday", "Birthday"}, {"C_Anniversary", "Anniversary"},
    {"C_Gender", "Gender"}, {"C_Spouse", "Spouse"}, {"C_Family", "Family"}, {"C_Hobby", "Hobbies"},
    {"C_Specialty", "Specialty"}, {"C_Strength", "Strengths"}, {"C_Custom1", ""}, {"C_Custom2", ""},
    {"C_Custom3", ""}, {"C_Custom4", ""}, {"C_Custom5", ""}, {"C_Custom6", ""}, {"C_Priority", "Importance"},
    {"C_CreationTime", "Creation Time"}, {"C_LastModificationTime", "Last Modification Time"}};

// Sets only the name, field and caption; width, visibility and the rest keep the defaults of
// TGridColumn until the caller changes them.
TGridColumn FieldColumn(const TFieldCaption& field, const QString& name)
{
    TGridColumn column;
    column.Name = name;
    column.FieldName = QLatin1String(field.FieldName);
    column.Caption = QLatin1String(field.Caption);
    return column;
}

// Takes any range of C strings, such as the kInitiallyVisible array. The comparison is exact and
// case-sensitive.
template <class TNames> bool IsOneOf(const QString& fieldName, const TNames& names)
{
    for (const char* name : names)
        if (fieldName == QLatin1String(name))
            return true;
    return false;
}

// Needed because a template parameter cannot be deduced from a braced list. The explicit template
// argument in the body selects the template above; without it the call would choose this overload
// again and never end.
bool IsOneOf(const QString& fieldName, std::initializer_list<const char*> names)
{
    return IsOneOf<std::initializer_list<const char*>>(fieldName, names);
}

// Dates, date-times and the gender as the user reads them.
void ShowValueText(TGridColumn& column)
{
    // Fields in none of these groups get no display function here and keep the column's default
    // text.
    if (IsOneOf(column.FieldName, {"C_Birthday", "C_Anniversary"}))
        TNoteColumns::ShowDate(column);
    else if (IsOneOf(column.FieldName, {"C_CreationTime", "C_LastModificationTime"}))
        TNoteColumns::ShowDateTime(column);
    else if (column.FieldName == QLatin1String("C_Gender"))
        TContactColumns::ShowGender(column);
}

} // namespace

// Every column name starts with the view name, so the same field has a different name in each
// view: for a view called Main, the importance column becomes MainC_Priority.
TGridColumns TContactColumns::ListColumns(const QString& viewName)
{
    TGridColumn icon;
    icon.Name = viewName + QStringLiteral("Icon");
    // The column is tied to a real field although it shows only a picture; the empty display text
    // below keeps the ID itself out of the cell.
    icon.FieldName = QStringLiteral("C_ID");
    icon.Width = 24;
    icon.Sizable = false;
    icon.Sortable = false;
    icon.DisplayText = [](const QVariant&) { return QString(); };
    // The image form is fetched each time a cell asks for its icon rather than when the column is
    // built, so a form that does not exist yet or any more just gives an empty icon.
    icon.Decoration = [](const QVariant&) {
        const TImagesForm* images = TImagesForm::GetInstance();
        return images ? images->ilSmallMain().GetIcon(TContact::ClassType().GetImageIndex()) : QIcon();
    };
    TGridColumn attachment
        = FieldColumn({"C_AttachmentFlag", ""}, viewName + QStringLiteral("C_AttachmentFlag"));
    attachment.Width = 24;
    attachment.CheckBox = true;
    TGridColumn priority = FieldColumn({"C_Priority", ""}, viewName + QStringLiteral("C_Priority"));
    priority.Width = 24;
    // Importance starts hidden, while the icon and attachment columns keep the default visibility.
    priority.Visible = false;
    TGridColumns columns {icon, attachment, priority};
    for (const TFieldCaption& field : kListFields) {
        TGridColumn column = FieldColumn(field, viewName + QLatin1String(field.FieldName));
        // Visibility and width are chosen independently: C_Mobile starts visible at 120, C_Email
        // visible at 170, and C_Pager hidden at 120.
        column.Visible = IsOneOf(column.FieldName, kInitiallyVisible);
        column.Width = IsOneOf(column.FieldName, {"C_FullName", "C_Company", "C_Email"}) ? 170 : 120;
        ShowValueText(column);
        columns.push_back(column);
    }
    return columns;
}

// Naming is left to the caller's function, which receives the field name, so the rows follow the
// caller's own naming scheme. The table order is kept; any reordering by the user's options
// happens afterwards in the caller.
TGridColumns TContactColumns::DetailRows(const std::function<QString(const QString&)>& rowName)
{
    TGridColumns rows;
    for (const TFieldCaption& field : kDetailFields) {
        TGridColumn row = FieldColumn(field, rowName(QLatin1String(field.FieldName)));
        ShowValueText(row);
        rows.push_back(row);
    }
    return rows;
}

// The sequence must match OptionCaptions entry by entry, because callers pair the two by index.
// C_Custom1 is at index 4 here, and ContactCustomField1Name is at index 4 there. A field added to
// one list needs its caption at the same place in the other.
QStringList TContactColumns::OptionCaptionedFields()
{
    return {QStringLiteral("C_IM"), QStringLiteral("C_IM2"), QStringLiteral("C_IM3"), QStringLiteral("C_IM4"),
        QStringLiteral("C_Custom1"), QStringLiteral("C_Custom2"), QStringLiteral("C_Custom3"),
        QStringLiteral("C_Custom4"), QStringLiteral("C_Custom5"), QStringLiteral("C_Custom6")};
}

QStringList TContactColumns::OptionCaptions()
{
    // The options are read on each call, so a caller sees renamed fields only after asking again.
    const TGeneralFileOptions& options = TFileOptions::GetInstance()->GetGeneralOptions();
    return {options.IM1Title, options.IM2Title, options.IM3Title, options.IM4Title,
        options.ContactCustomField1Name, options.ContactCustomField2Name, options.ContactCustomField3Name,
        options.ContactCustomField4Name, options.ContactCustomField5Name, options.ContactCustomField6Name};
}

// Replaces the display text of the column and leaves its stored value as a number.
void TContactColumns::ShowGender(TGridColumn& column)
{
    column.DisplayText = [](const QVariant& value) {
        // Tested before the conversion because toInt turns an invalid variant into 0, which would
        // then be judged as if a gender of 0 had been stored.
        if (!value.isValid())
            return QString();
        const int gender = value.toInt();
        // The range check comes first, so GetGenderName is only asked about numbers that
        // IsValidGender accepts.
        return TContactTypesUtils::IsValidGender(gender) ? TContactUtils::GetGenderName(gender) : QString();
    };
}
