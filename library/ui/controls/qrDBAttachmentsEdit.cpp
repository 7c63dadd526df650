/*
 * Shows the attachment list held in one text column as file icons, and edits it through a context
 * menu, double clicks and public methods. An edit changes a copy of the list and writes its text
 * to the field; ShowField then brings the column's text back into entries_ and the items through
 * LoadItems. Item rows and entry indexes are therefore the same numbers, which the selection,
 * opening and moving rely on. The view style is kept apart from the record, in the attachment
 * options when there are any.
 */
#include "controls/qrDBAttachmentsEdit.h"

#include "DataSource.h"
#include "Field.h"
#include "dialogs/qrDialogs.h"
#include "dialogs/qrMsgBoxUtils.h"

#include <QFileInfo>
#include <QMenu>
#include <QMimeDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace
{

// The item starts without a text, because UpdateCaptions supplies it now and again after a
// language change; the object name stays the same in any language.
QAction* MakeItem(QMenu* menu, const char* name)
{
    QAction* action = menu->addAction(QString());
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TqrDBAttachmentsEdit::TqrDBAttachmentsEdit(QWidget* parent)
    : QListWidget(parent)
    , link_(new TqrFieldDataLink(this, [this] { ShowField(); }))
    , chooser_(&TDialogFactory::ChooseFileToAttach)
    , menu_(new QMenu(this))
{
    link_->SetDataField(QStringLiteral("C_Attachments"));
    add_ = MakeItem(menu_, "itmAdd");
    addLink_ = MakeItem(menu_, "itmAddLink");
    open_ = MakeItem(menu_, "itmOpen");
    delete_ = MakeItem(menu_, "itmDelete");
    menu_->addSeparator();
    largeIcons_ = MakeItem(menu_, "itmLargeIcon");
    smallIcons_ = MakeItem(menu_, "itmSmallIcon");
    largeIcons_->setCheckable(true);
    smallIcons_->setCheckable(true);
    connect(add_, &QAction::triggered, this, &TqrDBAttachmentsEdit::ExecuteAdd);
    connect(addLink_, &QAction::triggered, this, &TqrDBAttachmentsEdit::ExecuteAddLink);
    connect(open_, &QAction::triggered, this, &TqrDBAttachmentsEdit::OpenSelected);
    connect(delete_, &QAction::triggered, this, &TqrDBAttachmentsEdit::DeleteSelected);
    connect(largeIcons_, &QAction::triggered, this, &TqrDBAttachmentsEdit::SetLargeIcons);
    connect(smallIcons_, &QAction::triggered, this, &TqrDBAttachmentsEdit::SetSmallIcons);
    connect(menu_, &QMenu::aboutToShow, this, &TqrDBAttachmentsEdit::UpdateMenu);

    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { menu_->popup(viewport()->mapToGlobal(pos)); });
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setResizeMode(QListView::Adjust);
    // Without options the style keeps its initial value, large icons.
    if (IAttachmentOptions* options = GetAttachmentOptions())
        viewStyle_ = options->GetAttachmentViewStyle();
    SetViewStyle(viewStyle_);
    UpdateCaptions();
    UpdateAutoHide();
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
}

TqrDBAttachmentsEdit::~TqrDBAttachmentsEdit()
{
    // The listener list holds a plain pointer to this control, so it must be taken out before the
    // control goes. Asking with false may give null, and then there is nothing to leave.
    if (TqrMultiLang* languages = TqrMultiLang::GetInstance(false))
        languages->RemoveLanguageChangeListener(this);
}

void TqrDBAttachmentsEdit::ShowField()
{
    const TField* field = link_->Field();
    if (field == nullptr || field->IsNull())
        ClearItems();
    else
        LoadItems(field->AsString());
}

void TqrDBAttachmentsEdit::SetAutoHide(bool value)
{
    autoHide_ = value;
    UpdateAutoHide();
}

void TqrDBAttachmentsEdit::UpdateAutoHide()
{
    if (autoHide_)
        setVisible(count() > 0);
}

void TqrDBAttachmentsEdit::SetViewStyle(TAttachmentViewStyle style)
{
    viewStyle_ = style;
    const bool large = style == TAttachmentViewStyle::LargeIcons;
    setViewMode(large ? QListView::IconMode : QListView::ListMode);
    setIconSize(large ? QSize(32, 32) : QSize(16, 16));
    setWordWrap(large);
    // Icon mode would let the user drag items about; static movement keeps them in the order of
    // the entries.
    setMovement(QListView::Static);
    // The icons are pictures drawn for one size, so the items are built again from the same
    // entries after the size has changed.
    LoadItems(entries_.GetText());
}

void TqrDBAttachmentsEdit::SetLargeIcons()
{
    SetViewStyle(TAttachmentViewStyle::LargeIcons);
    StoreViewStyle();
}

void TqrDBAttachmentsEdit::SetSmallIcons()
{
    SetViewStyle(TAttachmentViewStyle::SmallIcons);
    StoreViewStyle();
}

// Called from the two menu commands but not from SetViewStyle, so a style set from code does not
// become the stored preference.
void TqrDBAttachmentsEdit::StoreViewStyle()
{
    if (IAttachmentOptions* options = GetAttachmentOptions())
        options->SetAttachmentViewStyle(viewStyle_);
}

// While browsing there must be a row to change, so an empty data set refuses; a row being inserted
// counts even if it is the first.
bool TqrDBAttachmentsEdit::CanModifyData() const
{
    const TDataSource* source = link_->DataSource();
    if (source == nullptr || source->DataSet() == nullptr)
        return false;
    const TDataSetState state = source->State();
    return state == dsEdit || state == dsInsert || (state == dsBrowse && !source->DataSet()->IsEmpty());
}

void TqrDBAttachmentsEdit::ExecuteAdd()
{
    // The right to change is checked before the user is asked for a file. A cancelled dialog gives
    // an empty name, which ends the command quietly.
    const QString file = CanAdd() ? chooser_(this) : QString();
    if (!file.isEmpty())
        AddFile(file);
}

void TqrDBAttachmentsEdit::ExecuteAddLink()
{
    const QString file = CanAdd() ? chooser_(this) : QString();
    if (!file.isEmpty())
        AddLink(file);
}

// Runs the change on a copy, so entries_ stays equal to the column until the field reports its new
// text. The callback returns the row to select, or a negative number for none. That row is set
// after the write, because LoadItems makes a selection of its own, and it is checked against the
// count the control has by then.
void TqrDBAttachmentsEdit::Change(const std::function<int(TqrAttachmentList&)>& change)
{
    TqrAttachmentList changed;
    changed.SetText(entries_.GetText());
    const int select = change(changed);
    WriteField(changed.GetText());
    if (select >= 0 && select < count())
        setCurrentRow(select);
}

bool TqrDBAttachmentsEdit::AcceptName(const QString& fileName)
{
    if (TqrAttachmentUtils::CanStoreName(fileName))
        return true;
    TMsgBoxUtils::ShowWarning(TqrAttachmentUtils::NameNotStorableText(fileName), this);
    return false;
}

void TqrDBAttachmentsEdit::AddFile(const QString& fileName)
{
    if (CanAdd() && AcceptName(fileName))
        Change([&fileName](TqrAttachmentList& list) { return list.Add(fileName); });
}

void TqrDBAttachmentsEdit::AddLink(const QString& fileName)
{
    if (CanAdd() && AcceptName(fileName))
        Change([&fileName](TqrAttachmentList& list) { return list.AddLink(fileName); });
}

void TqrDBAttachmentsEdit::DeleteSelected()
{
    if (!CanDelete() || !CanModifyData())
        return;
    const int row = currentRow();
    Change([row](TqrAttachmentList& list) {
        list.Delete(row);
        // Deleting row 2 of three entries leaves two, and min(2, 1) selects row 1. Deleting the
        // sole entry gives min(0, -1) = -1, so nothing is selected.
        return std::min(row, list.GetCount() - 1);
    });
}

void TqrDBAttachmentsEdit::MoveUp()
{
    if (!CanMoveUp() || !CanModifyData())
        return;
    const int row = currentRow();
    Change([row](TqrAttachmentList& list) {
        list.MoveUp(row);
        // CanMoveUp requires a row above 0, so this is never negative; the selection travels with
        // the moved entry.
        return row - 1;
    });
}

void TqrDBAttachmentsEdit::MoveDown()
{
    if (!CanMoveDown() || !CanModifyData())
        return;
    const int row = currentRow();
    Change([row](TqrAttachmentList& list) {
        list.MoveDown(row);
        return row + 1;
    });
}

bool TqrDBAttachmentsEdit::OpenSelected()
{
    if (!CanOpen())
        return false;
    QString failure;
    if (entries_.Open(currentRow(), &failure))
        return true;
    TMsgBoxUtils::ShowWarning(failure, this);
    return false;
}

void TqrDBAttachmentsEdit::WriteField(const QString& text)
{
    link_->Write(text);
}

void TqrDBAttachmentsEdit::LoadItems(const QString& text)
{
    const int oldCount = count();
    const int oldRow = currentRow();
    // The path must be read before entries_ takes the new text, since afterwards the old row may
    // belong to another file.
    const QString oldPath = oldRow >= 0 ? entries_.GetFullPath(oldRow) : QString();

    entries_.SetText(text);
    setUpdatesEnabled(false);
    clear();
    for (int index = 0; index < entries_.GetCount(); ++index) {
        const QString fullPath = entries_.GetFullPath(index);
        // An entry for which no full path is found still gets an item, under its own text, so that
        // rows and entries stay in step.
        const QString shown = fullPath.isEmpty() ? entries_.Entry(index) : fullPath;
        auto* item = new QListWidgetItem(
            IconOf(fullPath, entries_.IsLink(index)), QFileInfo(shown).fileName(), this);
        item->setToolTip(shown);
    }
    setUpdatesEnabled(true);

    // Growing from 2 to 3 items selects row 2, the last. Otherwise the file selected before is
    // looked up by its path, and if it is gone its old row is used: row 3 of four becomes row 2
    // when three are left. With nothing selected before, -1 is clamped to the first row.
    int select = -1;
    if (oldCount > 0 && count() > oldCount)
        select = count() - 1;
    else if (!oldPath.isEmpty())
        select = entries_.IndexOf(oldPath) >= 0 ? entries_.IndexOf(oldPath) : oldRow;
    if (count() > 0)
        setCurrentRow(std::clamp(select, 0, count() - 1));
    UpdateAutoHide();
}

QIcon TqrDBAttachmentsEdit::IconOf(const QString& fullPath, bool isLink) const
{
    // Matching by extension goes by the name alone, so the file's content is not read and a file
    // that cannot be reached still gets its type's icon.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(fullPath, QMimeDatabase::MatchExtension);
    // Without an icon theme, the style's plain file icon, as the desktop shows unknown types.
    const QIcon typeIcon = QIcon::fromTheme(type.iconName(),
        QIcon::fromTheme(type.genericIconName(), style()->standardIcon(QStyle::SP_FileIcon)));
    const int size = iconSize().width();
    QPixmap picture = typeIcon.isNull() ? QPixmap() : typeIcon.pixmap(size, size);
    if (!isLink)
        return picture.isNull() ? QIcon() : QIcon(picture);
    // A painter cannot draw on a null pixmap, so the arrow gets a transparent one.
    if (picture.isNull()) {
        picture = QPixmap(size, size);
        picture.fill(Qt::transparent);
    }
    // The link overlay: a small arrow in the lower left corner.
    QPainter painter(&picture);
    const int box = size / 2;
    // At 32 pixels the box is 16 and the rectangle is 15 x 15 from (0, 17 - 1); the outline's
    // extra pixel fills the box exactly.
    const QRect corner(0, size - box, box - 1, box - 1);
    painter.fillRect(corner, Qt::white);
    painter.setPen(Qt::black);
    painter.drawRect(corner);
    // The shaft runs from lower left to upper right, and the next two strokes, left and down from
    // its tip, make the head.
    painter.drawLine(corner.left() + 2, corner.bottom() - 2, corner.right() - 2, corner.top() + 2);
    painter.drawLine(corner.right() - 2, corner.top() + 2, corner.right() - box / 2, corner.top() + 2);
    painter.drawLine(corner.right() - 2, corner.top() + 2, corner.right() - 2, corner.top() + box / 2 - 1);
    return QIcon(picture);
}

void TqrDBAttachmentsEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    QListWidget::mouseDoubleClickEvent(event);
    // An item opens, as the current row set by the click; empty space starts adding a file.
    if (itemAt(event->position().toPoint()) != nullptr)
        OpenSelected();
    else
        ExecuteAdd();
}

void TqrDBAttachmentsEdit::UpdateCaptions()
{
    const TqrRSStore* texts = TqrRSStore::GetInstance();
    add_->setText(texts->GetAddFile());
    addLink_->setText(texts->GetAddLinkToFile());
    open_->setText(texts->GetOpen());
    delete_->setText(texts->GetDelete());
    largeIcons_->setText(texts->GetLargeIcon());
    smallIcons_->setText(texts->GetSmallIcon());
}

// Runs each time the menu is about to show. Choosing a checkable action flips its mark, so both
// style marks are set again from viewStyle_; otherwise choosing the current style would leave it
// unmarked.
void TqrDBAttachmentsEdit::UpdateMenu()
{
    open_->setEnabled(CanOpen());
    delete_->setEnabled(CanDelete());
    largeIcons_->setChecked(viewStyle_ == TAttachmentViewStyle::LargeIcons);
    smallIcons_->setChecked(viewStyle_ == TAttachmentViewStyle::SmallIcons);
}
