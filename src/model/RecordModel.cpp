/*
 * Connects the record classes to the mapper registry and gives the data-file code access to what
 * the model knows. Some mappers are registered directly, others through the registration function
 * of their own class. The default rows and file services receive functions rather than finished
 * data, so captions, label names and texts are produced when those functions are called.
 */
#include "RecordModel.h"

#include "Category.h"
#include "CategoryMapper.h"
#include "Contact.h"
#include "ContactPhotos.h"
#include "DeletedEventItems.h"
#include "Event.h"
#include "EventTaskLabel.h"
#include "Folder.h"
#include "FolderMapper.h"
#include "InfoType.h"
#include "InfoTypeMgr.h"
#include "InfoTypeTable.h"
#include "KoDBFileServices.h"
#include "KoDefaultRows.h"
#include "Note.h"
#include "PasswordRecords.h"
#include "StickyNote.h"
#include "Task.h"
#include "ViewSetting.h"
#include "qrMapperRegistry.h"

QList<TKoDefaultInfoType> DefaultInfoTypes()
{
    QList<TKoDefaultInfoType> types;
    // The result keeps the order of the table, each entry pairing a row's GUID with its plural
    // caption.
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
    TInfoTypeMgr::GetInstance(true);
    TKoDefaultRows::SetInfoTypeSource(&DefaultInfoTypes);
    TKoDefaultRows::SetEventLabelNameSource(&TEventLabel::GetLabelTypeName);
    TKoDefaultRows::SetTaskLabelNameSource(&TTaskLabel::GetLabelTypeName);
    // The text is built by TDeletedEventItems itself, which keeps its format in one place; an
    // empty list of times gives the text of an empty object.
    TKoDBFileServices::SetDeletedOccurrencesText([](const QList<TDateTime>& scheduledTimes) {
        TDeletedEventItems items;
        for (const TDateTime scheduled : scheduledTimes)
            items.Add(scheduled);
        return items.GetText();
    });
    TKoDBFileServices::SetPhotosText([](const QList<TKoPhotoEntry>& photos) {
        TContactPhotos list;
        // The comment is set on the entry that AddPhoto returns, so path and comment stay
        // together, and photos are added in the order given.
        for (const TKoPhotoEntry& photo : photos)
            list.AddPhoto(photo.StoredPath)->SetComment(photo.Comment);
        return list.GetXml();
    });
}
