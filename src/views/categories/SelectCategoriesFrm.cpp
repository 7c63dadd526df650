/*
 * Shows the categories of a record's type as a checkable list and copies the ticks to the record
 * on OK. Rows carry category IDs, which tie them both to the record's links and to change
 * notifications. While the dialog lives it observes the category class, so changes saved in the
 * nested category list dialog update the rows without a reload and without losing ticks already
 * made. The text box below is derived from the checked rows and is never read back.
 */
#include "categories/SelectCategoriesFrm.h"

#include "Exception.h"
#include "categories/CategoryManagerFrm.h"
#include "forms/qrUIUtils.h"
#include "groups/GroupDialogParts.h"
#include "qrDomainDataSet.h"
#include "qrUtils.h"
#include "records/Category.h"
#include "records/InfoObjectBase.h"

#include <QBoxLayout>
#include <QCollator>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace
{

// Rows hold an ID and not an object pointer, since the objects read from the data set do not
// outlast the constructor.
constexpr int CategoryIDRole = Qt::UserRole;

int CategoryIDOf(const QListWidgetItem* item)
{
    return item->data(CategoryIDRole).toInt();
}

// The observer is registered for the category class alone, so an object of another type here is a
// programming error and trips the assertion.
TCategory& AsCategory(TDomainObject& object)
{
    auto* category = dynamic_cast<TCategory*>(&object);
    QR_ASSERT(category != nullptr);
    return *category;
}

} // namespace

bool TSelectCategoriesForm::Execute(TInfoObject& record, QWidget* owner)
{
    TSelectCategoriesForm form(TUIUtils::GetDialogOwner(owner, true), record);
    return form.ShowModal() == QDialog::Accepted;
}

TSelectCategoriesForm::TSelectCategoriesForm(QWidget* owner, TInfoObject& record)
    : TqrBaseForm(owner)
    , lblCategories(new QLabel(QStringLiteral("Available categories:"), this))
    , lbCategories(new QListWidget(this))
    , lblSelectedCategories(new QLabel(QStringLiteral("Item belong to:"), this))
    , mmSelectedCategories(new QPlainTextEdit(this))
    , btnCategoryList(
          TGroupDialogParts::NewButton(this, "btnCategoryList", QStringLiteral("Category List...")))
    , record_(record)
{
    setObjectName(QStringLiteral("SelectCategoriesForm"));
    setWindowTitle(QStringLiteral("Categories"));
    const std::pair<const char*, QWidget*> names[]
        = {{"lblCategories", lblCategories}, {"lbCategories", lbCategories},
            {"lblSelectedCategories", lblSelectedCategories}, {"mmSelectedCategories", mmSelectedCategories}};
    for (const auto& [name, widget] : names)
        widget->setObjectName(QString::fromLatin1(name));
    lblCategories->setBuddy(lbCategories);
    lbCategories->setSortingEnabled(true);
    lbCategories->setMinimumSize(300, 240);
    mmSelectedCategories->setReadOnly(true);
    mmSelectedCategories->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmSelectedCategories->setFixedHeight(64);
    // The read-only box takes the button colour as its background, to look unlike a field that can
    // be edited.
    QPalette palette = mmSelectedCategories->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    mmSelectedCategories->setPalette(palette);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(lblCategories);
    layout->addWidget(lbCategories);
    layout->addWidget(lblSelectedCategories);
    layout->addWidget(mmSelectedCategories);
    auto* listRow = new QHBoxLayout;
    listRow->addWidget(btnCategoryList);
    listRow->addStretch();
    layout->addLayout(listRow);
    layout->addSpacing(12);
    layout->addLayout(TGroupDialogParts::NewButtonRow(this, btnOk, btnCancel, true));

    connect(lbCategories, &QListWidget::itemChanged, this, &TSelectCategoriesForm::RefreshSelectedText);
    connect(btnCategoryList, &QPushButton::clicked, this, &TSelectCategoriesForm::OpenCategoryList);

    // Paired with the call in the destructor, which must end the registration before the
    // notification manager can call a destroyed dialog.
    Observe(true);
    // The record's present links decide the initial ticks; the record itself is not changed until
    // accept.
    const TInfoCategories& owned = record_.GetCategories();
    TDomainDataSet stored(TCategoryGateway::OpenByInfoType(record_.GetInfoTypeID(), TQueryKind::ReadOnly),
        TCategory::ClassType());
    for (stored.First(); !stored.Eof(); stored.Next()) {
        const TDomainObject& category = stored.Current();
        AddItem(category.GetID(), category.GetName(), owned.ContainsID(category.GetID()));
    }
    // AddItem blocks the list's signals, so the text is built once here, after the last row.
    RefreshSelectedText();
}

TSelectCategoriesForm::~TSelectCategoriesForm()
{
    Observe(false);
}

void TSelectCategoriesForm::Observe(bool active)
{
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    // Without a notification manager the dialog still works, but its rows do not follow changes
    // made elsewhere.
    if (!notifications)
        return;
    const TDomainClass& categoryClass = TCategory::ClassType();
    notifications->RegisterInsertObserver(this, categoryClass, active);
    notifications->RegisterUpdateObserver(this, categoryClass, active);
    notifications->RegisterDeleteObserver(this, categoryClass, active);
}

// The blocker keeps the list's signals quiet while the row goes in, so a caller that adds a
// checked row must refresh the text itself.
QListWidgetItem* TSelectCategoriesForm::AddItem(int id, const QString& name, bool checked)
{
    auto* item = new TCaptionOrderedItem(name);
    item->setData(CategoryIDRole, id);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    const QSignalBlocker quiet(lbCategories);
    lbCategories->addItem(item);
    return item;
}

// Returns null when no row has the ID, which happens for a category of another record type.
QListWidgetItem* TSelectCategoriesForm::FindItem(int id) const
{
    for (int i = 0; i < lbCategories->count(); ++i) {
        if (CategoryIDOf(lbCategories->item(i)) == id)
            return lbCategories->item(i);
    }
    return nullptr;
}

// Runs on every tick through itemChanged. The names are sorted apart from the rows and without
// regard to case: "work" and "Home" give "Home, work".
void TSelectCategoriesForm::RefreshSelectedText()
{
    QStringList names;
    for (int i = 0; i < lbCategories->count(); ++i) {
        if (lbCategories->item(i)->checkState() == Qt::Checked)
            names.append(lbCategories->item(i)->text());
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(names.begin(), names.end(), collator);
    mmSelectedCategories->setPlainText(names.join(QStringLiteral(", ")));
}

void TSelectCategoriesForm::OpenCategoryList()
{
    // The result is not needed: saved changes arrive through the three observer methods, and after
    // Cancel there is nothing to update.
    TCategoryManagerForm::Execute(record_.GetInfoTypeID(), this);
}

void TSelectCategoriesForm::ObjectInserted(TDomainObject& object)
{
    const TCategory& category = AsCategory(object);
    // Notifications cover the categories of all record types, so those of other types are filtered
    // out. The new row starts unchecked, and the text therefore needs no refresh.
    if (category.GetInfoTypeID() == record_.GetInfoTypeID())
        AddItem(category.GetID(), category.GetName(), false);
}

void TSelectCategoriesForm::ObjectUpdated(TDomainObject& object)
{
    const TCategory& category = AsCategory(object);
    // The row is found by ID because its text still holds the old name. The tick is kept, as only
    // the text changes.
    if (QListWidgetItem* item = FindItem(category.GetID())) {
        item->setText(category.GetName());
        RefreshSelectedText();
    }
}

void TSelectCategoriesForm::ObjectDeleted(TDomainObject& object)
{
    // Deleting the item also takes it out of the list widget, and deleting null does nothing when
    // the category has no row here. The refresh then drops the name if it was ticked.
    delete FindItem(AsCategory(object).GetID());
    RefreshSelectedText();
}

void TSelectCategoriesForm::accept()
{
    TInfoCategories& owned = record_.GetCategories();
    // Every row is applied, not just those the user touched, so the calls are also made for links
    // that are already in the wanted state.
    for (int i = 0; i < lbCategories->count(); ++i) {
        const QListWidgetItem* item = lbCategories->item(i);
        if (item->checkState() == Qt::Checked)
            owned.AddCategory(CategoryIDOf(item), item->text());
        else
            owned.RemoveByID(CategoryIDOf(item));
    }
    TqrBaseForm::accept();
}
