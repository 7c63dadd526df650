/*
 * Edits a list of category objects held in memory and keeps a list widget in step with it. The
 * constructor loads the stored categories of one record type, and each row carries a pointer to
 * its object in that list. Adding, editing and deleting change the object list first and the row
 * afterwards. Nothing is written until OK applies all the changes together, so closing the dialog
 * any other way simply discards the list.
 */
#include "categories/CategoryManagerFrm.h"

#include "KoMultiLang.h"
#include "categories/EditCategoryFrm.h"
#include "dialogs/qrDataChecker.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "groups/GroupDialogParts.h"
#include "qrDomainDataSet.h"
#include "qrDomainObjectList.h"
#include "qrFormat.h"
#include "qrUtils.h"
#include "records/Category.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace
{

// The list items carry the category they show.
constexpr int CategoryRole = Qt::UserRole;

// Gives null for a null item, so callers can pass the current row without testing it. The pointer
// was stored as a void pointer made from a TCategory pointer and must be cast back to exactly that
// type.
TCategory* CategoryOfItem(const QListWidgetItem* item)
{
    return item ? static_cast<TCategory*>(item->data(CategoryRole).value<void*>()) : nullptr;
}

} // namespace

bool TCategoryManagerForm::Execute(int infoTypeID, QWidget* owner)
{
    TCategoryManagerForm form(TUIUtils::GetDialogOwner(owner, true), infoTypeID);
    return form.ShowModal() == QDialog::Accepted;
}

TCategoryManagerForm::TCategoryManagerForm(QWidget* owner, int infoTypeID)
    : TDataEditorBaseForm(owner)
    , lblNewCategory(new QLabel(QStringLiteral("New category:"), this))
    , edtNewCategory(new QLineEdit(this))
    , btnAdd(TGroupDialogParts::NewButton(this, "btnAdd", QStringLiteral("Add")))
    , lbCategories(new QListWidget(this))
    , btnEdit(TGroupDialogParts::NewButton(this, "btnEdit", QStringLiteral("Edit")))
    , btnDelete(TGroupDialogParts::NewButton(this, "btnDelete", QStringLiteral("Delete")))
    , infoTypeID_(infoTypeID)
    , categories_(std::make_unique<TDomainObjectList>())
{
    setObjectName(QStringLiteral("CategoryManagerForm"));
    setWindowTitle(QStringLiteral("Category List"));
    const std::pair<const char*, QWidget*> names[] = {{"lblNewCategory", lblNewCategory},
        {"edtNewCategory", edtNewCategory}, {"lbCategories", lbCategories}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
    lblNewCategory->setBuddy(edtNewCategory);
    // With sorting on, a row added or renamed later moves to its place without further code.
    lbCategories->setSortingEnabled(true);
    lbCategories->setMinimumSize(260, 240);

    auto* grid = new QGridLayout;
    grid->addWidget(lblNewCategory, 0, 0, 1, 2);
    grid->addWidget(edtNewCategory, 1, 0);
    grid->addWidget(btnAdd, 1, 1);
    grid->addWidget(lbCategories, 2, 0, 3, 1);
    grid->addWidget(btnEdit, 2, 1);
    grid->addWidget(btnDelete, 3, 1);
    grid->setRowStretch(4, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, false));

    connect(edtNewCategory, &QLineEdit::textChanged, this, &TCategoryManagerForm::UpdateButtons);
    // Return in the edit box calls AddCategory directly and so bypasses the disabled state of the
    // Add button; AddCategory has to test that itself.
    connect(edtNewCategory, &QLineEdit::returnPressed, this, &TCategoryManagerForm::AddCategory);
    connect(lbCategories, &QListWidget::currentItemChanged, this, &TCategoryManagerForm::UpdateButtons);
    connect(lbCategories, &QListWidget::itemDoubleClicked, this, &TCategoryManagerForm::EditCategory);
    connect(btnAdd, &QPushButton::clicked, this, &TCategoryManagerForm::AddCategory);
    connect(btnEdit, &QPushButton::clicked, this, &TCategoryManagerForm::EditCategory);
    connect(btnDelete, &QPushButton::clicked, this, &TCategoryManagerForm::DeleteCategory);

    // The data set is needed only during loading; from then on the dialog works on the objects in
    // categories_.
    TDomainDataSet stored(
        TCategoryGateway::OpenByInfoType(infoTypeID, TQueryKind::ReadOnly), TCategory::ClassType());
    categories_->Load(stored);
    // The cast is unchecked and relies on the data set having been opened with the category class.
    // The rows point at these objects, so categories_ must keep them for as long as the rows are
    // used.
    for (int i = 0; i < categories_->Count(); ++i)
        AddItem(static_cast<TCategory&>(categories_->GetObject(i)));
    // No signal has fired for the initial state, so the buttons are set once by hand.
    UpdateButtons();
}

// Defined here because the header only declares TDomainObjectList, and destroying the unique_ptr
// needs the complete type.
TCategoryManagerForm::~TCategoryManagerForm() = default;

void TCategoryManagerForm::AddItem(TCategory& category)
{
    auto* item = new TCaptionOrderedItem(category.GetName());
    item->setData(CategoryRole, QVariant::fromValue(static_cast<void*>(&category)));
    lbCategories->addItem(item);
}

TCategory* TCategoryManagerForm::SelectedCategory() const
{
    return CategoryOfItem(lbCategories->currentItem());
}

// Blanks do not count as a name: with "  " in the edit box Add stays disabled. Edit and Delete
// depend only on there being a current row.
void TCategoryManagerForm::UpdateButtons()
{
    btnAdd->setEnabled(!edtNewCategory->text().trimmed().isEmpty());
    const bool selected = lbCategories->currentItem() != nullptr;
    btnEdit->setEnabled(selected);
    btnDelete->setEnabled(selected);
}

void TCategoryManagerForm::AddCategory()
{
    if (!btnAdd->isEnabled())
        return;
    TDomainPtr<TCategory> category = TDomainObject::Create<TCategory>(NullInteger);
    category->SetInfoTypeID(infoTypeID_);
    category->SetName(edtNewCategory->text().trimmed());
    QString error;
    // The new category is checked against the list before it joins it. On failure it is dropped,
    // while the typed text stays in the box for correction.
    if (!TqrDataChecker::Run([this, &category] { categories_->Validate(*category); }, this, true, error))
        return;
    // The reference is taken before the move empties the pointer; the object itself stays where it
    // is, now owned by the list.
    TCategory& added = *category;
    categories_->Add(std::move(category));
    AddItem(added);
    // Clearing the text fires textChanged, which disables Add again through UpdateButtons.
    edtNewCategory->clear();
}

void TCategoryManagerForm::EditCategory()
{
    QListWidgetItem* item = lbCategories->currentItem();
    TCategory* category = CategoryOfItem(item);
    if (!category)
        return;
    // The edit form changes the category object itself, so only the row's text has to follow. On
    // Cancel the form has put the old name back and the row is already right.
    if (TEditCategoryForm::Execute(*category, *categories_, this))
        item->setText(category->GetName());
}

void TCategoryManagerForm::DeleteCategory()
{
    QListWidgetItem* item = lbCategories->currentItem();
    TCategory* category = CategoryOfItem(item);
    if (!category)
        return;
    const QString question = Format(TKoRSStore::GetInstance()->GetQueryDeleteFmt(), {category->GetName()});
    if (!TMsgBoxUtils::AskYesNo(question, 1, this))
        return;
    // The object is marked first and its row removed second. The stored row goes only when accept
    // applies the changes, so Cancel still keeps the category.
    categories_->MarkDeleted(*category);
    delete item;
    UpdateButtons();
}

void TCategoryManagerForm::accept()
{
    QString error;
    // If writing fails, the base accept is not reached and the dialog stays open with the edits
    // still in memory.
    if (TqrDataChecker::Run([this] { categories_->ApplyChanges(); }, this, true, error))
        TDataEditorBaseForm::accept();
}

void TCategoryManagerForm::FillCtrlFieldMap(TCtrlFieldMap& map) const
{
    map.AddItem(edtNewCategory, QStringLiteral("C_Name"));
}
