/*
 * Drives the start-up window through its buttons and checks what it hands back: whether it closed,
 * whether the file is new, and the file name. The window runs modally, so each case queues its
 * click on a zero timer that fires inside the window's own event loop. A stub stands in for the
 * file dialogs and supplies the name.
 */
#include "datafile/StartupFrm.h"

#include "Screenshot.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{

// Answers the manager's file dialogs with a fixed name, or cancels them when the name is empty.
class TAnsweringManager : public IKoFileNameAsker
{
public:
    bool AskOpenFileName(QString& fileName, QObject*) override
    {
        return Answer(fileName, QStringLiteral("open"));
    }
    bool AskNewFileName(QString& fileName, QObject*) override
    {
        return Answer(fileName, QStringLiteral("new"));
    }

    QString answer;
    QStringList asked;

private:
    bool Answer(QString& fileName, const QString& kind)
    {
        asked.append(kind);
        // A cancelled dialog leaves the caller's file name untouched.
        if (answer.isEmpty())
            return false;
        fileName = answer;
        return true;
    }
};

TEST(StartupFrmTest, EachButtonEndsTheWindowAsTheUserChose)
{
    const struct {
        const char* button;
        QString answer;
        bool closes;
        bool isNew;
        QString fileName;
    } cases[] = {
        {"btnOpen", QStringLiteral("/data/a.mor"), true, false, QStringLiteral("/data/a.mor")},
        {"btnNew", QStringLiteral("/data/b.mor"), true, true, QStringLiteral("/data/b.mor")},
        {"btnOpen", QString(), false, false, QString()},
        {"btnExit", QString(), true, false, QString()},
    };
    for (const auto& c : cases) {
        TAnsweringManager manager;
        manager.answer = c.answer;
        // Both start values are wrong for the Exit case, so Execute has to overwrite them, not
        // just leave them alone.
        bool isNew = true;
        QString fileName = QStringLiteral("before");
        bool stayedOpen = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<TStartupForm*>(QApplication::activeModalWidget());
            ASSERT_NE(form, nullptr);
            if (std::string(c.button) == "btnOpen" && c.answer.isEmpty()) {
                EXPECT_TRUE(morvallin::test::SavedScreenshot(*form, QStringLiteral("fm/startup.png")));
            }
            QTest::mouseClick(form->findChild<QPushButton*>(QString::fromLatin1(c.button)), Qt::LeftButton);
            // Open with a cancelled dialog keeps the window up; reject then ends the modal loop,
            // without which Execute would not return.
            stayedOpen = form->isVisible();
            if (stayedOpen)
                form->reject();
        });
        TStartupForm::Execute(manager, isNew, fileName, nullptr);
        EXPECT_EQ(!stayedOpen, c.closes) << c.button;
        EXPECT_EQ(isNew, c.isNew) << c.button;
        EXPECT_EQ(fileName, c.fileName) << c.button;
    }
}

} // namespace
