#pragma once

#include "DataSet.h"
#include "qrDomainDataSet.h"
#include "qrUtils.h"
#include "records/GridViewSetting.h"

#include <QString>

#include <memory>

class TInfoClass;
class TWorkPageBaseForm;

// What a print, print preview or export of the current page is asked for.
enum class TPrintPurpose : int { Print = 0, PrintPreview = 1, Export = 2 };

// The user's answer on a page that shows both events and tasks.
enum class TEventOrTask : int { Cancelled = 0, Events = 1, Tasks = 2 };

// The rows a page gives to printing and export: their record type, a title (empty: the report's
// own), the grid layout and rows (either may be null) and the group shown. A page that makes its
// rows or layout for the occasion keeps them in the two owned members; they go with the source.
struct TPrintSource {
    int InfoTypeID = NullInteger;
    QString Title;
    const TGridViewSetting* GridSetting = nullptr;
    TDataSet* DataSet = nullptr;
    int FolderID = NullInteger;
    std::unique_ptr<TDomainDataSet> PrintDataSet;
    std::unique_ptr<TGridViewSetting> PrintGridSetting;

    // The rows of a data set made for this print, kept in PrintDataSet.
    void UsePrintDataSet(std::unique_ptr<TDomainDataSet> dataSet);
    // The designed layout of the record type's list page, kept in PrintGridSetting; none without a page.
    void UseDefaultGridSetting(const TInfoClass& infoClass);
};

// A printed range of days for a title: the first day alone when both are the same day, else both days.
QString PrintDateRangeText(TDateTime firstDay, TDateTime lastDay);

// A work page that prints and exports something of its own, such as a range of days or a task pane.
// The record list pages and the calendar page are served by the print commands themselves.
class IPrintSourceProvider
{
public:
    virtual ~IPrintSourceProvider() = default;
    // True on a page where the user first chooses between events and tasks.
    virtual bool AsksEventOrTask() const { return false; }
    // choice is Cancelled unless AsksEventOrTask; the source starts with the page's record type.
    virtual void GetPrintSource(TPrintPurpose purpose, TEventOrTask choice, TPrintSource& source) = 0;
};
