#pragma once

#include "DateTime.h"
#include "editors/EditInfoBaseFrm.h"

class TEditDiaryFrame;

// The diary entry's editor: the diary body, new entries for today or a chosen day, and moving the
// entry to another day.
class TEditDiaryForm : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TEditDiaryForm(QWidget* owner = nullptr);

    const TInfoClass& InfoClass() const override;

    // Presets a new entry's day, year and month; its field-change handlers may be held off.
    static void SetDayOfNewEntry(TInfoObject& record, TDateTime day);

    QAction* actFileNewDiary;
    QAction* actFileNewPreviousDayDiary;
    QAction* actEditMoveTo;
    TEditDiaryFrame* fraEditDiary;

protected:
    void InitializeControls() override;
    void BindRecord() override;
    QList<TqrDBRichViewEdit*> GetRichViewEdits() const override;
    QWidget* GetFirstControl() const override;

private:
    void NewDiary();
    void NewPreviousDayDiary();
    void MoveTo();
};
