#pragma once

#include <QObject>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QWidget;
class TContact;
class TDataSource;
class TEnterAddressOrder;
class TRegionManager;
class TqrDBComboBox;
class TqrDBEdit;
class TqrDBMemo;

// Which address the editor shows; the numbers are those of C_MailingAddressType.
enum class TContactAddressType : int { Business = 0, Home = 1 };

// The address part of the contact editor: the address type, the five address controls stacked in the
// user's entry order, the mailing-address check box, the region lists and the zip-code look-up.
class TContactAddressPanel : public QObject
{
    Q_OBJECT

public:
    // The controls are made in parent; their rows go into the layout from row firstRow on.
    TContactAddressPanel(QWidget* parent, TDataSource* source, QGridLayout* layout, int firstRow, int column);
    ~TContactAddressPanel() override;

    // Stacks the label and control pairs in the entry order; an order part outside the five is an
    // assertion failure.
    void ArrangeRows(const TEnterAddressOrder& order);
    QList<QWidget*> ControlsInEntryOrder() const;
    // Follows the contact's country, state and city columns. The handlers go with the contact, which
    // the editor frees before this panel.
    void SetContact(TContact* contact);
    void ShowAddressType(TContactAddressType type);
    TContactAddressType ShownAddressType() const;
    TRegionManager& Regions() const { return *regions_; }

    QComboBox* cboAddressType;
    QCheckBox* chkIsMailingAddress;
    QLabel* lblZipcode;
    TqrDBEdit* edtZipcode;
    QLabel* lblState;
    TqrDBComboBox* cboState;
    QLabel* lblCity;
    TqrDBComboBox* cboCity;
    QLabel* lblStreet;
    TqrDBMemo* mmStreet;
    QLabel* lblCountry;
    TqrDBComboBox* cboCountry;

private:
    QString Column(const char* part) const;
    QString Value(const char* part) const;
    void Rebind();
    void FillStates();
    void FillCities();
    void LookUpZipCode();
    void ShowMailingCheck();
    void MailingCheckChanged(bool checked);
    void FollowFieldChanges();

    TDataSource* source_;
    QGridLayout* layout_;
    int firstRow_;
    int column_;
    std::unique_ptr<TRegionManager> regions_;
    TContact* contact_ = nullptr;
};
