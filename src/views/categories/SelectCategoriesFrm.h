#pragma once

#include "forms/qrBaseForms.h"
#include "qrDomainNotificationMgr.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class TInfoObject;

// "Categories": the categories a record belongs to. Categories added, renamed or deleted through
// "Category List" meanwhile show up in the list. The record's category list changes on OK; the
// caller saves the record.
class TSelectCategoriesForm : public TqrBaseForm, private IDomainObserver
{
    Q_OBJECT

public:
    // True when the user confirmed with OK and the record's category list was changed.
    static bool Execute(TInfoObject& record, QWidget* owner);

    TSelectCategoriesForm(QWidget* owner, TInfoObject& record);
    ~TSelectCategoriesForm() override;

    void accept() override;

    QLabel* lblCategories;
    QListWidget* lbCategories;
    QLabel* lblSelectedCategories;
    QPlainTextEdit* mmSelectedCategories;
    QPushButton* btnCategoryList;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void ObjectInserted(TDomainObject& object) override;
    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;
    void Observe(bool active);

    QListWidgetItem* AddItem(int id, const QString& name, bool checked);
    QListWidgetItem* FindItem(int id) const;
    void RefreshSelectedText();
    void OpenCategoryList();

    TInfoObject& record_;
};
