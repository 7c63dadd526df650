/*
 * Connects the record classes to the persistence layer at start-up. Mappers and record classes are
 * registered first, then the type manager is created, and last the default-row and file services
 * receive callbacks. Through these callbacks the services obtain captions, label names,
 * deleted-occurrence text and photo XML from the record classes.
 */
#include "records/RecordModel.h"

#include "KoDBFileServices.h"
#include "KoDefaultRows.h"
#include "contacts/Contact.h"
#include "contacts/ContactPhotos.h"
#include "events/DeletedEventItems.h"
#include "events/Event.h"
#include "events/EventTaskLabel.h"
#include "events/Task.h"
#include "qrMapperRegistry.h"
#include "records/Category.h"
#include "records/CategoryMapper.h"
#include "records/Folder.h"
#include "records/FolderMapper.h"
#include "records/InfoType.h"
#include "records/InfoTypeMgr.h"
#include "records/InfoTypeTable.h"
#include "records/ViewSetting.h"
#include "secrets/Note.h"
#include "secrets/PasswordRecords.h"
#include "secrets/StickyNote.h"

QList<TKoDefaultInfoType> DefaultInfoTypes()
{
    QList<TKoDefaultInfoType> types;
    // The table's order is carried over unchanged, because a new file numbers its types by it.
    for (const TInfoTypeRow& row : TInfoTypeTable::Rows())
        types.append({QString::fromLatin1(row.GUID), TInfoTypeTable::Text(row.PluralCaption)});
    return types;
}

void RegisterRecordModelClasses()
{
    TMapperRegistry::RegisterMapper<TFolderMapper>(TFolder::ClassType());
    TMapperRegistry::RegisterMapper<TCategoryMapper>(TCategory::ClassType());
    TMapperRegistry::RegisterMapper<TEventLabelMapper>(TEventLabel::ClassType());
    TMapperRegistry::RegisterMapper<TTaskLabelMapper>(TTaskLabel::ClassType());
    TMapperRegistry::RegisterMapper<TInfoTypeMapper>(TInfoType::ClassType());
    TMapperRegistry::RegisterMapper<TViewSettingMapper>(TViewSetting::ClassType());
    RegisterContactClass();
    RegisterPasswordRecordClasses();
    RegisterNoteAndDiaryClasses();
    RegisterStickyNoteClass();
    RegisterEventClasses();
    RegisterTaskClass();
    // Called for its effect: creating the manager also joins it to the listeners, which must
    // happen before a file opens for its rows to be loaded.
    TInfoTypeMgr::GetInstance(true);
    TKoDefaultRows::SetInfoTypeSource(&DefaultInfoTypes);
    // The label kind comes as a plain number and is cast without a range check, so the caller must
    // pass a valid TLabelType value.
    TKoDefaultRows::SetEventLabelNameSource(
        [](int labelType) { return TEventLabel::GetLabelTypeName(static_cast<TLabelType>(labelType)); });
    TKoDefaultRows::SetTaskLabelNameSource(
        [](int labelType) { return TTaskLabel::GetLabelTypeName(static_cast<TLabelType>(labelType)); });
    // A temporary list of the record model's own type makes the text, so the format is defined in
    // one place. The times are added in the order given.
    TKoDBFileServices::SetDeletedOccurrencesText([](const QList<TDateTime>& scheduledTimes) {
        TDeletedEventItems items;
        for (const TDateTime scheduled : scheduledTimes)
            items.Add(scheduled);
        return items.GetText();
    });
    // The photo text is made the same way: each entry is added by its stored path, then gets its
    // comment.
    TKoDBFileServices::SetPhotosText([](const QList<TKoPhotoEntry>& photos) {
        TContactPhotos list;
        for (const TKoPhotoEntry& photo : photos)
            list.AddPhoto(photo.StoredPath)->SetComment(photo.Comment);
        return list.GetXml();
    });
}
