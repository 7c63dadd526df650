#include "forms/qrGuardedApplication.h"

#include "Exception.h"
#include "dialogs/qrPrompter.h"

#include <QPushButton>
#include <QTest>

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
    const struct {
        const char* Name;
        std::function<void()> Raise;
        QString Shown; // empty: no box
    } cases[] = {
        {"the program's exception", [] { throw Exception(QStringLiteral("The file is read-only.")); },
            QStringLiteral("The file is read-only.")},
        {"a standard exception", [] { throw std::runtime_error("out of range"); },
            QStringLiteral("out of range")},
        {"abort", [] { Abort(); }, QString()},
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
        QObject::connect(&button, &QPushButton::clicked, [&] {
            if (++clicks == 1)
                row.Raise();
        });
        TqrPrompter::TScript script;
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
        }
    }
}

} // namespace
