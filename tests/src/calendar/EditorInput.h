#pragma once

#include "dialogs/qrPrompter.h"
#include "editors/EditInfoBaseFrm.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace morvallin::test
{

// Saves through the editor's own command; the save must ask nothing.
inline void Save(TEditInfoBaseForm& editor)
{
    TqrPrompter::TScript script;
    editor.actFileSave->trigger();
    EXPECT_TRUE(script.Asked().empty())
        << (script.Asked().empty() ? "" : script.Asked().front().text.toStdString());
}

// A check box or radio reacts to a click on its box or caption, not on the rest of its row.
inline void Click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Types the text over the edit's and leaves the field with Tab.
inline void TypeInto(QLineEdit* edit, const QString& text)
{
    QApplication::setActiveWindow(edit->window());
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

} // namespace morvallin::test
