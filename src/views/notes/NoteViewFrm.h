#pragma once

#include "lists/InfoViewBaseFrm.h"

// The list page of notes: titles and times in the grid, the note's content in the comment pane.
class TNoteViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TNoteViewForm(QWidget* owner = nullptr);

    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }
    bool CanImportExportFile() const override { return true; }

    // Text search adds the note's content; import and export add it as "Content", exported twice as
    // wide as the content brief.
    void GetFindFields(TFindFieldKind kind, TFindFieldInfoDynArray& infos) override;
    void GetImportableFields(TFieldNameDisplayNamePairDynArray& pairs) override;
    void GetExportableFields(const TGridViewSetting& setting, TExportableFieldInfoDynArray& infos) override;

protected:
    // The content brief is searched too.
    bool IsFindColumn(int column) const override;
};

// Files the note page and its details pane for the note class.
void RegisterNoteViews();
