/*
 * Lets one edit serve several columns of a contact, with a combo beside it choosing the column.
 * The tables give each kind its entries, and TContactSwitchEntries looks up columns and picks the
 * entry to open on. For TContactSwitchableEdit the order of calls is FillItems and SetDataSource,
 * then ChooseValue for each contact. After that, a choice in the combo rebinds the edit through
 * Rebind. Entries are identified by the value stored in the combo item, not by its position.
 */
#include "contacts/ContactSwitchableEdit.h"

#include "Exception.h"
#include "contacts/Contact.h"
#include "controls/qrDBControls.h"

#include <QSignalBlocker>

namespace
{

const std::vector<TContactSwitchEntry> kBusinessPhones
    = {{0, "C_BusinessPhone", "Business Phone"}, {1, "C_BusinessPhone2", "Business Phone 2"},
        {2, "C_BusinessPhone3", "Business Phone 3"}, {3, "C_BusinessPhone4", "Business Phone 4"}};
const std::vector<TContactSwitchEntry> kHomePhones
    = {{0, "C_HomePhone", "Home Phone"}, {1, "C_HomePhone2", "Home Phone 2"},
        {2, "C_HomePhone3", "Home Phone 3"}, {3, "C_HomePhone4", "Home Phone 4"}};
const std::vector<TContactSwitchEntry> kFaxes
    = {{0, "C_BusinessFax", "Business Fax"}, {1, "C_HomeFax", "Home Fax"}};
// Without the PHS entry the pager stands at combo index 4 but keeps value 5, which is why lookups
// go by value.
const std::vector<TContactSwitchEntry> kMobiles = {{0, "C_Mobile", "Mobile Phone"},
    {1, "C_Mobile2", "Mobile Phone 2"}, {2, "C_Mobile3", "Mobile Phone 3"},
    {3, "C_Mobile4", "Mobile Phone 4"}, {4, "C_PAS", "Personal Handy Phone (PHS)"}, {5, "C_Pager", "Pager"}};
const std::vector<TContactSwitchEntry> kEmails = {{0, "C_Email", "E-mail"}, {1, "C_Email2", "E-mail 2"},
    {2, "C_Email3", "E-mail 3"}, {3, "C_Email4", "E-mail 4"}};
const std::vector<TContactSwitchEntry> kWebPages
    = {{0, "C_BusinessWebPage", "Business Web Page"}, {1, "C_PersonalWebPage", "Personal Web Page"}};
// These captions are empty because FillItems takes the titles from its caller.
const std::vector<TContactSwitchEntry> kIMs
    = {{0, "C_IM", ""}, {1, "C_IM2", ""}, {2, "C_IM3", ""}, {3, "C_IM4", ""}};

// Must equal the value of the C_PAS entry in kMobiles.
constexpr int kPHSValue = 4;

bool Filled(const TContact& contact, const char* fieldName)
{
    return !contact.FieldByName(QLatin1String(fieldName)).AsString().isEmpty();
}

// The second entry when only its column is filled, else the first.
int SecondWhenOnlyItIsFilled(const TContact& contact, const char* first, const char* second, int secondValue)
{
    // When both columns are filled, or both are empty, the result is 0, the first entry.
    return !Filled(contact, first) && Filled(contact, second) ? secondValue : 0;
}

} // namespace

const std::vector<TContactSwitchEntry>& TContactSwitchEntries::Of(TContactSwitchKind kind)
{
    switch (kind) {
    case TContactSwitchKind::BusinessPhone:
        return kBusinessPhones;
    case TContactSwitchKind::HomePhone:
        return kHomePhones;
    case TContactSwitchKind::Fax:
        return kFaxes;
    case TContactSwitchKind::Mobile:
        return kMobiles;
    case TContactSwitchKind::Email:
        return kEmails;
    case TContactSwitchKind::WebPage:
        return kWebPages;
    case TContactSwitchKind::IM:
        return kIMs;
    }
    // Reached only by a value outside the enumeration. The return after it still gives the caller
    // a valid reference.
    QR_ASSERT(false);
    return kIMs;
}

QString TContactSwitchEntries::FieldOf(TContactSwitchKind kind, int value)
{
    for (const TContactSwitchEntry& entry : Of(kind))
        if (entry.Value == value)
            return QLatin1String(entry.FieldName);
    QR_ASSERT(false);
    return QString();
}

// The result must be an entry the combo really lists, because ChooseValue asserts that it finds
// the value. That is why PHS is considered only when it is offered.
int TContactSwitchEntries::InitialValue(TContactSwitchKind kind, const TContact& contact, bool phsOffered)
{
    switch (kind) {
    case TContactSwitchKind::BusinessPhone:
    case TContactSwitchKind::HomePhone:
    case TContactSwitchKind::Email:
        return 0;
    case TContactSwitchKind::Fax:
        return SecondWhenOnlyItIsFilled(contact, "C_BusinessFax", "C_HomeFax", 1);
    case TContactSwitchKind::Mobile:
        // PHS goes before the pager: with C_Mobile empty and both others filled the result is 4,
        // or 5 when PHS is not offered. C_Mobile2 to C_Mobile4 play no part in the choice.
        if (!Filled(contact, "C_Mobile") && phsOffered && Filled(contact, "C_PAS"))
            return kPHSValue;
        return SecondWhenOnlyItIsFilled(contact, "C_Mobile", "C_Pager", 5);
    case TContactSwitchKind::WebPage:
        return SecondWhenOnlyItIsFilled(contact, "C_BusinessWebPage", "C_PersonalWebPage", 1);
    case TContactSwitchKind::IM:
        // The first filled column wins: if C_IM3 and C_IM4 are filled and the first two are empty,
        // the result is 2.
        for (const TContactSwitchEntry& entry : kIMs)
            if (Filled(contact, entry.FieldName))
                return entry.Value;
        return 0;
    }
    QR_ASSERT(false);
    return 0;
}

// The name yields the object names, so "Fax" gives cboFaxType and edtFax. Both widgets belong to
// the parent widget, as does this object.
TContactSwitchableEdit::TContactSwitchableEdit(TContactSwitchKind kind, QWidget* parent, const QString& name)
    : QObject(parent)
    , kind_(kind)
    , cboType_(new QComboBox(parent))
    , edit_(new TqrDBEdit(parent))
{
    setObjectName(name);
    cboType_->setObjectName(QStringLiteral("cbo") + name + QStringLiteral("Type"));
    edit_->setObjectName(QStringLiteral("edt") + name);
    connect(cboType_, &QComboBox::currentIndexChanged, this, &TContactSwitchableEdit::Rebind);
}

void TContactSwitchableEdit::FillItems(bool phsOffered, const QStringList& imTitles)
{
    // Read before the combo is cleared, so that the same entry can be chosen again afterwards. On
    // the first fill the combo is empty and this is 0.
    const int chosen = ChosenValue();
    // Clearing and adding items moves the current index, and each move would otherwise call
    // Rebind.
    const QSignalBlocker quiet(cboType_);
    cboType_->clear();
    for (const TContactSwitchEntry& entry : TContactSwitchEntries::Of(kind_)) {
        if (kind_ == TContactSwitchKind::Mobile && entry.Value == kPHSValue && !phsOffered)
            continue;
        QString caption = QLatin1String(entry.Caption);
        if (kind_ == TContactSwitchKind::IM) {
            // The IM kind needs a title for each of its four entries; the default empty list fails
            // here.
            QR_ASSERT(entry.Value >= 0 && entry.Value < imTitles.size());
            caption = imTitles[entry.Value];
        }
        cboType_->addItem(caption, entry.Value);
    }
    const int index = cboType_->findData(chosen);
    cboType_->setCurrentIndex(index >= 0 ? index : 0);
}

void TContactSwitchableEdit::ChooseValue(int value)
{
    const int index = cboType_->findData(value);
    QR_ASSERT(index >= 0);
    // The combo sends no signal when the index stays the same. After the first FillItems index 0
    // is already current, so choosing value 0 would leave the edit unbound without this direct
    // call.
    if (index == cboType_->currentIndex())
        Rebind();
    else
        cboType_->setCurrentIndex(index);
}

int TContactSwitchableEdit::ChosenValue() const
{
    return cboType_->currentIndex() >= 0 ? cboType_->currentData().toInt() : 0;
}

void TContactSwitchableEdit::Rebind()
{
    // Does nothing until a source is set and an entry is current, so signals that come during
    // set-up are harmless.
    if (source_ != nullptr && cboType_->currentIndex() >= 0)
        edit_->Bind(source_, TContactSwitchEntries::FieldOf(kind_, ChosenValue()));
}
