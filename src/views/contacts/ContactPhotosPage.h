#pragma once

#include <QWidget>

#include <functional>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolBar;
class TContact;

// The "Photos" page of the contact editor: the contact's photos one at a time, with their comments, in a
// scroll box at their natural size or fitted to it.
class TContactPhotosPage : public QWidget
{
    Q_OBJECT

public:
    // Asks the user for a picture file; empty when cancelled.
    using TPictureChooser = std::function<QString(QWidget* owner)>;

    explicit TContactPhotosPage(QWidget* parent = nullptr);

    // The photos of this contact from now on, none shown; nullptr shows nothing.
    void SetContact(TContact* contact);
    // Shows photo index; an index outside the list hides the picture and clears the comment.
    void ShowPhoto(int index);
    int ShownIndex() const { return index_; }
    bool IsPictureShown() const;
    // The comment edit's text into the shown photo.
    void StoreComment();
    void SetPictureChooser(TPictureChooser chooser) { chooser_ = std::move(chooser); }
    // Hotkey marks of the toolbar: shown only while the page is.
    void ShowHotkeys(bool shown);

    QLineEdit* edtPhotoComment;
    QToolBar* tbPhotos;
    QAction* actPrevious;
    QAction* actNext;
    QAction* actAdd;
    QAction* actDelete;
    QAction* actBestFit;
    QAction* actActualSize;
    QScrollArea* sbPhoto;
    QLabel* imgPhoto;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int Count() const;
    void Previous();
    void Next();
    void Add();
    void DeleteShown();
    void PlacePicture();
    void UpdateActions();

    TContact* contact_ = nullptr;
    int index_ = -1;
    QPixmap picture_;
    TPictureChooser chooser_;
    QStringList captions_;
};
