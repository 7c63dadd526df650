/*
 * Keeps the contacts, folders and categories linked to one record as lists of IDs and names, and
 * tells the record when a list changes. The constructor of each kind calls LoadIfStored, which
 * fills the list through the record's mapper unless the record is new. Changed runs the base
 * class's step and then the owner's handlers for that kind. The loading_ flag holds these handlers
 * back while Reload runs.
 */
#include "records/AssociatedInfos.h"

#include "qrMultiLang.h"
#include "qrUtils.h"
#include "records/Folder.h"
#include "records/InfoObjectBase.h"
#include "records/InfoObjectMapperBase.h"

#include <QCollator>

#include <algorithm>

namespace
{

QString nonEmptyText(const QString& text)
{
    return text.isEmpty() ? TqrRSStore::GetInstance()->GetNoName() : text;
}

void runHandlers(TInfoObjectHandlers* handlers, TInfoObject& owner)
{
    // A null handler list counts as having no handlers.
    if (!handlers)
        return;
    for (int i = 0; i < handlers->GetCount(); ++i)
        handlers->GetItem(i)(&owner);
}

} // namespace

// ---- items

TAssociatedInfo::TAssociatedInfo(int id, const QString& text)
    : id_(id)
    , text_(nonEmptyText(text))
{
}

TAssociatedInfo* TAssociatedInfo::Clone() const
{
    return new TAssociatedInfo(id_, text_);
}

TInfoFolder::TInfoFolder(int id, const QString& text, bool isDefault)
    : TAssociatedInfo(id, text)
    , isDefault_(isDefault)
{
}

TAssociatedInfo* TInfoFolder::Clone() const
{
    // A plain TAssociatedInfo copy would lose the default flag and fail the cast in Folder.
    return new TInfoFolder(ID(), Text(), isDefault_);
}

// ---- TAssociatedInfos

TAssociatedInfos::TAssociatedInfos(TInfoObject& owner)
    : owner_(owner)
{
}

void TAssociatedInfos::LoadIfStored()
{
    if (owner_.IsNew())
        return;
    Reload();
    // The list now matches the data file, so filling it must not count as a modification.
    SetModified(false);
}

void TAssociatedInfos::Reload()
{
    loading_ = true;
    try {
        LoadItems();
    } catch (...) {
        // Without this reset, a failed load would leave the handlers silenced for later changes
        // too.
        loading_ = false;
        throw;
    }
    loading_ = false;
}

int TAssociatedInfos::Add(int id, const QString& text)
{
    const int index = IndexOfID(id);
    // Keeps IDs unique: an item already present keeps its old text and its place.
    if (index >= 0)
        return index;
    return Add(new TAssociatedInfo(id, text));
}

int TAssociatedInfos::IndexOfID(int id) const
{
    for (int i = 0; i < Count(); ++i) {
        if (GetItem(i)->ID() == id)
            return i;
    }
    return -1;
}

bool TAssociatedInfos::ContainsAnyID(const QList<int>& ids) const
{
    return std::any_of(ids.begin(), ids.end(), [this](int id) { return ContainsID(id); });
}

void TAssociatedInfos::RemoveByID(int id)
{
    const int index = IndexOfID(id);
    if (index >= 0)
        Delete(index);
}

void TAssociatedInfos::RenameByID(int id, const QString& text)
{
    const int index = IndexOfID(id);
    if (index < 0)
        return;
    // SetText alone tells nobody, so Changed must follow. An empty name is replaced here as in the
    // constructor.
    GetItem(index)->SetText(nonEmptyText(text));
    Changed();
}

QList<int> TAssociatedInfos::GetIDs() const
{
    QList<int> ids;
    ids.reserve(Count());
    for (int i = 0; i < Count(); ++i)
        ids.append(GetItem(i)->ID());
    return ids;
}

QString TAssociatedInfos::GetText() const
{
    QStringList texts;
    for (int i = 0; i < Count(); ++i)
        texts.append(GetItem(i)->Text());
    // Only this copy of the texts is sorted, so the items keep their order; beta and Alpha read
    // "Alpha, beta".
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(texts.begin(), texts.end(), collator);
    return texts.join(QStringLiteral(", "));
}

void TAssociatedInfos::RunChangeHandlers()
{
    if (!loading_)
        runHandlers(GetChangeHandlers(), owner_);
}

void TAssociatedInfos::Changed()
{
    TqrObjectListEx<TAssociatedInfo>::Changed();
    RunChangeHandlers();
}

// ---- the three kinds

TInfoContacts::TInfoContacts(TInfoObject& owner)
    : TAssociatedInfos(owner)
{
    // Called here and not in the base constructor, where LoadItems would still be pure virtual.
    LoadIfStored();
}

void TInfoContacts::LoadItems()
{
    TInfoObjectMapper::Of(Owner())->LoadContacts(*this);
}

TInfoObjectHandlers* TInfoContacts::GetChangeHandlers() const
{
    return Owner().ContactsChangeHandlers();
}

TInfoFolders::TInfoFolders(TInfoObject& owner)
    : TAssociatedInfos(owner)
{
    LoadIfStored();
}

int TInfoFolders::AddFolder(int folderID, const QString& name, bool isDefault)
{
    const int index = IndexOfID(folderID);
    if (index >= 0)
        return index;
    // The inherited Add with an ID and a name would make a plain TAssociatedInfo, which Folder
    // does not accept.
    return TqrObjectListEx<TAssociatedInfo>::Add(new TInfoFolder(folderID, name, isDefault));
}

int TInfoFolders::AddFolderByID(int folderID)
{
    const auto folder = TDomainObject::Create<TFolder>(folderID, false);
    // GetName builds a default folder's name for its record type, so the item gets that name and
    // not the stored one.
    return AddFolder(folderID, folder->GetName(), folder->GetIsDefault());
}

TInfoFolder* TInfoFolders::Folder(int index) const
{
    auto* folder = dynamic_cast<TInfoFolder*>(GetItem(index));
    QR_ASSERT(folder != nullptr);
    return folder;
}

void TInfoFolders::LoadItems()
{
    TInfoObjectMapper::Of(Owner())->LoadFolders(*this);
}

TInfoObjectHandlers* TInfoFolders::GetChangeHandlers() const
{
    return Owner().FoldersChangeHandlers();
}

TInfoCategories::TInfoCategories(TInfoObject& owner)
    : TAssociatedInfos(owner)
{
    LoadIfStored();
}

void TInfoCategories::LoadItems()
{
    TInfoObjectMapper::Of(Owner())->LoadCategories(*this);
}

TInfoObjectHandlers* TInfoCategories::GetChangeHandlers() const
{
    return Owner().CategoriesChangeHandlers();
}
