#pragma once

#include "TreeList.h"

class TqrCheckIndicatorDelegate;

// A data tree whose nodes show a check box, beside the branches, bound to a Boolean column. A left click on a
// node's check box reports the node's key; the receiver decides what the click does.
class TqrDBTreeList : public TTreeList
{
    Q_OBJECT
    Q_PROPERTY(bool ShowCheckBox READ ShowCheckBox WRITE SetShowCheckBox)
    Q_PROPERTY(QString CheckBoxFieldName READ CheckBoxFieldName WRITE SetCheckBoxFieldName)

public:
    explicit TqrDBTreeList(QWidget* parent = nullptr);

    bool ShowCheckBox() const { return showCheckBox_; }
    void SetShowCheckBox(bool value);
    // The check column is the one named after this tree followed by the field name.
    QString CheckBoxFieldName() const { return checkBoxFieldName_; }
    void SetCheckBoxFieldName(const QString& value);
    int CheckColumn() const { return checkColumn_; }

signals:
    void StateClick(const QVariant& recordKey);
    void MouseLeave();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void FindCheckColumn();
    // The model column that shows the branches, and the check box with them.
    int TreeColumn() const;
    void PlaceCheckBox();
    // No column shows the check box.
    void TakeCheckBoxOut();
    std::optional<Qt::CheckState> NodeCheckState(const QModelIndex& index) const;

    bool showCheckBox_ = false;
    QString checkBoxFieldName_;
    int checkColumn_ = -1;
    TqrCheckIndicatorDelegate* checkDelegate_ = nullptr;
};
