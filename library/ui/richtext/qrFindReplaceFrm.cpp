/*
 * Builds one window in two variants: Find, and Replace with a second text row and two more
 * buttons. The given search fills the controls once; afterwards Search and ReplaceText read the
 * controls' present state, so whoever handles a signal gets what the user sees at that moment. The
 * action buttons are usable only while there is text to find.
 */
#include "richtext/qrFindReplaceFrm.h"

#include "forms/qrFormParts.h"
#include "qrMultiLang.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{

constexpr int TextWidth = 240;

QLineEdit* TextEdit(QWidget* parent, const char* name, const QString& text)
{
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMinimumWidth(TextWidth);
    return edit;
}

} // namespace

// buttons_ must exist before the first AddButton call, which adds to it; it is created without a
// parent and joins the window's layout at the end.
TqrFindReplaceForm::TqrFindReplaceForm(QWidget* owner, TMode mode, const TqrTextSearch& search)
    : TqrBaseForm(owner)
    , mode_(mode)
    , edtFindText(TextEdit(this, "edtFindText", search.Text))
    , cbMatchCase(new QCheckBox(QStringLiteral("Match &case"), this))
    , cbWholeWord(new QCheckBox(QStringLiteral("Match &whole word only"), this))
    , rbUp(new QRadioButton(QStringLiteral("&Up"), this))
    , rbDown(new QRadioButton(QStringLiteral("&Down"), this))
    , buttons_(new QVBoxLayout)
{
    const bool replace = mode == TMode::Replace;
    setObjectName(replace ? QStringLiteral("TqrReplaceForm") : QStringLiteral("TqrFindForm"));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    cbMatchCase->setObjectName(QStringLiteral("cbMatchCase"));
    cbMatchCase->setChecked(search.MatchCase);
    cbWholeWord->setObjectName(QStringLiteral("cbWholeWord"));
    cbWholeWord->setChecked(search.WholeWord);
    rbUp->setObjectName(QStringLiteral("rbUp"));
    rbUp->setChecked(search.Backwards);
    rbDown->setObjectName(QStringLiteral("rbDown"));
    // Both radio buttons are set from the same flag, so exactly one direction is checked from the
    // start.
    rbDown->setChecked(!search.Backwards);

    auto* fields = new QFormLayout;
    AddLabelledRow(fields, "lblFindText", QStringLiteral("Fi&nd what:"), edtFindText);
    if (replace) {
        // Created in Replace mode only; in Find mode the pointer stays null, which ReplaceText
        // checks.
        edtReplaceText = TextEdit(this, "edtReplaceText", QString());
        AddLabelledRow(fields, "lblReplaceText", QStringLiteral("Re&place with:"), edtReplaceText);
    }
    auto* direction = new QGroupBox(QStringLiteral("Direction"), this);
    direction->setObjectName(QStringLiteral("gbDirection"));
    auto* directionLayout = new QHBoxLayout(direction);
    // Adding the radio buttons to this layout also makes them children of the group box, where
    // they exclude each other.
    directionLayout->addWidget(rbUp);
    directionLayout->addWidget(rbDown);
    auto* options = new QHBoxLayout;
    auto* checks = new QVBoxLayout;
    checks->addWidget(cbMatchCase);
    checks->addWidget(cbWholeWord);
    checks->addStretch();
    options->addLayout(checks);
    options->addWidget(direction);
    auto* left = new QVBoxLayout;
    left->addLayout(fields);
    left->addLayout(options);

    QPushButton* findNext = AddButton("btnFindNext", QStringLiteral("&Find Next"));
    // Enter in a text field presses this button.
    findNext->setDefault(true);
    connect(findNext, &QPushButton::clicked, this, &TqrFindReplaceForm::FindNextClicked);
    if (replace) {
        connect(AddButton("btnReplace", QStringLiteral("&Replace")), &QPushButton::clicked, this,
            &TqrFindReplaceForm::ReplaceClicked);
        connect(AddButton("btnReplaceAll", QStringLiteral("Replace &All")), &QPushButton::clicked, this,
            &TqrFindReplaceForm::ReplaceAllClicked);
    }
    connect(AddButton("btnCancel", TqrRSStore::GetInstance()->GetMsgDlgCancel()), &QPushButton::clicked, this,
        &QDialog::reject);
    buttons_->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons_);
    // Finds the buttons by type, so it covers those of either mode, and spares Cancel by its
    // object name; renaming that button would disable it along with the others. Only an empty text
    // counts as nothing to find: a single space enables the buttons.
    auto enable = [this] {
        const bool any = !edtFindText->text().isEmpty();
        for (QPushButton* button : findChildren<QPushButton*>())
            if (button->objectName() != QLatin1String("btnCancel"))
                button->setEnabled(any);
    };
    connect(edtFindText, &QLineEdit::textChanged, this, enable);
    // textChanged does not fire for the text set at construction, so the first state is set by
    // hand, after all buttons exist.
    enable();
    // With the old text selected, typing replaces it at once.
    edtFindText->selectAll();
    edtFindText->setFocus();
}

// Buttons appear from top to bottom in the order of the calls.
QPushButton* TqrFindReplaceForm::AddButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    buttons_->addWidget(button);
    return button;
}

TqrTextSearch TqrFindReplaceForm::Search() const
{
    // The values are matched by position, so their order must follow the members of TqrTextSearch;
    // the last one, true for up, is the search's Backwards.
    return {edtFindText->text(), cbMatchCase->isChecked(), cbWholeWord->isChecked(), rbUp->isChecked()};
}

QString TqrFindReplaceForm::ReplaceText() const
{
    // Empty in Find mode, which has no replacement field.
    return edtReplaceText ? edtReplaceText->text() : QString();
}
