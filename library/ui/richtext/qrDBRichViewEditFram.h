#pragma once

#include "qrAttachments.h"
#include "qrMultiLang.h"
#include "richtext/qrRichEditSearch.h"
#include "richtext/qrRichTextStyles.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QDialog;
class QEvent;
class QHBoxLayout;
class QMenu;
class QTextCharFormat;
class QToolBar;
class QToolButton;
class IqrRichEditPrompts;
class TqrDBRichViewEditor;
class TqrFindReplaceForm;
class TqrGridSizePicker;

// The record's attachment list docked beside the editor, with its add commands. The rich-text control
// installs it; without one the frame's attachment commands stay disabled.
class IqrRichEditAttachments
{
public:
    virtual ~IqrRichEditAttachments() = default;
    virtual QWidget* Widget() = 0;
    virtual void SetDataSource(class TDataSource* dataSource) = 0;
    virtual QString DataField() const = 0;
    virtual void SetDataField(const QString& fieldName) = 0;
    // Hidden while the record has no attachments.
    virtual void SetAutoHide(bool value) = 0;
    // How the add commands ask for a file: the frame asks through its prompts.
    virtual void SetFileChooser(TAttachmentFileChooser chooser) = 0;
    virtual void AddFile() = 0;
    virtual void AddLinkToFile() = 0;
};

// The inside of the rich-text control: the data-aware editor with its two toolbars (tbMain, and tbAdvance
// shown in advanced mode), its context menu and the commands behind them, the table-size picker and the
// attachment list at its right edge.
class TqrDBRichViewEditFrame : public QWidget, public ILanguageChangeListener
{
    Q_OBJECT

public:
    // The colour that means automatic (font) or transparent (background).
    static constexpr QRgb NoColour = 0x1FFFFFFF;
    static constexpr int MaxIndent = 200;
    // The face "Emotions" inserts until another is chosen.
    static constexpr int InitialFaceIndex = 13;

    explicit TqrDBRichViewEditFrame(QWidget* owner);
    ~TqrDBRichViewEditFrame() override;

    TqrDBRichViewEditor* Editor() const { return rveMain; }
    const TqrRichTextStyleSheet& StyleSheet() const { return styles_; }
    TqrGridSizePicker* TablePicker() const { return tablePicker_; }

    // Where the frame asks questions and shows messages; the real dialogs unless replaced.
    void SetPrompts(IqrRichEditPrompts* prompts);
    void SetAttachments(IqrRichEditAttachments* attachments);
    IqrRichEditAttachments* Attachments() const { return attachments_; }

    // Called whenever the control's data source is set: refreshes the toolbar from the caret's style.
    void PrepareStyles();
    void SetDefaultFont(const QString& name, int pointSize, const QColor& colour);
    void SetAdvancedEdit(bool value);
    bool GetAdvancedEdit() const { return advanced_; }
    void SetToolbarVisible(bool value);
    bool GetToolbarVisible() const;
    void SetAllowEditAttachment(bool value);
    bool GetAllowEditAttachment() const;
    void RunPageSetup();
    void RunPrint();
    void RunPrintPreview();
    // Closes the find and replace windows.
    void CloseFindDialogs();
    // Sets the shared command panel's language from the language manager's.
    void LanguageChanged() override;
    // The open find or replace window; null when none is open.
    TqrFindReplaceForm* FindForm() const;
    // The face "Emotions" inserts: row x 9 + column of the palette.
    int FaceIndex() const { return faceIndex_; }

    // A command of the frame by its name (actEditUndo, rvActionBold, ...); null when there is none.
    QAction* Action(const QString& name) const { return actions_.value(name); }

    // Colours for the next "Font Color" and "Background Color" commands; NoColour for automatic.
    QColor ChosenFontColour() const { return chosenFontColour_; }
    QColor ChosenBackColour() const { return chosenBackColour_; }
    // Inserts a table of rows x columns at the caret; nothing when either is 0.
    void InsertTable(int rows, int cols);

private:
    QAction* AddAction(const char* name, const QString& caption, const QKeySequence& shortcut,
        const char* iconName, std::function<void()> run);
    void CreateCommands();
    void CreateFormatCommands();
    void CreateTableCommands();
    void CreateDialogCommands();
    QToolButton* CreateFaceButton();
    void AddFacePalette(QMenu& menu);
    void CreateToolbars();
    QToolButton* ColourButton(QAction* apply, QAction* automatic, QAction* more, bool font);
    void CreateContextMenu();
    void UpdateCommands();
    void RefreshToolbar();
    void ApplyTextStyle(const TqrRichTextStyle& style);
    void ToggleScript(TqrRichTextStyleSheet::TTextStyle script);
    void ApplyFontColour(const QColor& colour);
    void ApplyBackColour(const QColor& colour);
    void FontNameChosen(int index);
    void FontSizeChosen(const QString& text);
    void InsertTextFromFile();
    void InsertPicture();
    void ShowTablePicker();
    void ChooseBackground();
    bool PrinterReady();
    // Shows the window modal to the frame's window and runs accepted when it closes with OK.
    void OpenForm(QDialog* form, std::function<void()> accepted);
    void EditHyperlink();
    void OpenLinkAt(const QPoint& viewportPos);
    void ShowFindForm(bool replace);
    void FindNext();
    void ReplaceNext();
    void ReplaceAll();
    void TellNotFound();
    void EditParagraph();
    void ChooseParagraphColour();
    void EditListStyle();
    void EditObjectProperties();
    void EditTableProperties();
    void InsertFace();
    // True when a picture is selected or next to the caret.
    bool PictureSelectable() const;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The print items of the second toolbar show only when a printer is installed.
    void ShowPrintItems();

    TqrRichTextStyleSheet styles_;
    QHash<QString, QAction*> actions_;
    TqrDBRichViewEditor* rveMain;
    QWidget* dckMain;
    QToolBar* tbMain;
    QToolBar* tbAdvance;
    QComboBox* cbFontName;
    QComboBox* cbFontSize;
    QMenu* pmEdit;
    TqrGridSizePicker* tablePicker_;
    QToolButton* btnInsertTable;
    QHBoxLayout* body_;
    IqrRichEditPrompts* prompts_;
    IqrRichEditAttachments* attachments_ = nullptr;
    QPointer<TqrFindReplaceForm> findForm_;
    TqrTextSearch lastSearch_;
    int faceIndex_ = InitialFaceIndex;
    QColor chosenFontColour_;
    QColor chosenBackColour_;
    bool updating_ = false;
    bool advanced_ = false;
    bool allowEditAttachment_ = true;
};
