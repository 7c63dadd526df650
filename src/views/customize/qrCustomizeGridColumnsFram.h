#pragma once

#include "forms/qrBaseForms.h"
#include "qrTypes.h"

class QAction;
class QListWidget;
class QListWidgetItem;
class QToolBar;
class TGridColumnInfo;
class TGridViewCustomizer;
class TGridViewSetting;

// The body of "Show Fields": the columns of a grid setting offered for the current view type, each
// with a check that makes it visible, and moves within a band. The frame keeps every customisable
// column in setting order beside the list it shows; both carry the setting's column objects.
class TCustomizeGridColumnsFrame : public TqrBaseFrame
{
    Q_OBJECT

public:
    // The setting and the customizer stay the caller's.
    TCustomizeGridColumnsFrame(QWidget* owner, TGridViewSetting& setting, TGridViewCustomizer& customizer,
        TGridViewType gridViewType);

    TGridViewType GridViewType() const { return gridViewType_; }
    // Rebuilds the shown list for another view type.
    void SetGridViewType(TGridViewType type);
    // Warns and aborts silently (EAbort) when no shown column is checked.
    void Validate();
    // Each column's place and visibility into the setting.
    void SaveTo(TGridViewSetting& setting) const;
    void Apply() { SaveTo(setting_); }

    bool CanMoveUp() const;
    bool CanMoveDown() const;
    void MoveUp();
    void MoveDown();

    QListWidget* ColumnList() const { return clbColumns; }

private:
    void LoadColumns();
    void RebuildShownColumns();
    bool IsOffered(const TGridColumnInfo& column) const;
    bool CanMove(int offset) const;
    void Move(int offset);
    void CheckChanged(QListWidgetItem* item);
    void UpdateActions();
    QListWidgetItem* AllColumnsItemOf(const QListWidgetItem* item) const;

    TGridViewSetting& setting_;
    TGridViewCustomizer& customizer_;
    TGridViewType gridViewType_;

    QListWidget* clbColumns;
    QListWidget* allColumns_;
    QToolBar* tbMain;
    QAction* actMoveUp;
    QAction* actMoveDown;
};
