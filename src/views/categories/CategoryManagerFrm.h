#pragma once

#include "editors/DataEditorBaseFrm.h"

#include <memory>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class TCategory;
class TDomainObjectList;

// "Category List": adds, renames and deletes the categories of one record type in memory and writes
// them all on OK in one transaction; Cancel drops every change.
class TCategoryManagerForm : public TDataEditorBaseForm
{
    Q_OBJECT

public:
    // True when the user confirmed with OK and the changes were written.
    static bool Execute(int infoTypeID, QWidget* owner);

    TCategoryManagerForm(QWidget* owner, int infoTypeID);
    ~TCategoryManagerForm() override;

    void accept() override;
    void FillCtrlFieldMap(TCtrlFieldMap& map) const override;

    QLabel* lblNewCategory;
    QLineEdit* edtNewCategory;
    QPushButton* btnAdd;
    QListWidget* lbCategories;
    QPushButton* btnEdit;
    QPushButton* btnDelete;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void AddItem(TCategory& category);
    TCategory* SelectedCategory() const;
    void AddCategory();
    void EditCategory();
    void DeleteCategory();
    void UpdateButtons();

    int infoTypeID_;
    std::unique_ptr<TDomainObjectList> categories_;
};
