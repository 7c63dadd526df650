#pragma once

#include "lists/InfoViewBaseFrm.h"

// The diary's list page: each entry's icon, day and content brief, newest day first, and the focused
// entry in the diary body below.
class TDiaryViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TDiaryViewForm(QWidget* owner = nullptr);

    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }

    // "Select a Date" from today, then an editor on a new entry of the chosen day, filed in the
    // diary's default group; nothing on Cancel.
    void NewRecordForPreviousDay();
    bool CanImportExportFile() const override { return true; }

    // Text search adds the entry's content; import and export add it as "Content", exported three
    // quarters as wide as the content brief.
    void GetFindFields(TFindFieldKind kind, TFindFieldInfoDynArray& infos) override;
    void GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs) override;
    void GetExportableFields(const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos) override;

protected:
    // The day and the title are searched, imported and exported although not edited in the list; the
    // content brief is searched too.
    bool IsFindColumn(int column) const override;
    bool IsImportableColumn(int column) const override;
    bool IsExportableColumn(int column) const override;

private:
    bool IsDayOrTitleColumn(int column) const;
};

// Files the diary page, its details pane and its editor for the diary class, the diary panel's
// navigator and the main window's diary commands.
void RegisterDiaryViews();
