/*
 * Mirrors the type rows of the current data file in memory and answers lookups by scanning them.
 * FileOpened fills the list and a copy of the default-group rows; FileClosing drops both, and
 * either call ignores a file that is not the current one. Folder answers combine those group rows
 * with a name made from the record class. Item pointers returned are borrowed from the list and
 * must not be kept past the next Clear.
 */
#include "records/InfoTypeMgr.h"

#include "KoDataGatewayBase.h"
#include "KoMultiLang.h"
#include "qrFormat.h"
#include "records/FolderGateway.h"
#include "records/InfoClass.h"

#include <memory>

namespace
{

std::unique_ptr<TInfoTypeMgr>& instance()
{
    static std::unique_ptr<TInfoTypeMgr> mgr;
    return mgr;
}

bool isCurrentFile(TKoDBFileBase* dbFile)
{
    return dbFile == TKoCurrentDBFile::GetDBFile();
}

} // namespace

TInfoTypeMgr* TInfoTypeMgr::GetInstance(bool createIfMissing)
{
    if (!instance() && createIfMissing) {
        instance() = std::make_unique<TInfoTypeMgr>();
        TKoCurrentDBFile::AddListener(instance().get());
    }
    return instance().get();
}

void TInfoTypeMgr::FreeInstance()
{
    // The listener leaves before the object is destroyed, or the data file would go on notifying
    // freed memory. A later GetInstance with its default argument makes a new instance and joins
    // it again.
    if (instance())
        TKoCurrentDBFile::RemoveListener(instance().get());
    instance().reset();
}

TInfoTypeMgr::TInfoTypeMgr() = default;
TInfoTypeMgr::~TInfoTypeMgr() = default;

void TInfoTypeMgr::FileOpened(TKoDBFileBase* dbFile)
{
    if (!isCurrentFile(dbFile))
        return;
    // Without this, a second opening would append its rows to those already held.
    Clear();
    const IDataSetSourcePtr rows = TKoDataGateway::OpenAll(
        TInfoType::ClassType().GetTableName(), TQueryKind::ReadOnly, QStringLiteral("*"), QString());
    for (rows->First(); !rows->Eof(); rows->Next())
        items_.push_back(
            DomainCast<TInfoType>(TInfoType::ClassType().CreateOnSource(rows, true, false, true)));
    defaultFolders_ = TFolderGateway::OpenDefaultFolders(TQueryKind::Disconnected);
}

void TInfoTypeMgr::FileClosing(TKoDBFileBase* dbFile)
{
    if (isCurrentFile(dbFile))
        Clear();
}

void TInfoTypeMgr::Clear()
{
    items_.clear();
    defaultFolders_.reset();
}

TInfoType* TInfoTypeMgr::GetItem(int index) const
{
    QR_ASSERT(index >= 0 && index < Count());
    return items_[static_cast<size_t>(index)].get();
}

TInfoType* TInfoTypeMgr::FindByGUID(const QUuid& guid) const
{
    for (const auto& item : items_) {
        if (item->GetInfoTypeGUID() == guid)
            return item.get();
    }
    return nullptr;
}

TInfoType* TInfoTypeMgr::FindByInfoClass(const TInfoClass& infoClass) const
{
    // Classes are compared by address, so the argument must be the registered object itself; an
    // equal copy would not match.
    for (const auto& item : items_) {
        if (item->InfoClass() == &infoClass)
            return item.get();
    }
    return nullptr;
}

TInfoType* TInfoTypeMgr::FindByGUIDString(const QString& text) const
{
    const QUuid guid = QUuid::fromString(text);
    // Unreadable text parses to the null GUID. It is answered here because a row whose own GUID is
    // unreadable also reads as null and would otherwise match.
    return guid.isNull() ? nullptr : FindByGUID(guid);
}

TInfoType* TInfoTypeMgr::FindByID(int id) const
{
    for (const auto& item : items_) {
        if (item->GetID() == id)
            return item.get();
    }
    return nullptr;
}

const TInfoClass* TInfoTypeMgr::GetInfoClass(int id) const
{
    const TInfoType* type = FindByID(id);
    return type ? type->InfoClass() : nullptr;
}

TInfoType* TInfoTypeMgr::FindByClassName(const QString& name) const
{
    for (const auto& item : items_) {
        // An item without a record class has no name to compare and is passed over.
        if (item->InfoClass() && item->InfoClass()->ClassName().compare(name, Qt::CaseInsensitive) == 0)
            return item.get();
    }
    return nullptr;
}

QList<const TInfoClass*> TInfoTypeMgr::GetInfoClasses(const QStringList& names) const
{
    QList<const TInfoClass*> classes;
    for (const QString& name : names) {
        const TInfoType* type = FindByClassName(name);
        QR_ASSERT(type != nullptr);
        // The class is not null here, since FindByClassName matches only items that have one.
        classes.append(type->InfoClass());
    }
    return classes;
}

TDefaultFolderInfo TInfoTypeMgr::GetDefaultFolderInfo(int infoTypeID) const
{
    // Locate moves the cursor of the shared data set, so the C_ID read next comes from the row
    // just found. The set is null while no file is open.
    if (defaultFolders_ && defaultFolders_->GetDataSet().Locate(QStringLiteral("C_InfoTypeID"), infoTypeID))
        return {defaultFolders_->FieldByName(QStringLiteral("C_ID")).AsInteger(),
            GetDefaultFolderName(infoTypeID)};
    return {NullInteger, QString()};
}

QString TInfoTypeMgr::GetDefaultFolderName(int infoTypeID) const
{
    const TInfoClass* infoClass = GetInfoClass(infoTypeID);
    return infoClass ? GetDefaultFolderNameOfClass(*infoClass) : QString();
}

QString TInfoTypeMgr::GetDefaultFolderNameOfClass(const TInfoClass& infoClass)
{
    return Format(TKoRSStore::GetInstance()->GetDefaultFolderNameFmt(), {infoClass.GetInfoPluralCaption()});
}
