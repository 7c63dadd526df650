/*
 * Shows a contact's photos one at a time, with a comment edit, a toolbar and a scroll box. The
 * state is the contact, the index of the shown photo (-1 for none) and the decoded picture.
 * Moving, adding and deleting all end in ShowPhoto, which loads the picture, places it and updates
 * the actions. The comment edit is not bound to data, so StoreComment has to run before the index
 * moves on.
 */
#include "contacts/ContactPhotosPage.h"

#include "contacts/Contact.h"
#include "dialogs/qrDialogs.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// A photo larger than this is not decoded: a stored path may name any file.
constexpr qint64 kMaxPhotoPixels = 64LL * 1024 * 1024;

QPixmap ReadPicture(const QString& fileName)
{
    // The size is asked for before decoding, so an oversized picture is refused without allocating
    // its pixels. An unreadable file, or one whose size is not reported, gives a null pixmap.
    QImageReader reader(fileName);
    const QSize size = reader.size();
    // Widened before multiplying, since 50000 x 50000 overflows a 32-bit int. 8192 x 8192 is
    // exactly the limit and still passes.
    if (!size.isValid() || qint64(size.width()) * size.height() > kMaxPhotoPixels)
        return QPixmap();
    return QPixmap::fromImage(reader.read());
}

QString ChoosePictureFile(QWidget* owner)
{
    const TDialogFactory::TDialog dialog = TDialogFactory::CreateOpenPictureDialog(owner, QString());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty())
        return QString();
    return dialog->selectedFiles().first();
}

} // namespace

TContactPhotosPage::TContactPhotosPage(QWidget* parent)
    : QWidget(parent)
    , edtPhotoComment(new QLineEdit(this))
    , tbPhotos(new QToolBar(this))
    , sbPhoto(new QScrollArea(this))
    , imgPhoto(new QLabel)
    , chooser_(&ChoosePictureFile)
{
    setObjectName(QStringLiteral("tsPhoto"));
    edtPhotoComment->setObjectName(QStringLiteral("edtPhotoComment"));
    tbPhotos->setObjectName(QStringLiteral("tbPhotos"));
    tbPhotos->setToolButtonStyle(Qt::ToolButtonTextOnly);
    sbPhoto->setObjectName(QStringLiteral("sbPhoto"));
    imgPhoto->setObjectName(QStringLiteral("imgPhoto"));
    // Captions are collected in creation order with their & marks; ShowHotkeys finds them again by
    // that order.
    const auto make = [this](const char* name, const char* text, void (TContactPhotosPage::*run)()) {
        auto* action = new QAction(QLatin1String(text), this);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, run);
        tbPhotos->addAction(action);
        captions_.append(action->text());
        return action;
    };
    actPrevious = make("actPrevious", "&Previous", &TContactPhotosPage::Previous);
    actNext = make("actNext", "Ne&xt", &TContactPhotosPage::Next);
    actAdd = make("actAdd", "&Add", &TContactPhotosPage::Add);
    actDelete = make("actDelete", "&Delete", &TContactPhotosPage::DeleteShown);
    tbPhotos->addSeparator();
    actBestFit = make("actBestFit", "&Best Fit", &TContactPhotosPage::PlacePicture);
    actActualSize = make("actActualSize", "Act&ual Size", &TContactPhotosPage::PlacePicture);
    auto* sizing = new QActionGroup(this);
    for (QAction* action : {actBestFit, actActualSize}) {
        action->setCheckable(true);
        sizing->addAction(action);
    }
    actBestFit->setChecked(true);

    // The scroll area takes ownership of the label, which was created without a parent. Automatic
    // resizing stays off because PlacePicture sets the label's size.
    sbPhoto->setWidget(imgPhoto);
    sbPhoto->setWidgetResizable(false);
    sbPhoto->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sbPhoto->viewport()->installEventFilter(this);
    imgPhoto->setScaledContents(true);
    imgPhoto->hide();

    auto* top = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Co&mment:"), this);
    label->setObjectName(QStringLiteral("lblPhotoComment"));
    label->setBuddy(edtPhotoComment);
    top->addWidget(label);
    top->addWidget(edtPhotoComment, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(tbPhotos);
    layout->addWidget(sbPhoto, 1);
    ShowHotkeys(false);
    UpdateActions();
}

// Does not store the comment on display; a caller that wants to keep it calls StoreComment first.
void TContactPhotosPage::SetContact(TContact* contact)
{
    contact_ = contact;
    index_ = -1;
    ShowPhoto(-1);
}

int TContactPhotosPage::Count() const
{
    return contact_ != nullptr ? contact_->GetPhotos().Count() : 0;
}

bool TContactPhotosPage::IsPictureShown() const
{
    // Tests the label's own hidden flag. isVisible would also be false while the page lies behind
    // another tab.
    return !imgPhoto->isHidden();
}

void TContactPhotosPage::ShowPhoto(int index)
{
    index_ = index >= 0 && index < Count() ? index : -1;
    picture_ = QPixmap();
    if (index_ < 0) {
        edtPhotoComment->clear();
    } else {
        TContactPhoto* photo = contact_->GetPhotos().Item(index_);
        const QString path = photo->GetFullPath();
        // When the file is missing the index is kept and the picture stays null, so the photo can
        // still be deleted or passed over.
        if (!path.isEmpty() && QFileInfo::exists(path))
            picture_ = ReadPicture(path);
        edtPhotoComment->setText(photo->GetComment());
    }
    imgPhoto->setPixmap(picture_);
    // Must come before UpdateActions, which reads this flag through IsPictureShown.
    imgPhoto->setVisible(!picture_.isNull());
    PlacePicture();
    UpdateActions();
}

void TContactPhotosPage::StoreComment()
{
    if (index_ >= 0 && index_ < Count())
        contact_->GetPhotos().Item(index_)->SetComment(edtPhotoComment->text());
}

void TContactPhotosPage::Previous()
{
    StoreComment();
    ShowPhoto(index_ - 1);
}

void TContactPhotosPage::Next()
{
    StoreComment();
    ShowPhoto(index_ + 1);
}

void TContactPhotosPage::Add()
{
    if (contact_ == nullptr)
        return;
    const QString fileName = chooser_(this);
    if (fileName.isEmpty())
        return;
    // The comment goes to the photo still shown, before the index changes.
    StoreComment();
    contact_->GetPhotos().AddPhotoFile(fileName);
    ShowPhoto(Count() - 1);
}

void TContactPhotosPage::DeleteShown()
{
    if (index_ < 0)
        return;
    contact_->GetPhotos().Delete(index_);
    // The next photo moves into the freed place. After deleting index 2 of 3, Count is 2 and index
    // 1 is shown; deleting the sole photo gives -1, which shows none.
    ShowPhoto(index_ < Count() ? index_ : index_ - 1);
}

void TContactPhotosPage::PlacePicture()
{
    if (picture_.isNull())
        return;
    const QSize box = sbPhoto->viewport()->size();
    if (actBestFit->isChecked()) {
        // Scales up as well as down: in an 800 x 500 box a 4000 x 3000 picture becomes 666 x 500
        // and a 100 x 50 one 800 x 400.
        imgPhoto->resize(picture_.size().scaled(box, Qt::KeepAspectRatio));
        imgPhoto->move(0, 0);
        return;
    }
    imgPhoto->resize(picture_.size());
    // A picture that fits is centred: 200 x 100 in an 800 x 500 box goes to (300, 200). A larger
    // one starts at the top left corner and is scrolled.
    if (box.width() >= picture_.width() && box.height() >= picture_.height())
        imgPhoto->move((box.width() - picture_.width()) / 2, (box.height() - picture_.height()) / 2);
    else
        imgPhoto->move(0, 0);
}

bool TContactPhotosPage::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport already has its new size when this event arrives. The event is passed on, not
    // swallowed.
    if (watched == sbPhoto->viewport() && event->type() == QEvent::Resize)
        PlacePicture();
    return QWidget::eventFilter(watched, event);
}

void TContactPhotosPage::UpdateActions()
{
    const int count = Count();
    // With three photos, index 0 allows Next but not Previous and index 2 the reverse; -1 allows
    // neither.
    actPrevious->setEnabled(index_ > 0 && index_ < count);
    actNext->setEnabled(index_ >= 0 && index_ < count - 1);
    actAdd->setEnabled(contact_ != nullptr);
    actDelete->setEnabled(index_ >= 0);
    const bool shown = IsPictureShown();
    edtPhotoComment->setEnabled(shown);
    actBestFit->setEnabled(shown);
    actActualSize->setEnabled(shown);
}

void TContactPhotosPage::ShowHotkeys(bool shown)
{
    // Must list the actions in the order the constructor made them, because captions_ is read by
    // the same index. The marks are removed from a copy, so they can be brought back.
    const QList<QAction*> actions = {actPrevious, actNext, actAdd, actDelete, actBestFit, actActualSize};
    for (int i = 0; i < actions.size(); ++i) {
        QString text = captions_[i];
        actions[i]->setText(shown ? text : text.remove(QLatin1Char('&')));
    }
}
