/*
 * Builds the controls and pages that the event and task editors share, converts the reminder's
 * lead time between minutes and an amount with a unit, and guards the change of tabs. The
 * functions of TEventTaskEditorParts keep no state: they work on the widgets passed in, and what
 * they create belongs to its Qt parent. BuildPages leaves an empty host for the recurrence frame,
 * which NewRecurrenceFrame fills later. TTabLeaveGuard does keep state, the index of the last
 * accepted page, and asks its handler whether a change may stand; RecurrenceMayBeLeft gives an
 * answer such a handler can use.
 */
#include "editors/EventTaskEditorParts.h"

#include "Exception.h"
#include "editors/EventTaskAttachmentFram.h"
#include "events/EventTaskItemLists.h"
#include "events/EventTaskUtils.h"
#include "forms/qrUIUtils.h"
#include "richtext/qrDBRichViewEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

QLabel* TEventTaskEditorParts::NewLabel(QWidget* parent, const char* name, const char* text, QWidget* buddy)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    if (buddy != nullptr)
        label->setBuddy(buddy);
    return label;
}

QComboBox* TEventTaskEditorParts::NewEditableCombo(QWidget* parent, const char* name, int minimumWidth)
{
    auto* combo = NewControl<QComboBox>(parent, name);
    combo->setEditable(true);
    TUIUtils::TakeNumbersAsTyped(*combo);
    combo->setMinimumWidth(minimumWidth);
    return combo;
}

QComboBox* TEventTaskEditorParts::NewLeadTimeAmountCombo(QWidget* parent)
{
    QComboBox* combo = NewEditableCombo(parent, "cbRemindBeforeTimeAmount", 72);
    // The combo has to be editable by now: Qt ignores a validator set on a combo without a line
    // edit.
    AcceptAmountDigitsOnly(*combo);
    return combo;
}

void TEventTaskEditorParts::AcceptAmountDigitsOnly(QComboBox& combo)
{
    combo.setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{1,5}")), &combo));
}

void TEventTaskEditorParts::MakeBold(QLabel& label)
{
    QFont bold = label.font();
    bold.setBold(true);
    label.setFont(bold);
}

void TEventTaskEditorParts::ShowLeadTime(QComboBox& amount, QComboBox& unit, qint64 minutes)
{
    const TTimeAmount split = TEventTaskUtils::SplitRemindMinutes(minutes);
    unit.setCurrentIndex(unit.findData(split.Unit));
    TEventTaskItemLists::FillTexts(amount, TEventTaskUtils::RemindAmounts(split.Unit, true));
    // The amount goes in last, because filling the list, or a handler that answers the new unit
    // with ResetLeadTimeAmount, could otherwise overwrite it.
    amount.setEditText(QString::number(split.Amount));
}

qint64 TEventTaskEditorParts::ReadLeadTime(const QComboBox& amount, const QComboBox& unit)
{
    bool ok = false;
    qint64 count = amount.currentText().trimmed().toLongLong(&ok);
    // " 15 " reads as 15, while an empty text or "abc" fails to convert and "-5" is below zero, so
    // these count as 0.
    if (!ok || count < 0)
        count = 0;
    return TEventTaskUtils::ToMinutes(static_cast<quint8>(unit.currentData().toInt()), count);
}

void TEventTaskEditorParts::ResetLeadTimeAmount(QComboBox& amount, const QComboBox& unit)
{
    const auto selected = static_cast<quint8>(unit.currentData().toInt());
    TEventTaskItemLists::FillTexts(amount, TEventTaskUtils::RemindAmounts(selected, true));
    amount.setEditText(QString::number(TEventTaskUtils::DefaultAmountForUnit(selected)));
}

TEventTaskEditorParts::TRecurrenceInfoPanel TEventTaskEditorParts::NewRecurrenceInfoPanel(QWidget* parent)
{
    TRecurrenceInfoPanel panel {};
    panel.Panel = NewControl<QWidget>(parent, "pnlRecurrenceInfo");
    panel.Title = NewLabel(panel.Panel, "lblRecurrenceInfoTitle", "Recurrence:");
    panel.Text = NewLabel(panel.Panel, "lblRecurrenceInfo", "");
    panel.Text->setWordWrap(true);
    auto* row = new QHBoxLayout(panel.Panel);
    row->setContentsMargins(0, 0, 0, 4);
    // The title stays level with the first line when the rule's text wraps onto several.
    row->addWidget(panel.Title, 0, Qt::AlignTop);
    row->addWidget(panel.Text, 1);
    return panel;
}

QWidget* TEventTaskEditorParts::NewNoticePanel(QWidget* parent, const char* panelName, QLabel* label)
{
    auto* panel = NewControl<QWidget>(parent, panelName);
    label->setParent(panel);
    MakeBold(*label);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 4);
    row->addWidget(label);
    KeepPlaceWhenHidden(*panel);
    return panel;
}

QFrame* TEventTaskEditorParts::NewInfoSeparator(QWidget* parent)
{
    auto* separator = NewControl<QFrame>(parent, "sepInfo");
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    // Comes after setFrameShape, which in Qt gives a line its own size policy; the flag is then
    // added to that policy.
    KeepPlaceWhenHidden(*separator);
    return separator;
}

void TEventTaskEditorParts::KeepPlaceWhenHidden(QWidget& widget)
{
    // The notices come and go as the user types dates: the fields below must not move under the mouse.
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

void TEventTaskEditorParts::LayoutRecurrenceInfo(const TRecurrenceInfoPanel& panel)
{
    // A panel 500 wide with the text starting at 90 allows 500 - 90 - 8 = 402 pixels; one 150 wide
    // would leave 52, so the floor of 80 applies. The layout must have placed the text before this
    // is called, and a new panel width needs a new call.
    panel.Text->setMaximumWidth(std::max(panel.Panel->width() - panel.Text->geometry().left() - 8, 80));
}

TEventTaskEditorParts::TPages TEventTaskEditorParts::BuildPages(QWidget& attachments, QWidget& recurrence,
    QWidget& comment, const char* recursCaption, TDataSource* commentSource)
{
    TPages pages {};
    pages.Attachments = NewControl<TEventTaskAttachmentFrame>(&attachments, "fraAttachment");
    (new QVBoxLayout(&attachments))->addWidget(pages.Attachments);

    pages.RecurrenceFlag = NewControl<QCheckBox>(&recurrence, "cbRecurrenceFlag");
    pages.RecurrenceFlag->setText(QLatin1String(recursCaption));
    // The host gets its layout here because NewRecurrenceFrame adds the frame through
    // host.layout(), which would be null without one.
    pages.RecurrenceSetting = NewControl<QWidget>(&recurrence, "pnlRecurrenceSetting");
    (new QVBoxLayout(pages.RecurrenceSetting))->setContentsMargins(0, 0, 0, 0);
    auto* recurrenceLayout = new QVBoxLayout(&recurrence);
    recurrenceLayout->addWidget(pages.RecurrenceFlag);
    recurrenceLayout->addWidget(pages.RecurrenceSetting, 1);

    pages.Comment = NewControl<TqrDBRichViewEdit>(&comment, "edtComment2");
    pages.Comment->SetAdvancedEdit(true);
    pages.Comment->SetAllowEditAttachment(false);
    pages.Comment->SetDataSource(commentSource);
    pages.Comment->SetDataField(QStringLiteral("C_Comment"));
    (new QVBoxLayout(&comment))->addWidget(pages.Comment);
    return pages;
}

TRecurrenceSettingFrame* TEventTaskEditorParts::NewRecurrenceFrame(QWidget& page, QWidget& host,
    TRecurrenceSettingFrame::TEditMode mode, const std::function<void(TRecurrenceSettingFrame&)>& load)
{
    page.setUpdatesEnabled(false);
    auto* frame = new TRecurrenceSettingFrame(&host);
    host.layout()->addWidget(frame);
    frame->SetEditMode(mode);
    // Updates must be switched on again even when load throws, or the page would stay frozen; the
    // caller still gets the exception.
    try {
        load(*frame);
    } catch (...) {
        page.setUpdatesEnabled(true);
        throw;
    }
    page.setUpdatesEnabled(true);
    return frame;
}

bool TEventTaskEditorParts::RecurrenceMayBeLeft(TRecurrenceSettingFrame* frame, const QCheckBox& recursFlag)
{
    if (frame == nullptr || !recursFlag.isChecked())
        return true;
    // ValidateRecurrence has already shown the message when it throws EAbort, so the refusal is
    // silent here. Other exception types pass through to the caller.
    try {
        frame->ValidateRecurrence();
    } catch (const EAbort&) {
        return false;
    }
    return true;
}

TTabLeaveGuard::TTabLeaveGuard(QTabWidget& tabs, TChangeHandler changed)
    : QObject(&tabs)
    , tabs_(tabs)
    , changed_(std::move(changed))
    , current_(tabs.currentIndex())
{
    connect(&tabs, &QTabWidget::currentChanged, this, &TTabLeaveGuard::CurrentChanged);
}

void TTabLeaveGuard::CurrentChanged(int index)
{
    if (reverting_)
        return;
    // The tab widget has already switched when this runs. With current_ 0 and a click on page 2,
    // the handler gets pages 0 and 2; if it refuses, setCurrentIndex(0) emits currentChanged
    // again, reverting_ makes that nested call return at once, and current_ stays 0.
    if (!changed_(tabs_.widget(current_), tabs_.widget(index))) {
        // The user stays where the error is.
        reverting_ = true;
        tabs_.setCurrentIndex(current_);
        reverting_ = false;
        return;
    }
    current_ = index;
}
