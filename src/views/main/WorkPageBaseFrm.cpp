/*
 * Builds the frame that work pages share, a caption band over a layout that derived pages fill,
 * and decides whom an Edit command reaches. GetPageEditCommandStates looks at the focused edit
 * first and asks the page only when no edit has the caret; RunPageEditCommand checks those states
 * and then makes the same choice, so what is offered and what runs follow one rule. The
 * placeholder page at the end adds a single label to the content layout.
 */
#include "main/WorkPageBaseFrm.h"

#include "KoMultiLang.h"
#include "qrFormat.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMimeData>
#include <QVBoxLayout>

namespace
{

constexpr int kCaptionHeight = 22;

} // namespace

TWorkPageBaseForm::TWorkPageBaseForm(QWidget* owner)
    : TqrBaseFrame(owner)
    , pnlCaption(new QLabel(this))
    , content_(new QVBoxLayout)
{
    setObjectName(QStringLiteral("WorkPageBaseForm"));
    setFocusPolicy(Qt::StrongFocus);
    pnlCaption->setObjectName(QStringLiteral("pnlCaption"));
    pnlCaption->setFixedHeight(kCaptionHeight);
    pnlCaption->setTextFormat(Qt::PlainText);
    pnlCaption->setStyleSheet(QStringLiteral("QLabel { color: white; background: qlineargradient(x1:0, y1:0, "
                                             "x2:1, y2:0, stop:0 #5987d6, stop:1 #033893); }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnlCaption);
    // The stretch factor gives the content the height that the 22-pixel band leaves.
    layout->addLayout(content_, 1);
    ApplyCaptionFont();
}

void TWorkPageBaseForm::LanguageChanged()
{
    ApplyCaptionFont();
}

// caption_ keeps the text as given, while the label, and so GetCaptionTextWidth, includes the
// leading blank.
void TWorkPageBaseForm::SetCaption(const QString& text)
{
    caption_ = text;
    pnlCaption->setText(QLatin1Char(' ') + text);
}

// A page that overrides nothing offers no edit command; all five results are written, so a
// caller's old values do not survive.
void TWorkPageBaseForm::GetEditCommandStates(
    bool& canCut, bool& canCopy, bool& canPaste, bool& canDelete, bool& canSelectAll) const
{
    canCut = canCopy = canPaste = canDelete = canSelectAll = false;
}

bool TWorkPageBaseForm::CanLeave(QString& /*message*/)
{
    return true;
}

void TWorkPageBaseForm::FocusContent()
{
    setFocus();
}

int TWorkPageBaseForm::GetCaptionTextWidth() const
{
    return pnlCaption->fontMetrics().horizontalAdvance(pnlCaption->text());
}

void TWorkPageBaseForm::SetCaptionVisible(bool visible)
{
    pnlCaption->setVisible(visible);
}

// Starts from the frame's own font, not the label's, so repeated calls do not add up: a 9-point
// frame font gives an 11-point bold caption however often the language changes.
void TWorkPageBaseForm::ApplyCaptionFont()
{
    QFont captionFont = font();
    captionFont.setPointSizeF(captionFont.pointSizeF() + 2);
    captionFont.setBold(true);
    pnlCaption->setFont(captionFont);
}

bool TEditCommandStates::Allows(TEditCommand command) const
{
    switch (command) {
    case TEditCommand::Cut:
        return CanCut;
    case TEditCommand::Copy:
        return CanCopy;
    case TEditCommand::Paste:
        return CanPaste;
    case TEditCommand::Delete:
        return CanDelete;
    case TEditCommand::SelectAll:
        return CanSelectAll;
    }
    // Reached only by a value outside the cases above; such a command is refused.
    return false;
}

TEditCommandStates GetPageEditCommandStates(const TWorkPageBaseForm& page)
{
    TEditCommandStates states;
    const QWidget* mainForm = TUIUtils::MainForm();
    // The states still have their defaults here, so nothing is allowed while another window is
    // active. Without a main form the check is skipped.
    if (mainForm != nullptr && QApplication::activeWindow() != mainForm)
        return states;
    const int selection = TUIUtils::GetEditSelectionState();
    if (selection == 0) {
        page.GetEditCommandStates(
            states.CanCut, states.CanCopy, states.CanPaste, states.CanDelete, states.CanSelectAll);
        return states;
    }
    // From here an edit has the caret and the page is not asked. Selected text in a read-only
    // edit, for example, allows Copy and Select All but neither Cut, Paste nor Delete.
    const bool writable = !TUIUtils::IsCaretInReadOnlyEdit();
    const bool selected = selection == 2;
    states.CanCut = selected && writable;
    states.CanCopy = selected;
    states.CanDelete = selected && writable;
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    states.CanPaste = writable && clipboard != nullptr && clipboard->hasText();
    states.CanSelectAll = true;
    return states;
}

void RunPageEditCommand(TWorkPageBaseForm& page, TEditCommand command)
{
    // The states are worked out again at the moment of running, because focus, selection or
    // clipboard may have changed since they were last shown.
    if (!GetPageEditCommandStates(page).Allows(command))
        return;
    if (TUIUtils::GetEditSelectionState() != 0) {
        TUIUtils::RunEditCommand(command);
        return;
    }
    switch (command) {
    case TEditCommand::Cut:
        page.Cut();
        break;
    case TEditCommand::Copy:
        page.Copy();
        break;
    case TEditCommand::Paste:
        page.Paste();
        break;
    case TEditCommand::Delete:
        page.Delete();
        break;
    case TEditCommand::SelectAll:
        page.SelectAll();
        break;
    }
}

TComingWorkPageForm::TComingWorkPageForm(const QString& what, QWidget* owner)
    : TWorkPageBaseForm(owner)
    , lblComing(new QLabel(this))
{
    setObjectName(QStringLiteral("ComingWorkPageForm"));
    lblComing->setObjectName(QStringLiteral("lblComing"));
    lblComing->setTextFormat(Qt::PlainText);
    lblComing->setAlignment(Qt::AlignCenter);
    lblComing->setWordWrap(true);
    lblComing->setText(Format(TKoRSStore::GetInstance()->GetWorkPageComingFmt(), {what}));
    ContentLayout()->addWidget(lblComing);
}

QString TComingWorkPageForm::Text() const
{
    return lblComing->text();
}
