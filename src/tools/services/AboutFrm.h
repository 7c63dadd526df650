#pragma once

#include "forms/qrBaseForms.h"

#include <QLabel>

class QBoxLayout;
class QPushButton;

// The reseller named by "Agent.ini" in the program's folder ([General]); every value empty without it.
struct TAgentInfo {
    QString CompanyName;
    QString Website;
    QString Email;
    QString PhoneTitle;
    QString Phone;

    static QString DefaultFileName();
    static TAgentInfo Load(const QString& fileName = DefaultFileName());
    // The About box shows the reseller only with all five values.
    bool IsComplete() const;
};

// A web or e-mail address that opens when clicked: blue, red while the mouse is over it.
class TAboutLinkLabel : public QLabel
{
    Q_OBJECT

public:
    enum class TKind { Web, Email };

    TAboutLinkLabel(const QString& address, TKind kind, QWidget* parent);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetColor(const char* color);

    TKind kind_;
};

// "About": the product's name, version, copyright, web site and e-mail beside its logo, and the reseller's
// contact block when "Agent.ini" names one.
class TAboutForm : public TqrBaseForm
{
    Q_OBJECT

public:
    static void Execute(QWidget* owner);

    explicit TAboutForm(QWidget* owner, const TAgentInfo& agent = TAgentInfo::Load());

    QLabel* imgLogo;
    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblCopyright;
    QLabel* lblWebsiteTitle;
    TAboutLinkLabel* lblWebsite;
    QLabel* lblEmailTitle;
    TAboutLinkLabel* lblEmail;
    QPushButton* btnOk;
    // The reseller block; none without one.
    QWidget* pnlAgent = nullptr;

private:
    void AddAgentBlock(const TAgentInfo& agent, QBoxLayout* layout);
};
