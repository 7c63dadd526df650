/*
 * Keeps a contact's photos as a list that is read from and written to XML. Each photo points back
 * to its list, and a changed path or comment passes through that pointer to mark the list
 * modified. Files are added by copying them, turning the result into its stored path and appending
 * a photo with that path.
 */
#include "contacts/ContactPhotos.h"

#include "qrAttachments.h"

TContactPhoto::TContactPhoto(TContactPhotos* owner)
    : owner_(owner)
{
}

void TContactPhoto::SetPhotoFilePathName(const QString& value)
{
    if (photoFilePathName_.compare(value, Qt::CaseInsensitive) == 0)
        return;
    photoFilePathName_ = value;
    NoteChange();
}

void TContactPhoto::SetComment(const QString& value)
{
    if (comment_ == value)
        return;
    comment_ = value;
    NoteChange();
}

QString TContactPhoto::GetFullPath() const
{
    return TqrAttachmentUtils::ToFullPath(photoFilePathName_);
}

void TContactPhoto::NoteChange()
{
    // A photo without a list, such as a fresh copy from CloneItem, has nobody to tell until Add
    // sets its owner.
    if (owner_)
        owner_->PhotoChanged();
}

TContactPhotos::TContactPhotos(const QString& xml)
{
    LoadFromXml(xml);
    // Setters on photos that are already in the list mark it modified, so the mark is cleared
    // after loading.
    SetModified(false);
}

TContactPhotos::~TContactPhotos() = default;

TContactPhoto* TContactPhotos::AddPhoto(const QString& path)
{
    auto* photo = AddNew();
    // AddNew has already set the owner, so setting a non-empty path marks the list modified.
    photo->SetPhotoFilePathName(path);
    return photo;
}

TContactPhoto* TContactPhotos::AddPhotoFile(const QString& fileName)
{
    return AddPhoto(
        TqrAttachmentUtils::ToStoredPath(TqrAttachmentUtils::CopyToAttachmentFolder(fileName, QString())));
}

TContactPhoto* TContactPhotos::AddPhotoFileIn(const QString& fileName, const QString& folder)
{
    return AddPhoto(TqrAttachmentUtils::ToStoredPathIn(
        TqrAttachmentUtils::CopyToAttachmentFolder(fileName, folder), folder));
}

QString TContactPhotos::GetXml()
{
    return TXmlSerializer::SaveToXml(*this);
}

void TContactPhotos::LoadFromXml(const QString& text)
{
    Clear();
    TXmlSerializer::LoadFromXml(*this, text);
}

TContactPhoto* TContactPhotos::CloneItem(int index) const
{
    const TContactPhoto* source = GetItem(index);
    auto* copy = new TContactPhoto();
    copy->photoFilePathName_ = source->photoFilePathName_;
    copy->comment_ = source->comment_;
    return copy;
}

int TContactPhotos::Add(TContactPhoto* item)
{
    // The override exists to set this pointer. A photo added without it would change unnoticed by
    // the list.
    item->owner_ = this;
    return TqrObjectListEx<TContactPhoto>::Add(item);
}

TContactPhoto* TContactPhotos::AddNew()
{
    auto* photo = new TContactPhoto();
    Add(photo);
    return photo;
}

void TContactPhotos::Clear()
{
    TqrObjectListEx<TContactPhoto>::Clear();
}

int TContactPhotos::Count() const
{
    return TqrObjectListEx<TContactPhoto>::Count();
}

TContactPhoto* TContactPhotos::Item(int index) const
{
    return GetItem(index);
}
