/*
 * Plays the user in the modal link dialogs by queuing the clicks on a zero timer, which runs once
 * the dialog's event loop does. Each function must therefore be called before the command that
 * opens the dialog, and it captures its argument by value because it returns before the timer
 * fires.
 */
#include "LinkDialogAnswers.h"

#include "DataGrid.h"
#include "DataSetModel.h"
#include "GridTableView.h"
#include "contacts/SelectContactsFrm.h"
#include "controls/qrTreeViewUtils.h"
#include "groups/SelectFoldersFrm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace morvallin::test
{

void AnswerRelatedContacts(const QString& name)
{
    QTimer::singleShot(0, [name] {
        auto* form = qobject_cast<TSelectContactsForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        const TDataSetModel& model = *form->grdContacts->Model();
        int row = 0;
        // Without a match the loop stops at row == rowCount(), which the check below turns into a
        // failure that prints the name.
        while (row < model.rowCount() && model.index(row, 0).data().toString() != name)
            ++row;
        ASSERT_LT(row, model.rowCount()) << name.toStdString();
        QAbstractItemView* view = form->grdContacts->TableView();
        QTest::mouseClick(
            view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(model.index(row, 0)).center());
        auto* select = form->findChild<QToolButton*>(QStringLiteral("btnSelect"));
        ASSERT_NE(select, nullptr);
        QTest::mouseClick(select, Qt::LeftButton);
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
}

void AnswerSelectGroups(int folderID)
{
    QTimer::singleShot(0, [folderID] {
        auto* form = qobject_cast<TSelectFoldersForm*>(QApplication::activeModalWidget());
        ASSERT_NE(form, nullptr);
        // Sets the tree's current item directly, so the node needs no visible position to click
        // on.
        form->tvFolders->setCurrentItem(TTreeViewUtils::FindNodeByData(form->tvFolders, folderID));
        QTest::mouseClick(form->btnOk, Qt::LeftButton);
    });
}

} // namespace morvallin::test
