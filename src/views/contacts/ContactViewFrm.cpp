/*
 * Sets up the contact list page on top of the general list form. The constructor creates the grid
 * columns first and then adjusts those that depend on the language or on the file's options. Later
 * changes arrive by two paths: LanguageChanged refreshes the gender column, and the options
 * listener recaptions the option columns.
 */
#include "contacts/ContactViewFrm.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "contacts/Contact.h"
#include "contacts/ContactAllFieldsFram.h"
#include "contacts/ContactColumns.h"

namespace
{

const QString kContactViewName = QStringLiteral("grdListMainView");

} // namespace

TContactViewForm::TContactViewForm(QWidget* owner)
    : TInfoViewBaseForm(owner)
{
    setObjectName(QStringLiteral("ContactViewForm"));
    // Has to come first, since the calls below work on the grid and its columns.
    InitializePage(TContactColumns::ListColumns(kContactViewName),
        [](QWidget* parent) -> TInfoCommentFrame* { return new TInfoRichViewEditCommentFrame(parent); });
    Grid()->SetSortFields({{QStringLiteral("C_FullName"), TGridSortOrder::Ascending}});
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TContactViewForm::ContactOptionsChanged);
    FillGenderItems();
    CaptionOptionColumns();
}

TContactViewForm::~TContactViewForm()
{
    // Asks for the manager without creating one. It may already be gone when the form is
    // destroyed, and then there is nothing to unregister from.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TContactViewForm::ContactOptionsChanged);
}

const TInfoClass& TContactViewForm::InfoClassType()
{
    return TContact::ClassType();
}

void TContactViewForm::LanguageChanged()
{
    TInfoViewBaseForm::LanguageChanged();
    FillGenderItems();
}

void TContactViewForm::FillGenderItems()
{
    const int column = Grid()->Model()->ColumnByFieldName(QStringLiteral("C_Gender"));
    // A column that the grid does not have is skipped.
    if (column >= 0)
        Grid()->ChangeColumn(column, &TContactColumns::ShowGender);
}

void TContactViewForm::CaptionOptionColumns()
{
    const QStringList fields = TContactColumns::OptionCaptionedFields();
    const QStringList captions = TContactColumns::OptionCaptions();
    // The two lists run in parallel: captions[i] belongs to fields[i], so captions must be at
    // least as long as fields.
    for (int i = 0; i < fields.size(); ++i) {
        const int column = Grid()->Model()->ColumnByFieldName(fields[i]);
        if (column >= 0)
            Grid()->ChangeColumn(
                column, [&caption = captions[i]](TGridColumn& item) { item.Caption = caption; });
    }
}

void TContactViewForm::ContactOptionsChanged(TOptionsChangedFlags flags)
{
    if (flags & ocfContact)
        CaptionOptionColumns();
}

void RegisterContactViews()
{
    RegisterViewFormClass<TContactViewForm>();
    RegisterDetailsFrame<TContactAllFieldsFrame>(TContact::ClassType());
}
