/*
 * Shows and edits one of a contact's two addresses at a time through a single set of data-bound
 * controls. The address type box decides the column prefix, C_Business or C_Home; Rebind points
 * the controls at those columns, and Column and Value resolve later reads and writes the same way.
 * SetContact subscribes to the country, state and city columns, so that a change refills the
 * dependent lists and may look up a zip code. ControlsInEntryOrder reads the grid, so it has
 * nothing to return until ArrangeRows has filled it.
 */
#include "contacts/ContactAddressPanel.h"

#include "Exception.h"
#include "Local.h"
#include "contacts/Contact.h"
#include "contacts/ContactTypes.h"
#include "contacts/RegionManager.h"
#include "controls/qrDBControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QSignalBlocker>

namespace
{

constexpr int kAddressRowHeight = 28;
constexpr int kStreetRowHeight = 56;
// Stored when the mailing box is cleared. It equals neither address type (0 or 1), so the box then
// shows unchecked for both.
constexpr int kMailingNeither = 3;

// Replaces the list but keeps the typed text, which need not be among the new items. The text is
// saved first because clear also empties the edit field, and restored last because addItems on an
// empty box selects the first item. Signals stay blocked so that a refill does not pass for a
// user's choice.
void SetSortedItems(QComboBox& box, QStringList items)
{
    items.sort(Qt::CaseInsensitive);
    const QSignalBlocker quiet(box);
    const QString text = box.currentText();
    box.clear();
    box.addItems(items);
    box.setEditText(text);
}

} // namespace

TContactAddressPanel::TContactAddressPanel(
    QWidget* parent, TDataSource* source, QGridLayout* layout, int firstRow, int column)
    : QObject(parent)
    , cboAddressType(new QComboBox(parent))
    , chkIsMailingAddress(new QCheckBox(QStringLiteral("T&his is the mailing address"), parent))
    , lblZipcode(new QLabel(QStringLiteral("&Zip code:"), parent))
    , edtZipcode(new TqrDBEdit(parent))
    , lblState(new QLabel(QStringLiteral("St&ate:"), parent))
    , cboState(new TqrDBComboBox(parent))
    , lblCity(new QLabel(QStringLiteral("Cit&y:"), parent))
    , cboCity(new TqrDBComboBox(parent))
    , lblStreet(new QLabel(QStringLiteral("St&reet:"), parent))
    , mmStreet(new TqrDBMemo(parent))
    , lblCountry(new QLabel(QStringLiteral("Country&/Region:"), parent))
    , cboCountry(new TqrDBComboBox(parent))
    , source_(source)
    , layout_(layout)
    , firstRow_(firstRow)
    , column_(column)
    , regions_(std::make_unique<TRegionManager>(TLocal::GetInstance()->GetRegionInfoFileName()))
{
    setObjectName(QStringLiteral("AddressPanel"));
    const std::pair<QWidget*, const char*> names[]
        = {{cboAddressType, "cboAddressType"}, {chkIsMailingAddress, "chkIsMailingAddress"},
            {lblZipcode, "lblZipcode"}, {edtZipcode, "edtZipcode"}, {lblState, "lblState"},
            {cboState, "cboState"}, {lblCity, "lblCity"}, {cboCity, "cboCity"}, {lblStreet, "lblStreet"},
            {mmStreet, "mmStreet"}, {lblCountry, "lblCountry"}, {cboCountry, "cboCountry"}};
    for (const auto& [widget, name] : names)
        widget->setObjectName(QLatin1String(name));
    // The item data carries the enum number that ShownAddressType and ShowAddressType work with,
    // so neither depends on the caption or the position.
    cboAddressType->addItem(
        QStringLiteral("Business Address"), static_cast<int>(TContactAddressType::Business));
    cboAddressType->addItem(QStringLiteral("Home Address"), static_cast<int>(TContactAddressType::Home));
    for (TqrDBComboBox* box : {cboState, cboCity, cboCountry})
        box->setEditable(true);
    lblZipcode->setBuddy(edtZipcode);
    lblState->setBuddy(cboState);
    lblCity->setBuddy(cboCity);
    lblStreet->setBuddy(mmStreet);
    lblCountry->setBuddy(cboCountry);
    mmStreet->setFixedHeight(kStreetRowHeight - 4);
    // The countries depend on neither the contact nor the address type, so they are filled only
    // here.
    SetSortedItems(*cboCountry, regions_->GetCountryNames());
    // Connected after the items are added, because adding the first one already changes the
    // current index. The call to Rebind below then does the first binding; with no contact yet it
    // stops after that.
    connect(cboAddressType, &QComboBox::currentIndexChanged, this, &TContactAddressPanel::Rebind);
    connect(chkIsMailingAddress, &QCheckBox::toggled, this, &TContactAddressPanel::MailingCheckChanged);
    Rebind();
}

TContactAddressPanel::~TContactAddressPanel() = default;

void TContactAddressPanel::ArrangeRows(const TEnterAddressOrder& order)
{
    // The index in this array is the part number that the entry order gives: 0 street, 1 city, 2
    // state, 3 zip code, 4 country. Reordering the pairs would put controls in the wrong rows.
    const std::pair<QLabel*, QWidget*> parts[] = {{lblStreet, mmStreet}, {lblCity, cboCity},
        {lblState, cboState}, {lblZipcode, edtZipcode}, {lblCountry, cboCountry}};
    // All pairs leave the grid before any is placed, so a rearrangement never finds a cell still
    // taken by its former pair.
    for (const auto& [label, control] : parts) {
        layout_->removeWidget(label);
        layout_->removeWidget(control);
    }
    for (int position = 0; position < TEnterAddressOrder::PartCount; ++position) {
        const int part = static_cast<int>(order.GetPart(position));
        QR_ASSERT(part >= 0 && part < TEnterAddressOrder::PartCount);
        const auto& [label, control] = parts[part];
        // With firstRow_ 3 and part 4 at position 0, the country pair lands in row 3.
        const int row = firstRow_ + position;
        // The street memo is taller than its label; the other labels sit level with their box.
        layout_->addWidget(
            label, row, column_, Qt::AlignLeft | (part == 0 ? Qt::AlignTop : Qt::AlignVCenter));
        layout_->addWidget(control, row, column_ + 1);
        // Set for every row, so the row that held the street before shrinks back from 56 to 28.
        layout_->setRowMinimumHeight(row, part == 0 ? kStreetRowHeight : kAddressRowHeight);
    }
}

QList<QWidget*> TContactAddressPanel::ControlsInEntryOrder() const
{
    QList<QWidget*> controls;
    for (int position = 0; position < TEnterAddressOrder::PartCount; ++position)
        if (QLayoutItem* item = layout_->itemAtPosition(firstRow_ + position, column_ + 1))
            controls.append(item->widget());
    return controls;
}

void TContactAddressPanel::SetContact(TContact* contact)
{
    // Must be set before the calls below, which all reach the contact through this member.
    contact_ = contact;
    if (contact_ == nullptr)
        return;
    FollowFieldChanges();
    FillStates();
    FillCities();
    ShowMailingCheck();
}

// Subscribes to both addresses at once, so switching the type needs no new handlers. The handlers
// resolve their columns through Column and therefore work on the shown address, whichever prefix
// fired.
void TContactAddressPanel::FollowFieldChanges()
{
    const auto follow = [this](const QString& fieldName, void (TContactAddressPanel::*handler)()) {
        contact_->AddFieldChangeHandler(fieldName, TFieldChangeHandler(this, handler));
    };
    for (const char* prefix : {"C_Business", "C_Home"}) {
        const QString country = QLatin1String(prefix) + QStringLiteral("Country");
        const QString state = QLatin1String(prefix) + QStringLiteral("State");
        const QString city = QLatin1String(prefix) + QStringLiteral("City");
        follow(country, &TContactAddressPanel::FillStates);
        follow(country, &TContactAddressPanel::FillCities);
        follow(state, &TContactAddressPanel::FillCities);
        for (const QString& part : {country, state, city})
            follow(part, &TContactAddressPanel::LookUpZipCode);
    }
}

void TContactAddressPanel::ShowAddressType(TContactAddressType type)
{
    // Rebind follows through the box's index signal, and only if the index really changes.
    cboAddressType->setCurrentIndex(cboAddressType->findData(static_cast<int>(type)));
}

TContactAddressType TContactAddressPanel::ShownAddressType() const
{
    return static_cast<TContactAddressType>(cboAddressType->currentData().toInt());
}

QString TContactAddressPanel::Column(const char* part) const
{
    const QString prefix = ShownAddressType() == TContactAddressType::Home ? QStringLiteral("C_Home")
                                                                           : QStringLiteral("C_Business");
    return prefix + QLatin1String(part);
}

QString TContactAddressPanel::Value(const char* part) const
{
    return contact_ != nullptr ? contact_->FieldByName(Column(part)).AsString() : QString();
}

void TContactAddressPanel::Rebind()
{
    edtZipcode->Bind(source_, Column("Zipcode"));
    cboState->Bind(source_, Column("State"));
    cboCity->Bind(source_, Column("City"));
    mmStreet->Bind(source_, Column("Street"));
    cboCountry->Bind(source_, Column("Country"));
    if (contact_ == nullptr)
        return;
    FillStates();
    FillCities();
    ShowMailingCheck();
}

void TContactAddressPanel::FillStates()
{
    SetSortedItems(*cboState, regions_->GetStateNames(Value("Country")));
}

void TContactAddressPanel::FillCities()
{
    SetSortedItems(*cboCity, regions_->GetCityNames(Value("Country"), Value("State")));
}

void TContactAddressPanel::LookUpZipCode()
{
    if (!Value("Zipcode").trimmed().isEmpty())
        return;
    const QString country = Value("Country");
    const QString state = Value("State");
    const QString city = Value("City");
    if (country.isEmpty() || state.isEmpty() || city.isEmpty())
        return;
    const QString zipCode = regions_->GetZipCode(country, state, city);
    if (zipCode.isEmpty())
        return;
    // Editing starts only once a code is found, so a fruitless look-up leaves the contact's state
    // alone. The zip code column has no handler here, so writing it does not start another
    // look-up.
    contact_->EnsureEditing();
    contact_->FieldByName(Column("Zipcode")).SetValue(zipCode);
}

void TContactAddressPanel::ShowMailingCheck()
{
    // Without the blocker, merely showing an address could change the contact: with Home (1)
    // stored and Business shown, unchecking the box would run MailingCheckChanged and store 3.
    const QSignalBlocker quiet(chkIsMailingAddress);
    chkIsMailingAddress->setChecked(
        contact_ != nullptr && contact_->GetMailingAddressType() == static_cast<int>(ShownAddressType()));
}

// One value serves both addresses, so checking the box for Home stores 1 and thereby takes the
// mark from Business.
void TContactAddressPanel::MailingCheckChanged(bool checked)
{
    if (contact_ == nullptr)
        return;
    contact_->EnsureEditing();
    contact_->SetMailingAddressType(checked ? static_cast<int>(ShownAddressType()) : kMailingNeither);
}
