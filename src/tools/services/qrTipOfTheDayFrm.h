#pragma once

#include "forms/qrBaseForms.h"

#include <QStringList>

#include <functional>

class ITipsOptions;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// "Tip of the Day": one tip at a time, stepping forwards and backwards through the language's tips; the
// index is stored at once, and the next showing starts with the tip after the one last seen.
class TTipOfTheDayForm : public TqrAppWindowBaseForm
{
    Q_OBJECT

public:
    using TLoadTips = std::function<QStringList()>;

    // Brings the open window to the front, else shows a new one (not modally), and makes it the active
    // window; it frees itself when closed.
    static TTipOfTheDayForm* Execute(ITipsOptions& options, QWidget* owner, TLoadTips loadTips);
    static TTipOfTheDayForm* Instance();

    TTipOfTheDayForm(ITipsOptions& options, QWidget* owner, TLoadTips loadTips);

    QLabel* lblTitle;
    QPlainTextEdit* memTip;
    QCheckBox* cbShowTipsAtStartup;
    QPushButton* btnPrevious;
    QPushButton* btnNext;
    QPushButton* btnClose;

protected:
    // Moves the stored index to the next tip.
    void closeEvent(QCloseEvent* event) override;

private:
    void LoadTips();
    void ShowTip();
    void Step(int delta);

    ITipsOptions& options_;
    TLoadTips loadTips_;
    QStringList tips_;
};
