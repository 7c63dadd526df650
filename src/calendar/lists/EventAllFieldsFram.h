#pragma once

#include "details/InfoAllFieldsFram.h"
#include "qrUtils.h"

#include <functional>

// The details pane of events: importance, date, time, days left, subject, location and the record's
// times. The time and days-left rows read the event's end and the list's reference date.
class TEventAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    using TReferenceDateFunc = std::function<TDateTime()>;

    explicit TEventAllFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;

    // The moment the days left are counted from; without one, now.
    void SetReferenceDateFunc(TReferenceDateFunc func) { referenceDate_ = std::move(func); }

protected:
    // The end rows stand behind the time text and are never shown themselves.
    bool IsRowVisible(const TGridColumn& row, const TField* field) const override;

private:
    TDateTime RecordDateTime(const QString& fieldName) const;
    TDateTime ReferenceDate() const;

    TReferenceDateFunc referenceDate_;
};
