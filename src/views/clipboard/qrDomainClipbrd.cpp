#include "clipboard/qrDomainClipbrd.h"

#include "KoDBFileBase.h"
#include "KoDataGatewayBase.h"
#include "contacts/Contact.h"
#include "dialogs/qrDataChecker.h"
#include "qrSecureMemory.h"
#include "records/Category.h"
#include "records/Folder.h"
#include "records/InfoObjectBase.h"
#include "secrets/PasswordObjectBase.h"

namespace
{

std::unique_ptr<TDomainClipboard> theClipboard;

// Overwrites the characters of a text in place, and so those of every copy sharing them (the rows of the
// closing file that the copy was taken from); a text that does not own its characters is left alone.
void WipeSharedText(const QString& text)
{
    if (text.isEmpty() || !text.data_ptr().isMutable())
        return;
    SecureWipe(const_cast<QChar*>(text.constData()), static_cast<std::size_t>(text.size()) * sizeof(QChar));
}

void WipeSecrets(TDomainObject& object)
{
    auto* record = dynamic_cast<TPasswordObject*>(&object);
    if (record == nullptr)
        return;
    for (const QString& fieldName : record->GetProtectedFieldNames()) {
        const TField& field = record->FieldByName(fieldName);
        WipeSharedText(field.OldValue().toString());
        WipeSharedText(field.AsString());
    }
}

// A group or category fits when the open file has it for the record's type.
template <class TLinked> bool TypedLinkFits(int id, int infoTypeID)
{
    return TKoDataGateway::IDExists(TLinked::ClassType(), id)
        && TDomainObject::Create<TLinked>(id, false)->GetInfoTypeID() == infoTypeID;
}

void KeepLinksThat(TAssociatedInfos& links, const std::function<bool(int id)>& fits)
{
    for (const int id : links.GetIDs()) {
        if (!fits(id))
            links.RemoveByID(id);
    }
}

// Drops links that the open file cannot honour: their row is gone or belongs to another record type.
void KeepLinksOfOpenFile(TDomainObject& object)
{
    auto* record = dynamic_cast<TInfoObject*>(&object);
    if (record == nullptr)
        return;
    const int infoTypeID = record->GetInfoTypeID();
    KeepLinksThat(
        record->GetFolders(), [infoTypeID](int id) { return TypedLinkFits<TFolder>(id, infoTypeID); });
    KeepLinksThat(
        record->GetCategories(), [infoTypeID](int id) { return TypedLinkFits<TCategory>(id, infoTypeID); });
    KeepLinksThat(
        record->GetContacts(), [](int id) { return TKoDataGateway::IDExists(TContact::ClassType(), id); });
}

bool PasteCopy(TDomainObject& stored, IDataEditor* editor, const TDomainClipboard::TPrepareHandler& onPrepare)
{
    // A row in memory of its own: saving it inserts a new row and never touches the copied one.
    TDomainPtr<> copy = stored.Clone(false);
    copy->ClearID();
    copy->SetModified(true);
    KeepLinksOfOpenFile(*copy);
    if (onPrepare)
        onPrepare(*copy);
    if (!TqrDataChecker::CheckObject(*copy, editor, [](TDomainObject* object) { object->Validate(); }))
        return false;
    copy->Save();
    return true;
}

bool PassesDeleteCheck(TDomainObject& object, IDataEditor* editor)
{
    return TqrDataChecker::CheckObject(
        object, editor, [](TDomainObject* checked) { checked->CheckDelete(); });
}

} // namespace

TDomainClipboard* TDomainClipboard::GetInstance()
{
    if (!theClipboard) {
        theClipboard = std::make_unique<TDomainClipboard>();
        TKoDBFileBase::AddListener(theClipboard.get());
    }
    return theClipboard.get();
}

void TDomainClipboard::FreeInstance()
{
    if (!theClipboard)
        return;
    TKoDBFileBase::RemoveListener(theClipboard.get());
    theClipboard.reset();
}

TDomainClipboard::TDomainClipboard() = default;

TDomainClipboard::~TDomainClipboard() = default;

bool TDomainClipboard::HasData(const TDomainClass& domainClass) const
{
    return entries_.contains(domainClass.ClassName());
}

void TDomainClipboard::CopyObject(TDomainObject& object)
{
    TEntry entry;
    entry.push_back(object.Clone(false));
    Store(object.GetDomainClass(), std::move(entry));
}

void TDomainClipboard::CopyByIDs(const TDomainClass& domainClass, const QList<int>& ids)
{
    if (!ids.isEmpty())
        Store(domainClass, LoadByIDs(domainClass, ids));
}

bool TDomainClipboard::CutObject(TDomainObject& object, IDataEditor* editor)
{
    if (!PassesDeleteCheck(object, editor))
        return false;
    CopyObject(object);
    object.Delete();
    return true;
}

bool TDomainClipboard::CutByIDs(const TDomainClass& domainClass, const QList<int>& ids, IDataEditor* editor)
{
    if (ids.isEmpty())
        return false;
    TEntry entry = LoadByIDs(domainClass, ids);
    for (const TDomainPtr<>& object : entry) {
        if (!PassesDeleteCheck(*object, editor))
            return false;
    }
    Store(domainClass, std::move(entry));
    for (const int id : ids)
        domainClass.Create(id)->Delete();
    return true;
}

bool TDomainClipboard::Paste(
    const TDomainClass& domainClass, IDataEditor* editor, const TPrepareHandler& onPrepare)
{
    const auto found = entries_.find(domainClass.ClassName());
    if (found == entries_.end())
        return false;
    for (const TDomainPtr<>& stored : found->second) {
        if (!PasteCopy(*stored, editor, onPrepare))
            return false;
    }
    return true;
}

void TDomainClipboard::WipeAndClear()
{
    for (auto& [className, entry] : entries_) {
        for (const TDomainPtr<>& object : entry)
            WipeSecrets(*object);
    }
    entries_.clear();
}

void TDomainClipboard::FileOpened(TKoDBFileBase* /*dbFile*/) { }

void TDomainClipboard::FileClosing(TKoDBFileBase* /*dbFile*/)
{
    WipeAndClear();
}

TDomainClipboard::TEntry TDomainClipboard::LoadByIDs(const TDomainClass& domainClass, const QList<int>& ids)
{
    TEntry entry;
    entry.reserve(static_cast<std::size_t>(ids.size()));
    // A clone of the loaded row is standalone and has its links and pictures loaded with it.
    for (const int id : ids)
        entry.push_back(domainClass.Create(id, false)->Clone(false));
    return entry;
}

void TDomainClipboard::Store(const TDomainClass& domainClass, TEntry entry)
{
    entries_[domainClass.ClassName()] = std::move(entry);
}
