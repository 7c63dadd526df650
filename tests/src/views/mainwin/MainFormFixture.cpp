/*
 * Builds a real main window for a test and takes it down again. The suite set-up starts the
 * program's modules and pictures once; the constructor then drops old options and installs a
 * factory that hands out a recording tray, and the destructor removes window, data file, factory
 * and options in that order. Show makes the window, registers it, runs the made callback and then
 * shows it; Start adds the wait for the start-up open, or returns before showing.
 */
#include "MainFormFixture.h"

#include "KoDBFileBase.h"
#include "NavBar.h"
#include "Options.h"
#include "datafile/KoDBFileMgrDialogs.h"
#include "datafile/LoginFrm.h"
#include "forms/qrUIUtils.h"
#include "main/ImagesFrm.h"
#include "main/ProgramModules.h"
#include "main/WorkPageBaseFrm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace morvallin::test
{

namespace
{

// The start-up open of a test's small files, on a busy two-core machine.
constexpr int kStartupOpenBound = 60000;

} // namespace

void AnswerLoginWith(const QString& password)
{
    // The zero timer fires inside the dialog's own event loop, so this is called before the
    // command that opens the dialog and blocks.
    QTimer::singleShot(0, [password] {
        auto* login = qobject_cast<TLoginForm*>(QApplication::activeModalWidget());
        ASSERT_NE(login, nullptr);
        if (password.isEmpty()) {
            login->reject();
            return;
        }
        login->edtPassword->setText(password);
        login->btnOk->click();
    });
}

void MainFormFixture::SetUpTestSuite()
{
    // The test framework calls this for each suite of the program that uses the fixture; the flag
    // lets the modules start once.
    static bool started = false;
    if (started)
        return;
    started = true;
    StartProgramModules();
    // Owned by the application: the pictures go before it does.
    new TImagesForm(qApp);
}

MainFormFixture::MainFormFixture()
{
    // The members are built before this body, so options made from here on belong to the new home
    // folder.
    TOptions::ShutDown();
    TTrayIconFactory::SetFactory([this] {
        auto tray = std::make_unique<TRecordingTrayIcon>();
        // Ownership goes to the factory's caller; tray_ is a plain pointer, valid as long as that
        // owner keeps the icon.
        tray_ = tray.get();
        return std::unique_ptr<ITrayIcon>(std::move(tray));
    });
}

MainFormFixture::~MainFormFixture()
{
    // The window goes first, while the file and the options that its shutdown uses still exist.
    CloseWindow();
    TKoDBFileBase::FreeInstance();
    TTrayIconFactory::SetFactory({});
    TOptions::ShutDown();
}

void MainFormFixture::CloseWindow()
{
    if (window_)
        window_->Shutdown();
    // Cleared before the window is destroyed, so that nobody reaches a dying window through it.
    TUIUtils::SetMainForm(nullptr);
    window_.reset();
}

TMainForm& MainFormFixture::Start(bool show, const std::function<void(TMainForm&)>& made)
{
    if (!show) {
        window_ = std::make_unique<TMainForm>(false, std::make_unique<TKoDBFileMgrDialogs>());
        TUIUtils::SetMainForm(window_.get());
        if (made)
            made(*window_);
        return *window_;
    }
    Show(made);
    // The open follows the window's first drawing.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !window_->IsFirstShowPending(); }, kStartupOpenBound))
        << "the start-up open did not end";
    return *window_;
}

TMainForm& MainFormFixture::Show(
    const std::function<void(TMainForm&)>& made, std::optional<std::chrono::milliseconds> drawnWithin)
{
    window_ = drawnWithin
        ? std::make_unique<TMainForm>(true, std::make_unique<TKoDBFileMgrDialogs>(), nullptr, *drawnWithin)
        : std::make_unique<TMainForm>(true, std::make_unique<TKoDBFileMgrDialogs>());
    TUIUtils::SetMainForm(window_.get());
    if (made)
        made(*window_);
    window_->show();
    QApplication::setActiveWindow(window_.get());
    return *window_;
}

QString MainFormFixture::DefaultFileName() const
{
    return home_.file(QStringLiteral("Documents/My Information.mor"));
}

QString MainFormFixture::DemoCopyFileName() const
{
    return home_.file(
        QStringLiteral(".local/share/%1/Copy of Demo.mor").arg(QCoreApplication::applicationName()));
}

void MainFormFixture::ClickPanel(const QString& panelName)
{
    auto* button = window_->NavBar()->findChild<QAbstractButton*>(QStringLiteral("btn") + panelName);
    ASSERT_NE(button, nullptr) << panelName.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

QString MainFormFixture::CurrentPanel() const
{
    return window_->NavBar()->ActivePanel()->objectName();
}

QString MainFormFixture::PageText() const
{
    const auto* page = qobject_cast<TComingWorkPageForm*>(window_->GetWorkPage());
    return page ? page->Text() : QString();
}

void MainFormFixture::ChangeOpenFilePassword(const QString& oldPassword, const QString& newPassword)
{
    TKoDBFileBase& file = *TKoDBFileBase::GetInstance();
    const QString path = file.FileName();
    file.Close(false);
    file.ChangePassword(path, oldPassword, newPassword);
    file.Open(path, newPassword);
}

} // namespace morvallin::test
