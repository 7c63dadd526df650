#pragma once

#include "OptionsNotificationMgr.h"
#include "qrFind.h"
#include "qrMultiLang.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class TInfoClass;
class TqrDateEdit;

// The search condition form at the top of a list page in search mode: a text condition, a date
// condition and how they combine. "Find &Now" hands the condition to the page's find executor.
class TAdvancedFindForm : public QWidget, public ILanguageChangeListener
{
    Q_OBJECT

public:
    // 0 none, 1 new search, 2 searching, 3 completed.
    enum class TPromptState { None = 0, NewSearch = 1, Searching = 2, Completed = 3 };

    explicit TAdvancedFindForm(QWidget* owner);
    ~TAdvancedFindForm() override;

    // Called when the page first enters search mode; the provider and the executor are the page's.
    void Initialize(const TInfoClass& infoClass, IFindFieldInfoProvider& provider, const QString& text,
        IFindExecutor& executor);

    // The conditions as they stand, as the text and date part of the WHERE condition.
    QString BuildConditionText() const;
    void ClearConditions();
    void Find();
    // The text box, its text selected, where a search starts; the text field list while no text is asked
    // for.
    void FocusFirstControl();

    TPromptState PromptState() const { return promptState_; }
    int FoundCount() const { return foundCount_; }
    QString PromptText() const;

    void LanguageChanged() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void LoadFieldLists();
    void LoadConditionKinds();
    void UpdateVisibility();
    void SetPromptState(TPromptState state);
    void OptionsChanged(TOptionsChangedFlags flags);

    const TInfoClass* infoClass_ = nullptr;
    QStringList abbrFieldNames_;
    TFindFieldInfoDynArray textFields_;
    TFindFieldInfoDynArray dateFields_;
    IFindFieldInfoProvider* provider_ = nullptr;
    IFindExecutor* executor_ = nullptr;
    TPromptState promptState_ = TPromptState::None;
    int foundCount_ = 0;
    bool listensToOptions_ = false;

    QTabWidget* pcCondition;
    QComboBox* cbTextField;
    QComboBox* cbTextConditionKind;
    QComboBox* edtTextConditionValue;
    QComboBox* cbDateField;
    QComboBox* cbDateConditionKind;
    TqrDateEdit* edtDateConditionValue;
    QRadioButton* rbAndCondition;
    QRadioButton* rbOrCondition;
    QPushButton* btnFind;
    QPushButton* btnClearConditions;
    QLabel* pnlPrompt;
};
