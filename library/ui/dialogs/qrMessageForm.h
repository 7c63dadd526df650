#pragma once

#include <QDialog>

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

// Kinds of message, numbered as stored: each shows its system icon but the custom kind.
enum class TqrMsgDlgType : int { Warning = 0, Error = 1, Information = 2, Confirmation = 3, Custom = 4 };

// Buttons of the message form in their fixed left-to-right order; a set of buttons has bit n for the
// n-th kind.
enum class TqrMsgDlgBtn : int { Yes, No, OK, Cancel, Abort, Retry, Ignore, All, NoToAll, YesToAll, Help };
using TqrMsgDlgButtons = unsigned;
constexpr TqrMsgDlgButtons MsgDlgButton(TqrMsgDlgBtn button)
{
    return 1u << static_cast<int>(button);
}

// Results of the message form, one per button (Help closes nothing and has none).
enum TqrModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10
};

// The modal result of a button; mrNone for Help.
int ModalResultOf(TqrMsgDlgBtn button);
// The button of a set that answers Escape and the close box, and as which a form whose owner is freed under
// it answers: Cancel, else No, else OK; none when the set holds none of them (the form then answers
// mrCancel).
std::optional<TqrMsgDlgBtn> EscapeButtonOf(TqrMsgDlgButtons buttons);

// The message form built at run time: icon "Image", text "Message", one button per requested kind named
// after it ("Yes", "No", "OK", ...) and, when asked, the check box "DontShowAgain". Ctrl+C copies its
// caption, message and buttons as text. Sizes follow the dialog units of the form's font.
class TqrMessageForm : public QDialog
{
    Q_OBJECT

public:
    explicit TqrMessageForm(QWidget* owner);

    QString HelpFile;
    QString HelpKeyword;

    QLabel* Message() const { return message_; }
    QCheckBox* DontShowAgain() const { return dontShowAgain_; }
    // The button of a kind; null when it was not requested.
    QPushButton* Button(TqrMsgDlgBtn kind) const;
    // The text Ctrl+C puts on the clipboard.
    QString CopyText() const;

    // Runs the form modally, registered with the modal-window monitor; the modal result.
    int ShowModal();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    friend std::unique_ptr<TqrMessageForm> CreateMessageDialogForm(
        QWidget*, const QString&, TqrMsgDlgType, TqrMsgDlgButtons, bool);

    QLabel* message_ = nullptr;
    QCheckBox* dontShowAgain_ = nullptr;
    int escapeResult_ = mrCancel;
};

// The width a box needs for its frame to show the whole title: the title in a bold face of the box's
// font, beside room for the frame's icon and buttons.
int TitleBarWidth(const QWidget& box);

// The form for a message, not shown yet; placed at the screen's centre. It is at least as wide as its
// title needs.
std::unique_ptr<TqrMessageForm> CreateMessageDialogForm(
    QWidget* owner, const QString& message, TqrMsgDlgType kind, TqrMsgDlgButtons buttons, bool showCheckBox);

// Shows the message modally and returns the modal result. x >= 0 places the form's left edge, y >= 0 its
// top; with both negative it is centred on its owner's window (on the screen without an owner). With
// dontShowAgain given, the check box shows it and it receives the box's state afterwards.
int ShowMessageDialogPosHelp(QWidget* owner, const QString& message, TqrMsgDlgType kind,
    TqrMsgDlgButtons buttons, int x, int y, bool* dontShowAgain, const QString& helpFile,
    const QString& helpKeyword);
int ShowMessageDialog(QWidget* owner, const QString& message, TqrMsgDlgType kind, TqrMsgDlgButtons buttons,
    bool* dontShowAgain = nullptr);
