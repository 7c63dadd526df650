#pragma once

#include <QLabel>

// A link of the Today page's section captions: bold in the window-text colour, underlined while the
// mouse is over it, with the hand cursor. An "&" marks its mnemonic, which is not drawn.
class TTodayLinkLabel : public QLabel
{
    Q_OBJECT

public:
    TTodayLinkLabel(const QString& text, QWidget* parent);

    void SetLinkText(const QString& text);

signals:
    void Clicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetUnderlined(bool on);
};
