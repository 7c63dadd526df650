#pragma once

#include "MainFormFixture.h"

#include <QAction>
#include <QMenu>

class TInfoClass;

namespace morvallin::test
{

// The main window with an editor for notes and list pages for contacts, tasks, passwords and favourite URLs,
// so that the commands of a list page have records to act on. What the program registers itself is kept.
class MainCommandsFixture : public MainFormFixture
{
protected:
    MainCommandsFixture();
    ~MainCommandsFixture() override;

    QAction* Action(const char* name) const;
    QMenu* Menu(const char* name) const;
    // Shows the panel's page as its navigator does and updates the window's actions.
    void ShowPanel(const char* panelName);
    // The names of the visible actions of a category-bearing menu, separators left out.
    QStringList VisibleItems(const char* menuName) const;

private:
    bool ownNoteEditor_ = false;
    QList<const TInfoClass*> ownListPages_;
};

} // namespace morvallin::test
