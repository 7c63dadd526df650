#include "AppInfo.h"
#include "Options.h"
#include "ProgramWindowFixture.h"
#include "dialogs/qrPrompter.h"
#include "import/ImportFrm.h"
#include "main/MainActions.h"
#include "qrFileUtils.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

namespace morvallin::test
{
namespace
{

// The program's windows as the user meets them: the main window, its tool windows and its boxes.
class ProgramWindowsTest : public ProgramWindowTest
{
protected:
    void SetUp() override
    {
        TOptions::GetInstance()->SetShowTipsAtStartup(false);
        Start();
    }

    void Trigger(const char* actionName) const
    {
        window_->Actions().Action(QString::fromLatin1(actionName))->trigger();
    }
};

TEST_F(ProgramWindowsTest, ABadImportRuleIsToldOverTheMainWindowAndTheWizardFollows)
{
    ClickPanel(QStringLiteral("pnlContact"));
    const QString rules = TAppInfo::GetCustomImportRuleFolder() + QStringLiteral("Contact.ini");
    TFileUtils::SaveTextFile(rules, QStringLiteral("[RegExprRule]\nEmail=(unclosed\n"));
    QStringList warnings;
    QWidget* owner = nullptr;
    bool ownerShown = false;
    bool wizardShownMeanwhile = false;
    const TqrPrompter::THandlerScope warning([&](const TqrPrompt& prompt) {
        warnings.append(prompt.text);
        owner = prompt.owner;
        ownerShown = owner != nullptr && owner->isVisible();
        for (QWidget* window : QApplication::topLevelWidgets())
            wizardShownMeanwhile |= qobject_cast<TImportForm*>(window) != nullptr && window->isVisible();
        return TqrAnswer::Ok;
    });
    bool wizardFollowed = false;
    QTimer::singleShot(0, [&wizardFollowed] {
        auto* wizard = qobject_cast<TImportForm*>(QApplication::activeModalWidget());
        wizardFollowed = wizard != nullptr && wizard->isVisible();
        if (wizard)
            wizard->btnCancel->click();
    });

    Trigger("actToolsImport");

    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(rules)) << warnings[0].toStdString();
    EXPECT_EQ(owner, window_.get()) << "the box opens over the window the user sees";
    EXPECT_TRUE(ownerShown);
    EXPECT_FALSE(wizardShownMeanwhile);
    EXPECT_TRUE(wizardFollowed);
}

} // namespace
} // namespace morvallin::test
