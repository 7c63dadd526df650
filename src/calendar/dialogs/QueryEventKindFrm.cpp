/*
 * The base form holds the name, the prompt, the buttons and the flow of the question. Each derived
 * form makes its two radio buttons, sets its texts and then hands the buttons to SetChoices, which
 * completes the window. Execute builds the form on the stack and returns what Ask reports, so the
 * caller's flag changes only on OK.
 */
#include "dialogs/QueryEventKindFrm.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TQueryEventKindBaseForm::TQueryEventKindBaseForm(QWidget* owner, const QString& eventName)
    : TqrBaseForm(owner)
    , lblEventName(new QLabel(eventName, this))
    , lblPrompt(new QLabel(this))
    , btnOK(new QPushButton(QStringLiteral("OK"), this))
    , btnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    lblEventName->setObjectName(QStringLiteral("lblEventName"));
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // The name is free text: as plain text, "<b>Lunch</b>" is shown as typed and not taken as
    // markup.
    lblEventName->setTextFormat(Qt::PlainText);
    QFont nameFont = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    nameFont.setBold(true);
    lblEventName->setFont(nameFont);
    lblPrompt->setWordWrap(true);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Must be the last step of a derived constructor: the window's size is fixed here from its
// content, so the prompt has to be set already.
void TQueryEventKindBaseForm::SetChoices(QRadioButton* occurrence, QRadioButton* series)
{
    occurrence_ = occurrence;
    // Radio buttons with the same parent exclude each other, so Ask needs to look at the
    // occurrence button only.
    series->setChecked(true);
    for (QRadioButton* choice : {occurrence, series})
        choice->installEventFilter(this);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblEventName);
    layout->addWidget(lblPrompt);
    layout->addSpacing(6);
    layout->addWidget(occurrence);
    layout->addWidget(series);
    layout->addWidget(buttons);
    // A label with word wrap could be laid out very narrow; the minimum width has to be set before
    // the size hint is read.
    lblPrompt->setMinimumWidth(340);
    setFixedSize(sizeHint());
}

bool TQueryEventKindBaseForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The cast relies on the filter being installed on radio buttons only, as SetChoices does.
        // The button is checked before accept, because Ask reads it once the dialog has ended.
        static_cast<QRadioButton*>(watched)->setChecked(true);
        accept();
        return true;
    }
    return TqrBaseForm::eventFilter(watched, event);
}

bool TQueryEventKindBaseForm::Ask(bool& onlyOccurrence)
{
    if (ShowModal() != QDialog::Accepted)
        return false;
    onlyOccurrence = occurrence_->isChecked();
    return true;
}

TQueryEditEventKindForm::TQueryEditEventKindForm(QWidget* owner, const QString& eventName)
    : TQueryEventKindBaseForm(owner, eventName)
    , rbEditEventItem(new QRadioButton(QStringLiteral("Open this &occurrence"), this))
    , rbEditEvent(new QRadioButton(QStringLiteral("Open the &series"), this))
{
    setObjectName(QStringLiteral("QueryEditEventKindForm"));
    setWindowTitle(QStringLiteral("Open Recurring Item"));
    rbEditEventItem->setObjectName(QStringLiteral("rbEditEventItem"));
    rbEditEvent->setObjectName(QStringLiteral("rbEditEvent"));
    // The prompt starts in lower case because it continues the event name shown above it.
    lblPrompt->setText(
        QStringLiteral("is a recurring event. Do you want to open only this occurrence or the series?"));
    SetChoices(rbEditEventItem, rbEditEvent);
}

bool TQueryEditEventKindForm::Execute(const QString& eventName, bool& onlyThisOccurrence, QWidget* owner)
{
    TQueryEditEventKindForm form(owner, eventName);
    return form.Ask(onlyThisOccurrence);
}

TQueryDeleteEventKindForm::TQueryDeleteEventKindForm(QWidget* owner, const QString& eventName)
    : TQueryEventKindBaseForm(owner, eventName)
    , rbDeleteEventItem(new QRadioButton(QStringLiteral("Delete this &occurrence"), this))
    , rbDeleteEvent(new QRadioButton(QStringLiteral("Delete the &series"), this))
{
    setObjectName(QStringLiteral("QueryDeleteEventKindForm"));
    setWindowTitle(QStringLiteral("Confirm Delete"));
    rbDeleteEventItem->setObjectName(QStringLiteral("rbDeleteEventItem"));
    rbDeleteEvent->setObjectName(QStringLiteral("rbDeleteEvent"));
    lblPrompt->setText(QStringLiteral("is a recurring event. Do you want to delete all occurrences of the "
                                      "recurring event, or just this one?"));
    SetChoices(rbDeleteEventItem, rbDeleteEvent);
}

bool TQueryDeleteEventKindForm::Execute(const QString& eventName, bool& onlyThisOccurrence, QWidget* owner)
{
    // Pressing OK without touching the choices gives false, since the series is checked at start.
    TQueryDeleteEventKindForm form(owner, eventName);
    return form.Ask(onlyThisOccurrence);
}
