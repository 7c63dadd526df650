/*
 * Lets the user choose the default look of sticky notes on one page and a set of program fonts on
 * another. Load copies the settings from TOptions into working copies, a chooser function changes
 * those copies and the labels are redrawn from them, and only Save writes back, setting by
 * setting, where the copy differs. Both pages call the same replaceable chooser, which is a font
 * dialog unless SetOptionsFontChooser has put another in its place. On the font page one table
 * ties captions, widget names and option keys together by index.
 */
#include "options/FontOptionsFram.h"

#include "Exception.h"
#include "KoMultiLang.h"
#include "controls/qrColorEdit.h"
#include "dialogs/qrDialogs.h"
#include "qrFontUtils.h"
#include "records/InfoClass.h"
#include "secrets/StickyNote.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace
{

// Replaces only the font and leaves the colour of the setting as it was. When the dialog is
// cancelled, the setting stays unchanged and false tells the caller to keep its own.
bool ChooseOptionsFontInDialog(QWidget* owner, TFontSetting& font)
{
    TqrFontDialog dialog(owner);
    dialog.setCurrentFont(font.Font);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font.Font = dialog.selectedFont();
    return true;
}

// Returns a reference to the one chooser shared by both pages, so that SetOptionsFontChooser can
// assign to it. It is created with the dialog on first use.
TOptionsFontChooser& OptionsFontChooserInstance()
{
    static TOptionsFontChooser chooser = ChooseOptionsFontInDialog;
    return chooser;
}

QString FontOptionText(const TFontSetting& font)
{
    return TFontUtils::FontToText(font.Font, font.Color, true);
}

// Two settings are equal when their descriptions, colour included, match without regard to letter
// case. A difference that the description does not express is therefore not seen as a change by
// Save.
bool SameFontOption(const TFontSetting& a, const TFontSetting& b)
{
    return FontOptionText(a).compare(FontOptionText(b), Qt::CaseInsensitive) == 0;
}

// A label showing the font's short text in the font itself.
void ShowOptionsFontOnLabel(QLabel* label, const TFontSetting& font)
{
    label->setText(TFontUtils::FontToShortText(font.Font));
    label->setFont(font.Font);
    QPalette palette = label->palette();
    // A setting without a valid colour leaves the label's present text colour in place.
    if (font.Color.isValid())
        palette.setColor(QPalette::WindowText, font.Color);
    label->setPalette(palette);
}

struct TFontOptionRow {
    const char* groupCaption;
    const char* word; // the test word, also the middle of the label's and button's names
    const char* buttonCaption;
    TFontKey key;
};

// The row index is also the index into fonts_ and the widget arrays, and it decides the place in
// the grid. No word may be part of another, because ChooseFontOf finds the row by searching for
// the word in a widget's name. The button captions differ only in the shortcut letter, M, o, d, i,
// f and y, so that each button on the page has its own.
constexpr TFontOptionRow kFontOptionRows[TFontOptionsFrame::FontCount] = {
    {"Group List Font", "FolderFont", "&Modify...", TFontKey::FolderFont},
    {"Record List Font", "RecordListFont", "M&odify...", TFontKey::RecordListFont},
    {"Record Details Font", "RecordDetailsFont", "Mo&dify...", TFontKey::RecordDetailsFont},
    {"Default Comment Font", "DefaultCommentFont", "Mod&ify...", TFontKey::DefaultCommentFont},
    {"Default Note Font", "DefaultNoteFont", "Modi&fy...", TFontKey::DefaultNoteFont},
    {"Default Diary Font", "DefaultDiaryFont", "Modif&y...", TFontKey::DefaultDiaryFont},
};

} // namespace

// An empty chooser brings the font dialog back, so the pages always have something to call.
void SetOptionsFontChooser(TOptionsFontChooser chooser)
{
    OptionsFontChooserInstance()
        = chooser ? std::move(chooser) : TOptionsFontChooser(ChooseOptionsFontInDialog);
}

TStickyNoteOptionsFrame::TStickyNoteOptionsFrame(QWidget* owner)
    : TOptionsBaseFrame(owner)
    , lblDefaultBackColor(new QLabel(QStringLiteral("Default &Color:"), this))
    , edtDefaultBackColor(new TqrColorEdit(this))
    , btnDefaultFont(new QPushButton(QStringLiteral("Default &Font..."), this))
    , lblDefaultFont(new QLabel(this))
    , lblPreview(new QLabel(this))
{
    setObjectName(QStringLiteral("StickyNoteOptionsFrame"));
    lblDefaultBackColor->setObjectName(QStringLiteral("lblDefaultBackColor"));
    edtDefaultBackColor->setObjectName(QStringLiteral("edtDefaultBackColor"));
    btnDefaultFont->setObjectName(QStringLiteral("btnDefaultFont"));
    lblDefaultFont->setObjectName(QStringLiteral("lblDefaultFont"));
    lblPreview->setObjectName(QStringLiteral("lblPreview"));
    lblDefaultBackColor->setBuddy(edtDefaultBackColor);
    const QString previewText = TKoRSStore::GetInstance()->GetStickyNote();
    lblPreview->setText(previewText + u'\n' + previewText);
    lblPreview->setAlignment(Qt::AlignCenter);
    lblPreview->setMinimumSize(200, 90);
    lblPreview->setFrameShape(QFrame::Box);
    for (QLabel* label : {lblDefaultFont, lblPreview})
        label->setAutoFillBackground(true);

    auto* layout = new QVBoxLayout(this);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(lblDefaultBackColor);
    colorRow->addWidget(edtDefaultBackColor);
    colorRow->addStretch();
    layout->addLayout(colorRow);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(btnDefaultFont);
    fontRow->addWidget(lblDefaultFont, 1);
    layout->addLayout(fontRow);
    layout->addWidget(lblPreview);
    layout->addStretch();

    connect(edtDefaultBackColor, &TqrColorEdit::ColorChanged, this, &TStickyNoteOptionsFrame::RefreshPreview);
    connect(btnDefaultFont, &QPushButton::clicked, this, &TStickyNoteOptionsFrame::ChooseFont);
}

QString TStickyNoteOptionsFrame::GetTitle() const
{
    return InfoClassOf(TStickyNote::ClassType()).GetInfoPluralCaption();
}

void TStickyNoteOptionsFrame::Load()
{
    const TOptions& options = *TOptions::GetInstance();
    // Set before the colour, because a ColorChanged signal runs RefreshPreview, which already
    // reads font_. The call at the end also covers a colour that did not change.
    font_ = options.GetDefaultStickyNoteFont();
    edtDefaultBackColor->SetColor(options.GetDefaultStickyNoteBackColor());
    RefreshPreview();
}

// The chooser works on a copy, so whatever it does to the setting is dropped when it returns
// false.
void TStickyNoteOptionsFrame::ChooseFont()
{
    TFontSetting font = font_;
    if (OptionsFontChooserInstance()(this, font)) {
        font_ = font;
        RefreshPreview();
    }
}

// The first call gives lblDefaultFont its text, font and text colour. The loop then takes that
// label's palette for both labels, so the preview gets the same text colour as well as the chosen
// background, while its own sample text stays.
void TStickyNoteOptionsFrame::RefreshPreview()
{
    ShowOptionsFontOnLabel(lblDefaultFont, font_);
    lblPreview->setFont(font_.Font);
    for (QLabel* label : {lblDefaultFont, lblPreview}) {
        QPalette palette = lblDefaultFont->palette();
        palette.setColor(QPalette::Window, edtDefaultBackColor->GetColor());
        label->setPalette(palette);
    }
}

TOptionsChangedFlags TStickyNoteOptionsFrame::Save()
{
    TOptions& options = *TOptions::GetInstance();
    bool written = false;
    if (!SameFontOption(font_, options.GetDefaultStickyNoteFont())) {
        options.SetDefaultStickyNoteFont(font_);
        written = true;
    }
    if (edtDefaultBackColor->GetColor() != options.GetDefaultStickyNoteBackColor()) {
        options.SetDefaultStickyNoteBackColor(edtDefaultBackColor->GetColor());
        written = true;
    }
    return written ? ocfStickyNotes : 0;
}

TFontOptionsFrame::TFontOptionsFrame(QWidget* owner)
    : TOptionsBaseFrame(owner)
{
    setObjectName(QStringLiteral("FontOptionsFrame"));
    auto* layout = new QGridLayout(this);
    for (int i = 0; i < FontCount; ++i) {
        const TFontOptionRow& row = kFontOptionRows[i];
        const QString word = QString::fromLatin1(row.word);
        gbFonts[i] = new QGroupBox(QString::fromLatin1(row.groupCaption), this);
        gbFonts[i]->setObjectName(QStringLiteral("gb") + word);
        lblFonts[i] = new QLabel(gbFonts[i]);
        lblFonts[i]->setObjectName(QStringLiteral("lbl") + word);
        btnFonts[i] = new QPushButton(QString::fromLatin1(row.buttonCaption), gbFonts[i]);
        btnFonts[i]->setObjectName(QStringLiteral("btnChange") + word);
        // A QLabel has no click signal, so the page watches the label's events to catch a double
        // click.
        lblFonts[i]->installEventFilter(this);
        auto* groupLayout = new QHBoxLayout(gbFonts[i]);
        groupLayout->addWidget(lblFonts[i], 1);
        groupLayout->addWidget(btnFonts[i]);
        // Two groups per row: index 3 goes to row 1, column 1. The six rows of the table fill grid
        // rows 0 to 2, and the stretch below gives the spare height to row 3.
        layout->addWidget(gbFonts[i], i / 2, i % 2);
        connect(btnFonts[i], &QPushButton::clicked, this, [this, i] { ChooseFontOf(btnFonts[i]); });
    }
    layout->setRowStretch(FontCount / 2, 1);
}

QString TFontOptionsFrame::GetTitle() const
{
    return TKoRSStore::GetInstance()->GetOptionsSubTypeName_Font();
}

void TFontOptionsFrame::Load()
{
    const TOptions& options = *TOptions::GetInstance();
    for (int i = 0; i < FontCount; ++i)
        fonts_[i] = options.GetFont(kFontOptionRows[i].key);
    ShowFonts();
}

void TFontOptionsFrame::ShowFonts()
{
    for (int i = 0; i < FontCount; ++i)
        ShowOptionsFontOnLabel(lblFonts[i], fonts_[i]);
}

// A double click on a label does the same as its button and is consumed by returning true.
// Everything else goes on to the base class.
bool TFontOptionsFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLabel*>(watched)) {
        ChooseFontOf(watched);
        return true;
    }
    return TOptionsBaseFrame::eventFilter(watched, event);
}

// Finds the font by the sender's object name, so a label and its button lead to the same row:
// lblRecordListFont and btnChangeRecordListFont both contain RecordListFont and give index 1. The
// search stops at the first match, and a sender that matches no row fails the assertion before the
// index is used.
void TFontOptionsFrame::ChooseFontOf(const QObject* sender)
{
    int index = -1;
    for (int i = 0; i < FontCount && index < 0; ++i) {
        if (sender->objectName().contains(QLatin1String(kFontOptionRows[i].word), Qt::CaseInsensitive))
            index = i;
    }
    QR_ASSERT(index >= 0);
    TFontSetting font = fonts_[index];
    if (OptionsFontChooserInstance()(this, font)) {
        fonts_[index] = font;
        ShowFonts();
    }
}

// Compares and writes each font on its own, so unchanged ones are not set again. A single written
// font is enough to return the flag.
TOptionsChangedFlags TFontOptionsFrame::Save()
{
    TOptions& options = *TOptions::GetInstance();
    bool written = false;
    for (int i = 0; i < FontCount; ++i) {
        if (!SameFontOption(fonts_[i], options.GetFont(kFontOptionRows[i].key))) {
            options.SetFont(kFontOptionRows[i].key, fonts_[i]);
            written = true;
        }
    }
    return written ? ocfFonts : 0;
}
