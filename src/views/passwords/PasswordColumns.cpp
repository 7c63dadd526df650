/*
 * Holds one field table per record type with secrets and turns it into grid columns for the list
 * page or into categories of rows for the details pane. Both ways go through SecretFieldColumn,
 * which attaches the masking and the display texts, so a field looks the same in either place.
 * Masking is a display function that reads the open file's option whenever it is called; no stars
 * are stored, and a repaint is enough after the option changes. Visible and Band are applied
 * differently by the list and the pane.
 */
#include "passwords/PasswordColumns.h"

#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "details/InfoAllFieldsFram.h"
#include "main/ImagesFrm.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "secrets/EmailAccount.h"
#include "secrets/PasswordRecords.h"
#include "secrets/PasswordUtils.h"

namespace
{

// The common start of every column and row here: members other than these three keep the defaults
// of TGridColumn until a caller sets them.
TGridColumn SecretTypeColumn(const QString& name, const char* fieldName, const char* caption)
{
    TGridColumn column;
    column.Name = name;
    column.FieldName = QLatin1String(fieldName);
    column.Caption = QLatin1String(caption);
    return column;
}

void ShowSecretTypeTime(TGridColumn& column)
{
    column.DisplayText = [](const QVariant& value) {
        return value.isValid() ? TDateUtils::DateTimeToText(value.toDouble()) : QString();
    };
}

void ShowAuthenticationType(TGridColumn& column)
{
    // A missing value becomes -1 instead of the 0 that toInt() would give, so it is not mistaken
    // for a kind numbered 0. Numbers that are no valid kind show as empty text.
    column.DisplayText = [](const QVariant& value) {
        const auto kind = static_cast<TOutgoingAuthenticationType>(value.isValid() ? value.toInt() : -1);
        return IsValidOutgoingAuthenticationType(kind)
            ? TPasswordUtils::GetOutgoingAuthenticationTypeName(kind)
            : QString();
    };
}

// The column of a field as list and pane show it; the name is the caller's.
TGridColumn SecretFieldColumn(const QString& name, const TPasswordField& field)
{
    TGridColumn column = SecretTypeColumn(name, field.FieldName, field.Caption);
    column.Width = field.Width;
    column.Visible = field.Visible;
    column.CheckBox = field.CheckBox;
    // This and the authentication type below both set DisplayText, and the later one would win; no
    // field in the tables is both masked and the authentication type. The band is left to the
    // callers, because the list stores it in the column while the pane uses it as an index.
    if (field.Masked)
        TPasswordColumns::MaskWhileHidden(column);
    if (column.FieldName == QLatin1String("C_OutgoingAuthenticationType"))
        ShowAuthenticationType(column);
    return column;
}

// Asks TFileOptions anew on each call instead of keeping the reference, so readers get the options
// in force at that moment.
TGeneralFileOptions& OpenFileOptions()
{
    return TFileOptions::GetInstance()->GetGeneralOptions();
}

} // namespace

// The order of the entries is the order of list columns and details rows. Members not named take
// the defaults of TPasswordField: "User Name" is 120 wide, visible, unmasked and in band 0.
TPasswordTypeFields TPasswordColumns::Passwords()
{
    return {&TPassword::ClassType(),
        {{.FieldName = "C_Title", .Caption = "Title", .Width = 200},
            {.FieldName = "C_UserName", .Caption = "User Name"},
            {.FieldName = "C_AccountID", .Caption = "Account ID"},
            {.FieldName = "C_Password", .Caption = "Password", .Masked = true},
            {.FieldName = "C_Location", .Caption = "Location", .Width = 200}},
        {}};
}

// With no field marked Masked, MaskedFieldNames returns an empty list for this class.
TPasswordTypeFields TPasswordColumns::SoftRegCodes()
{
    // Registration codes are shown as they are: they identify a purchase rather than open an account.
    return {&TSoftRegCode::ClassType(),
        {{.FieldName = "C_SoftwareName", .Caption = "Software Name", .Width = 200},
            {.FieldName = "C_SoftwareVersion", .Caption = "Version", .Width = 80},
            {.FieldName = "C_RegUserName", .Caption = "User Name"},
            {.FieldName = "C_RegCode", .Caption = "Registration Code", .Width = 200},
            {.FieldName = "C_SoftwareURL", .Caption = "Software URL", .Width = 200}},
        {}};
}

// Band 0 is the default, so address and web mail fall under "General"; 1 and 2 are the incoming
// and outgoing server. Captions such as "Host" and "Password" occur twice and are told apart by
// their band alone. Visible = false concerns the list only: 5 of the 16 fields start out visible
// there, while the details pane shows all 16.
TPasswordTypeFields TPasswordColumns::EmailAccounts()
{
    return {&TEmailAccount::ClassType(),
        {{.FieldName = "C_EmailAddress", .Caption = "E-mail Address", .Width = 180},
            {.FieldName = "C_WebmailURL", .Caption = "Webmail URL", .Width = 160},
            {.FieldName = "C_IncomingHost", .Caption = "Host", .Band = 1},
            {.FieldName = "C_IncomingPort", .Caption = "Port", .Width = 60, .Visible = false, .Band = 1},
            {.FieldName = "C_IncomingUserName", .Caption = "User Name", .Band = 1},
            {.FieldName = "C_IncomingPassword",
                .Caption = "Password",
                .Width = 100,
                .Masked = true,
                .Band = 1},
            {.FieldName = "C_IncomingUseSecurePasswordAuth",
                .Caption = "Use SPA",
                .Width = 60,
                .Visible = false,
                .Band = 1,
                .CheckBox = true},
            {.FieldName = "C_IncomingRequireSSL",
                .Caption = "Require SSL",
                .Width = 70,
                .Visible = false,
                .Band = 1,
                .CheckBox = true},
            {.FieldName = "C_OutgoingHost", .Caption = "Host", .Visible = false, .Band = 2},
            {.FieldName = "C_OutgoingPort", .Caption = "Port", .Width = 60, .Visible = false, .Band = 2},
            {.FieldName = "C_OutgoingAuthenticationType",
                .Caption = "Authentication Type",
                .Width = 150,
                .Visible = false,
                .Band = 2},
            {.FieldName = "C_OutgoingSameAsIncoming",
                .Caption = "Use Same Settings as The Incoming Server",
                .Width = 100,
                .Visible = false,
                .Band = 2,
                .CheckBox = true},
            {.FieldName = "C_OutgoingUserName", .Caption = "User Name", .Visible = false, .Band = 2},
            {.FieldName = "C_OutgoingPassword",
                .Caption = "Password",
                .Width = 100,
                .Visible = false,
                .Masked = true,
                .Band = 2},
            {.FieldName = "C_OutgoingUseSecurePasswordAuth",
                .Caption = "Use SPA",
                .Width = 60,
                .Visible = false,
                .Band = 2,
                .CheckBox = true},
            {.FieldName = "C_OutgoingRequireSSL",
                .Caption = "Require SSL",
                .Width = 70,
                .Visible = false,
                .Band = 2,
                .CheckBox = true}},
        {QStringLiteral("General"), QStringLiteral("Incoming Server"), QStringLiteral("Outgoing Server")}};
}

TPasswordTypeFields TPasswordColumns::FTPAccounts()
{
    return {&TFTPAccount::ClassType(),
        {{.FieldName = "C_Name", .Caption = "Name", .Width = 200},
            {.FieldName = "C_Host", .Caption = "Host", .Width = 160},
            {.FieldName = "C_Port", .Caption = "Port", .Width = 60},
            {.FieldName = "C_UserName", .Caption = "User Name"},
            {.FieldName = "C_Password", .Caption = "Password", .Masked = true}},
        {}};
}

TPasswordTypeFields TPasswordColumns::FavoriteURLs()
{
    return {&TFavoriteURL::ClassType(),
        {{.FieldName = "C_Title", .Caption = "Title", .Width = 200},
            {.FieldName = "C_URL", .Caption = "URL", .Width = 240},
            {.FieldName = "C_UserName", .Caption = "User Name"},
            {.FieldName = "C_Password", .Caption = "Password", .Masked = true}},
        {}};
}

// A record type missing here is also unknown to MaskedFieldNames, which would then report no
// password fields for it.
std::vector<TPasswordTypeFields> TPasswordColumns::AllTypes()
{
    return {Passwords(), SoftRegCodes(), EmailAccounts(), FTPAccounts(), FavoriteURLs()};
}

TGridColumns TPasswordColumns::ListColumns(const TPasswordTypeFields& recordType, const QString& viewName)
{
    // The icon's function below keeps a reference to the class object, not to recordType, so
    // recordType may be a temporary. The class object itself has to outlive the columns.
    const TInfoClass& infoClass = *recordType.InfoClass;
    // Bound to C_ID only to have a field: the text is always empty, and the picture depends on the
    // record type, not on the value. Without an images form the icon is empty.
    TGridColumn icon = SecretTypeColumn(viewName + QLatin1String("Icon"), "C_ID", "");
    icon.Width = 24;
    icon.Sizable = false;
    icon.Sortable = false;
    icon.DisplayText = [](const QVariant&) { return QString(); };
    icon.Decoration = [&infoClass](const QVariant&) {
        const TImagesForm* images = TImagesForm::GetInstance();
        return images ? images->ilSmallMain().GetIcon(infoClass.GetImageIndex()) : QIcon();
    };
    // Column names are the view's name followed by the field name, so two views showing the same
    // field get different names: a view "A" has "AC_Priority", a view "B" has "BC_Priority".
    TGridColumn attachment
        = SecretTypeColumn(viewName + QLatin1String("C_AttachmentFlag"), "C_AttachmentFlag", "");
    attachment.Width = 24;
    attachment.CheckBox = true;
    attachment.Visible = false;
    TGridColumn priority = SecretTypeColumn(viewName + QLatin1String("C_Priority"), "C_Priority", "");
    priority.Width = 24;
    priority.Visible = false;
    // In a list without bands every column gets -1, even though its field says 0; in a banded list
    // the three fixed columns join band 0.
    const bool banded = !recordType.Bands.isEmpty();
    for (TGridColumn* fixed : {&icon, &attachment, &priority})
        fixed->Band = banded ? 0 : -1;

    // The braces copy the three columns, so their bands have to be set before this. Passwords end
    // up with 3 + 5 = 8 columns, e-mail accounts with 3 + 16 = 19.
    TGridColumns columns {icon, attachment, priority};
    for (const TPasswordField& field : recordType.Fields) {
        TGridColumn column = SecretFieldColumn(viewName + QLatin1String(field.FieldName), field);
        column.Band = banded ? field.Band : -1;
        // At most the field the record class calls its name can be edited in place. Masked fields
        // stay out as long as that name field is not a masked one.
        column.Editable = column.FieldName == infoClass.GetNameFieldName();
        columns.push_back(std::move(column));
    }
    return columns;
}

std::vector<TVerticalGridCategory> TPasswordColumns::DetailsCategories(const TPasswordTypeFields& recordType)
{
    const QStringList captions
        = recordType.Bands.isEmpty() ? QStringList {QStringLiteral("General")} : recordType.Bands;
    // Names by position, matching the bands: the first category is catGeneral even for a type
    // without bands. A type with a fourth band needs a fourth name here.
    static const char* const names[] = {"catGeneral", "catIncomingServer", "catOutgoingServer"};
    QR_ASSERT(captions.size() <= qsizetype(std::size(names)));
    std::vector<TVerticalGridCategory> categories;
    for (qsizetype i = 0; i < captions.size(); ++i)
        categories.push_back({QLatin1String(names[i]), captions[i], {}});
    const auto rowName
        = [](const char* fieldName) { return TInfoAllFieldsFrame::RowName(QLatin1String(fieldName)); };
    for (const TPasswordField& field : recordType.Fields) {
        TGridColumn row = SecretFieldColumn(rowName(field.FieldName), field);
        // Overrides the list's setting, so that fields hidden there, such as the ports of an
        // e-mail account, still have a row.
        row.Visible = true;
        // The band is used as an index unchecked: it must be below the number of categories, which
        // means 0 for a type without bands.
        categories[field.Band].Rows.push_back(std::move(row));
    }
    // Taken once all categories exist, since adding another could move them and leave the
    // reference dangling. For e-mail accounts the first category ends with 2 + 3 = 5 rows, the
    // others with 6 and 8.
    TGridColumns& general = categories.front().Rows;
    general.push_back(SecretTypeColumn(rowName("C_Priority"), "C_Priority", "Importance"));
    TGridColumn created = SecretTypeColumn(rowName("C_CreationTime"), "C_CreationTime", "Creation Time");
    TGridColumn modified = SecretTypeColumn(
        rowName("C_LastModificationTime"), "C_LastModificationTime", "Last Modification Time");
    ShowSecretTypeTime(created);
    ShowSecretTypeTime(modified);
    general.push_back(std::move(created));
    general.push_back(std::move(modified));
    return categories;
}

bool TPasswordColumns::HidePasswordInView()
{
    return OpenFileOptions().HidePasswordInView;
}

bool TPasswordColumns::HidePasswordInEdit()
{
    return OpenFileOptions().HidePasswordInEdit;
}

// Changes the option in memory and saves at once, so the choice does not wait for another save of
// the options.
void TPasswordColumns::SetHidePasswordInEdit(bool hide)
{
    TFileOptions* options = TFileOptions::GetInstance();
    options->GetGeneralOptions().HidePasswordInEdit = hide;
    options->Save();
}

QString TPasswordColumns::ShownPassword(const QString& password)
{
    return HidePasswordInView() ? TPasswordUtils::GetMaskedText(password) : password;
}

void TPasswordColumns::MaskWhileHidden(TGridColumn& column)
{
    // Replaces any DisplayText set before. The function captures nothing and asks for the setting
    // on each call, which lets one column serve both states.
    column.DisplayText = [](const QVariant& value) { return ShownPassword(value.toString()); };
}

QStringList TPasswordColumns::MaskedFieldNames(const TInfoClass& infoClass)
{
    QStringList names;
    for (const TPasswordTypeFields& recordType : AllTypes()) {
        // Compares addresses, not contents: the caller has to pass the object that ClassType()
        // returns, and a derived class does not match. TPassword gives C_Password; TEmailAccount
        // gives C_IncomingPassword and C_OutgoingPassword.
        if (recordType.InfoClass != &infoClass)
            continue;
        for (const TPasswordField& field : recordType.Fields) {
            if (field.Masked)
                names.append(QLatin1String(field.FieldName));
        }
    }
    return names;
}
