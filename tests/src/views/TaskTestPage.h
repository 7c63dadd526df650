#pragma once

#include "details/InfoAllFieldsFram.h"
#include "editors/EditInfoBaseFrm.h"
#include "lists/InfoViewBaseFrm.h"

class TTreeList;

namespace morvallin::test
{

// A list page of tasks as a record type whose records form a tree would build one: the subject in
// the grid and in a tree list, which the page shows by default.
class TTaskTestViewForm : public TInfoViewBaseForm
{
    Q_OBJECT

public:
    explicit TTaskTestViewForm(QWidget* owner = nullptr);
    static const TInfoClass& InfoClassType();
    const TInfoClass& InfoClass() const override { return InfoClassType(); }
    TTreeList* GetTreeList() const override { return tvList; }

private:
    TTreeList* tvList;
};

// An editor of tasks without controls: the commands' new records are looked at through it.
class TTaskTestEditor : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TTaskTestEditor(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};

// The all-fields pane of tasks: the subject alone.
class TTaskFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TTaskFieldsFrame(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;
};

// Registers the task test page, editor and pane while it lives.
class TaskPageRegistration
{
public:
    TaskPageRegistration();
    ~TaskPageRegistration();
};

} // namespace morvallin::test
