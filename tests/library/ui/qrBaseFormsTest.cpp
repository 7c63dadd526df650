/*
 * Runs real windows through the base form classes to check translation on first show, the
 * bookkeeping of modal windows, the lifetime of app windows and the refusal to show anything once
 * an end from outside has begun. Modal runs block, so each test queues its steps with a zero timer
 * before calling ShowModal; the steps then run inside the modal loop and must close the window.
 * The language and the end query are shared by the whole process and are put back after use.
 */
#include "forms/qrBaseForms.h"

#include "Screenshot.h"
#include "TestSupport.h"
#include "forms/qrFormTranslator.h"
#include "forms/qrModalFormMonitor.h"
#include "forms/qrUIUtils.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using morvallin::test::TempDir;
using morvallin::test::writeFileBytes;

// The language file written in SetUp finds its text through two names: its section is this class's
// name and its key is the label's object name. Changing either here without changing the file
// leaves the design text in place.
class TBaseFormFixture : public TqrBaseForm
{
    Q_OBJECT

public:
    explicit TBaseFormFixture(QWidget* owner = nullptr)
        : TqrBaseForm(owner)
    {
        lblTitle->setObjectName(QStringLiteral("lblTitle"));
        lblTitle->setText(QStringLiteral("Design text"));
    }

    QLabel* lblTitle = new QLabel(this);
};

namespace
{

class qrBaseFormsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // TearDown switches back to this language, so it has to exist in the temporary folder as
        // well.
        writeFileBytes(
            folder_.file(QStringLiteral("English.lng")), "\xEF\xBB\xBF[General]\nLanguageName=English\n");
        writeFileBytes(folder_.file(QStringLiteral("Fixture.lng")),
            "\xEF\xBB\xBF[General]\nLanguageName=Fixture\n[TBaseFormFixture]\nlblTitle=Translated title\n");
        TqrMultiLang* lang = TqrMultiLang::GetInstance();
        // The folders come first, because SetLanguage is given only a file name.
        lang->SetLanguageFolder(folder_.path());
        lang->SetUserChoiceFolder(folder_.file(QStringLiteral("config")));
        // Called for its effect alone: the translator exists before the language is set.
        TqrFormTranslator::GetInstance();
        lang->SetLanguage(QStringLiteral("Fixture.lng"));
    }
    // Runs before the fixture's members are destroyed, so the folder with English.lng is still
    // there.
    void TearDown() override { TqrMultiLang::GetInstance()->SetLanguage(QStringLiteral("English.lng")); }

    TempDir folder_;
    TModalFormMonitor monitor_;
};

TEST_F(qrBaseFormsTest, AWindowIsTranslatedBeforeItIsFirstShown)
{
    QWidget owner;
    TBaseFormFixture form(&owner);
    // Construction alone does not translate; the first show does.
    EXPECT_EQ(form.lblTitle->text(), QStringLiteral("Design text"));
    form.show();
    EXPECT_EQ(form.lblTitle->text(), QStringLiteral("Translated title"));
    EXPECT_TRUE(morvallin::test::SavedScreenshot(form, QStringLiteral("fm/base-form.png")));
}

// The registration is a single slot: the inner window replaces the outer one and clears it on closing.
TEST_F(qrBaseFormsTest, AnInnerModalWindowClearsTheSlotWhenItCloses)
{
    QWidget owner;
    owner.show();
    TBaseFormFixture outer(&owner);
    TBaseFormFixture inner(&outer);
    QWidget* duringInner = nullptr;
    // Starts as a window that is never the answer, so a null afterwards can only have come from
    // the monitor.
    QWidget* afterInner = &owner;
    bool modalAfterInner = false;
    // Outer's loop runs this step, which opens inner and blocks in its loop until the nested step
    // accepts it. Only then are the slot and the modal state read, with outer still open, and
    // outer is closed last.
    QTimer::singleShot(0, &outer, [&] {
        QTimer::singleShot(0, &inner, [&] {
            duringInner = monitor_.ActiveModalForm();
            inner.accept();
        });
        inner.ShowModal();
        afterInner = monitor_.ActiveModalForm();
        modalAfterInner = monitor_.IsModal();
        outer.reject();
    });
    EXPECT_EQ(outer.ShowModal(), QDialog::Rejected);
    EXPECT_EQ(duringInner, &inner);
    EXPECT_EQ(afterInner, nullptr);
    // The two answers differ here: no active form is registered, yet the monitor still counts
    // outer as modal.
    EXPECT_TRUE(modalAfterInner);
    EXPECT_FALSE(monitor_.IsModal());
}

// Minimising a modal window hides it on the way, but its run goes on: it counts, opened once, until it
// closes.
TEST_F(qrBaseFormsTest, AModalWindowCountsUntilItClosesWhateverItsState)
{
    const struct {
        const char* Name;
        std::function<void(QWidget&)> WhileOpen;
    } rows[] = {
        {"left as it is", [](QWidget&) {}},
        {"minimised", [](QWidget& window) { window.showMinimized(); }},
        {"minimised and restored",
            [](QWidget& window) {
                window.showMinimized();
                window.showNormal();
            }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        QWidget owner;
        owner.show();
        TBaseFormFixture modal(&owner);
        int firstOpenedSignals = 0;
        int lastClosedSignals = 0;
        // The monitor outlives the rows, so each connection is tied to the row's window and ends
        // with it. Otherwise later signals would reach counters that have gone out of scope.
        QObject::connect(
            &monitor_, &TModalFormMonitor::FirstModalOpened, &modal, [&] { ++firstOpenedSignals; });
        QObject::connect(
            &monitor_, &TModalFormMonitor::LastModalClosed, &modal, [&] { ++lastClosedSignals; });
        bool modalWhileOpen = false;
        // A value no count can have, so the check for 0 fails if the timer step never ran.
        int signalsWhileOpen = -1;
        QTimer::singleShot(0, &modal, [&] {
            row.WhileOpen(modal);
            // Lets the hide and show events of the state change arrive before the monitor is
            // asked.
            QCoreApplication::processEvents();
            modalWhileOpen = monitor_.IsModal();
            signalsWhileOpen = lastClosedSignals;
            modal.reject();
        });
        modal.ShowModal();
        EXPECT_TRUE(modalWhileOpen);
        EXPECT_EQ(signalsWhileOpen, 0);
        EXPECT_FALSE(monitor_.IsModal());
        EXPECT_EQ(firstOpenedSignals, 1);
        EXPECT_EQ(lastClosedSignals, 1);
    }
}

TEST_F(qrBaseFormsTest, AnAppWindowHasNoOwnerWindowButGoesWithItsOwner)
{
    // On the heap, because the test deletes it halfway to see what goes with it.
    auto* owner = new QWidget;
    QPointer<TqrAppWindowBaseForm> appWindow = new TqrAppWindowBaseForm(owner);
    TBaseFormFixture ownedForm(owner);
    EXPECT_EQ(appWindow->parentWidget(), nullptr);
    EXPECT_TRUE(appWindow->isWindow());
    EXPECT_EQ(ownedForm.parentWidget(), owner);
    // The form lives on the stack, so it must leave its parent before the parent is deleted, or it
    // would be destroyed twice.
    ownedForm.setParent(nullptr);
    delete owner;
    // No event loop runs here, so deletions that were put off are carried out by hand before the
    // pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(appWindow.isNull());
}

// Once an end from outside has begun the display may be gone: no window is made on it or shown, an app
// window (the Reminders window) as any other, and a modal one is answered as cancelled without a loop that
// would wait for nobody. A window shown before may still be hidden. The cursors stay as they are.
TEST_F(qrBaseFormsTest, NoWindowIsMadeOrShownOnceAnEndFromOutsideHasBegun)
{
    // Shown before the query is set, as it stands for a window that was already open.
    TBaseFormFixture shownBefore;
    shownBefore.show();
    TqrAppWindowBaseForm appWindow;
    TBaseFormFixture modal;
    TUIUtils::SetEndFromOutsideQuery([] { return true; });
    // The query is static and would keep windows hidden in later tests. The guard is declared
    // after the windows, so it clears the query before they are destroyed.
    const auto reset = qScopeGuard([] { TUIUtils::SetEndFromOutsideQuery({}); });
    appWindow.show();
    EXPECT_FALSE(appWindow.isVisible());
    // Hidden is not enough: this attribute would show that a native window had been created.
    EXPECT_FALSE(appWindow.testAttribute(Qt::WA_WState_Created));
    // Nothing is queued to close the window, so a modal loop started here would never return.
    EXPECT_EQ(modal.ShowModal(), QDialog::Rejected);
    EXPECT_FALSE(modal.testAttribute(Qt::WA_WState_Created));
    shownBefore.hide();
    EXPECT_FALSE(shownBefore.isVisible());
    // Nor is a cursor loaded from it.
    TUIUtils::ShowBusyCursor(true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    TUIUtils::ShowBusyCursor(false);
}

} // namespace

#include "qrBaseFormsTest.moc"
