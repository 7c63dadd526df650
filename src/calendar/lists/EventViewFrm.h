#pragma once

#include "lists/InfoViewBaseFrm.h"
#include "lists/RecurringRecordPage.h"
#include "qrUtils.h"

#include <memory>

class TEvent;
class TEventViewEventHandler;

// The list page of events: date, time, days left, subject and location of each event, a recurring
// event dated at the occurrence it stands for from the list's reference date. The main window edits
// a recurring event's series or that occurrence through the page.
class TEventViewForm : public TInfoViewBaseForm, public IRecurringRecordPage
{
    Q_OBJECT

public:
    explicit TEventViewForm(QWidget* owner = nullptr);
    ~TEventViewForm() override;

    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }

    // The open data set's reference date; now while none is open.
    TDateTime GetReferenceDate() const;

    // Dates also offer the start and the end.
    void GetFindFields(TFindFieldKind kind, TFindFieldInfoDynArray& infos) override;
    // The date and time parts of the start and the end come first.
    void GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs) override;
    void GetExportableFields(const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos) override;
    // The stored event of the focused row, loaded anew and editable: commands then change the series,
    // never the occurrence a row shows. Valid until the next call.
    TInfoObject* GetFocusedObject() const override;

    // ---- IRecurringRecordPage
    bool IsRecurringSelected() const override;
    bool CanEditRecurring() const override;
    void EditSeries() override;
    void EditOccurrence() override;

protected:
    // Subject and location; the start and end are offered in their date and time parts.
    bool IsFindColumn(int column) const override;
    bool IsImportableColumn(int column) const override;
    bool IsExportableColumn(int column) const override;

private:
    const TEvent* FocusedEvent() const;
    int ColumnWidthOf(const QString& suffix) const;

    std::unique_ptr<TEventViewEventHandler> eventHandler_;
    mutable TDomainPtr<TEvent> focusedEvent_;
};

// Files the page, its data set, grid handler, details pane, filter bar and controller for the event
// class.
void RegisterEventViews();
