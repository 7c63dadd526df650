#include "editors/EventTaskAttachmentFram.h"

#include "controls/qrDBAttachmentsEdit.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{

// The caption without its "&" marks, "&&" kept as one "&".
QString AttachmentCaptionWithoutHotkey(const QString& caption)
{
    QString text = caption;
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&&"));
    return text;
}

} // namespace

TEventTaskAttachmentFrame::TEventTaskAttachmentFrame(QWidget* parent)
    : QWidget(parent)
    , aeAttachment(new TqrDBAttachmentsEdit(this))
    , tbAttachment(new QToolBar(this))
    , pmAttachmentList(new QMenu(this))
{
    setObjectName(QStringLiteral("EventTaskAttachmentFrame"));
    aeAttachment->setObjectName(QStringLiteral("aeAttachment"));
    aeAttachment->SetAutoHide(false);
    // The page shows the list also while it is empty.
    aeAttachment->show();
    aeAttachment->SetViewStyle(TAttachmentViewStyle::SmallIcons);
    aeAttachment->SetDataField(QStringLiteral("C_Attachments"));
    tbAttachment->setObjectName(QStringLiteral("tbAttachment"));
    pmAttachmentList->setObjectName(QStringLiteral("pmAttachmentList"));

    const auto make = [this](const char* name, const char* caption, void (TqrDBAttachmentsEdit::*run)()) {
        auto* action = new QAction(QLatin1String(caption), this);
        action->setObjectName(QLatin1String(name));
        action->setProperty("caption", action->text());
        connect(action, &QAction::triggered, this, [this, run] {
            (aeAttachment->*run)();
            UpdateActions();
        });
        return action;
    };
    actAdd = make("actAdd", "Add &Attachment", &TqrDBAttachmentsEdit::ExecuteAdd);
    actAddLink = make("actAddLink", "Add File &Link", &TqrDBAttachmentsEdit::ExecuteAddLink);
    actDelete = make("actDelete", "&Delete", &TqrDBAttachmentsEdit::DeleteSelected);
    actOpen = new QAction(QStringLiteral("&Open"), this);
    actOpen->setObjectName(QStringLiteral("actOpen"));
    actOpen->setProperty("caption", actOpen->text());
    connect(actOpen, &QAction::triggered, this, [this] { aeAttachment->OpenSelected(); });
    actMoveUp = make("actMoveUp", "Move &Up", &TqrDBAttachmentsEdit::MoveUp);
    actMoveDown = make("actMoveDown", "Move Do&wn", &TqrDBAttachmentsEdit::MoveDown);

    tbAttachment->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbAttachment->addActions({actAdd, actAddLink, actDelete});
    tbAttachment->addSeparator();
    tbAttachment->addAction(actOpen);
    tbAttachment->addSeparator();
    tbAttachment->addActions({actMoveUp, actMoveDown});
    pmAttachmentList->addActions({actAdd, actAddLink, actDelete});
    pmAttachmentList->addSeparator();
    pmAttachmentList->addAction(actOpen);
    pmAttachmentList->addSeparator();
    pmAttachmentList->addActions({actMoveUp, actMoveDown});
    aeAttachment->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(aeAttachment, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& at) { pmAttachmentList->popup(aeAttachment->viewport()->mapToGlobal(at)); });
    connect(aeAttachment, &QListWidget::currentRowChanged, this, &TEventTaskAttachmentFrame::UpdateActions);
    connect(aeAttachment->model(), &QAbstractItemModel::modelReset, this,
        &TEventTaskAttachmentFrame::UpdateActions);
    connect(aeAttachment->model(), &QAbstractItemModel::rowsInserted, this,
        &TEventTaskAttachmentFrame::UpdateActions);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tbAttachment);
    layout->addWidget(aeAttachment, 1);
    UpdateActions();
}

QList<QAction*> TEventTaskAttachmentFrame::Actions() const
{
    return {actAdd, actAddLink, actDelete, actOpen, actMoveUp, actMoveDown};
}

TEventTaskAttachmentFrame::~TEventTaskAttachmentFrame()
{
    // The list's model resets as the list is deleted among the children, after this frame's actions.
    aeAttachment->model()->disconnect(this);
    aeAttachment->disconnect(this);
}

void TEventTaskAttachmentFrame::SetDataSource(TDataSource* source)
{
    aeAttachment->SetDataSource(source);
    UpdateActions();
}

void TEventTaskAttachmentFrame::ShowHotkeys(bool show)
{
    for (QAction* action : Actions()) {
        const QString caption = action->property("caption").toString();
        action->setText(show ? caption : AttachmentCaptionWithoutHotkey(caption));
    }
}

void TEventTaskAttachmentFrame::UpdateActions()
{
    const bool writable = aeAttachment->CanModifyData();
    actAdd->setEnabled(writable);
    actAddLink->setEnabled(writable);
    actDelete->setEnabled(writable && aeAttachment->CanDelete());
    actOpen->setEnabled(aeAttachment->CanOpen());
    actMoveUp->setEnabled(writable && aeAttachment->CanMoveUp());
    actMoveDown->setEnabled(writable && aeAttachment->CanMoveDown());
}
