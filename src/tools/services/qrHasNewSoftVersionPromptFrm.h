#pragma once

#include "forms/qrBaseForms.h"
#include "services/qrCheckForSoftUpdates.h"

#include <QLabel>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A link text whose address opens only when it is a web, FTP or e-mail link: blue, red while the mouse is
// over it.
class TNewsLinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TNewsLinkLabel(const QString& text, QWidget* parent);

    void SetAddress(const QString& address) { address_ = address; }
    const QString& Address() const { return address_; }
    // Runs after the address was handed on.
    std::function<void()> OnOpened;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetColor(const char* color);

    QString address_;
};

// "New Version Available": the newer version's number, date and release notes with links to the
// download and to more information. One window at a time; a new prompt refills the open one.
class THasNewSoftVersionPromptForm : public TqrAppWindowBaseForm
{
    Q_OBJECT

public:
    static THasNewSoftVersionPromptForm* ShowPrompt(const TLatestSoftVerInfo& info, QWidget* owner);
    static THasNewSoftVersionPromptForm* Instance();

    explicit THasNewSoftVersionPromptForm(QWidget* owner);
    void SetInfo(const TLatestSoftVerInfo& info);

    QLabel* lblTitle;
    QLabel* lblLatestVersionTitle;
    QLabel* lblLatestVersion;
    QLabel* lblReleaseDateTitle;
    QLabel* lblReleaseDate;
    QLabel* lblCurrentVersionTitle;
    QLabel* lblCurrentVersion;
    QLabel* lblReleaseNotes;
    QPlainTextEdit* memReleaseNotes;
    TNewsLinkLabel* lblDownload;
    QLineEdit* edtFileURL;
    TNewsLinkLabel* lblMoreInfo;
    QLabel* lblTip;
    QPushButton* btnClose;
};
