#pragma once

#include "forms/qrBaseForms.h"
#include "qrTypes.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QAction;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TCustomizeGridColumnsFrame;
class TGeneralViewSetting;
class TGridViewSetting;
class TInfoClass;
class TInfoViewBaseForm;
class TViewSetting;
class TViewSettingManager;
class TcxGridViewCustomizer;

// "Customize View": the columns, up to four sort keys, the panes and the view type of a list page's
// view setting. OK and "&Apply" write the dialog into the setting and run the page's apply step;
// the setting can be copied to other views of the record type and reset to the defaults.
class TCustomizeInfoViewForm : public TqrBaseForm
{
    Q_OBJECT

public:
    using TApplyCallback = std::function<void()>;

    // True when closed with OK. page may be null: then no field ranges are offered and a reset takes
    // the registered page class's designed grid.
    static bool Execute(TViewSetting& viewSetting, TcxGridViewCustomizer& customizer, QWidget* owner,
        TApplyCallback onApply, TInfoViewBaseForm* page);

    TCustomizeInfoViewForm(QWidget* owner, TViewSetting& viewSetting, TcxGridViewCustomizer& customizer,
        TApplyCallback onApply, TInfoViewBaseForm* page);
    ~TCustomizeInfoViewForm() override;

    // Each raises EAbort after showing why when the dialog does not check, or a question was declined.
    void OkClicked();
    void ApplyClicked();
    void ApplyToAllSubFoldersViews();
    void ApplyToAllCongenerViews();
    void ResetToDefault();
    // Shows the message, focuses the control and aborts when the dialog does not check.
    void CheckDialog();

    TCustomizeGridColumnsFrame* ColumnsFrame() const { return columnsFrame_; }
    QAction* ApplyToSubFoldersItem() const { return miApplyToAllSubFoldersViews; }
    QAction* ApplyToCongenerItem() const { return miApplyToAllCongenerViews; }

private:
    static constexpr int kSortRowCount = 4;

    void CreateControls();
    QWidget* CreateSortPage();
    QWidget* CreateGeneralPage();
    void FillDialog();
    void FillSortRow(int row);
    void SortFieldChanged(int row);
    void SortDirectionChanged(int row);
    void ViewTypeChanged();
    void WriteTo(TGridViewSetting& grid, TGeneralViewSetting& general) const;
    void WriteIntoPageSetting();
    // Runs an apply-to operation; caption names the views in the messages.
    void ApplyToOtherViews(const QString& caption, const std::function<void()>& operation);
    const TInfoClass& InfoClass() const;
    // Runs a button's action; an abort ends it quietly, an error is shown.
    void RunAction(const std::function<void()>& action);

    TViewSetting& viewSetting_;
    TcxGridViewCustomizer& customizer_;
    TApplyCallback onApply_;
    TInfoViewBaseForm* page_;
    std::unique_ptr<TViewSettingManager> manager_;
    TCustomizeGridColumnsFrame* columnsFrame_ = nullptr;

    QTabWidget* pcMain;
    QWidget* tsShowFields;
    std::array<QLabel*, kSortRowCount> lblSortBy;
    std::array<QComboBox*, kSortRowCount> cbSortByField;
    std::array<QComboBox*, kSortRowCount> cbSortDirection;
    QGroupBox* gbDetails;
    QCheckBox* cbShowDetails;
    QLabel* lblShowDetailsFieldRange;
    QComboBox* cbShowDetailsFieldRange;
    QRadioButton* rbShowDetailsAtLeft;
    QRadioButton* rbShowDetailsAtRight;
    QGroupBox* gbComment;
    QCheckBox* cbShowComment;
    QRadioButton* rbShowCommentAtLeft;
    QRadioButton* rbShowCommentAtRight;
    QRadioButton* rbTableView;
    QRadioButton* rbCardView;
    QRadioButton* rbTreeView;
    QLabel* lblCardLayoutDirection;
    QRadioButton* rbHorizontal;
    QRadioButton* rbVertical;
    QPushButton* btnResetToDefault;
    QPushButton* btnApplyTo;
    QMenu* pmApplyTo;
    QAction* miApplyToAllSubFoldersViews;
    QAction* miApplyToAllCongenerViews;
    QPushButton* btnOK;
    QPushButton* btnCancel;
    QPushButton* btnApply;
};
