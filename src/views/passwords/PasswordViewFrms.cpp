/*
 * Sets up the list pages of five record types with secrets and registers them with their details
 * frames and data set class. Each constructor takes its type's description from TPasswordColumns,
 * builds the page's columns from it and sorts the grid by the first field. Four of the pages share
 * a base that listens for option changes and repaints its views when the password display is
 * switched; the page of registration codes derives from the plain list base instead.
 */
#include "passwords/PasswordViewFrms.h"

#include "DataGrid.h"
#include "GridCardView.h"
#include "GridHeader.h"
#include "GridTableView.h"
#include "passwords/PasswordAllFieldsFrams.h"
#include "passwords/PasswordColumns.h"
#include "passwords/PasswordViewDataSet.h"
#include "records/InfoClass.h"
#include "secrets/EmailAccount.h"
#include "secrets/PasswordRecords.h"

namespace
{

const QString kSecretListViewName = QStringLiteral("grdListMainView");

// Passed by address to InitializePage() as a factory, so the owner is supplied by whoever calls
// it.
TInfoCommentFrame* NewSecretCommentFrame(QWidget* owner)
{
    return new TInfoRichViewEditCommentFrame(owner);
}

// A fresh list is sorted by the type's first field.
void SortByFirstField(TDataGrid& grid, const TPasswordTypeFields& recordType)
{
    // front() needs at least one field, so a record type with an empty field list must not get
    // here.
    grid.SetSortFields({{QLatin1String(recordType.Fields.front().FieldName), TGridSortOrder::Ascending}});
}

} // namespace

// ---- TPasswordObjectViewBaseForm

TPasswordObjectViewBaseForm::TPasswordObjectViewBaseForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
{
    // Pairs with RemoveListener() in the destructor; both must name the same object and method.
    TOptionsNotificationMgr::GetInstance()->AddListener(
        this, &TPasswordObjectViewBaseForm::PasswordDisplayChanged);
}

TPasswordObjectViewBaseForm::~TPasswordObjectViewBaseForm()
{
    // A null result means there is no manager to leave. Otherwise the page has to unsubscribe, or
    // a later option change would call a destroyed object.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TPasswordObjectViewBaseForm::PasswordDisplayChanged);
}

void TPasswordObjectViewBaseForm::InitializePasswordPage(const TPasswordTypeFields& recordType)
{
    InitializePage(TPasswordColumns::ListColumns(recordType, kSecretListViewName), &NewSecretCommentFrame,
        recordType.Bands);
    SortByFirstField(*Grid(), recordType);
}

void TPasswordObjectViewBaseForm::PasswordDisplayChanged(TOptionsChangedFlags flags)
{
    // The masking hooks read the setting as they draw: a repaint shows the new state.
    if (flags & ocfPasswordDisplay) {
        // The cells are drawn on the viewport, so that is the widget to update. Both views are
        // told, whichever is showing: for a hidden widget update() does nothing, and it paints
        // itself afresh when it is shown.
        Grid()->TableView()->viewport()->update();
        Grid()->CardView()->viewport()->update();
    }
}

// ---- the pages

TPasswordViewForm::TPasswordViewForm(QWidget* owner)
    : TPasswordObjectViewBaseForm(owner)
{
    setObjectName(QStringLiteral("PasswordViewForm"));
    InitializePasswordPage(TPasswordColumns::Passwords());
}

const TInfoClass& TPasswordViewForm::InfoClassType()
{
    return TPassword::ClassType();
}

TSoftRegCodeViewForm::TSoftRegCodeViewForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
{
    setObjectName(QStringLiteral("SoftRegCodeViewForm"));
    const TPasswordTypeFields recordType = TPasswordColumns::SoftRegCodes();
    // Calls InitializePage() directly, because InitializePasswordPage() belongs to the masking
    // base. No bands are passed here.
    InitializePage(TPasswordColumns::ListColumns(recordType, kSecretListViewName), &NewSecretCommentFrame);
    SortByFirstField(*Grid(), recordType);
}

const TInfoClass& TSoftRegCodeViewForm::InfoClassType()
{
    return TSoftRegCode::ClassType();
}

TEmailAccountViewForm::TEmailAccountViewForm(QWidget* owner)
    : TPasswordObjectViewBaseForm(owner)
{
    setObjectName(QStringLiteral("EmailAccountViewForm"));
    InitializePasswordPage(TPasswordColumns::EmailAccounts());
    // Connected after the page is initialized, so the slot can count on the grid and its columns
    // being there.
    connect(Grid()->TableView()->Header(), &QHeaderView::sectionMoved, this,
        &TEmailAccountViewForm::KeepIconBandFirst);
}

const TInfoClass& TEmailAccountViewForm::InfoClassType()
{
    return TEmailAccount::ClassType();
}

void TEmailAccountViewForm::KeepIconBandFirst()
{
    // Columns dragged in front join the icon's band; the icon itself goes back to the front.
    const int icon = ColumnOfSuffix(QStringLiteral("Icon"));
    TDataGrid& grid = *Grid();
    // A negative index means there is no icon column to move. Say a column is dropped in front and
    // the icon slides to position 1: it is moved back to 0. Should that move raise sectionMoved
    // again, the icon is found at 0 and the slot does nothing more.
    if (icon >= 0 && grid.ColumnPosition(icon) != 0)
        grid.MoveColumn(icon, 0);
}

TFTPAccountViewForm::TFTPAccountViewForm(QWidget* owner)
    : TPasswordObjectViewBaseForm(owner)
{
    setObjectName(QStringLiteral("FTPAccountViewForm"));
    InitializePasswordPage(TPasswordColumns::FTPAccounts());
}

const TInfoClass& TFTPAccountViewForm::InfoClassType()
{
    return TFTPAccount::ClassType();
}

TFavoriteURLViewForm::TFavoriteURLViewForm(QWidget* owner)
    : TPasswordObjectViewBaseForm(owner)
{
    setObjectName(QStringLiteral("FavoriteURLViewForm"));
    InitializePasswordPage(TPasswordColumns::FavoriteURLs());
}

const TInfoClass& TFavoriteURLViewForm::InfoClassType()
{
    return TFavoriteURL::ClassType();
}

void RegisterPasswordViews()
{
    // The page classes bring their record class along in the static InfoClassType(), while the
    // details frames below are given theirs as an argument.
    RegisterViewFormClass<TPasswordViewForm>();
    RegisterViewFormClass<TSoftRegCodeViewForm>();
    RegisterViewFormClass<TEmailAccountViewForm>();
    RegisterViewFormClass<TFTPAccountViewForm>();
    RegisterViewFormClass<TFavoriteURLViewForm>();
    RegisterDetailsFrame<TPasswordAllFieldsFrame>(TPassword::ClassType());
    RegisterDetailsFrame<TSoftRegCodeAllFieldsFrame>(TSoftRegCode::ClassType());
    RegisterDetailsFrame<TEmailAccountAllFieldsFrame>(TEmailAccount::ClassType());
    RegisterDetailsFrame<TFTPAccountAllFieldsFrame>(TFTPAccount::ClassType());
    RegisterDetailsFrame<TFavoriteURLAllFieldsFrame>(TFavoriteURL::ClassType());
    // The rows are read without their secrets, and this data set class fills them in after
    // opening; a type missing from AllTypes() would not get it here. InfoClass is dereferenced, so
    // it must be set for each type.
    for (const TPasswordTypeFields& recordType : TPasswordColumns::AllTypes())
        RegisterDataSetClass(*recordType.InfoClass, TInfoViewDataSetClass::Of<TPasswordViewDataSet>());
}
