/*
 * Checks who is told of changed options, in which order and how often. The recorders append a line
 * to one shared list when called, so comparing that list with the expected one shows order, flags
 * and missing or repeated calls together. Interface listeners are known by their pointer, the
 * others by the pair of object and member function.
 */
#include "OptionsNotificationMgr.h"

#include <QObject>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{

// Every listener writes "<name>:<flags>" into one shared log, so the order of delivery shows.
class RecordingWindow : public QObject
{
public:
    RecordingWindow(QString name, QStringList& log)
        : name_(std::move(name))
        , log_(log)
    {
    }
    void OptionsChanged(TOptionsChangedFlags flags) { log_ << QStringLiteral("%1:%2").arg(name_).arg(flags); }
    void FontsChanged(TOptionsChangedFlags flags)
    {
        log_ << QStringLiteral("%1-fonts:%2").arg(name_).arg(flags);
    }

private:
    QString name_;
    // A reference to the list of the fixture, which has to outlive the recorder.
    QStringList& log_;
};

class RecordingManager : public IOptionsNotificationListener
{
public:
    explicit RecordingManager(QStringList& log)
        : log_(log)
    {
    }
    void OptionsChanged(TOptionsChangedFlags flags) override
    {
        log_ << QStringLiteral("calendars:%1").arg(flags);
    }

private:
    QStringList& log_;
};

class OptionsNotificationMgrTest : public ::testing::Test
{
protected:
    TOptionsNotificationMgr mgr_;
    // Declared ahead of the recorders that refer to it, so it is built before them and destroyed
    // after them.
    QStringList log_;
    RecordingManager calendars_ {log_};
    RecordingWindow mainWindow_ {QStringLiteral("main"), log_};
    RecordingWindow calendarPage_ {QStringLiteral("page"), log_};
};

TEST_F(OptionsNotificationMgrTest, InterfaceListenersHearFirstThenWindowsInOrderOfRegistration)
{
    mgr_.AddListener(&calendarPage_, &RecordingWindow::OptionsChanged);
    // Registered after the page and yet told before it.
    mgr_.AddInterfaceListener(&calendars_);
    mgr_.AddListener(&mainWindow_, &RecordingWindow::OptionsChanged);

    mgr_.Notify(ocfContact | ocfFonts);
    // 130 is 128 + 2, both flags combined and passed on in a single call.
    EXPECT_EQ(log_, QStringList({"calendars:130", "page:130", "main:130"}));
}

TEST_F(OptionsNotificationMgrTest, RemovedListenersHearNothing)
{
    mgr_.AddInterfaceListener(&calendars_);
    mgr_.AddListener(&mainWindow_, &RecordingWindow::OptionsChanged);
    mgr_.AddListener(&mainWindow_, &RecordingWindow::FontsChanged);
    mgr_.RemoveInterfaceListener(&calendars_);
    // Takes away one of the window's two registrations; FontsChanged stays and is the one that
    // logs.
    mgr_.RemoveListener(&mainWindow_, &RecordingWindow::OptionsChanged);

    mgr_.Notify(ocfTodayPage);
    EXPECT_EQ(log_, QStringList({"main-fonts:8"}));
}

TEST_F(OptionsNotificationMgrTest, BrokenRegistrationContractsFailTheAssertion)
{
    mgr_.AddInterfaceListener(&calendars_);
    EXPECT_THROW(mgr_.AddInterfaceListener(&calendars_), EAssertionFailed);
    mgr_.AddListener(&mainWindow_, &RecordingWindow::OptionsChanged);
    EXPECT_THROW(mgr_.AddListener(&mainWindow_, &RecordingWindow::OptionsChanged), EAssertionFailed);

    EXPECT_THROW(mgr_.RemoveListener(&calendarPage_, &RecordingWindow::OptionsChanged), EAssertionFailed);
    // The object is registered, but with another member function, so this pair is unknown.
    EXPECT_THROW(mgr_.RemoveListener(&mainWindow_, &RecordingWindow::FontsChanged), EAssertionFailed);
    mgr_.RemoveInterfaceListener(&calendars_);
    EXPECT_THROW(mgr_.RemoveInterfaceListener(&calendars_), EAssertionFailed);

    // The failed calls changed nothing: each remaining listener is told exactly once.
    mgr_.Notify(ocfGeneral);
    EXPECT_EQ(log_, QStringList({"main:1"}));
}

} // namespace
