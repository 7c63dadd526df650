#pragma once

#include <QColor>
#include <QFrame>

// A panel painted with a vertical gradient. In the caption style it takes the scheme's caption colours
// (and its text, and that of every control on it, the caption font colour); in the section style the
// section colours. At most one style is on; while one is, its colours win over any given from outside.
// The colours follow the interface scheme when it changes.
class TQrPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool Office2003CaptionStyle READ Office2003CaptionStyle WRITE SetOffice2003CaptionStyle)
    Q_PROPERTY(bool Office2003SectionStyle READ Office2003SectionStyle WRITE SetOffice2003SectionStyle)
    Q_PROPERTY(QColor GradientStartColor READ GradientStartColor WRITE SetGradientStartColor)
    Q_PROPERTY(QColor GradientStopColor READ GradientStopColor WRITE SetGradientStopColor)

public:
    explicit TQrPanel(QWidget* parent = nullptr);

    bool Office2003CaptionStyle() const { return captionStyle_; }
    // True clears the section style and applies the caption style; false changes nothing else.
    void SetOffice2003CaptionStyle(bool value);
    bool Office2003SectionStyle() const { return sectionStyle_; }
    // True clears the caption style and applies the section style; false changes nothing else.
    void SetOffice2003SectionStyle(bool value);

    QColor GradientStartColor() const { return gradientStart_; }
    void SetGradientStartColor(const QColor& color);
    QColor GradientStopColor() const { return gradientStop_; }
    void SetGradientStopColor(const QColor& color);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyCaptionStyle();
    void ApplySectionStyle();
    void ApplyCaptionFontColor();
    void ApplyStyles();

    bool captionStyle_ = false;
    bool sectionStyle_ = false;
    QColor gradientStart_;
    QColor gradientStop_;
};
