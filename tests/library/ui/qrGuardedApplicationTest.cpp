/*
 * Checks that exceptions leaving event handlers are caught by the application object, shown as a
 * warning where one is due, and do not stop later events. One test throws from a button's click
 * handler, the other from a timer, with paint failures following while the box is open. Prompts
 * are answered by a script or a handler in place of a user. Both tests need the process's
 * application object to be a TqrGuardedApplication, which the first one asserts.
 */
#include "forms/qrGuardedApplication.h"

#include "Exception.h"
#include "WaitBounds.h"
#include "dialogs/qrPrompter.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace
{

TEST(qrGuardedApplicationTest, AnExceptionLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    ASSERT_NE(dynamic_cast<TqrGuardedApplication*>(QCoreApplication::instance()), nullptr);
    const QString internalError
        = QStringLiteral("What the program was doing was stopped by an internal error.");
    // The program's own exceptions show their text as it is; a failed assertion or a foreign
    // exception shows the general sentence and puts its message into the details. Abort shows
    // nothing.
    const struct {
        const char* Name;
        std::function<void()> Raise;
        QString Shown; // empty: no box
        QString Details; // the start of the box's details; empty: none
    } cases[] = {
        {"the program's exception", [] { throw Exception(QStringLiteral("The file is read-only.")); },
            QStringLiteral("The file is read-only."), QString()},
        {"a broken internal contract", [] { QR_ASSERT(1 + 1 == 3); }, internalError,
            QStringLiteral("Assertion failed: 1 + 1 == 3")},
        {"another library's exception", [] { throw std::runtime_error("out of range"); }, internalError,
            QStringLiteral("out of range")},
        {"abort", [] { Abort(); }, QString(), QString()},
    };
    for (const auto& row : cases) {
#ifdef __SANITIZE_ADDRESS__
        // Qt is not exception safe: its frames that the exception leaves skip their clean-up, and what
        // they held (event copies, guarded pointers' counts) stays allocated.
        const __lsan::ScopedDisabler qtFramesLeakWhenLeftByAnException;
#endif
        QPushButton button;
        button.show();
        int clicks = 0;
        // The handler raises on the first click only, so the second click proves that the button
        // still gets events after the exception.
        QObject::connect(&button, &QPushButton::clicked, [&] {
            if (++clicks == 1)
                row.Raise();
        });
        TqrPrompter::TScript script;
        // An answer is queued only where a box is expected, so AllAnswered also proves that the
        // box was asked for.
        if (!row.Shown.isEmpty())
            script.NextAnswer(TqrAnswer::Ok);

        QTest::mouseClick(&button, Qt::LeftButton);
        QTest::mouseClick(&button, Qt::LeftButton);

        EXPECT_EQ(clicks, 2) << row.Name;
        EXPECT_TRUE(script.AllAnswered()) << row.Name;
        if (row.Shown.isEmpty()) {
            EXPECT_TRUE(script.Asked().empty()) << row.Name;
        } else {
            ASSERT_EQ(script.Asked().size(), 1u) << row.Name;
            EXPECT_EQ(script.Asked()[0].kind, TqrPromptKind::Warning) << row.Name;
            EXPECT_EQ(script.Asked()[0].text, row.Shown) << row.Name;
            EXPECT_TRUE(script.Asked()[0].details.startsWith(row.Details))
                << row.Name << ": " << script.Asked()[0].details.toStdString();
            // An empty expected start matches whatever the details hold, so the check above proves
            // nothing for the first row; this one requires its details to be empty.
            EXPECT_EQ(script.Asked()[0].details.isEmpty(), row.Details.isEmpty()) << row.Name;
        }
    }
}

// A widget whose painting fails once armed, as a list's did when it read a closed file.
class TFailingPaint : public QWidget
{
public:
    bool armed = false;
    int failures = 0;

protected:
    // Counts before failing, so failures tells how many paints threw. The count is positive by
    // then, which makes the asserted condition false each time.
    void paintEvent(QPaintEvent*) override
    {
        if (!armed)
            return;
        ++failures;
        QR_ASSERT(failures < 0);
    }
};

TEST(qrGuardedApplicationTest, AFailingTimerShowsOneBoxOverTheActiveWindowAndLaterFailuresGoToTheLog)
{
#ifdef __SANITIZE_ADDRESS__
    const __lsan::ScopedDisabler qtFramesLeakWhenLeftByAnException;
#endif
    QWidget window;
    window.show();
    TFailingPaint list;
    list.show();
    // repaint() paints only a visible widget, so the list must be on screen before the handler
    // below calls it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    // The box is expected to take the active window as its owner, not the list whose painting
    // fails.
    QApplication::setActiveWindow(&window);
    QList<TqrPrompt> shown;
    const TqrPrompter::THandlerScope box([&](const TqrPrompt& prompt) {
        // Recorded before the repaints, so that if a failing paint did open a nested box, the size
        // check would end the recursion at the third one.
        shown.append(prompt);
        // The box's own event loop paints the window behind it again; a box for each paint would nest
        // without end.
        if (shown.size() < 3) {
            list.armed = true;
            // repaint() paints at once, so all three failures happen while this handler, and with
            // it the box, is still open.
            for (int i = 0; i < 3; ++i)
                list.repaint();
            list.armed = false;
        }
        return TqrAnswer::Ok;
    });
    // The assertion fails inside the event loop that qWaitFor runs, not in the test body, so it
    // leaves through the guarded event delivery.
    QTimer::singleShot(0, [] { QR_ASSERT(1 + 1 == 3); });
    EXPECT_TRUE(
        QTest::qWaitFor([&shown] { return !shown.isEmpty(); }, int(morvallin::test::kStepBound.count())));

    EXPECT_EQ(list.failures, 3);
    ASSERT_EQ(shown.size(), 1) << "the failures while the box is open show no box of their own";
    EXPECT_EQ(shown[0].owner, &window);
    EXPECT_EQ(shown[0].text, QStringLiteral("What the program was doing was stopped by an internal error."));
    EXPECT_TRUE(shown[0].details.contains(QStringLiteral("1 + 1 == 3"))) << shown[0].details.toStdString();
}

} // namespace
