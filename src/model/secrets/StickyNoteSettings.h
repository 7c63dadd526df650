#pragma once

#include <QObject>
#include <QString>

// The display settings of a desktop note, kept as XML of its published properties in C_Settings.
class TStickyNoteSettings : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        bool FormUseGradientBackground READ GetFormUseGradientBackground WRITE SetFormUseGradientBackground)
    Q_PROPERTY(int FormTransparency READ GetFormTransparency WRITE SetFormTransparency)
    Q_PROPERTY(bool AlwaysOnTop READ GetAlwaysOnTop WRITE SetAlwaysOnTop)

public:
    // The transparency steps a note offers.
    static constexpr int MaxFormTransparency = 90;
    static constexpr int FormTransparencyStep = 10;

    // Loads xml when it is not empty.
    explicit TStickyNoteSettings(const QString& xml = QString());

    bool GetFormUseGradientBackground() const { return gradient_; }
    void SetFormUseGradientBackground(bool value) { gradient_ = value; }
    // Percent, 0 to 90 in steps of 10: others go down to the step below, and outside values to the bounds.
    int GetFormTransparency() const { return transparency_; }
    void SetFormTransparency(int value);
    bool GetAlwaysOnTop() const { return alwaysOnTop_; }
    void SetAlwaysOnTop(bool value) { alwaysOnTop_ = value; }

    QString GetXML();
    void LoadFromXML(const QString& text);
    bool IsTransparent() const { return transparency_ > 0; }
    // The window's opacity from 255 (opaque) down: 30 percent gives 179.
    int GetAlphaBlendValue() const { return 255 - transparency_ * 255 / 100; }
    // A gradient and 30 percent transparency.
    void SetDefaults();

private:
    bool gradient_ = false;
    int transparency_ = 0;
    bool alwaysOnTop_ = false;
};
