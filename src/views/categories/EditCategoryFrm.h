#pragma once

#include "editors/DataEditorBaseFrm.h"

#include <memory>

class IDomainMemento;
class QLabel;
class QLineEdit;
class QPushButton;
class TCategory;
class TDomainObjectList;

// "Edit Category": a new name for one category of the list that "Category List" holds; nothing is
// written to the data file.
class TEditCategoryForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    // True on OK, the category then carrying its new name; otherwise the category is as before.
    static bool Execute(TCategory& category, TDomainObjectList& list, QWidget* owner);

    TEditCategoryForm(QWidget* owner, TCategory& category, TDomainObjectList& list);

    void accept() override;
    void done(int result) override;
    void FillCtrlFieldMap(TCtrlFieldMap& map) const override;

    QLabel* lblOldNameTitle;
    QLabel* lblOldName;
    QLabel* lblNewName;
    QLineEdit* edtNewName;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    TCategory& category_;
    TDomainObjectList& list_;
    std::shared_ptr<IDomainMemento> snapshot_;
};
