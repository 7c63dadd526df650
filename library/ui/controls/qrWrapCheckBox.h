#pragma once

#include <QCheckBox>

// A check box whose caption wraps onto further lines when the box is narrower than the caption,
// growing in height instead of cutting the text. The indicator stays beside the first line; a click
// on the indicator or on the caption toggles the box, and the caption's mnemonic works as usual.
class TqrWrapCheckBox : public QCheckBox
{
    Q_OBJECT

public:
    explicit TqrWrapCheckBox(const QString& text, QWidget* parent = nullptr);

    // The single-line size; the minimum is as narrow as the caption's longest word.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    // From the box's leading edge to its caption.
    int CaptionIndent() const;
    // The indicator and the caption's room for a box of the width (the caption's lines laid from the top).
    QRect IndicatorRect(int width) const;
    QRect CaptionRect(int width) const;
    // Where the wrapped caption's text lies within the caption's room.
    QRect CaptionTextRect(int width) const;
    int TextFlags() const;
};
