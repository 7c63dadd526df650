#pragma once

#include "contacts/ContactNames.h"
#include "contacts/ContactPhotos.h"
#include "contacts/ContactRec.h"

#include <QVarLengthArray>

#include <memory>

class TContact;
class TContactNameFields;

// Keeps a contact's full name, title and their initials in step with the name parts as they are
// typed, in either direction: parts compose the full name, a typed full name finds its order and
// parts. Pairs of handlers that write each other's columns never call each other back.
class TContactFieldRelations
{
public:
    explicit TContactFieldRelations(TContact& contact);
    ~TContactFieldRelations();
    // Adds the contact's field-change handlers.
    void Install();

private:
    using TStep = void (TContactFieldRelations::*)();

    // A handler: one step of the name logic on the contact's name columns it names (Parts, see
    // TContactNamePart), writing back what changed.
    template <class TMgr, void (TMgr::*Step)(), unsigned Parts> void Run();

    TContact& contact_;
    // Found once, as the handlers' fields are.
    std::unique_ptr<const TContactNameFields> fields_;
    // The name settings of the outermost step running: a step's writes run the steps of the columns
    // they change, which need not read the settings again.
    const TContactNameSettings* settings_ = nullptr;
    // The steps running, outermost first.
    QVarLengthArray<TStep, 8> runningSteps_;
};

// A contact: a person or a company with its names, addresses, numbers, dates and photos. Saving
// packs the phone and e-mail groups; the values that decide the birthday and anniversary events are
// remembered as the row was read or last saved, so that the mapper can tell what changed.
class TContact : public TContactRec
{
public:
    static const TInfoClass& ClassType();
    const TDomainClass& GetDomainClass() const override { return ClassType(); }

    // The name columns, as the name composition works on them.
    TContactNames GetNames() const;
    // The photos, read from C_Photos on first use.
    TContactPhotos& GetPhotos();

    // Changed since the row was read or last saved. The name ignores letter case; a date counts by
    // its day and its calendar.
    bool NameChanged() const;
    bool BirthdayChanged() const;
    bool AnniversaryChanged() const;
    bool RemindBirthdayChanged() const;
    bool RemindAnniversaryChanged() const;

    // The row, the link lists or the photos are modified.
    bool GetModified() const override;
    // False also takes the remembered values anew.
    void SetModified(bool value) override;
    void PrepareData() override;

protected:
    ~TContact() override;

    void InitNewRecord() override;
    void Initialize() override;
    void AssignFrom(const TDomainObject& source) override;
    void RowChanged() override;
    void AfterClone() override;

private:
    // The values as they were when last taken.
    struct TRememberedValues {
        QString Name;
        TDateTime Birthday = 0;
        int BirthdayCalendarID = 0;
        bool RemindBirthday = false;
        TDateTime Anniversary = 0;
        int AnniversaryCalendarID = 0;
        bool RemindAnniversary = false;
    };

    void RememberValues();
    // Moves the non-empty values of a group to its front, keeping their order.
    void PackGroup(TContactValueGroup group);

    std::unique_ptr<TContactPhotos> photos_;
    std::unique_ptr<TContactFieldRelations> fieldRelations_;
    TRememberedValues remembered_;
};

// Registers the contact class and its mapper.
void RegisterContactClass();
