/*
 * Builds three option pages: contact name orders, messenger captions, reminder days and country;
 * the custom field captions; and the order of address parts. In each, the constructor creates
 * named widgets, Load copies the settings into them, and Save looks for differences first, writes
 * only if it finds one, and returns a change flag or 0. Load has to run before Save, which
 * measures against what Load put in the widgets and, for the country and the address order,
 * against a copy it kept. The captions belong to the general options of the data file, the other
 * settings are written to the TOptions singleton.
 */
#include "options/ContactOptionsFram.h"

#include "FileOptions.h"
#include "GeneralFileOptions.h"
#include "KoMultiLang.h"
#include "Options.h"
#include "contacts/Contact.h"
#include "contacts/ContactTypes.h"
#include "contacts/RegionManager.h"
#include "controls/qrSpinEdit.h"
#include "records/InfoClass.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace
{

// Hands back the same widget with its own type, so that a widget can be created, named and stored
// in one expression, even in an initializer list.
template <class TWidget> TWidget* NamedContactOption(TWidget* widget, const QString& name)
{
    widget->setObjectName(name);
    return widget;
}

// Each entry carries its order value as item data, so what is stored depends neither on the
// entry's position nor on its caption.
QComboBox* NewContactOrderBox(QWidget* parent, const char* name, const TOrderItems& items)
{
    auto* box = NamedContactOption(new QComboBox(parent), QString::fromLatin1(name));
    for (const TOrderItem& item : items)
        box->addItem(item.Name, item.Value);
    return box;
}

// Selects the entry whose data equals the stored value. findData gives -1 for a value that is not
// in the list, and the first entry is shown instead; Save then sees that entry's value as a change
// and writes it.
void SelectContactOrder(QComboBox* box, int value)
{
    const int index = box->findData(value);
    box->setCurrentIndex(index < 0 ? 0 : index);
}

// Reads the value behind the selected entry, not its index. With nothing selected, currentData is
// an invalid QVariant and toInt gives 0.
int ContactOrderOf(const QComboBox* box)
{
    return box->currentData().toInt();
}

QLabel* NewContactOptionLabel(QWidget* parent, const QString& name, const QString& caption, QWidget* buddy)
{
    auto* label = NamedContactOption(new QLabel(caption, parent), name);
    label->setBuddy(buddy);
    return label;
}

// Maps a zero-based box index to its member: 0 gives IM1Title, 3 gives IM4Title. The pointer leads
// into the options object passed in, so Load reads through it and Save assigns through it. The
// index is not checked and must lie in 0 to 3.
QString* IMTitleField(TGeneralFileOptions& options, int index)
{
    QString* fields[] = {&options.IM1Title, &options.IM2Title, &options.IM3Title, &options.IM4Title};
    return fields[index];
}

// The same mapping for the custom field names, with indexes 0 to 5. A further box on the page
// needs a further entry here, or the array is read past its end.
QString* CustomFieldNameField(TGeneralFileOptions& options, int index)
{
    QString* fields[] = {&options.ContactCustomField1Name, &options.ContactCustomField2Name,
        &options.ContactCustomField3Name, &options.ContactCustomField4Name, &options.ContactCustomField5Name,
        &options.ContactCustomField6Name};
    return fields[index];
}

} // namespace

// The widgets get the page as parent already in the initializer list, which works because the base
// class is built first. Qt then deletes them together with the page.
TContactOptionsFrame::TContactOptionsFrame(QWidget* owner)
    : TOptionsBaseFrame(owner)
    , cbEnterContactNameKind(
          NewContactOrderBox(this, "cbEnterContactNameKind", TContactTypesUtils::EnterNameKindItems()))
    , cbEnterPartialNameOrder(
          NewContactOrderBox(this, "cbEnterPartialNameOrder", TContactTypesUtils::PartialNameOrderItems()))
    , cbDefaultFullNameOrder(
          NewContactOrderBox(this, "cbDefaultFullNameOrder", TContactTypesUtils::FullNameOrderItems()))
    , cbDefaultEngFullNameOrder(
          NewContactOrderBox(this, "cbDefaultEngFullNameOrder", TContactTypesUtils::FullNameOrderItems()))
    , cbDefaultContactTitleOrder(
          NewContactOrderBox(this, "cbDefaultContactTitleOrder", TContactTypesUtils::TitleOrderItems()))
    , gbIMTitles(NamedContactOption(
          new QGroupBox(QStringLiteral("Instant Messenger Type"), this), QStringLiteral("gbIMTitles")))
    , edtDefaultRemindBirthdayBeforeDays(
          NamedContactOption(new TqrSpinEdit(this), QStringLiteral("edtDefaultRemindBirthdayBeforeDays")))
    , edtDefaultRemindAnniversaryBeforeDays(
          NamedContactOption(new TqrSpinEdit(this), QStringLiteral("edtDefaultRemindAnniversaryBeforeDays")))
    , edtDefaultCountry(NamedContactOption(new QLineEdit(this), QStringLiteral("edtDefaultCountry")))
{
    setObjectName(QStringLiteral("ContactOptionsFrame"));
    edtDefaultRemindBirthdayBeforeDays->setRange(0, 100);
    edtDefaultRemindAnniversaryBeforeDays->setRange(0, 100);
    // Kept and saved, but not offered.
    cbDefaultContactTitleOrder->hide();

    auto* namesForm = new QFormLayout;
    namesForm->addRow(NewContactOptionLabel(this, QStringLiteral("lblEnterContactNameKind"),
                          QStringLiteral("&How name is entered:"), cbEnterContactNameKind),
        cbEnterContactNameKind);
    namesForm->addRow(NewContactOptionLabel(this, QStringLiteral("lblEnterPartialNameOrder"),
                          QStringLiteral("The &order name is entered:"), cbEnterPartialNameOrder),
        cbEnterPartialNameOrder);
    namesForm->addRow(NewContactOptionLabel(this, QStringLiteral("lblDefaultFullNameOrder"),
                          QStringLiteral("Default order of &full name:"), cbDefaultFullNameOrder),
        cbDefaultFullNameOrder);
    namesForm->addRow(NewContactOptionLabel(this, QStringLiteral("lblDefaultEngFullNameOrder"),
                          QStringLiteral("Default order of &English name:"), cbDefaultEngFullNameOrder),
        cbDefaultEngFullNameOrder);

    auto* imLayout = new QGridLayout(gbIMTitles);
    for (int i = 0; i < 4; ++i) {
        // Names and shortcuts count from 1 but i counts from 0, so i = 0 makes edtIM1Title.
        // Appending in this order keeps the list index in step with IMTitleField.
        auto* edit = NamedContactOption(new QLineEdit(gbIMTitles), QStringLiteral("edtIM%1Title").arg(i + 1));
        edtIMTitles.append(edit);
        // Two pairs of label and box share a row: i / 2 is the row, i % 2 the pair, and a pair
        // takes two columns. For i = 3 the label goes to row 1, column 2 and the box to row 1,
        // column 3.
        imLayout->addWidget(NewContactOptionLabel(gbIMTitles, QStringLiteral("lblIM%1Title").arg(i + 1),
                                QStringLiteral("&%1:").arg(i + 1), edit),
            i / 2, (i % 2) * 2);
        imLayout->addWidget(edit, i / 2, (i % 2) * 2 + 1);
    }

    auto* remindForm = new QFormLayout;
    remindForm->addRow(
        NewContactOptionLabel(this, QStringLiteral("lblDefaultRemindBirthdayBeforeDays"),
            QStringLiteral("Remind &birthday before days:"), edtDefaultRemindBirthdayBeforeDays),
        edtDefaultRemindBirthdayBeforeDays);
    remindForm->addRow(
        NewContactOptionLabel(this, QStringLiteral("lblDefaultRemindAnniversaryBeforeDays"),
            QStringLiteral("Remind a&nniversary before days:"), edtDefaultRemindAnniversaryBeforeDays),
        edtDefaultRemindAnniversaryBeforeDays);
    remindForm->addRow(NewContactOptionLabel(this, QStringLiteral("lblDefaultCountry"),
                           QStringLiteral("Default &country/region:"), edtDefaultCountry),
        edtDefaultCountry);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(namesForm);
    layout->addWidget(gbIMTitles);
    layout->addLayout(remindForm);
    layout->addStretch();
}

QString TContactOptionsFrame::GetTitle() const
{
    return InfoClassOf(TContact::ClassType()).GetInfoPluralCaption();
}

// The hidden title order box is filled like the visible ones, because Save reads it too and would
// otherwise write its first entry over the stored value.
void TContactOptionsFrame::Load()
{
    const TOptions& options = *TOptions::GetInstance();
    TGeneralFileOptions& fileOptions = TFileOptions::GetInstance()->GetGeneralOptions();
    SelectContactOrder(cbEnterContactNameKind, options.GetEnterContactNameKind());
    SelectContactOrder(cbEnterPartialNameOrder, options.GetEnterPartialNameOrder());
    SelectContactOrder(cbDefaultFullNameOrder, options.GetDefaultFullNameOrder());
    SelectContactOrder(cbDefaultEngFullNameOrder, options.GetDefaultEngFullNameOrder());
    SelectContactOrder(cbDefaultContactTitleOrder, options.GetDefaultContactTitleOrder());
    for (int i = 0; i < edtIMTitles.size(); ++i)
        edtIMTitles[i]->setText(*IMTitleField(fileOptions, i));
    edtDefaultRemindBirthdayBeforeDays->setValue(options.GetDefaultRemindBirthdayBeforeDays());
    edtDefaultRemindAnniversaryBeforeDays->setValue(options.GetDefaultRemindAnniversaryBeforeDays());
    // The country is read through TRegionManager but saved through TOptions, so the text shown is
    // remembered and Save compares with that instead of with a TOptions getter.
    shownCountry_ = TRegionManager::GetDefaultCountry();
    edtDefaultCountry->setText(shownCountry_);
}

void TContactOptionsFrame::Validate(const TShowPage& showPage)
{
    CheckNames(showPage, edtIMTitles);
}

// One difference is enough to write all settings of the page; without any, nothing is written and
// 0 is returned. Texts are compared and stored trimmed, so a space typed after a caption that was
// stored without one does not count as a change.
TOptionsChangedFlags TContactOptionsFrame::Save()
{
    TOptions& options = *TOptions::GetInstance();
    TGeneralFileOptions& fileOptions = TFileOptions::GetInstance()->GetGeneralOptions();
    bool changed = ContactOrderOf(cbEnterContactNameKind) != options.GetEnterContactNameKind()
        || ContactOrderOf(cbEnterPartialNameOrder) != options.GetEnterPartialNameOrder()
        || ContactOrderOf(cbDefaultFullNameOrder) != options.GetDefaultFullNameOrder()
        || ContactOrderOf(cbDefaultEngFullNameOrder) != options.GetDefaultEngFullNameOrder()
        || ContactOrderOf(cbDefaultContactTitleOrder) != options.GetDefaultContactTitleOrder()
        || edtDefaultRemindBirthdayBeforeDays->value() != options.GetDefaultRemindBirthdayBeforeDays()
        || edtDefaultRemindAnniversaryBeforeDays->value() != options.GetDefaultRemindAnniversaryBeforeDays()
        || edtDefaultCountry->text().trimmed() != shownCountry_;
    for (int i = 0; i < edtIMTitles.size(); ++i)
        changed = changed || edtIMTitles[i]->text().trimmed() != *IMTitleField(fileOptions, i);
    if (!changed)
        return 0;
    options.SetEnterContactNameKind(ContactOrderOf(cbEnterContactNameKind));
    options.SetEnterPartialNameOrder(ContactOrderOf(cbEnterPartialNameOrder));
    options.SetDefaultFullNameOrder(ContactOrderOf(cbDefaultFullNameOrder));
    options.SetDefaultEngFullNameOrder(ContactOrderOf(cbDefaultEngFullNameOrder));
    options.SetDefaultContactTitleOrder(ContactOrderOf(cbDefaultContactTitleOrder));
    for (int i = 0; i < edtIMTitles.size(); ++i)
        *IMTitleField(fileOptions, i) = edtIMTitles[i]->text().trimmed();
    options.SetDefaultRemindBirthdayBeforeDays(edtDefaultRemindBirthdayBeforeDays->value());
    options.SetDefaultRemindAnniversaryBeforeDays(edtDefaultRemindAnniversaryBeforeDays->value());
    // Moves the base of the comparison along, so a second Save without further typing finds no
    // difference.
    shownCountry_ = edtDefaultCountry->text().trimmed();
    options.SetDefaultCountry(shownCountry_);
    return ocfContact;
}

TContactCustomFieldsOptionsFrame::TContactCustomFieldsOptionsFrame(QWidget* owner)
    : TOptionsBaseFrame(owner)
    , gbCustomFields(NamedContactOption(
          new QGroupBox(QStringLiteral("Contact Custom Fields"), this), QStringLiteral("gbCustomFields")))
{
    setObjectName(QStringLiteral("ContactCustomFieldsOptionsFrame"));
    auto* form = new QFormLayout(gbCustomFields);
    // The numbers in names and captions start at 1, the list positions at 0: edtCustomField1Title
    // sits at index 0, where CustomFieldNameField expects it.
    for (int i = 1; i <= 6; ++i) {
        auto* edit = NamedContactOption(
            new QLineEdit(gbCustomFields), QStringLiteral("edtCustomField%1Title").arg(i));
        edtCustomFieldTitles.append(edit);
        form->addRow(NewContactOptionLabel(gbCustomFields, QStringLiteral("lblCustomField%1Title").arg(i),
                         QStringLiteral("Custom Field %1:").arg(i), edit),
            edit);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbCustomFields);
    layout->addStretch();
}

QString TContactCustomFieldsOptionsFrame::GetTitle() const
{
    return TKoRSStore::GetInstance()->GetOptionsSubTypeName_ContactCustomFields();
}

void TContactCustomFieldsOptionsFrame::Load()
{
    TGeneralFileOptions& fileOptions = TFileOptions::GetInstance()->GetGeneralOptions();
    for (int i = 0; i < edtCustomFieldTitles.size(); ++i)
        edtCustomFieldTitles[i]->setText(*CustomFieldNameField(fileOptions, i));
}

void TContactCustomFieldsOptionsFrame::Validate(const TShowPage& showPage)
{
    CheckNames(showPage, edtCustomFieldTitles);
}

TOptionsChangedFlags TContactCustomFieldsOptionsFrame::Save()
{
    TGeneralFileOptions& fileOptions = TFileOptions::GetInstance()->GetGeneralOptions();
    bool changed = false;
    for (int i = 0; i < edtCustomFieldTitles.size(); ++i)
        changed
            = changed || edtCustomFieldTitles[i]->text().trimmed() != *CustomFieldNameField(fileOptions, i);
    if (!changed)
        return 0;
    for (int i = 0; i < edtCustomFieldTitles.size(); ++i)
        *CustomFieldNameField(fileOptions, i) = edtCustomFieldTitles[i]->text().trimmed();
    return ocfContact;
}

TContactAddressOrderOptionsFrame::TContactAddressOrderOptionsFrame(QWidget* owner)
    : TOptionsBaseFrame(owner)
    , gbAddressParts(NamedContactOption(new QGroupBox(QStringLiteral("Structure of Contact Address"), this),
          QStringLiteral("gbAddressParts")))
    , lbAddressParts(NamedContactOption(new QListWidget(gbAddressParts), QStringLiteral("lbAddressParts")))
    , btnMoveUp(NamedContactOption(
          new QPushButton(QStringLiteral("Move &Up"), gbAddressParts), QStringLiteral("btnMoveUp")))
    , btnMoveDown(NamedContactOption(
          new QPushButton(QStringLiteral("Move &Down"), gbAddressParts), QStringLiteral("btnMoveDown")))
{
    setObjectName(QStringLiteral("ContactAddressOrderOptionsFrame"));
    auto* partsLayout = new QHBoxLayout(gbAddressParts);
    partsLayout->addWidget(lbAddressParts, 1);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(btnMoveUp);
    buttons->addWidget(btnMoveDown);
    buttons->addStretch();
    partsLayout->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbAddressParts);
    layout->addStretch();
    connect(lbAddressParts, &QListWidget::currentRowChanged, this,
        &TContactAddressOrderOptionsFrame::UpdateButtons);
    connect(btnMoveUp, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] { Move(1); });
}

QString TContactAddressOrderOptionsFrame::GetTitle() const
{
    return TKoRSStore::GetInstance()->GetOptionsSubTypeName_ContactAddressOrder();
}

// Rebuilds the list from the stored order. An item shows the part's name but carries its number
// under Qt::UserRole, and Save reads only that number.
void TContactAddressOrderOptionsFrame::Load()
{
    const TEnterAddressOrder order(TOptions::GetInstance()->GetEnterAddressOrder());
    // Kept in the form GetCode returns, so that Save compares two codes made in the same way.
    loadedCode_ = order.GetCode();
    lbAddressParts->clear();
    for (int i = 0; i < TEnterAddressOrder::PartCount; ++i) {
        const int part = int(order.GetPart(i));
        auto* item = new QListWidgetItem(TContactTypesUtils::GetAddressPartName(part), lbAddressParts);
        item->setData(Qt::UserRole, part);
    }
    lbAddressParts->setCurrentRow(0);
    UpdateButtons();
}

// Up needs a row above the selected one and Down a row below it. Without a selection currentRow is
// -1 and both are disabled. In a list of five, row 0 allows only Down and row 4 only Up.
void TContactAddressOrderOptionsFrame::UpdateButtons()
{
    const int row = lbAddressParts->currentRow();
    btnMoveUp->setEnabled(row > 0);
    btnMoveDown->setEnabled(row >= 0 && row < lbAddressParts->count() - 1);
}

void TContactAddressOrderOptionsFrame::Move(int step)
{
    const int row = lbAddressParts->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= lbAddressParts->count())
        return;
    // takeItem passes ownership to the caller and closes the gap; insertItem gives the item back
    // to the list. Moving row 1 down gives target 2: after the removal the old row 2 sits at row
    // 1, so inserting at 2 lands just below it.
    QListWidgetItem* item = lbAddressParts->takeItem(row);
    lbAddressParts->insertItem(target, item);
    // Taking the item out moved the selection to another row. Selecting it again lets repeated
    // clicks carry the same part further.
    lbAddressParts->setCurrentRow(target);
    UpdateButtons();
}

// Puts the part of each row into the same position of an order object and compares the resulting
// code with the loaded one. Only the final order counts, so moving a part down and up again writes
// nothing.
TOptionsChangedFlags TContactAddressOrderOptionsFrame::Save()
{
    TEnterAddressOrder order(loadedCode_);
    for (int i = 0; i < lbAddressParts->count(); ++i)
        order.SetPart(i, TAddressPart(lbAddressParts->item(i)->data(Qt::UserRole).toInt()));
    const QString code = order.GetCode();
    if (code.compare(loadedCode_, Qt::CaseInsensitive) == 0)
        return 0;
    TOptions::GetInstance()->SetEnterAddressOrder(code);
    loadedCode_ = code;
    return ocfContact;
}
