/*
 * Finds the exportable fields of a record type by asking an instance of its list page class, which
 * needs the type's id before the question.
 */
#include "export/ExportableFieldInfoProvider.h"

#include "Exception.h"
#include "lists/InfoViewBaseFrm.h"
#include "records/InfoTypeMgr.h"

#include <memory>

TExportableFieldInfoProvider::TExportableFieldInfoProvider(int infoTypeID)
    : infoTypeID_(infoTypeID)
{
}

void TExportableFieldInfoProvider::GetExportableFields(
    const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos)
{
    // Emptied first, so a type without a page class gives an empty list and not the caller's old
    // entries.
    infos.clear();
    const TInfoClass* infoClass = TInfoTypeMgr::GetInstance()->GetInfoClass(infoTypeID_);
    QR_ASSERT(infoClass != nullptr);
    const TViewFormClass pageClass = FindViewFormClass(*infoClass);
    if (!pageClass)
        return;
    const std::unique_ptr<TInfoViewBaseForm> page(pageClass.Create(nullptr));
    page->SetInfoTypeID(infoTypeID_);
    page->GetExportableFields(setting, infos);
}
