#include "RecordModel.h"

#include "Category.h"
#include "CategoryMapper.h"
#include "EventTaskLabel.h"
#include "Folder.h"
#include "FolderMapper.h"
#include "InfoType.h"
#include "InfoTypeMgr.h"
#include "ViewSetting.h"
#include "qrMapperRegistry.h"

void RegisterRecordModelClasses()
{
    TMapperRegistry::RegisterMapper<TFolderMapper>(TFolder::ClassType());
    TMapperRegistry::RegisterMapper<TCategoryMapper>(TCategory::ClassType());
    TMapperRegistry::RegisterMapper<TEventLabelMapper>(TEventLabel::ClassType());
    TMapperRegistry::RegisterMapper<TTaskLabelMapper>(TTaskLabel::ClassType());
    TMapperRegistry::RegisterMapper<TInfoTypeMapper>(TInfoType::ClassType());
    TMapperRegistry::RegisterMapper<TViewSettingMapper>(TViewSetting::ClassType());
    TInfoTypeMgr::GetInstance(true);
}
