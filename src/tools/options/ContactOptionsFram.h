#pragma once

#include "options/OptionsBaseFram.h"

#include <QList>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TqrSpinEdit;

// "Contacts": how names are entered and ordered, the instant-messenger captions of the data file, the
// reminder lead days and the default country.
class TContactOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TContactOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;
    void Validate(const TShowPage& showPage) override;
    TOptionsChangedFlags Save() override;

    QComboBox* cbEnterContactNameKind;
    QComboBox* cbEnterPartialNameOrder;
    QComboBox* cbDefaultFullNameOrder;
    QComboBox* cbDefaultEngFullNameOrder;
    QComboBox* cbDefaultContactTitleOrder;
    QGroupBox* gbIMTitles;
    QList<QLineEdit*> edtIMTitles; // edtIM1Title to edtIM4Title
    TqrSpinEdit* edtDefaultRemindBirthdayBeforeDays;
    TqrSpinEdit* edtDefaultRemindAnniversaryBeforeDays;
    QLineEdit* edtDefaultCountry;

private:
    // The default country as the page last loaded or saved it.
    QString shownCountry_;
};

// "Custom Fields": the captions of the six custom contact fields of the data file.
class TContactCustomFieldsOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TContactCustomFieldsOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;
    void Validate(const TShowPage& showPage) override;
    TOptionsChangedFlags Save() override;

    QGroupBox* gbCustomFields;
    QList<QLineEdit*> edtCustomFieldTitles; // edtCustomField1Title to edtCustomField6Title
};

// "Address Layout": the order in which the five parts of an address are entered.
class TContactAddressOrderOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TContactAddressOrderOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;
    TOptionsChangedFlags Save() override;

    QGroupBox* gbAddressParts;
    QListWidget* lbAddressParts;
    QPushButton* btnMoveUp;
    QPushButton* btnMoveDown;

private:
    void Move(int step);
    void UpdateButtons();

    QString loadedCode_;
};
