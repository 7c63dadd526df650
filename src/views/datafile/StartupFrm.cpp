/*
 * Offers opening a file, creating one or leaving, and passes the actual asking for a name on to
 * the given IKoFileNameAsker. Each of the two file buttons closes the window only if the asker
 * returns true; otherwise the user is back at the three choices. The outcome is held in isNew_ and
 * fileName_, which Execute reads once the modal loop has ended.
 */
#include "datafile/StartupFrm.h"

#include "AppInfo.h"
#include "KoMultiLang.h"
#include "forms/qrUIUtils.h"
#include "qrFormat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void TStartupForm::Execute(IKoFileNameAsker& manager, bool& isNew, QString& fileName, QWidget* owner)
{
    TStartupForm form(TUIUtils::GetDialogOwner(owner, false), manager);
    // Both results are written in every case. The members count only after an accept: the asker
    // receives fileName_ by reference and could have changed it before returning false.
    const bool chosen = form.ShowModal() == QDialog::Accepted;
    isNew = chosen && form.IsNew();
    fileName = chosen ? form.FileName() : QString();
}

TStartupForm::TStartupForm(QWidget* owner, IKoFileNameAsker& manager)
    : TqrBaseForm(owner)
    , lblPrompt(new QLabel(this))
    , btnOpen(new QPushButton(QStringLiteral("&Open File..."), this))
    , btnNew(new QPushButton(QStringLiteral("&New File..."), this))
    , btnExit(new QPushButton(QStringLiteral("E&xit"), this))
    , manager_(manager)
{
    setObjectName(QStringLiteral("StartupForm"));
    const QString productName = TAppInfo::GetProductName();
    setWindowTitle(productName);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnNew->setObjectName(QStringLiteral("btnNew"));
    btnExit->setObjectName(QStringLiteral("btnExit"));
    lblPrompt->setTextFormat(Qt::PlainText);
    lblPrompt->setWordWrap(true);
    lblPrompt->setText(Format(TKoRSStore::GetInstance()->GetOpenOrNewKoDBFilePromptFmt(), {productName}));
    btnOpen->setDefault(true);

    auto* buttons = new QHBoxLayout;
    // The stretch comes first and takes up the spare width, which pushes the buttons to the right.
    buttons->addStretch();
    for (QPushButton* button : {btnOpen, btnNew, btnExit})
        buttons->addWidget(button);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(btnOpen, &QPushButton::clicked, this, &TStartupForm::OpenClicked);
    connect(btnNew, &QPushButton::clicked, this, &TStartupForm::NewClicked);
    connect(btnExit, &QPushButton::clicked, this, &QDialog::reject);
}

void TStartupForm::OpenClicked()
{
    if (manager_.AskOpenFileName(fileName_, this)) {
        // The kind is set before accept, because accept ends the modal loop and Execute then reads
        // it.
        isNew_ = false;
        accept();
    }
}

void TStartupForm::NewClicked()
{
    if (manager_.AskNewFileName(fileName_, this)) {
        isNew_ = true;
        accept();
    }
}
