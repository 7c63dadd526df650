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
    column.DisplayText = [](const QVariant& value) {
        const int kind = value.isValid() ? value.toInt() : -1;
        return IsValidOutgoingAuthenticationType(kind)
            ? TPasswordUtils::GetOutgoingAuthenticationTypeName(kind)
            : QString();
    };
}

// The column of a field as list and pane show it; the name is the caller's.
TGridColumn SecretFieldColumn(const QString& name, const TPasswordFieldSpec& field)
{
    TGridColumn column = SecretTypeColumn(name, field.FieldName, field.Caption);
    column.Width = field.Width;
    column.Visible = field.Visible;
    column.CheckBox = field.CheckBox;
    if (field.Masked)
        TPasswordColumns::MaskWhileHidden(column);
    if (column.FieldName == QLatin1String("C_OutgoingAuthenticationType"))
        ShowAuthenticationType(column);
    return column;
}

TGeneralFileOptions& OpenFileOptions()
{
    return TFileOptions::GetInstance()->GetGeneralOptions();
}

} // namespace

TPasswordTypeSpec TPasswordColumns::Passwords()
{
    return {&TPassword::ClassType(),
        {{"C_Title", "Title", 200}, {"C_UserName", "User Name"}, {"C_AccountID", "Account ID"},
            {"C_Password", "Password", 120, true, true}, {"C_Location", "Location", 200}},
        {}};
}

TPasswordTypeSpec TPasswordColumns::SoftRegCodes()
{
    // Registration codes are shown as they are: they identify a purchase rather than open an account.
    return {&TSoftRegCode::ClassType(),
        {{"C_SoftwareName", "Software Name", 200}, {"C_SoftwareVersion", "Version", 80},
            {"C_RegUserName", "User Name"}, {"C_RegCode", "Registration Code", 200},
            {"C_SoftwareURL", "Software URL", 200}},
        {}};
}

TPasswordTypeSpec TPasswordColumns::EmailAccounts()
{
    return {&TEmailAccount::ClassType(),
        {{"C_EmailAddress", "E-mail Address", 180}, {"C_WebmailURL", "Webmail URL", 160},
            {"C_IncomingHost", "Host", 120, true, false, 1}, {"C_IncomingPort", "Port", 60, false, false, 1},
            {"C_IncomingUserName", "User Name", 120, true, false, 1},
            {"C_IncomingPassword", "Password", 100, true, true, 1},
            {"C_IncomingUseSecurePasswordAuth", "Use SPA", 60, false, false, 1, true},
            {"C_IncomingRequireSSL", "Require SSL", 70, false, false, 1, true},
            {"C_OutgoingHost", "Host", 120, false, false, 2}, {"C_OutgoingPort", "Port", 60, false, false, 2},
            {"C_OutgoingAuthenticationType", "Authentication Type", 150, false, false, 2},
            {"C_OutgoingSameAsIncoming", "Use Same Settings as The Incoming Server", 100, false, false, 2,
                true},
            {"C_OutgoingUserName", "User Name", 120, false, false, 2},
            {"C_OutgoingPassword", "Password", 100, false, true, 2},
            {"C_OutgoingUseSecurePasswordAuth", "Use SPA", 60, false, false, 2, true},
            {"C_OutgoingRequireSSL", "Require SSL", 70, false, false, 2, true}},
        {QStringLiteral("General"), QStringLiteral("Incoming Server"), QStringLiteral("Outgoing Server")}};
}

TPasswordTypeSpec TPasswordColumns::FTPAccounts()
{
    return {&TFTPAccount::ClassType(),
        {{"C_Name", "Name", 200}, {"C_Host", "Host", 160}, {"C_Port", "Port", 60},
            {"C_UserName", "User Name"}, {"C_Password", "Password", 120, true, true}},
        {}};
}

TPasswordTypeSpec TPasswordColumns::FavoriteURLs()
{
    return {&TFavoriteURL::ClassType(),
        {{"C_Title", "Title", 200}, {"C_URL", "URL", 240}, {"C_UserName", "User Name"},
            {"C_Password", "Password", 120, true, true}},
        {}};
}

TGridColumns TPasswordColumns::ListColumns(const TPasswordTypeSpec& spec, const QString& viewName)
{
    const TInfoClass& infoClass = *spec.InfoClass;
    TGridColumn icon = SecretTypeColumn(viewName + QLatin1String("Icon"), "C_ID", "");
    icon.Width = 24;
    icon.Sizable = false;
    icon.Sortable = false;
    icon.DisplayText = [](const QVariant&) { return QString(); };
    icon.Decoration = [&infoClass](const QVariant&) {
        const TImagesForm* images = TImagesForm::GetInstance();
        return images ? images->ilSmallMain().GetIcon(infoClass.GetImageIndex()) : QIcon();
    };
    TGridColumn attachment
        = SecretTypeColumn(viewName + QLatin1String("C_AttachmentFlag"), "C_AttachmentFlag", "");
    attachment.Width = 24;
    attachment.CheckBox = true;
    attachment.Visible = false;
    TGridColumn priority = SecretTypeColumn(viewName + QLatin1String("C_Priority"), "C_Priority", "");
    priority.Width = 24;
    priority.Visible = false;
    const bool banded = !spec.Bands.isEmpty();
    for (TGridColumn* fixed : {&icon, &attachment, &priority})
        fixed->Band = banded ? 0 : -1;

    TGridColumns columns {icon, attachment, priority};
    for (const TPasswordFieldSpec& field : spec.Fields) {
        TGridColumn column = SecretFieldColumn(viewName + QLatin1String(field.FieldName), field);
        column.Band = banded ? field.Band : -1;
        column.Editable = column.FieldName == infoClass.GetNameFieldName();
        columns.push_back(std::move(column));
    }
    return columns;
}

std::vector<TVerticalGridCategory> TPasswordColumns::DetailsCategories(const TPasswordTypeSpec& spec)
{
    const QStringList captions = spec.Bands.isEmpty() ? QStringList {QStringLiteral("General")} : spec.Bands;
    static const char* const names[] = {"catGeneral", "catIncomingServer", "catOutgoingServer"};
    QR_ASSERT(captions.size() <= qsizetype(std::size(names)));
    std::vector<TVerticalGridCategory> categories;
    for (qsizetype i = 0; i < captions.size(); ++i)
        categories.push_back({QLatin1String(names[i]), captions[i], {}});
    const auto rowName
        = [](const char* fieldName) { return TInfoAllFieldsFrame::RowName(QLatin1String(fieldName)); };
    for (const TPasswordFieldSpec& field : spec.Fields) {
        TGridColumn row = SecretFieldColumn(rowName(field.FieldName), field);
        row.Visible = true;
        categories[field.Band].Rows.push_back(std::move(row));
    }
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

void TPasswordColumns::SetHidePasswordInEdit(bool hide)
{
    TFileOptions* options = TFileOptions::GetInstance();
    options->GetGeneralOptions().HidePasswordInEdit = hide;
    options->Save();
}

void TPasswordColumns::MaskWhileHidden(TGridColumn& column)
{
    column.DisplayText = [](const QVariant& value) {
        const QString text = value.toString();
        return HidePasswordInView() ? TPasswordUtils::GetMaskedText(text) : text;
    };
}
