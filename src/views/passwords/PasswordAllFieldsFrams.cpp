/*
 * Fills the details panes of the five record types with secrets. Each pane's constructor sets the
 * object name and hands SetRows the categories that TPasswordColumns::DetailsCategories builds
 * from the type's field table, so a field added to the table gets its row without a change here.
 * Four panes share a base that listens for option changes and repaints when the password display
 * is switched. The registration code pane has no masked row and does without that base.
 */
#include "passwords/PasswordAllFieldsFrams.h"

#include "passwords/PasswordColumns.h"
#include "secrets/EmailAccount.h"
#include "secrets/PasswordRecords.h"

// ---- TPasswordObjectAllFieldsFrame

TPasswordObjectAllFieldsFrame::TPasswordObjectAllFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    // Paired with RemoveListener in the destructor, so that a destroyed pane is not notified.
    TOptionsNotificationMgr::GetInstance()->AddListener(
        this, &TPasswordObjectAllFieldsFrame::PasswordDisplayChanged);
}

TPasswordObjectAllFieldsFrame::~TPasswordObjectAllFieldsFrame()
{
    // Called with false the result can be null, hence the test: without a manager there is no list
    // to leave.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TPasswordObjectAllFieldsFrame::PasswordDisplayChanged);
}

// The flags are a set of bits: a change that leaves ocfPasswordDisplay out costs no repaint.
void TPasswordObjectAllFieldsFrame::PasswordDisplayChanged(TOptionsChangedFlags flags)
{
    // The masking hooks read the setting as they draw: a repaint shows the new state.
    if (flags & ocfPasswordDisplay)
        grdAllFields->viewport()->update();
}

// ---- the panes

TPasswordAllFieldsFrame::TPasswordAllFieldsFrame(QWidget* owner)
    : TPasswordObjectAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("PasswordAllFieldsFrame"));
    SetRows(TPasswordColumns::DetailsCategories(TPasswordColumns::Passwords()));
}

// Has to name the record type whose field table the constructor passed to SetRows.
const TInfoClass& TPasswordAllFieldsFrame::InfoClass() const
{
    return TPassword::ClassType();
}

TSoftRegCodeAllFieldsFrame::TSoftRegCodeAllFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("SoftRegCodeAllFieldsFrame"));
    SetRows(TPasswordColumns::DetailsCategories(TPasswordColumns::SoftRegCodes()));
}

const TInfoClass& TSoftRegCodeAllFieldsFrame::InfoClass() const
{
    return TSoftRegCode::ClassType();
}

TEmailAccountAllFieldsFrame::TEmailAccountAllFieldsFrame(QWidget* owner)
    : TPasswordObjectAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("EmailAccountAllFieldsFrame"));
    SetRows(TPasswordColumns::DetailsCategories(TPasswordColumns::EmailAccounts()));
}

const TInfoClass& TEmailAccountAllFieldsFrame::InfoClass() const
{
    return TEmailAccount::ClassType();
}

TFTPAccountAllFieldsFrame::TFTPAccountAllFieldsFrame(QWidget* owner)
    : TPasswordObjectAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("FTPAccountAllFieldsFrame"));
    SetRows(TPasswordColumns::DetailsCategories(TPasswordColumns::FTPAccounts()));
}

const TInfoClass& TFTPAccountAllFieldsFrame::InfoClass() const
{
    return TFTPAccount::ClassType();
}

TFavoriteURLAllFieldsFrame::TFavoriteURLAllFieldsFrame(QWidget* owner)
    : TPasswordObjectAllFieldsFrame(owner)
{
    setObjectName(QStringLiteral("FavoriteURLAllFieldsFrame"));
    SetRows(TPasswordColumns::DetailsCategories(TPasswordColumns::FavoriteURLs()));
}

const TInfoClass& TFavoriteURLAllFieldsFrame::InfoClass() const
{
    return TFavoriteURL::ClassType();
}
