/*
 * Helpers that fill a print source with rows and a layout it owns, and word a range of days in the
 * user's locale.
 */
#include "main/PrintSourceIntf.h"

#include "KoMultiLang.h"
#include "lists/InfoViewBaseFrm.h"
#include "qrFormat.h"

#include <QLocale>

void TPrintSource::UsePrintDataSet(std::unique_ptr<TDomainDataSet> dataSet)
{
    // Ownership moves first, since DataSet points into the kept object; passing null clears both.
    PrintDataSet = std::move(dataSet);
    DataSet = PrintDataSet ? &PrintDataSet->DataSet() : nullptr;
}

void TPrintSource::UseDefaultGridSetting(const TInfoClass& infoClass)
{
    const TViewFormClass page = FindViewFormClass(infoClass);
    PrintGridSetting
        = page ? std::make_unique<TGridViewSetting>(QString(), page.GetDefaultGridSettingXml()) : nullptr;
    GridSetting = PrintGridSetting.get();
}

QString PrintDateRangeText(TDateTime firstDay, TDateTime lastDay)
{
    const QLocale locale;
    const QString firstText = locale.toString(TDateUtils::ToQDate(firstDay), QLocale::ShortFormat);
    // Times of day don't matter: 9:00 and 17:00 on one day give a single date.
    if (TDateUtils::SameDate(firstDay, lastDay))
        return firstText;
    return Format(TKoRSStore::GetInstance()->GetDateRangeFmt(),
        {firstText, locale.toString(TDateUtils::ToQDate(lastDay), QLocale::ShortFormat)});
}
