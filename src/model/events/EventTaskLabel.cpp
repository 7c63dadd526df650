/*
 * Reads the stored values of event and task labels, turns a label's kind into a localized name,
 * and detaches a label from its records when it is deleted. Event labels take their names from a
 * fixed table of store getters, while task labels have one reserved name and number the rest.
 * Deletion goes through the shared mapper base, which derives the records' table from the label
 * table's name, updates that table and then lets the general mapper remove the row.
 */
#include "events/EventTaskLabel.h"

#include "KoMultiLang.h"
#include "qrFormat.h"

#include <array>

namespace
{

using TText = QString (TKoRSStore::*)() const;
// The position is the kind's number, so the order must follow TLabelType. An entry left out at the
// end would still compile, but as a null member pointer.
constexpr std::array<TText, kLabelTypeCount> kEventLabelNames {&TKoRSStore::GetNoneWithoutBracket,
    &TKoRSStore::GetEventLabelTypeName_Important, &TKoRSStore::GetEventLabelTypeName_Business,
    &TKoRSStore::GetEventLabelTypeName_Personal, &TKoRSStore::GetEventLabelTypeName_Vacation,
    &TKoRSStore::GetEventLabelTypeName_MustAttend, &TKoRSStore::GetEventLabelTypeName_TravelRequired,
    &TKoRSStore::GetEventLabelTypeName_NeedsPreparation, &TKoRSStore::GetEventLabelTypeName_Birthday,
    &TKoRSStore::GetEventLabelTypeName_Anniversary, &TKoRSStore::GetEventLabelTypeName_PhoneCall,
    &TKoRSStore::GetEventLabelTypeName_Holiday};

} // namespace

int TEventTaskLabelBase::GetColor() const
{
    return GetAsInteger(QStringLiteral("C_Color"));
}

TLabelType TEventTaskLabelBase::GetLabelType() const
{
    return static_cast<TLabelType>(GetAsInteger(QStringLiteral("C_LabelType")));
}

const TDomainClass& TEventLabel::ClassType()
{
    static const TDomainClassOf<TEventLabel> domainClass(QStringLiteral("TEventLabel"));
    return domainClass;
}

QString TEventLabel::GetLabelTypeName(TLabelType kind)
{
    const int number = static_cast<int>(kind);
    QR_ASSERT(number >= 0 && number < kLabelTypeCount);
    return (TKoRSStore::GetInstance()->*kEventLabelNames[static_cast<size_t>(number)])();
}

const TDomainClass& TTaskLabel::ClassType()
{
    static const TDomainClassOf<TTaskLabel> domainClass(QStringLiteral("TTaskLabel"));
    return domainClass;
}

QString TTaskLabel::GetLabelTypeName(TLabelType kind)
{
    const TKoRSStore* messages = TKoRSStore::GetInstance();
    if (kind == TLabelType::None)
        return messages->GetNoneWithoutBracket();
    // Kind 3, for example, puts the number 3 into the localized format.
    return Format(messages->GetEventTaskLabelTypeName_ReservedFmt(), {static_cast<int>(kind)});
}

QString TEventTaskLabelMapperBase::GetOwnerTableName(const QString& labelTableName)
{
    const QString suffix = QStringLiteral("Label");
    QR_ASSERT(labelTableName.endsWith(suffix, Qt::CaseInsensitive));
    // Cuts the five letters of the suffix, so T_TaskLabel becomes T_Task.
    return labelTableName.chopped(suffix.size());
}

void TEventTaskLabelMapperBase::ReleaseLabel(const TDomainObject& label)
{
    // One statement sets both columns because the label ID is also the search key: once it is
    // NULL, the rows that need the default colour could no longer be found.
    ExecuteSQL(Format(QStringLiteral("UPDATE %s SET C_LabelID = NULL, C_Color = %d WHERE C_LabelID = %d"),
        {GetOwnerTableName(label.GetTableName()), kDefaultLabelColor, label.GetID()}));
}

void TEventTaskLabelMapperBase::DoDelete(TDomainObject& object)
{
    ReleaseLabel(object);
    TKoDataMapper::DoDelete(object);
}
