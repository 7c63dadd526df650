/*
 * Lets one class template serve several record types with secrets, each differing only by a traits
 * value. The class object answers the registry-style questions (name column, GUID, icon,
 * shortcuts, stores) straight from its copy of the traits. PasswordStoreOf is the short way from a
 * kind to its store.
 */
#pragma once

#include "KoSerializedPasswordsManager.h"
#include "secrets/PasswordObjectBase.h"

#include <QUuid>

// What tells the five record types with secrets apart as classes.
struct TPasswordRecordTraits {
    // The traits are filled by position in the ClassType functions, so the member order here must
    // match those lists.
    const char* GUID;
    int ImageIndex;
    const char* ShowShortCut;
    const char* NewShortCut;
    const char* NameField;
    // May be null when the inherited view defaults are enough.
    void (*AdjustViewSetting)(TGeneralViewSettingRec& setting);
    QList<TKoPasswordStoreKind> StoreKinds;
};

// The class object of a record type with secrets, made from its traits.
template <class T> class TPasswordRecordClass : public TDomainClassOf<T, TPasswordObjectClass>
{
public:
    // Copies the struct but not the characters its pointers refer to; those must outlive the class
    // object, as string literals do.
    TPasswordRecordClass(const QString& className, const TPasswordRecordTraits& traits)
        : TDomainClassOf<T, TPasswordObjectClass>(className)
        , traits_(traits)
    {
    }
    QString GetNameFieldName() const override { return QString::fromLatin1(traits_.NameField); }
    QUuid GetInfoTypeGUID() const override { return QUuid::fromString(QLatin1String(traits_.GUID)); }
    int GetImageIndex() const override { return traits_.ImageIndex; }
    int GetAllInfosImageIndex() const override { return traits_.ImageIndex; }
    int GetAllInfosSelectedImageIndex() const override { return traits_.ImageIndex; }
    QString GetShowShortCut() const override { return QString::fromLatin1(traits_.ShowShortCut); }
    QString GetNewShortCut() const override { return QString::fromLatin1(traits_.NewShortCut); }
    QList<TKoPasswordStoreKind> GetStoreKinds() const override { return traits_.StoreKinds; }
    void GetDefaultViewSetting(TGeneralViewSettingRec& setting) const override
    {
        // The inherited defaults come first, so the adjustment can override them.
        TPasswordObjectClass::GetDefaultViewSetting(setting);
        if (traits_.AdjustViewSetting)
            traits_.AdjustViewSetting(setting);
    }

private:
    const TPasswordRecordTraits traits_;
};

// The store of a kind in the open file.
inline TKoSerializedPasswords& PasswordStoreOf(TKoPasswordStoreKind kind)
{
    return TKoSerializedPasswordsManager::GetInstance()->GetStore(kind);
}
