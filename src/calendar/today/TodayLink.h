#pragma once

#include <QToolButton>

// A link of the Today page's section captions: bold in the window-text colour, underlined while the
// mouse is over it, with the hand cursor. An "&" in its text marks its mnemonic.
class TTodayLink : public QToolButton
{
    Q_OBJECT

public:
    TTodayLink(const QString& text, QWidget* parent);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetUnderlined(bool on);
};
