/*
 * Implements what records share on top of their row: flags, priority, attachments, tree parent and
 * manual order, plus the lists of linked contacts, folders and categories. Columns are read and
 * written by field name, while the lists are made on first request and dropped when the row
 * changes. A record counts as modified when its row or an existing list is. While observing, it
 * passes updates and deletions of linked objects to the matching list and then has that list run
 * its change handlers.
 */
#include "records/InfoObjectBase.h"

#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "KoMultiLang.h"
#include "qrFormat.h"
#include "records/Category.h"
#include "records/Folder.h"
#include "records/InfoTypeRegistry.h"
#include "records/InfoTypeTable.h"

#include <cmath>

namespace
{

const QString kDeletedFlag = QStringLiteral("C_DeletedFlag");
const QString kPriority = QStringLiteral("C_Priority");
const QString kAttachmentFlag = QStringLiteral("C_AttachmentFlag");

// 1.7E+308 / 2147483647 as the extended value with exponent 43DF and mantissa F21689859E08C57E.
long double initialOrderFactor()
{
    constexpr unsigned long long mantissa = 0xF21689859E08C57EULL;
    // The mantissa is taken as a 64-bit integer, so its 63 fraction bits come off together with
    // the exponent bias 16383. 0x43DF is 17375, which leaves 929: the factor is mantissa x 2^929,
    // about 7.9E+298.
    constexpr int exponent = 0x43DF - 16383 - 63;
    return std::ldexp(static_cast<long double>(mantissa), exponent);
}

// The class of contacts, once its module registered it. Asked as every record is made, saved, loaded
// and freed: looked up again only after a registration.
const TDomainClass* contactClass()
{
    static const QString key = TInfoTypeRegistry::GUIDKey(TInfoTypeTable::ContactGUID());
    static int revision = -1;
    static const TDomainClass* found = nullptr;
    if (revision != TInfoTypeRegistry::Revision()) {
        // A null answer is kept as well, until the registry's revision moves, so callers must
        // expect null.
        found = TInfoTypeRegistry::GetInfoClassOfKey(key);
        revision = TInfoTypeRegistry::Revision();
    }
    return found;
}

} // namespace

TInfoObject::~TInfoObject() = default;

// ---- columns

bool TInfoObject::GetDeletedFlag() const
{
    return FieldByName(kDeletedFlag).AsBoolean();
}

void TInfoObject::SetDeletedFlag(bool value)
{
    FieldByName(kDeletedFlag).SetAsBoolean(value);
}

int TInfoObject::GetPriority() const
{
    return FieldByName(kPriority).AsInteger();
}

void TInfoObject::SetPriority(quint8 value)
{
    FieldByName(kPriority).SetAsInteger(value);
}

bool TInfoObject::GetAttachmentFlag() const
{
    return FieldByName(kAttachmentFlag).AsBoolean();
}

void TInfoObject::SetAttachmentFlag(bool value)
{
    FieldByName(kAttachmentFlag).SetAsBoolean(value);
}

QString TInfoObject::GetAttachments() const
{
    return FieldByName(GetInfoClass().GetAttachmentsFieldName()).AsString();
}

void TInfoObject::SetAttachments(const QString& text)
{
    // Initialize ties RecomputeAttachmentFlag to this column, so the flag is not set here.
    TField& field = FieldByName(GetInfoClass().GetAttachmentsFieldName());
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        field.Clear();
    else
        field.SetAsString(trimmed);
}

bool TInfoObject::AddAttachment(const TAttachmentFileChooser& chooser)
{
    return AddAttachmentFile(chooser, &TqrAttachmentList::Add);
}

bool TInfoObject::AddAttachmentLink(const TAttachmentFileChooser& chooser)
{
    return AddAttachmentFile(chooser, &TqrAttachmentList::AddLink);
}

// The member pointer selects copying or linking; the rest is the same for both. The work is done
// on a scratch list parsed from the column's text, and the record is touched only once that list
// has grown.
bool TInfoObject::AddAttachmentFile(
    const TAttachmentFileChooser& chooser, int (TqrAttachmentList::*add)(const QString&))
{
    const QString fileName = chooser(nullptr);
    if (fileName.isEmpty())
        return false;
    // The list would drop the name without a word.
    if (!TqrAttachmentUtils::CanStoreName(fileName))
        throw Exception(TqrAttachmentUtils::NameNotStorableText(fileName));
    TqrAttachmentList attachments;
    attachments.SetText(GetAttachments());
    const int before = attachments.GetCount();
    (attachments.*add)(fileName);
    // The list never stores an entry twice: a file already listed leaves the count as it was.
    if (attachments.GetCount() == before)
        return false;
    // Comes after the checks so that a cancelled choice or a file already listed does not put the
    // row into editing.
    EnsureEditing();
    SetAttachments(attachments.GetText());
    return true;
}

TField* TInfoObject::GetCommentField() const
{
    TField* field = DataSet().FindField(GetInfoClass().GetCommentFieldName());
    QR_ASSERT(!field || field->IsBlob());
    return field;
}

int TInfoObject::GetParentID() const
{
    const TInfoClass& infoClass = GetInfoClass();
    if (!infoClass.HasParentField())
        return NullInteger;
    return GetAsInteger(infoClass.GetParentFieldName());
}

void TInfoObject::SetParentID(int id)
{
    const TInfoClass& infoClass = GetInfoClass();
    QR_ASSERT(infoClass.HasParentField());
    SetAsInteger(infoClass.GetParentFieldName(), id);
}

// The column name is used without a test, so the class must have an order column; SetID asks
// HasOrderField first.
void TInfoObject::SetOrder(double value)
{
    FieldByName(GetInfoClass().GetOrderFieldName()).SetAsFloat(value);
}

void TInfoObject::SetNameAsCopy()
{
    SetName(Format(TKoRSStore::GetInstance()->GetCopiedNameFmt(), {GetName()}));
}

double TInfoObject::InitialOrderOfID(int id)
{
    // The largest ID, 2147483647, gives 1.7E+308, still below the double limit of about 1.8E+308.
    // So no positive ID overflows, and a higher ID gets a higher order: ID 1 gives about 7.9E+298,
    // ID 2 about 1.6E+299.
    return static_cast<double>(static_cast<long double>(id) * initialOrderFactor());
}

// ---- lists

void TInfoObject::EnsureLists()
{
    // The getters are called only for their effect of creating the lists that do not exist yet.
    GetContacts();
    GetFolders();
    GetCategories();
}

// RowChanged destroys the list, so do not keep the returned reference across a change of row; ask
// again. The same holds for folders and categories.
TInfoContacts& TInfoObject::GetContacts()
{
    if (!contacts_)
        contacts_ = std::make_unique<TInfoContacts>(*this);
    return *contacts_;
}

TInfoFolders& TInfoObject::GetFolders()
{
    if (!folders_)
        folders_ = std::make_unique<TInfoFolders>(*this);
    return *folders_;
}

TInfoCategories& TInfoObject::GetCategories()
{
    if (!categories_)
        categories_ = std::make_unique<TInfoCategories>(*this);
    return *categories_;
}

void TInfoObject::AddContactsChangeHandler(const THandler& handler)
{
    if (!contactsHandlers_)
        contactsHandlers_ = std::make_unique<TInfoObjectHandlers>();
    contactsHandlers_->Add(handler);
}

void TInfoObject::RemoveContactsChangeHandler(const THandler& handler)
{
    QR_ASSERT(contactsHandlers_ != nullptr);
    contactsHandlers_->Remove(handler);
}

void TInfoObject::AddFoldersChangeHandler(const THandler& handler)
{
    if (!foldersHandlers_)
        foldersHandlers_ = std::make_unique<TInfoObjectHandlers>();
    foldersHandlers_->Add(handler);
}

void TInfoObject::RemoveFoldersChangeHandler(const THandler& handler)
{
    QR_ASSERT(foldersHandlers_ != nullptr);
    foldersHandlers_->Remove(handler);
}

void TInfoObject::RunHandlers(TInfoObjectHandlers* handlers)
{
    // Null means that nobody has subscribed to this kind yet.
    if (!handlers)
        return;
    // The count is read again on each turn because a handler may add or remove handlers while it
    // runs.
    for (int i = 0; i < handlers->GetCount(); ++i)
        handlers->GetItem(i)(this);
}

// ---- domain object steps

bool TInfoObject::GetModified() const
{
    // A change to a linked list alone makes the record modified, even when no column differs.
    return TKoModificationTrackObjectBase::GetModified() || ContactsModified() || FoldersModified()
        || CategoriesModified();
}

void TInfoObject::SetModified(bool value)
{
    TKoModificationTrackObjectBase::SetModified(value);
    // The three pointers have different types and need the common base to share one loop. Missing
    // lists are skipped, not created, since a list never asked for holds no change.
    for (TAssociatedInfos* list :
        {static_cast<TAssociatedInfos*>(contacts_.get()), static_cast<TAssociatedInfos*>(folders_.get()),
            static_cast<TAssociatedInfos*>(categories_.get())}) {
        if (list)
            list->SetModified(value);
    }
}

void TInfoObject::SetID(int value)
{
    // Must be read before the inherited call, which may end the new state. Only the step from new
    // to a real ID sets the order, so a later SetID keeps a position the user has chosen: a new
    // record given ID 5 gets about 4.0E+299 once.
    const bool wasNew = IsNew();
    TKoModificationTrackObjectBase::SetID(value);
    if (wasNew && !IsNew() && GetInfoClass().HasOrderField())
        SetOrder(InitialOrderOfID(value));
}

void TInfoObject::InitNewRecord()
{
    TKoModificationTrackObjectBase::InitNewRecord();
    // Written as false and not left NULL, because the gateway's filters compare C_DeletedFlag with
    // true or false, and in SQL a NULL would match neither.
    SetDeletedFlag(false);
    SetAttachmentFlag(false);
    SetPriority(kNormalPriority);
}

void TInfoObject::Initialize()
{
    TKoModificationTrackObjectBase::Initialize();
    AddFieldChangeHandler(GetInfoClass().GetAttachmentsFieldName(),
        TFieldChangeHandler(this, &TInfoObject::RecomputeAttachmentFlag));
}

void TInfoObject::PrepareData()
{
    TKoModificationTrackObjectBase::PrepareData();
    const TField& attachments = FieldByName(GetInfoClass().GetAttachmentsFieldName());
    // Only a changed attachment text leads to a recount, so a record saved for another reason
    // keeps its stored flag.
    if (GetModified() && attachments.Value() != attachments.OldValue())
        RecomputeAttachmentFlag();
}

void TInfoObject::RecomputeAttachmentFlag()
{
    // Trimmed here too, because the column can hold blanks that did not pass through
    // SetAttachments; blanks alone count as no attachments.
    SetAttachmentFlag(!GetAttachments().trimmed().isEmpty());
}

void TInfoObject::AssignFrom(const TDomainObject& source)
{
    TKoModificationTrackObjectBase::AssignFrom(source);
    const auto* record = dynamic_cast<const TInfoObject*>(&source);
    QR_ASSERT(record != nullptr);
    // The getters are not const because they may create and load a list, so copying can load lists
    // in the source record that nobody had asked for.
    auto& other = const_cast<TInfoObject&>(*record);
    GetContacts().Assign(other.GetContacts());
    GetFolders().Assign(other.GetFolders());
    GetCategories().Assign(other.GetCategories());
}

void TInfoObject::AfterClone()
{
    TKoModificationTrackObjectBase::AfterClone();
    EnsureLists();
}

void TInfoObject::RowChanged()
{
    TKoModificationTrackObjectBase::RowChanged();
    // The lists belong to the previous row. They go before the handlers run, so a handler that
    // asks for one gets a list made for the new row.
    contacts_.reset();
    folders_.reset();
    categories_.reset();
    RunHandlers(contactsHandlers_.get());
    RunHandlers(foldersHandlers_.get());
    RunHandlers(categoriesHandlers_.get());
}

// ---- following the linked rows

void TInfoObject::SetObserving(bool active)
{
    TKoModificationTrackObjectBase::SetObserving(active);
    TDomainNotificationMgr* notifications = TDomainNotificationMgr::GetInstance();
    if (!notifications)
        return;
    // One loop serves both starting and stopping, by way of active. The contact class comes from
    // the registry and is null until its module registers, hence the test.
    for (const TDomainClass* linked : {&TCategory::ClassType(), &TFolder::ClassType(), contactClass()}) {
        if (!linked)
            continue;
        notifications->RegisterUpdateObserver(this, *linked, active);
        notifications->RegisterDeleteObserver(this, *linked, active);
    }
}

TAssociatedInfos* TInfoObject::ListOfKind(const TDomainObject& object) const
{
    // Kinds are compared by the address of the class object, so a class derived from one of these
    // would not match. A null contact class matches nothing, because kind is never null.
    const TDomainClass* kind = &object.GetDomainClass();
    if (kind == &TCategory::ClassType())
        return categories_.get();
    if (kind == &TFolder::ClassType())
        return folders_.get();
    if (kind == contactClass())
        return contacts_.get();
    return nullptr;
}

void TInfoObject::ObjectUpdated(TDomainObject& object)
{
    TKoModificationTrackObjectBase::ObjectUpdated(object);
    // Null for another kind or for a list not created yet; neither needs work. The handlers are
    // asked to run whether or not the list holds the object.
    if (TAssociatedInfos* list = ListOfKind(object)) {
        list->RenameByID(object.GetID(), object.GetName());
        list->RunChangeHandlers();
    }
}

void TInfoObject::ObjectDeleted(TDomainObject& object)
{
    TKoModificationTrackObjectBase::ObjectDeleted(object);
    // A contact moved into the recycle bin keeps its links, so a save of this record must not drop it.
    if (&object.GetDomainClass() == contactClass()
        && TKoDataGateway::IDExists(*contactClass(), object.GetID()))
        return;
    // A contact gets this far only when its row is really gone; categories and folders get here on
    // every deletion.
    if (TAssociatedInfos* list = ListOfKind(object)) {
        list->RemoveByID(object.GetID());
        list->RunChangeHandlers();
    }
}
