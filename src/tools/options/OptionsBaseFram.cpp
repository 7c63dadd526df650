/*
 * Holds what the option pages share: a default picture, an empty check, and the way faults are
 * reported. A page's Validate calls CheckNames or ReportFault, and the abort thrown there unwinds
 * to the dialog, which stays on the page.
 */
#include "options/OptionsBaseFram.h"

#include "Exception.h"
#include "ImagesStore.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "forms/qrUIUtils.h"
#include "qrFormat.h"
#include "qrMultiLang.h"

#include <QComboBox>
#include <QLineEdit>

TOptionsBaseFrame::TOptionsBaseFrame(QWidget* owner)
    : TqrBaseFrame(owner)
{
}

int TOptionsBaseFrame::GetImageIndex() const
{
    return TImagesStore::GetOptionsImageIndex();
}

void TOptionsBaseFrame::Validate(const TShowPage&) { }

void TOptionsBaseFrame::ReportFault(const TShowPage& showPage, QWidget* control, const QString& message)
{
    // The page comes forward first, because a control on a hidden page cannot take the focus.
    if (showPage)
        showPage(this);
    TMsgBoxUtils::ShowInformation(message, this);
    auto* combo = qobject_cast<QComboBox*>(control);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        TUIUtils::FocusAndSelectAll(edit);
    } else if (control) {
        TUIUtils::FocusControl(control);
        // Only an editable combo box has a line edit whose text can be selected.
        if (combo && combo->lineEdit())
            combo->lineEdit()->selectAll();
    }
    Abort();
}

// Boxes are checked in list order and the first fault ends the check. With "Home", "" and "home ",
// the first box is reported as a duplicate before the empty second one is reached.
void TOptionsBaseFrame::CheckNames(const TShowPage& showPage, const QList<QLineEdit*>& edits)
{
    TqrRSStore* texts = TqrRSStore::GetInstance();
    for (QLineEdit* edit : edits) {
        const QString name = edit->text().trimmed();
        if (name.isEmpty())
            ReportFault(showPage, edit, Format(texts->GetFieldCannotBeNullFmt(), {texts->GetName()}));
        for (const QLineEdit* other : edits) {
            if (other != edit && name.compare(other->text().trimmed(), Qt::CaseInsensitive) == 0)
                ReportFault(showPage, edit, Format(texts->GetDupFieldValueFmt(), {texts->GetName()}));
        }
    }
}
