#pragma once

#include "KoModificationTrackObjectBase.h"
#include "qrAttachments.h"
#include "records/AssociatedInfos.h"
#include "records/InfoClass.h"

#include <memory>

// The base of every record class: the recycle-bin flag, priority, attachments, comment, manual
// order and tree parent of the types that have them, and three lazily loaded lists of linked
// contacts, groups and categories. The lists load through the record's mapper on first use and
// are written back by it on save. While it exists, a record follows renames and deletions of the
// categories, groups and contacts it may list.
class TInfoObject : public TKoModificationTrackObjectBase
{
public:
    using THandler = TMethod<TInfoObject*>;

    const TInfoClass& GetInfoClass() const { return InfoClassOf(GetDomainClass()); }
    int GetInfoTypeID() const { return GetInfoClass().GetInfoTypeID(); }

    bool GetDeletedFlag() const;
    void SetDeletedFlag(bool value);
    int GetPriority() const;
    void SetPriority(quint8 value);
    bool GetAttachmentFlag() const;
    void SetAttachmentFlag(bool value);
    QString GetAttachments() const;
    // Stored without leading and trailing blanks; a text that is then empty stores NULL.
    void SetAttachments(const QString& text);
    // Asks the chooser (with no owner) for a file and adds it to the attachments: copied into the
    // attachment folder as the attachment options say, or linked where it lies. True when the
    // attachments changed; a cancelled choice or a file already listed leaves the record as it was. A
    // name the list cannot store (a line break in it) raises Exception with the text that tells the user.
    bool AddAttachment(const TAttachmentFileChooser& chooser);
    bool AddAttachmentLink(const TAttachmentFileChooser& chooser);
    // The comment column; nullptr when the row has none. A column of that name that is not a blob
    // is an assertion failure.
    TField* GetCommentField() const;
    // The parent column; the null integer without a parent column or for NULL.
    int GetParentID() const;
    // The null integer writes NULL; a class without a parent column is an assertion failure.
    void SetParentID(int id);
    void SetOrder(double value);
    // Renames the record after it was copied: "Copy of <name>".
    virtual void SetNameAsCopy();

    // The lists, created and loaded on first use.
    TInfoContacts& GetContacts();
    TInfoFolders& GetFolders();
    TInfoCategories& GetCategories();
    // The list exists and was changed; a list never asked for is not modified.
    bool ContactsModified() const { return contacts_ && contacts_->Modified(); }
    bool FoldersModified() const { return folders_ && folders_->Modified(); }
    bool CategoriesModified() const { return categories_ && categories_->Modified(); }
    // The existing lists, for their mapper; nullptr for a list never asked for.
    TInfoContacts* ExistingContacts() const { return contacts_.get(); }
    TInfoFolders* ExistingFolders() const { return folders_.get(); }
    TInfoCategories* ExistingCategories() const { return categories_.get(); }

    // Handlers run with the record when the list of their kind changes. Removing from a kind that
    // never had a handler is an assertion failure.
    void AddContactsChangeHandler(const THandler& handler);
    void RemoveContactsChangeHandler(const THandler& handler);
    void AddFoldersChangeHandler(const THandler& handler);
    void RemoveFoldersChangeHandler(const THandler& handler);
    TInfoObjectHandlers* ContactsChangeHandlers() const { return contactsHandlers_.get(); }
    TInfoObjectHandlers* FoldersChangeHandlers() const { return foldersHandlers_.get(); }
    TInfoObjectHandlers* CategoriesChangeHandlers() const { return categoriesHandlers_.get(); }

    // The row, or any existing list, is modified.
    bool GetModified() const override;
    void SetModified(bool value) override;
    // A new record of a class with an order column takes an order value that grows with its first
    // ID: ID x 1.7E+308 / 2147483647, formed in extended precision.
    void SetID(int value) override;
    void PrepareData() override;

    void ObjectUpdated(TDomainObject& object) override;
    void ObjectDeleted(TDomainObject& object) override;

    // The order value a new record takes with its first ID.
    static double InitialOrderOfID(int id);

protected:
    ~TInfoObject() override;

    void InitNewRecord() override;
    void AssignFrom(const TDomainObject& source) override;
    void RowChanged() override;
    void Initialize() override;
    void SetObserving(bool active) override;
    void AfterClone() override;

private:
    // The list of the linked object's kind, when it exists.
    TAssociatedInfos* ListOfKind(const TDomainObject& object) const;
    void RecomputeAttachmentFlag();
    bool AddAttachmentFile(
        const TAttachmentFileChooser& chooser, int (TqrAttachmentList::*add)(const QString&));
    void RunHandlers(TInfoObjectHandlers* handlers);
    void EnsureLists();

    std::unique_ptr<TInfoContacts> contacts_;
    std::unique_ptr<TInfoFolders> folders_;
    std::unique_ptr<TInfoCategories> categories_;
    std::unique_ptr<TInfoObjectHandlers> contactsHandlers_;
    std::unique_ptr<TInfoObjectHandlers> foldersHandlers_;
    std::unique_ptr<TInfoObjectHandlers> categoriesHandlers_;
};
