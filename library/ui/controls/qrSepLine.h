#pragma once

#include <QFrame>

enum class TqrSepLineOrientation { sloHorizontal, sloVertical };

// A separator line two pixels thick: etched by the style, or with OfficeSectionStyle in the colour
// scheme's separator colours (dark line first, light line beside it).
class TqrSepLine : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(bool OfficeSectionStyle READ OfficeSectionStyle WRITE SetOfficeSectionStyle)

public:
    explicit TqrSepLine(QWidget* parent = nullptr);

    TqrSepLineOrientation Orientation() const { return orientation_; }
    void SetOrientation(TqrSepLineOrientation orientation);
    bool OfficeSectionStyle() const { return officeSectionStyle_; }
    void SetOfficeSectionStyle(bool value);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TqrSepLineOrientation orientation_ = TqrSepLineOrientation::sloHorizontal;
    bool officeSectionStyle_ = false;
};

// A panel that paints only its colour (the palette's window colour).
class TQrBackgroundPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TQrBackgroundPanel(QWidget* parent = nullptr);
};
