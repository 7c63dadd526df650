#pragma once

#include "qrContnrs.h"
#include "qrObjectList.h"

#include <QList>
#include <QString>

class TInfoObject;
using TInfoObjectHandlers = TMethodList<TInfoObject*>;

// One linked row of a record: its key and its display name. An empty name reads "Untitled".
class TAssociatedInfo
{
public:
    TAssociatedInfo(int id, const QString& text);
    virtual ~TAssociatedInfo() = default;

    int ID() const { return id_; }
    const QString& Text() const { return text_; }
    void SetText(const QString& text) { text_ = text; }
    virtual TAssociatedInfo* Clone() const;

private:
    int id_;
    QString text_;
};

// A linked group, which may be its record type's default group.
class TInfoFolder final : public TAssociatedInfo
{
public:
    TInfoFolder(int id, const QString& text, bool isDefault);

    bool IsDefault() const { return isDefault_; }
    TAssociatedInfo* Clone() const override;

private:
    bool isDefault_;
};

// The links of one kind of one record, owning its items; no two items share an ID. After every
// change the owner's handlers of the kind run, except while the list loads.
class TAssociatedInfos : public TqrObjectListEx<TAssociatedInfo>
{
public:
    explicit TAssociatedInfos(TInfoObject& owner);

    TInfoObject& Owner() const { return owner_; }
    // Fills the list from the data file; handlers do not run, the loading ends also on failure.
    void Reload();
    // The index of the item with the ID when present (nothing changes), else of a new item.
    int Add(int id, const QString& text);
    int IndexOfID(int id) const;
    bool ContainsID(int id) const { return IndexOfID(id) >= 0; }
    bool ContainsAnyID(const QList<int>& ids) const;
    void RemoveByID(int id);
    // Sets the text of the item with the ID when present and announces the change.
    void RenameByID(int id, const QString& text);
    QList<int> GetIDs() const;
    TAssociatedInfo* Item(int index) const { return GetItem(index); }
    // The texts sorted ignoring letter case by the locale, joined by ", ".
    QString GetText() const;
    // Runs the owner's handlers of the kind, unless the list is loading.
    void RunChangeHandlers();

    TAssociatedInfo* CloneItem(int index) const override { return GetItem(index)->Clone(); }
    using TqrObjectListEx<TAssociatedInfo>::Add;

protected:
    // Loads the list while a record exists for the owner; a list for a new record stays empty.
    void LoadIfStored();
    virtual void LoadItems() = 0;
    virtual TInfoObjectHandlers* GetChangeHandlers() const = 0;
    void Changed() override;

private:
    TInfoObject& owner_;
    bool loading_ = false;
};

class TInfoContacts final : public TAssociatedInfos
{
public:
    explicit TInfoContacts(TInfoObject& owner);
    int AddContact(int contactID, const QString& name) { return Add(contactID, name); }

protected:
    void LoadItems() override;
    TInfoObjectHandlers* GetChangeHandlers() const override;
};

class TInfoFolders final : public TAssociatedInfos
{
public:
    explicit TInfoFolders(TInfoObject& owner);
    // The index of the group with the ID when present, else of a new item.
    int AddFolder(int folderID, const QString& name, bool isDefault);
    // Adds the group by its key, with its display name and default flag read from the data file.
    int AddFolderByID(int folderID);
    TInfoFolder* Folder(int index) const;

protected:
    void LoadItems() override;
    TInfoObjectHandlers* GetChangeHandlers() const override;
};

class TInfoCategories final : public TAssociatedInfos
{
public:
    explicit TInfoCategories(TInfoObject& owner);
    int AddCategory(int categoryID, const QString& name) { return Add(categoryID, name); }

protected:
    void LoadItems() override;
    TInfoObjectHandlers* GetChangeHandlers() const override;
};
