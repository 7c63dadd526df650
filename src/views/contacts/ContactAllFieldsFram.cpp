/*
 * Builds the rows of the contact details pane and decides which of them each field group shows.
 * ArrangeRows takes fresh rows from TContactColumns, reorders names and addresses by the user's
 * options, fills in the captions that come from options and hands the result to the base.
 * IsRowVisible then filters by the chosen range, using the cached default country, middle name
 * support and name entry kind. Option and language changes refresh those cached values before the
 * rows are rebuilt or updated.
 */
#include "contacts/ContactAllFieldsFram.h"

#include "Field.h"
#include "KoMultiLang.h"
#include "Local.h"
#include "Options.h"
#include "contacts/Contact.h"
#include "contacts/ContactColumns.h"
#include "contacts/ContactTypes.h"
#include "contacts/RegionManager.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace
{

// Both address lists are indexed by the part number of TEnterAddressOrder, so they must keep the
// same sequence: street, city, state, zip code, country.
const char* const kBusinessAddress[]
    = {"C_BusinessStreet", "C_BusinessCity", "C_BusinessState", "C_BusinessZipcode", "C_BusinessCountry"};
const char* const kHomeAddress[]
    = {"C_HomeStreet", "C_HomeCity", "C_HomeState", "C_HomeZipcode", "C_HomeCountry"};

// Gives the first match, or -1 when no row has the field.
int IndexOfField(const TGridColumns& rows, const QString& fieldName)
{
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[i].FieldName == fieldName)
            return i;
    return -1;
}

// Takes the row of the field out and puts it where the row of another field stood.
void MoveRowTo(TGridColumns& rows, const QString& moved, const QString& target)
{
    const int from = IndexOfField(rows, moved);
    // Taken before the erase and deliberately not adjusted after it. Moving down from 0 to 2 puts
    // the row just after the target, which has slid to 1; moving up from 2 to 0 puts it just
    // before the target.
    const int to = IndexOfField(rows, target);
    if (from < 0 || to < 0)
        return;
    TGridColumn row = rows[from];
    rows.erase(rows.begin() + from);
    rows.insert(rows.begin() + to, std::move(row));
}

// The design order is first, middle, last. Order 1 moves the last name from 2 to 0, giving last,
// first, middle; order 0 would turn that back by moving it to the middle name's place. Other
// values change nothing.
void OrderNameRows(TGridColumns& rows, int partialNameOrder)
{
    const QString first = QStringLiteral("C_FirstName");
    const QString last = QStringLiteral("C_LastName");
    const bool lastBeforeFirst = IndexOfField(rows, last) < IndexOfField(rows, first);
    if (partialNameOrder == 0 && lastBeforeFirst)
        MoveRowTo(rows, last, QStringLiteral("C_MiddleName"));
    else if (partialNameOrder == 1 && !lastBeforeFirst)
        MoveRowTo(rows, last, first);
}

// The five rows of one address, consecutive from the lowest position any of them holds, in the
// entry order.
void OrderAddressRows(TGridColumns& rows, const char* const (&address)[5], const TEnterAddressOrder& order)
{
    // Starts past the end so that the minimum below finds the first address row. For the business
    // rows of the design order, at 7 to 11, it ends as 7.
    int start = int(rows.size());
    TGridColumns parts;
    for (const char* name : address) {
        const int index = IndexOfField(rows, QLatin1String(name));
        QR_ASSERT(index >= 0);
        start = std::min(start, index);
    }
    // The rows are copied in entry order before any is erased. The order has to name each part
    // once, since all five rows go and only the copies come back.
    for (int position = 0; position < TEnterAddressOrder::PartCount; ++position) {
        const int part = static_cast<int>(order.GetPart(position));
        QR_ASSERT(part >= 0 && part < TEnterAddressOrder::PartCount);
        parts.push_back(rows[IndexOfField(rows, QLatin1String(address[part]))]);
    }
    // The index is looked up anew each time because every erase shifts the later rows. Nothing
    // before start is removed, so start stays valid for the insert.
    for (const char* name : address)
        rows.erase(rows.begin() + IndexOfField(rows, QLatin1String(name)));
    rows.insert(rows.begin() + start, parts.begin(), parts.end());
}

bool IsCountryField(const QString& fieldName)
{
    return fieldName == QLatin1String("C_BusinessCountry") || fieldName == QLatin1String("C_HomeCountry");
}

bool IsNamePartField(const QString& fieldName)
{
    return fieldName == QLatin1String("C_FirstName") || fieldName == QLatin1String("C_MiddleName")
        || fieldName == QLatin1String("C_LastName");
}

// A stored 2 counts as no gender, just like a missing field or a null value.
bool IsGenderUnset(const TField* field)
{
    return field == nullptr || field->IsNull() || field->AsInteger() == 2;
}

} // namespace

TContactAllFieldsFrame::TContactAllFieldsFrame(QWidget* owner)
    : TInfoAllFieldsFrame(owner)
    , defaultCountry_(TRegionManager::GetDefaultCountry())
    , supportsMiddleName_(TLocal::GetInstance()->GetSupportsMiddleName())
{
    setObjectName(QStringLiteral("ContactAllFieldsFrame"));
    // Most captions fit beside their values in a narrow pane; a width the user set for contacts replaces it.
    grdAllFields->SetRowHeaderWidth(180);
    TOptionsNotificationMgr::GetInstance()->AddListener(this, &TContactAllFieldsFrame::ContactOptionsChanged);
    ArrangeRows();
}

TContactAllFieldsFrame::~TContactAllFieldsFrame()
{
    // The manager can come back null here, and then there is no listener to remove.
    if (TOptionsNotificationMgr* notifications = TOptionsNotificationMgr::GetInstance(false))
        notifications->RemoveListener(this, &TContactAllFieldsFrame::ContactOptionsChanged);
}

const TInfoClass& TContactAllFieldsFrame::InfoClass() const
{
    return TContact::ClassType();
}

// Starts from the design rows on every call, so an earlier arrangement never influences the next
// one.
void TContactAllFieldsFrame::ArrangeRows()
{
    const TOptions& options = *TOptions::GetInstance();
    namePartsDerived_ = options.GetEnterContactNameKind() == 1;
    TGridColumns rows = TContactColumns::DetailRows(&TInfoAllFieldsFrame::RowName);
    OrderNameRows(rows, options.GetEnterPartialNameOrder());
    const TEnterAddressOrder addressOrder(options.GetEnterAddressOrder());
    OrderAddressRows(rows, kBusinessAddress, addressOrder);
    OrderAddressRows(rows, kHomeAddress, addressOrder);
    const QStringList captioned = TContactColumns::OptionCaptionedFields();
    const QStringList captions = TContactColumns::OptionCaptions();
    for (TGridColumn& row : rows) {
        // The two lists run in parallel: the position of a field in captioned is that of its
        // caption in captions.
        const int option = captioned.indexOf(row.FieldName);
        if (option >= 0)
            row.Caption = captions[option];
    }
    SetRows({{QStringLiteral("catGeneral"), QStringLiteral("General"), std::move(rows)}});
}

QStringList TContactAllFieldsFrame::RowFieldNames() const
{
    QStringList names;
    for (const TVerticalGridCategory& category : grdAllFields->Model()->Categories())
        for (const TGridColumn& row : category.Rows)
            names.append(row.FieldName);
    return names;
}

void TContactAllFieldsFrame::FillFieldRangeItems(QComboBox& items) const
{
    TInfoAllFieldsFrame::FillFieldRangeItems(items);
    const TKoRSStore* texts = TKoRSStore::GetInstance();
    // Placed after the base call, so it covers only the two additions and keeps them from being
    // reported as a selection change.
    const QSignalBlocker quiet(items);
    items.addItem(texts->GetContactBusinessFields(), static_cast<int>(cfrBusiness));
    items.addItem(texts->GetContactHomeFields(), static_cast<int>(cfrHome));
}

// The order of the tests matters. An unsupported middle name is hidden in every range, even All,
// and derived name parts in every range but All. The Business and Home groups go by the row name
// alone, so their empty rows show too.
bool TContactAllFieldsFrame::IsRowVisible(const TGridColumn& row, const TField* field) const
{
    const TInfoFieldRange range = GetFieldRange();
    if (row.FieldName == QLatin1String("C_MiddleName") && !supportsMiddleName_)
        return false;
    if (namePartsDerived_ && IsNamePartField(row.FieldName) && range != TInfoFieldRange::All)
        return false;
    if (range == cfrBusiness)
        return row.Name.contains(QLatin1String("Business"));
    if (range == cfrHome)
        return row.Name.contains(QLatin1String("Home"));
    const bool gender = row.FieldName == QLatin1String("C_Gender");
    if (range == TInfoFieldRange::Filled) {
        // With France as the default country, a row holding France is left out of the filled
        // fields while one holding Spain is shown.
        if (IsCountryField(row.FieldName))
            return field != nullptr && !field->AsString().isEmpty() && field->AsString() != defaultCountry_;
        if (gender)
            return !IsGenderUnset(field);
    }
    if (range == TInfoFieldRange::Empty && gender)
        return IsGenderUnset(field);
    return TInfoAllFieldsFrame::IsRowVisible(row, field);
}

void TContactAllFieldsFrame::LanguageChanged()
{
    TInfoAllFieldsFrame::LanguageChanged();
    const bool supportsMiddleName = TLocal::GetInstance()->GetSupportsMiddleName();
    // The rows are updated only when the new language differs in middle name support, the one
    // language setting that IsRowVisible uses.
    if (supportsMiddleName != supportsMiddleName_) {
        supportsMiddleName_ = supportsMiddleName;
        UpdateRows();
    }
}

void TContactAllFieldsFrame::ContactOptionsChanged(TOptionsChangedFlags flags)
{
    if (!(flags & ocfContact))
        return;
    // Read again before ArrangeRows, so that the new rows are judged by the new default country.
    defaultCountry_ = TRegionManager::GetDefaultCountry();
    ArrangeRows();
}
