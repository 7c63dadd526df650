#pragma once

#include "details/InfoAllFieldsFram.h"

// The field groups of the contact details pane beyond the base's three; stored with the view.
constexpr TInfoFieldRange cfrBusiness = static_cast<TInfoFieldRange>(3);
constexpr TInfoFieldRange cfrHome = static_cast<TInfoFieldRange>(4);

// The details pane of contacts: the name and address rows in the order the user enters them, the
// default country and the unset gender counted as empty, and the "Business" and "Home" groups.
class TContactAllFieldsFrame : public TInfoAllFieldsFrame
{
    Q_OBJECT

public:
    explicit TContactAllFieldsFrame(QWidget* owner = nullptr);
    ~TContactAllFieldsFrame() override;

    const TInfoClass& InfoClass() const override;
    void FillFieldRangeItems(QComboBox& items) const override;
    void LanguageChanged() override;

    // The field names of the rows in their current order.
    QStringList RowFieldNames() const;

protected:
    bool IsRowVisible(const TGridColumn& row, const TField* field) const override;

private:
    // Name rows, address rows, gender texts and option captions, from the design order.
    void ArrangeRows();
    void ContactOptionsChanged(TOptionsChangedFlags flags);

    // The country new contacts get: a country row that holds it is not counted among the filled fields.
    QString defaultCountry_;
    bool supportsMiddleName_ = true;
    // The full name is entered whole, so the parts are derived and shown only among all fields.
    bool namePartsDerived_ = false;
};
