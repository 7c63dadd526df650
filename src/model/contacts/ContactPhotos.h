#pragma once

#include "qrObjectList.h"
#include "qrXmlSerializer.h"

#include <QObject>
#include <QString>

class TContactPhotos;

// One photo of a contact: the picture file (a bare name inside the data file's attachment folder,
// else a full path) and a comment. Changing either marks the list that owns it modified.
class TContactPhoto : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString PhotoFilePathName READ GetPhotoFilePathName WRITE SetPhotoFilePathName)
    Q_PROPERTY(QString Comment READ GetComment WRITE SetComment)

public:
    explicit TContactPhoto(TContactPhotos* owner = nullptr);

    QString GetPhotoFilePathName() const { return photoFilePathName_; }
    // A path that differs only in letter case names the same file and changes nothing.
    void SetPhotoFilePathName(const QString& value);
    QString GetComment() const { return comment_; }
    void SetComment(const QString& value);
    // The stored path as a full path; empty for a stored entry that could point outside the
    // attachment folder.
    QString GetFullPath() const;

private:
    friend class TContactPhotos;
    void NoteChange();

    TContactPhotos* owner_;
    QString photoFilePathName_;
    QString comment_;
};

// The photos of a contact, kept as the XML text of this list in the contact's C_Photos column.
class TContactPhotos : public QObject, public TqrObjectListEx<TContactPhoto>, public IXmlSerializableList
{
    Q_OBJECT

public:
    // The list of the XML text, not modified; an empty text gives an empty list. Raises EXmlError
    // for text that is not a photo list.
    explicit TContactPhotos(const QString& xml = {});
    ~TContactPhotos() override;

    // Appends a photo of an already stored path and returns it.
    TContactPhoto* AddPhoto(const QString& path);
    // Copies the file into the attachment folder when the attachment options ask for it and adds
    // the photo in its stored form.
    TContactPhoto* AddPhotoFile(const QString& fileName);
    // The same against an explicit attachment folder.
    TContactPhoto* AddPhotoFileIn(const QString& fileName, const QString& folder);

    QString GetXml();
    // Replaces the photos by those of the text; raises EXmlError for text that is not a photo list.
    void LoadFromXml(const QString& text);

    TContactPhoto* GetPhoto(int index) const { return GetItem(index); }
    // The list becomes the photo's owner.
    int Add(TContactPhoto* item) override;
    // A copy of a photo with its path and comment, for copying a contact.
    TContactPhoto* CloneItem(int index) const override;

    // ---- IXmlSerializableList
    TContactPhoto* AddNew() override;
    void Clear() override;
    int Count() const override;
    TContactPhoto* Item(int index) const override;

private:
    friend class TContactPhoto;
    void PhotoChanged() { SetModified(true); }
};
