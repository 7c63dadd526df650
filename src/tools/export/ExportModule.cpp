/*
 * Connects the main window's print, preview, page setup and export commands to the page being
 * shown. Print, preview and export each fill a TPrintSource through GetPrintSource and stop when
 * its InfoTypeID is null. Print and preview then build a report and pass it to the window's print
 * system, while export hands the same data to TExportForm. An active rich text editor takes print,
 * preview and page setup for itself but plays no part in export. The handlers are local to the
 * file and are reached through RegisterExportModule.
 */
#include "export/ExportModule.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "events/Event.h"
#include "events/Task.h"
#include "export/ExportFrm.h"
#include "export/ReportBuilderFrm.h"
#include "export/SelectEventOrTaskTypeFrm.h"
#include "export/qrHtmlPrintSystem.h"
#include "forms/qrUIUtils.h"
#include "groups/InfoNavigatorIntf.h"
#include "lists/InfoViewBaseFrm.h"
#include "lists/TaskViewDataSet.h"
#include "main/MainActions.h"
#include "main/MainFrm.h"
#include "page/CalendarFrm.h"
#include "qrFormat.h"
#include "records/ViewSetting.h"
#include "richtext/qrDBRichViewEdit.h"
#include "today/DateRangeEventViewDataSet.h"

namespace
{

// The main window's one print system, made on first use and freed with the window.
THtmlPrintSystem& WindowPrintSystem(TMainForm& window)
{
    auto* system
        = window.findChild<THtmlPrintSystem*>(QStringLiteral("PrintSystem"), Qt::FindDirectChildrenOnly);
    if (!system) {
        system = new THtmlPrintSystem(&window);
        // The name is what the lookup above matches; without it every call would add another print
        // system to the window.
        system->setObjectName(QStringLiteral("PrintSystem"));
    }
    return *system;
}

void ListPagePrintSource(TMainForm& window, TInfoViewBaseForm& page, TPrintSource& source)
{
    // Without a navigator FolderID keeps the default of a fresh TPrintSource.
    if (IInfoNavigator* navigator = window.ActiveInfoNavigator())
        source.FolderID = navigator->GetCurrentFolderID();
    source.DataSet = page.GetDataSet() ? &page.GetDataSet()->DataSet() : nullptr;
    if (TViewSetting* setting = page.GetViewSetting()) {
        // Has to come before the setting is handed over, so that the output follows the grid's
        // present layout and not an older one.
        page.ReadGridIntoSetting();
        source.GridSetting = &setting->GetGridViewSetting();
    }
}

// The focused task pane's tasks as they stand in the pane; otherwise the events that touch the visible
// days, each occurrence of a series in them a row of its own. Both laid out as their list page.
void CalendarPrintSource(TCalendarForm& page, TPrintSource& source)
{
    // A focused pane that has no data set gives null here too, and the events are used instead.
    if (TTaskViewDataSet* tasks = page.TaskPaneHasFocus() ? page.GetTaskPaneDataSet() : nullptr) {
        source.Title = TKoRSStore::GetInstance()->GetCalendarTaskPadReportTitle();
        source.InfoTypeID = TTask::ClassType().GetInfoTypeID();
        source.DataSet = &tasks->DataSet();
        source.UseDefaultGridSetting(TTask::ClassType());
        return;
    }
    TDateTime first = 0;
    TDateTime last = 0;
    page.GetVisibleDateRange(first, last);
    source.Title
        = Format(TKoRSStore::GetInstance()->GetCalendarReportTitleFmt(), {PrintDateRangeText(first, last)});
    const TInfoClass& events = TEvent::ClassType();
    source.InfoTypeID = events.GetInfoTypeID();
    source.UsePrintDataSet(
        TDateRangeEventViewDataSet::Open(TDateUtils::DateOf(first), TDateUtils::DateOf(last)));
    source.UseDefaultGridSetting(events);
}

enum class TPrintCommand { Print, PrintPreview };

// The editor is asked first, so its text wins over the page's records. Both the build and the
// final step use the same print system, because BuildReport loads the document that Print or
// PrintPreview then works on.
bool RunPrintCommand(TMainForm& window, TPrintCommand command)
{
    if (TqrDBRichViewEdit* edit = TUIUtils::GetActiveRichViewEdit()) {
        command == TPrintCommand::Print ? edit->Print() : edit->PrintPreview();
        return false;
    }
    TPrintSource source;
    GetPrintSource(
        window, command == TPrintCommand::Print ? TPrintPurpose::Print : TPrintPurpose::PrintPreview, source);
    // A null record type means the page offers nothing to print; leaving here also avoids making a
    // print system for nothing.
    if (source.InfoTypeID == NullInteger)
        return false;
    THtmlPrintSystem& printSystem = WindowPrintSystem(window);
    const QString report = TReportBuilderForm::BuildReport(printSystem, source.InfoTypeID, &window,
        source.GridSetting, source.DataSet, source.FolderID, source.Title);
    // BuildReport answers an empty name when the build was cancelled, and then there is no new
    // document to print.
    if (!report.isEmpty())
        command == TPrintCommand::Print ? printSystem.Print() : printSystem.PrintPreview();
    return false;
}

bool RunPageSetup(TMainForm& window)
{
    if (TqrDBRichViewEdit* edit = TUIUtils::GetActiveRichViewEdit())
        edit->PageSetup();
    else
        WindowPrintSystem(window).PageSetup();
    return false;
}

bool RunExport(TMainForm& window)
{
    TPrintSource source;
    GetPrintSource(window, TPrintPurpose::Export, source);
    if (source.InfoTypeID == NullInteger)
        return false;
    TExportForm::Execute(
        source.InfoTypeID, source.Title, &window, source.GridSetting, source.DataSet, source.FolderID);
    return false;
}

} // namespace

// The source is reset first, so nothing from an earlier use survives. The window's record type is
// only a starting value: a list page keeps it, while the calendar replaces it with that of tasks
// or events. A page of none of the three kinds leaves just that type filled in.
void GetPrintSource(TMainForm& window, TPrintPurpose purpose, TPrintSource& source)
{
    source = TPrintSource();
    source.InfoTypeID = window.GetCurrentInfoTypeID();
    TWorkPageBaseForm* page = window.GetWorkPage();
    // A page with a source of its own (the Today page, a calendar page with its task pane) comes first.
    if (auto* provider = dynamic_cast<IPrintSourceProvider*>(page)) {
        TEventOrTask choice = TEventOrTask::Cancelled;
        if (provider->AsksEventOrTask()) {
            choice = TSelectEventOrTaskTypeForm::Execute(purpose, &window);
            // Leaves by exception, so the caller's code after GetPrintSource does not run.
            if (choice == TEventOrTask::Cancelled)
                Abort();
        }
        // A provider that does not ask also receives Cancelled, so for it the value means only
        // that no choice was made.
        provider->GetPrintSource(purpose, choice, source);
    } else if (auto* listPage = dynamic_cast<TInfoViewBaseForm*>(page)) {
        ListPagePrintSource(window, *listPage, source);
    } else if (auto* calendar = dynamic_cast<TCalendarForm*>(page)) {
        CalendarPrintSource(*calendar, source);
    }
}

void RegisterExportModule()
{
    TMainCommands::Register(QStringLiteral("actFilePrint"),
        [](TMainForm& window) { return RunPrintCommand(window, TPrintCommand::Print); });
    TMainCommands::Register(QStringLiteral("actFilePrintPreview"),
        [](TMainForm& window) { return RunPrintCommand(window, TPrintCommand::PrintPreview); });
    TMainCommands::Register(QStringLiteral("actFilePageSetup"), &RunPageSetup);
    TMainCommands::Register(QStringLiteral("actToolsExport"), &RunExport);
}
