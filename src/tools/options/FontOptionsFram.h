#pragma once

#include "Options.h"
#include "options/OptionsBaseFram.h"

#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QGroupBox;
class TqrColorEdit;

// Opens the font dialog on a font; true with the font changed when the user chose one. The program
// shows the common font dialog; tests answer in its place.
using TOptionsFontChooser = std::function<bool(QWidget* owner, TFontSetting& font)>;
void SetOptionsFontChooser(TOptionsFontChooser chooser);

// "Desktop Notes": the default colour and font of new desktop notes, with a preview.
class TStickyNoteOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    explicit TStickyNoteOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;
    TOptionsChangedFlags Save() override;

    QLabel* lblDefaultBackColor;
    TqrColorEdit* edtDefaultBackColor;
    QPushButton* btnDefaultFont;
    QLabel* lblDefaultFont;
    QLabel* lblPreview;

private:
    void ChooseFont();
    void RefreshPreview();

    TFontSetting font_;
};

// "Fonts": the six fonts of group trees, record lists and details, and the default fonts of comments,
// notes and diaries.
class TFontOptionsFrame : public TOptionsBaseFrame
{
    Q_OBJECT

public:
    static constexpr int FontCount = 6;

    explicit TFontOptionsFrame(QWidget* owner = nullptr);

    QString GetTitle() const override;
    void Load() override;
    TOptionsChangedFlags Save() override;

    std::array<QGroupBox*, FontCount> gbFonts {};
    std::array<QLabel*, FontCount> lblFonts {}; // lblFolderFont ... lblDefaultDiaryFont
    std::array<QPushButton*, FontCount> btnFonts {}; // btnChangeFolderFont ... btnChangeDefaultDiaryFont

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Chooses the font whose key word the sender's name contains.
    void ChooseFontOf(const QObject* sender);
    void ShowFonts();

    std::array<TFontSetting, FontCount> fonts_;
};
