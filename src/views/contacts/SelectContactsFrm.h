#pragma once

#include "GridLayout.h"
#include "forms/qrBaseForms.h"
#include "qrFind.h"

#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDataGrid;
class TDataSource;
class TDomainDataSetEx;
class TInfoObject;

// "Related Contacts": picks the contacts a record links to from the contact groups, with a text
// filter. The record's contact list changes on OK, in the order of the selected list; the caller
// saves the record, which writes the links in one transaction.
class TSelectContactsForm : public TqrBaseForm
{
    Q_OBJECT

public:
    // True when the user confirmed with OK and the record's contact list was replaced.
    static bool Execute(TInfoObject& record, QWidget* owner);

    TSelectContactsForm(QWidget* owner, TInfoObject& record);
    ~TSelectContactsForm() override;

    void accept() override;

    QLabel* lblFolders;
    QTreeWidget* tvFolders;
    QComboBox* cbFieldGroupKind;
    QComboBox* cbTextConditionKind;
    QLineEdit* edtTextConditionText;
    TDataGrid* grdContacts;
    QLabel* lblSelectedContacts;
    TDataGrid* grdSelectedContacts;
    QAction* actFullExpand;
    QAction* actFilter;
    QAction* actCancelFilter;
    QAction* actSelect;
    QAction* actUnSelect;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* NewAction(const char* name, const QString& text);
    QWidget* NewFilterRow();
    void FillConditionCombos();
    void LoadFolders();
    void OpenSelectedContacts();
    void OpenContactsOf(QTreeWidgetItem* node);
    bool SortContacts(const std::vector<TGridSortField>& fields);
    bool SortSelectedContacts(const std::vector<TGridSortField>& fields);
    void Filter();
    void CancelFilter();
    void Select();
    void UnSelect();
    void UpdateActions();
    static QList<int> SelectedIDs(const TDataGrid& grid, TDomainDataSetEx& dataSet);

    TInfoObject& record_;
    TFindFieldInfoDynArray fieldInfos_;
    TFindChoiceList fieldChoices_;
    TFindChoiceList textKinds_;
    std::unique_ptr<TDomainDataSetEx> contacts_;
    std::unique_ptr<TDomainDataSetEx> selectedContacts_;
    TDataSource* dsContacts;
    TDataSource* dsSelectedContacts;
    // The left grid's sort as the user last chose it, kept when another group is chosen.
    QString contactsSort_;
};
