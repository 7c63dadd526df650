/*
 * Lets the user state a text condition, a date condition and how they join, then runs the search
 * and shows its outcome in a prompt line. Initialize must come before Find, as it supplies the
 * field provider, the executor and the list contents. Find gathers the controls' values through
 * BuildConditionText, which leaves the SQL to BuildAdvancedFindCondition, and passes the text to
 * the executor. The field arrays and their combo boxes are filled in step, because an entry's
 * value serves as an index into its array.
 */
#include "search/AdvancedFindFrm.h"

#include "Exception.h"
#include "KoDataGatewayBase.h"
#include "KoMultiLang.h"
#include "controls/qrDateEdit.h"
#include "dialogs/qrMsgBoxUtils.h"
#include "editors/MRUItemsManager.h"
#include "editors/RecentEntryBoxes.h"
#include "forms/qrUIUtils.h"
#include "qrFormat.h"
#include "records/InfoClass.h"
#include "search/AdvancedFindCondition.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace
{

// Refilling keeps the chosen position, not the chosen value: index 3 stays 3 in a new list of
// five, falls back to 0 in a list of two, and becomes -1 in an empty one. The index is read before
// clear(), which resets it.
void FillFindChoices(QComboBox* combo, const TFindChoiceList& choices)
{
    const int index = combo->currentIndex();
    combo->clear();
    for (const auto& [caption, value] : choices)
        combo->addItem(caption, value);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : (combo->count() > 0 ? 0 : -1));
}

QLabel* NewFindLabel(QWidget* parent, const char* name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

TAdvancedFindForm::TAdvancedFindForm(QWidget* owner)
    : QWidget(owner)
{
    setObjectName(QStringLiteral("AdvancedFindForm"));
    // Comes before the recent entries are attached, since the text box they belong to is made
    // here.
    CreateControls();
    TRecentEntryBoxes::Attach(*edtTextConditionValue, TMRUItemsManager::FindTextsList);
    TqrMultiLang::GetInstance()->AddLanguageChangeListener(this);
}

TAdvancedFindForm::~TAdvancedFindForm()
{
    if (TqrMultiLang* languages = TqrMultiLang::GetInstance(false))
        languages->RemoveLanguageChangeListener(this);
    // Set only when Initialize registered the options listener, so a form for another record type
    // has nothing to take back.
    if (listensToOptions_) {
        if (TOptionsNotificationMgr* options = TOptionsNotificationMgr::GetInstance(false))
            options->RemoveListener(this, &TAdvancedFindForm::OptionsChanged);
    }
}

void TAdvancedFindForm::CreateControls()
{
    pcCondition = new QTabWidget(this);
    pcCondition->setObjectName(QStringLiteral("pcCondition"));
    auto* tsGeneral = new QWidget(pcCondition);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    auto* tsAdvanced = new QWidget(pcCondition);
    tsAdvanced->setObjectName(QStringLiteral("tsAdvanced"));
    pcCondition->addTab(tsGeneral, QStringLiteral("General "));
    pcCondition->addTab(tsAdvanced, QStringLiteral("Advanced"));

    cbTextField = new QComboBox(tsGeneral);
    cbTextField->setObjectName(QStringLiteral("cbTextField"));
    cbTextConditionKind = new QComboBox(tsGeneral);
    cbTextConditionKind->setObjectName(QStringLiteral("cbTextConditionKind"));
    edtTextConditionValue = new QComboBox(tsGeneral);
    edtTextConditionValue->setObjectName(QStringLiteral("edtTextConditionValue"));
    edtTextConditionValue->setEditable(true);
    edtTextConditionValue->setMinimumWidth(200);
    // The combo box has the focus and hands keys to its line edit past the line edit's filters.
    edtTextConditionValue->installEventFilter(this);
    edtTextConditionValue->lineEdit()->installEventFilter(this);
    cbDateField = new QComboBox(tsGeneral);
    cbDateField->setObjectName(QStringLiteral("cbDateField"));
    cbDateConditionKind = new QComboBox(tsGeneral);
    cbDateConditionKind->setObjectName(QStringLiteral("cbDateConditionKind"));
    edtDateConditionValue = new TqrDateEdit(tsGeneral);
    edtDateConditionValue->setObjectName(QStringLiteral("edtDateConditionValue"));
    edtDateConditionValue->SetMinDate(TqrDateEditBase::SmallestDate);
    edtDateConditionValue->SetMaxDate(TqrDateEditBase::LargestDate);
    edtDateConditionValue->ClearDate();
    for (QComboBox* combo : {cbTextField, cbDateField})
        combo->setMinimumWidth(180);
    for (QComboBox* combo : {cbTextConditionKind, cbDateConditionKind})
        combo->setMinimumWidth(150);

    auto* grid = new QGridLayout(tsGeneral);
    grid->setContentsMargins(6, 4, 6, 4);
    auto* lblText = new QLabel(QStringLiteral("Text"), tsGeneral);
    lblText->setObjectName(QStringLiteral("lblText"));
    auto* lblTime = new QLabel(QStringLiteral("Time"), tsGeneral);
    lblTime->setObjectName(QStringLiteral("lblTime"));
    for (QLabel* line : {lblText, lblTime}) {
        QFont bold = line->font();
        bold.setBold(true);
        line->setFont(bold);
    }
    grid->addWidget(lblText, 0, 0, 1, 6);
    grid->addWidget(NewFindLabel(tsGeneral, "lblTextField", QStringLiteral("F&ield(s):"), cbTextField), 1, 0);
    grid->addWidget(cbTextField, 1, 1);
    grid->addWidget(
        NewFindLabel(tsGeneral, "lblTextConditionKind", QStringLiteral("C&ondition:"), cbTextConditionKind),
        1, 2);
    grid->addWidget(cbTextConditionKind, 1, 3);
    grid->addWidget(edtTextConditionValue, 1, 4);
    grid->addWidget(lblTime, 2, 0, 1, 6);
    grid->addWidget(NewFindLabel(tsGeneral, "lblDateField", QStringLiteral("Field(&s):"), cbDateField), 3, 0);
    grid->addWidget(cbDateField, 3, 1);
    grid->addWidget(
        NewFindLabel(tsGeneral, "lblDateConditionKind", QStringLiteral("Con&dition:"), cbDateConditionKind),
        3, 2);
    grid->addWidget(cbDateConditionKind, 3, 3);
    grid->addWidget(edtDateConditionValue, 3, 4);
    grid->setColumnStretch(5, 1);

    rbAndCondition = new QRadioButton(QStringLiteral("Meet b&oth conditions"), tsAdvanced);
    rbAndCondition->setObjectName(QStringLiteral("rbAndCondition"));
    rbOrCondition = new QRadioButton(QStringLiteral("Meet either con&dition"), tsAdvanced);
    rbOrCondition->setObjectName(QStringLiteral("rbOrCondition"));
    // Radio buttons with the same parent exclude each other, so with one checked from the start
    // exactly one stays checked. BuildConditionText asserts this.
    rbOrCondition->setChecked(true);
    auto* advanced = new QVBoxLayout(tsAdvanced);
    advanced->addWidget(rbAndCondition);
    advanced->addWidget(rbOrCondition);
    advanced->addStretch();

    btnFind = new QPushButton(QStringLiteral("Find &Now"), this);
    btnFind->setObjectName(QStringLiteral("btnFind"));
    btnClearConditions = new QPushButton(QStringLiteral("&Clear Condition"), this);
    btnClearConditions->setObjectName(QStringLiteral("btnClearConditions"));
    pnlPrompt = new QLabel(this);
    pnlPrompt->setObjectName(QStringLiteral("pnlPrompt"));
    // A QLabel guesses the format by default and could take a prompt with markup characters for
    // rich text.
    pnlPrompt->setTextFormat(Qt::PlainText);

    auto* buttons = new QVBoxLayout;
    // Pushes the buttons down by the height of the tab bar, so that they start level with the
    // tab's page.
    buttons->addSpacing(pcCondition->tabBar()->sizeHint().height());
    buttons->addWidget(btnFind);
    buttons->addWidget(btnClearConditions);
    buttons->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(pcCondition, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 2);
    layout->addLayout(top);
    layout->addWidget(pnlPrompt);

    connect(btnFind, &QPushButton::clicked, this, &TAdvancedFindForm::Find);
    connect(btnClearConditions, &QPushButton::clicked, this, &TAdvancedFindForm::ClearConditions);
    // Connected once both value boxes exist, because UpdateVisibility touches both of them
    // whichever list has changed.
    connect(cbTextConditionKind, &QComboBox::currentIndexChanged, this, &TAdvancedFindForm::UpdateVisibility);
    connect(cbDateConditionKind, &QComboBox::currentIndexChanged, this, &TAdvancedFindForm::UpdateVisibility);
}

// The order matters: ClearConditions selects entries by position, so the lists must be loaded
// first, and it blanks the text box, so the initial text is set after it. The form keeps plain
// pointers to the class, the provider and the executor and doesn't own them; they must stay alive
// as long as the form may use them.
void TAdvancedFindForm::Initialize(const TInfoClass& infoClass, IFindFieldInfoProvider& provider,
    const QString& text, IFindExecutor& executor)
{
    infoClass_ = &infoClass;
    provider_ = &provider;
    executor_ = &executor;
    abbrFieldNames_ = infoClass.GetAbbrFieldNames();
    LoadFieldLists();
    LoadConditionKinds();
    ClearConditions();
    edtTextConditionValue->setEditText(text);
    SetPromptState(TPromptState::NewSearch);
    // The flag keeps a repeated call from registering the listener twice.
    if (infoClass.ClassName() == QLatin1String("TContact") && !listensToOptions_) {
        TOptionsNotificationMgr::GetInstance()->AddListener(this, &TAdvancedFindForm::OptionsChanged);
        listensToOptions_ = true;
    }
}

// Array and list are replaced in the same call. With four text fields the list's values run from 0
// to 3; an array left over from an earlier load could yield the columns of a different field, or
// none.
void TAdvancedFindForm::LoadFieldLists()
{
    QR_ASSERT(provider_ != nullptr);
    TFindChoiceList choices;
    textFields_.clear();
    provider_->GetFindFieldInfos(TFindFieldKind::Text, textFields_);
    TFindUtils::FillFieldList(textFields_, choices);
    FillFindChoices(cbTextField, choices);
    choices.clear();
    dateFields_.clear();
    provider_->GetFindFieldInfos(TFindFieldKind::Date, dateFields_);
    TFindUtils::FillFieldList(dateFields_, choices);
    FillFindChoices(cbDateField, choices);
}

void TAdvancedFindForm::LoadConditionKinds()
{
    TFindChoiceList choices;
    TFindUtils::FillTextConditionKinds(choices);
    FillFindChoices(cbTextConditionKind, choices);
    choices.clear();
    TFindUtils::FillDateConditionKinds(choices);
    FillFindChoices(cbDateConditionKind, choices);
}

// Refills the text field list alone, and only for a contact option change; the date fields and
// both condition kinds keep their entries.
void TAdvancedFindForm::OptionsChanged(TOptionsChangedFlags flags)
{
    if ((flags & ocfContact) == 0 || provider_ == nullptr)
        return;
    TFindChoiceList choices;
    textFields_.clear();
    provider_->GetFindFieldInfos(TFindFieldKind::Text, textFields_);
    TFindUtils::FillFieldList(textFields_, choices);
    FillFindChoices(cbTextField, choices);
}

void TAdvancedFindForm::ClearConditions()
{
    cbTextField->setCurrentIndex(cbTextField->count() > 0 ? 0 : -1);
    TFindChoiceList kinds;
    TFindUtils::FillTextConditionKinds(kinds);
    // The position is looked up in a freshly filled list, which must have the same order as the
    // one LoadConditionKinds put into the combo box.
    cbTextConditionKind->setCurrentIndex(
        TFindUtils::IndexOfTextConditionKind(kinds, TFindTextKind::Contains));
    edtTextConditionValue->setEditText(QString());
    cbDateField->setCurrentIndex(cbDateField->count() > 0 ? 0 : -1);
    kinds.clear();
    TFindUtils::FillDateConditionKinds(kinds);
    cbDateConditionKind->setCurrentIndex(TFindUtils::IndexOfDateConditionKind(kinds, TFindDateKind::Any));
    edtDateConditionValue->ClearDate();
    // Called directly because setCurrentIndex emits currentIndexChanged only when the index really
    // changes; a list that already stood on its default would trigger nothing.
    UpdateVisibility();
    edtTextConditionValue->setFocus();
}

void TAdvancedFindForm::FocusFirstControl()
{
    // isVisibleTo ignores whether the form itself is on screen yet, so the right control is found
    // even before the form is shown. It is also false while the other tab covers the text box.
    if (!edtTextConditionValue->isVisibleTo(this)) {
        TUIUtils::FocusControl(cbTextField);
        return;
    }
    // The text brought from the locate box, or searched last, is replaced by what the user types.
    TUIUtils::FocusAndSelectAll(edtTextConditionValue->lineEdit());
}

void TAdvancedFindForm::UpdateVisibility()
{
    const int textKind = cbTextConditionKind->currentData().toInt();
    const int dateKind = cbDateConditionKind->currentData().toInt();
    // A hidden box keeps its content, so switching the kind back brings the old value up again.
    // Meanwhile BuildAdvancedFindCondition passes over a condition of kind Any, whatever its
    // value.
    edtTextConditionValue->setVisible(textKind != int(TFindTextKind::Any));
    edtDateConditionValue->setVisible(dateKind != int(TFindDateKind::Any));
}

QString TAdvancedFindForm::BuildConditionText() const
{
    QR_ASSERT(rbAndCondition->isChecked() || rbOrCondition->isChecked());
    TAdvancedFindConditionInput input;
    input.Combination = rbOrCondition->isChecked() ? TFindCombination::Or : TFindCombination::And;
    const int textField = cbTextField->currentData().toInt();
    // With nothing chosen, currentData().toInt() gives 0, which would pass for the first field;
    // hence the check of currentIndex(). Without a valid field the column list stays empty and the
    // condition is left out.
    if (cbTextField->currentIndex() >= 0 && textField >= 0 && textField < textFields_.size())
        input.TextFieldNames = textFields_[textField].FieldNames;
    input.TextKind = TFindTextKind(cbTextConditionKind->currentData().toInt());
    input.Text = edtTextConditionValue->currentText();
    input.AbbrFieldNames = abbrFieldNames_;
    const int dateField = cbDateField->currentData().toInt();
    if (cbDateField->currentIndex() >= 0 && dateField >= 0 && dateField < dateFields_.size())
        input.DateFieldNames = dateFields_[dateField].FieldNames;
    input.DateKind = TFindDateKind(cbDateConditionKind->currentData().toInt());
    input.DateEmpty = edtDateConditionValue->IsDateEmpty();
    // Drops the time of day, as the input expects midnight: a value of 45000.75 becomes 45000.
    input.Date = input.DateEmpty ? 0 : std::floor(edtDateConditionValue->DateValue());
    return BuildAdvancedFindCondition(TKoDataGateway::GetConnection(), input);
}

void TAdvancedFindForm::Find()
{
    QR_ASSERT(executor_ != nullptr);
    // Done before the search, so the text is remembered even when the search fails.
    TRecentEntryBoxes::Remember(*edtTextConditionValue);
    foundCount_ = 0;
    SetPromptState(TPromptState::Searching);
    // Paints at once. The search runs in this same call, so an ordinary update would wait until it
    // is over and the searching prompt would never be seen.
    pnlPrompt->repaint();
    try {
        // The condition is built inside the try block as well, so an Exception raised while
        // building it is reported like one from the search. foundCount_ changes only after
        // ExecuteFind has returned.
        TUIUtils::RunWithBusyCursor([this] { foundCount_ = executor_->ExecuteFind(BuildConditionText()); });
    } catch (const Exception& e) {
        // The state leaves Searching before the message box opens; otherwise the prompt would
        // still announce a running search behind it.
        SetPromptState(TPromptState::Completed);
        TMsgBoxUtils::ShowFailure(e, btnFind->text(), this);
        edtTextConditionValue->setFocus();
        return;
    }
    SetPromptState(TPromptState::Completed);
    edtTextConditionValue->setFocus();
}

QString TAdvancedFindForm::PromptText() const
{
    const TKoRSStore& texts = *TKoRSStore::GetInstance();
    switch (promptState_) {
    case TPromptState::None:
        return {};
    case TPromptState::NewSearch:
        return texts.GetAdvancedFindPrompt_NewSearch();
    case TPromptState::Searching:
        return texts.GetAdvancedFindPrompt_InSearching();
    case TPromptState::Completed:
        // Counts of 0 and 1 have texts of their own; a count of 5 goes into the format text.
        if (foundCount_ <= 1)
            return foundCount_ == 0 ? texts.GetAdvancedFindPrompt_SearchCompletedNotFound()
                                    : texts.GetAdvancedFindPrompt_SearchCompletedOneFound();
        return Format(texts.GetAdvancedFindPrompt_SearchCompletedFmt(), {foundCount_});
    }
    return {};
}

void TAdvancedFindForm::SetPromptState(TPromptState state)
{
    promptState_ = state;
    // The text is derived from the state each time and never stored, which lets LanguageChanged
    // show the same state in the new language by setting it again.
    pnlPrompt->setText(QLatin1Char(' ') + PromptText());
}

bool TAdvancedFindForm::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the text box finds, and goes no further.
    if ((watched == edtTextConditionValue || watched == edtTextConditionValue->lineEdit())
        && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // While the drop-down list is open, Enter is passed on so that it can pick an entry
        // instead of starting a search. Qt reports the main key as Key_Return and the keypad's as
        // Key_Enter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !edtTextConditionValue->view()->isVisible()) {
            Find();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TAdvancedFindForm::LanguageChanged()
{
    // Before Initialize there is no provider to ask, and the lists are still empty. Afterwards the
    // refill keeps the chosen positions, and the typed text and the date aren't touched.
    if (provider_ == nullptr)
        return;
    LoadFieldLists();
    LoadConditionKinds();
    SetPromptState(promptState_);
}
