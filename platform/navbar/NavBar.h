#pragma once

#include <QColor>
#include <QIcon>
#include <QList>
#include <QWidget>

#include <functional>

class QAbstractButton;
class QButtonGroup;
class QLabel;
class QMenu;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

// One panel of the bar: the widget that hosts what the panel shows, with the caption and pictures of
// its button. Its objectName is the panel's name.
class TNavBarPanel : public QWidget
{
    Q_OBJECT

public:
    TNavBarPanel(const QString& name, const QString& caption, const QIcon& icon, QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QIcon Icon() const { return icon_; }

signals:
    void CaptionChanged();

private:
    QString caption_;
    QIcon icon_;
};

class TNavBar;

// The grip above a navigation bar's large buttons: dragging it up by a button's height shows one more
// large button, dragging it down one fewer.
class TNavBarGrip : public QWidget
{
    Q_OBJECT

public:
    explicit TNavBarGrip(TNavBar& bar);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    TNavBar& bar_;
    int pressY_ = 0;
    int pressPosition_ = 0;
};

// A navigation bar: a caption with the active panel's name, the active panel's content, a grip, then a
// button per panel, the first SplitterPosition ones large (picture and caption), the rest as small
// pictures in one row. Where the bar is too short for the active panel's content, the lowest large
// buttons join the small row until the content fits. Exactly one panel is active once any exists.
class TNavBar : public QWidget
{
    Q_OBJECT

public:
    // Asked before a panel becomes active; false keeps the active panel.
    using TChangingHandler = std::function<bool(TNavBarPanel* panel)>;
    // Told after the active panel changed.
    using TChangeHandler = std::function<void()>;

    explicit TNavBar(QWidget* parent = nullptr);

    // Adds a panel below the others; the first panel added becomes active without asking.
    TNavBarPanel* AddPanel(const QString& name, const QString& caption, const QIcon& icon);
    const QList<TNavBarPanel*>& Panels() const { return panels_; }
    // The panel of that name, letter case ignored; nullptr for none.
    TNavBarPanel* FindPanel(const QString& name) const;

    TNavBarPanel* ActivePanel() const { return active_; }
    // Asks the changing handler, then makes the panel active and tells the change handler. True when
    // the panel is active afterwards (also when it already was, which asks and tells nothing).
    bool SetActivePanel(TNavBarPanel* panel);

    void SetOnChanging(TChangingHandler handler) { onChanging_ = std::move(handler); }
    void SetOnChange(TChangeHandler handler) { onChange_ = std::move(handler); }
    const TChangeHandler& OnChange() const { return onChange_; }
    // Told when the active panel's button is clicked again.
    void SetOnActivePanelClick(TChangeHandler handler) { onActivePanelClick_ = std::move(handler); }

    // Number of large buttons, 0 up to the number of panels; the user sets it by dragging the grip.
    int SplitterPosition() const { return splitterPosition_; }
    void SetSplitterPosition(int position);
    // The large buttons shown: SplitterPosition, fewer while the active panel needs their room.
    int ShownLargeButtons() const { return shownLarge_; }

    // The colour style (the interface scheme's bar style); an unknown number takes the classic look.
    int Style() const { return style_; }
    void SetStyle(int style);

    // The menu of the button at the end of the small buttons' row (more or fewer large buttons); the
    // row and the button show while a menu is set. Not owned.
    void SetMenu(QMenu* menu);

    void SetCaptionFont(const QFont& font);
    void SetPanelFont(const QFont& font);

    // The caption band's gradient, top to bottom.
    static QColor CaptionGradientFrom();
    static QColor CaptionGradientTo();
    // Height of a large button: the grip's drag step.
    static int LargeButtonHeight();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QAbstractButton* MakeButton(TNavBarPanel* panel, bool large);
    void ButtonClicked(TNavBarPanel* panel);
    void DressButton(QToolButton& button, const TNavBarPanel& panel, bool large) const;
    // The height a row of large (one button) or small buttons takes.
    int ButtonRowHeight(bool large) const;
    void RebuildButtons();
    // Shows as many large buttons as SplitterPosition asks and the active panel's content leaves room for.
    void FitLargeButtons();
    int FittingLargeButtons() const;
    void UpdateChecked();
    void UpdateCaption();
    void ApplyStyleColours();

    QList<TNavBarPanel*> panels_;
    TNavBarPanel* active_ = nullptr;
    int splitterPosition_ = 7;
    int shownLarge_ = 0;
    int style_ = 3;
    QFont panelFont_;
    TChangingHandler onChanging_;
    TChangeHandler onChange_;
    TChangeHandler onActivePanelClick_;

    QLabel* caption_;
    QStackedWidget* stack_;
    TNavBarGrip* grip_;
    QWidget* largeButtons_;
    QVBoxLayout* largeLayout_;
    QWidget* smallButtons_;
    QHBoxLayout* smallLayout_;
    QToolButton* menuButton_;
    QList<QAbstractButton*> buttons_;
};
