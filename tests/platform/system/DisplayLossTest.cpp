#include "DisplayLoss.h"

#include "VirtualDisplay.h"
#include "WaitBounds.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <gtest/gtest.h>

#include <thread>

namespace
{

// The messages that reach the handler installed before the watches.
QStringList passedOn;

void Record(QtMsgType /*type*/, const QMessageLogContext& /*context*/, const QString& text)
{
    passedOn.append(text);
}

class DisplayLossWatchTest : public ::testing::Test
{
protected:
    DisplayLossWatchTest() { passedOn.clear(); }
    ~DisplayLossWatchTest() override { qInstallMessageHandler(previous_); }

    // The handler Qt calls now.
    static QtMessageHandler CurrentHandler()
    {
        const QtMessageHandler current = qInstallMessageHandler(nullptr);
        qInstallMessageHandler(current);
        return current;
    }

    static void NoLoss() { ADD_FAILURE() << "a loss told without a display"; }

    QtMessageHandler previous_ = qInstallMessageHandler(Record);
};

TEST_F(DisplayLossWatchTest, NestedWatchesPassEachMessageOnOnceAndPutTheHandlerBack)
{
    {
        const TDisplayLossWatch outer(NoLoss);
        {
            const TDisplayLossWatch inner(NoLoss);
            qWarning("inside both");
        }
        qWarning("inside the outer one");
    }
    EXPECT_EQ(CurrentHandler(), &Record);
    EXPECT_EQ(passedOn, QStringList({QStringLiteral("inside both"), QStringLiteral("inside the outer one")}));
}

TEST_F(DisplayLossWatchTest, MessagesOfAnotherThreadPassThroughWhileWatchesComeAndGo)
{
    constexpr int kMessages = 2000;
    std::thread worker([] {
        for (int i = 0; i < kMessages; ++i)
            qWarning("from the worker");
    });
    for (int i = 0; i < 500; ++i) {
        const TDisplayLossWatch watch(NoLoss);
    }
    worker.join();
    EXPECT_EQ(passedOn.count(QStringLiteral("from the worker")), kMessages);
    EXPECT_EQ(CurrentHandler(), &Record);
}

// Messages after the application object has gone (exit handlers, static destructors) pass through, inside
// a watch and after it.
TEST(DisplayLossTest, MessagesAfterTheApplicationPassThrough)
{
    QProcess helper;
    helper.start(QStringLiteral(DISPLAY_LOSS_HELPER), {});
    ASSERT_TRUE(helper.waitForFinished(int(morvallin::test::kProgramRunBound.count())));
    const QByteArray output = helper.readAllStandardError();
    EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(helper.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("after the application, inside the watch")) << output.constData();
    EXPECT_TRUE(output.contains("after the watch")) << output.constData();
}

// Xlib finds the display gone on a request of its own (a window's title set, a cursor loaded) and is not fit
// to go on: each further request finds the loss again, and one that goes on as if sent crashes. The watch is
// told inside the request that found the loss; when its owner comes back, as an end under way does, the
// process ends there with Xlib's status, never running the exit handlers while windows live. Once the last
// watch has gone, Xlib's own handlers are back.
TEST(DisplayLossTest, AnXlibRequestOnALostDisplayNeverReturnsIntoXlib)
{
    const struct {
        const char* mode;
        int status;
        const char* written; // what the error output ends with
    } cases[] = {
        {"xlib", 1, "told\n"},
        {"xlib-end", 3, ""},
        {"xlib-after", 1, "exit handlers ran\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        morvallin::test::VirtualDisplay display;
        ASSERT_TRUE(display.Start());

        QProcess helper;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), display.Name());
        // A connection to a server that is gone cannot be closed; a sanitized build would count it as a leak.
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        helper.setProcessEnvironment(environment);
        helper.start(QStringLiteral(DISPLAY_LOSS_HELPER), {QString::fromLatin1(c.mode)});
        ASSERT_TRUE(helper.waitForReadyRead(int(morvallin::test::kStepBound.count())))
            << helper.readAllStandardError().constData();
        EXPECT_EQ(helper.readLine().trimmed(), QByteArray("ready"));
        display.Stop();
        helper.write("go\n");
        ASSERT_TRUE(helper.waitForFinished(int(morvallin::test::kStepBound.count())));
        const QByteArray output = helper.readAllStandardError();
        EXPECT_EQ(helper.exitStatus(), QProcess::NormalExit) << output.constData();
        EXPECT_EQ(helper.exitCode(), c.status) << output.constData();
        EXPECT_TRUE(output.endsWith(c.written)) << output.constData();
    }
}

} // namespace
