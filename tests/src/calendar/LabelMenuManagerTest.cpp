/*
 * Checks the menus that put labels on records and list their attachments, using real QMenu objects
 * and events stored through the fixture. Each manager is given its menus and a callback that hands
 * over the current record, and the label managers also take a flag for saving a choice at once or
 * leaving it in the record's list row. The tests emit aboutToShow, trigger actions or send an
 * option notification, then look at the menu and reload the record to see what was stored.
 */
#include "page/LabelMenuManager.h"

#include "CalendarPageFixture.h"
#include "KoDataGatewayBase.h"
#include "RecordFile.h"
#include "ShellLauncher.h"
#include "TestSupport.h"
#include "dialogs/qrPrompter.h"
#include "events/EventTaskLabel.h"
#include "lists/InfoViewDataSet.h"
#include "main/OptionsOpener.h"
#include "page/AttachmentMenuManager.h"
#include "qrDB.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPalette>

#include <gtest/gtest.h>

namespace morvallin::test
{
namespace
{

using LabelMenuTest = CalendarPageFixture;

// Keeps menu order. Comparing the whole list with a single text also proves that no second label
// is ticked.
QStringList CheckedTexts(const QMenu& menu)
{
    QStringList checked;
    for (const QAction* action : menu.actions())
        if (action->isChecked())
            checked.append(action->text());
    return checked;
}

TEST_F(LabelMenuTest, TicksTheRecordsLabelSavesAnotherOnceAndFollowsRenamedLabels)
{
    auto event = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Dentist"));
    // Label IDs count from 1 and actions from 0, so label 3 is action 2, and action 4 further down
    // stores label 5.
    event->SetLabelID(3);
    event->Save();
    TDomainPtr<TEvent> shown = Reload(event->GetID());
    QWidget owner;
    auto* menu = new QMenu(&owner);
    TEventLabelMenuManager labels({menu}, true, [&shown] { return shown.get(); });
    ASSERT_EQ(menu->actions().size(), kLabelTypeCount);

    emit menu->aboutToShow();
    EXPECT_EQ(CheckedTexts(*menu), QStringList {menu->actions().at(2)->text()});

    // Created after the saves above, so that it hears only what the menu causes.
    RecordingObserver heard(TEvent::ClassType());
    // Label 3 is already the record's own, and choosing it again must not lead to a save.
    menu->actions().at(2)->trigger();
    EXPECT_TRUE(heard.heard.isEmpty());
    menu->actions().at(4)->trigger();
    EXPECT_EQ(heard.heard, QStringList {QStringLiteral("updated %1").arg(event->GetID())});
    EXPECT_EQ(Reload(event->GetID())->GetLabelID(), 5);

    // Written straight to the table, so the menu has to learn of the new name from the
    // notification that follows. Row 2 is action 1.
    TKoDataGateway::GetConnection().ExecSQL(
        QStringLiteral("UPDATE T_EventLabel SET C_Name = 'Renamed' WHERE C_ID = 2"));
    TOptionsNotificationMgr::GetInstance()->Notify(ocfEventLabels);
    // An unchanged count shows that the old items were replaced, not added to.
    ASSERT_EQ(menu->actions().size(), kLabelTypeCount);
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("Renamed"));
}

TEST_F(LabelMenuTest, WithoutSavingTheLabelGoesIntoTheRecordsListRowForItsOwnerToPost)
{
    auto event = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Dentist"));
    TInfoViewDataSetParams params;
    params.InfoClass = &TEvent::ClassType();
    params.ShowAll = true;
    const std::unique_ptr<TInfoViewDataSet> list = FindDataSetClass(TEvent::ClassType()).Create(params);
    ASSERT_TRUE(list->LocateByID(event->GetID()));
    QWidget owner;
    auto* menu = new QMenu(&owner);
    // The callback hands over whatever object is current in the list, so LocateByID has to come
    // first.
    TEventLabelMenuManager labels(
        {menu}, false, [&list] { return dynamic_cast<TEventTaskBase*>(&list->GetCurrentObject()); });

    // The row is only browsed until the label comes.
    menu->actions().at(4)->trigger();
    // The choice has moved the row into edit state, while the database keeps the old label until
    // PostPendingRow.
    EXPECT_EQ(list->DataSet().State(), dsEdit);
    EXPECT_EQ(Reload(event->GetID())->GetLabelID(), event->GetLabelID());
    list->PostPendingRow();
    EXPECT_EQ(Reload(event->GetID())->GetLabelID(), 5);
}

TEST_F(LabelMenuTest, ADefaultColourShowsTheWindowColourAndNoAttachmentsGiveAnEmptyMenu)
{
    // In the 16 by 16 picture, (8, 8) lies in the filling and (1, 8) on the black frame at the
    // left edge.
    const QImage box = TLabelMenuManager::ColorBox(kDefaultLabelColor).pixmap(16, 16).toImage();
    EXPECT_EQ(box.pixelColor(8, 8), QApplication::palette().color(QPalette::Base));
    EXPECT_EQ(box.pixelColor(1, 8), QColor(Qt::black));
    // Label colours keep red in the low byte, so 0x0000FF is full red without green or blue.
    const QImage red = TLabelMenuManager::ColorBox(0x0000FF).pixmap(16, 16).toImage();
    EXPECT_EQ(red.pixelColor(8, 8), QColor(Qt::red));

    auto event = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Dentist"));
    QWidget owner;
    auto* menu = new QMenu(&owner);
    // A stale item, which aboutToShow has to remove even when the record has no attachments to put
    // in its place.
    menu->addAction(QStringLiteral("left over"));
    TAttachmentMenuManager attachments({menu}, [&event] { return event.get(); });
    emit menu->aboutToShow();
    EXPECT_TRUE(menu->actions().isEmpty());

    // Paths are separated by CR LF, and an item shows the file name without its directory.
    event->SetAttachments(QStringLiteral("/tmp/agenda.pdf\r\n/tmp/minutes.txt"));
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().at(1)->text(), QStringLiteral("minutes.txt"));
}

TEST_F(LabelMenuTest, TheAttachmentMenuOpensDocumentsAndRefusesProgramsAsTheAttachmentsControlDoes)
{
    TempDir files;
    // The files share the same shell script text and differ only in name and in the owner's
    // execute bit, so agenda.pdf opens in spite of its content.
    const auto make = [&files](const QString& name, QFile::Permissions extra) {
        const QString path = files.file(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(file.permissions() | extra);
        return path;
    };
    // Only run.sh gets the execute bit. The desktop entry is refused without having it.
    const QStringList paths {make(QStringLiteral("agenda.pdf"), {}),
        make(QStringLiteral("run.sh"), QFile::ExeOwner), make(QStringLiteral("launcher.desktop"), {})};
    auto event = SavedSingle(At(2026, 3, 12, 9), At(2026, 3, 12, 10), QStringLiteral("Dentist"));
    event->SetAttachments(paths.join(QStringLiteral("\r\n")));
    QWidget owner;
    auto* menu = new QMenu(&owner);
    TAttachmentMenuManager attachments({menu}, [&event] { return event.get(); });
    emit menu->aboutToShow();
    ASSERT_EQ(menu->actions().size(), 3);

    RecordingShellLauncher desktop;
    TqrPrompter::TScript script;
    // The answers are queued before any action is triggered, one for each of the two refusals
    // expected.
    script.NextAnswer(TqrAnswer::Ok);
    script.NextAnswer(TqrAnswer::Ok);
    for (QAction* action : menu->actions())
        action->trigger();
    ASSERT_EQ(desktop.openedUrls.size(), 1u);
    EXPECT_EQ(desktop.openedUrls[0].toLocalFile(), paths.first());
    // A refusal is told, with its reason.
    ASSERT_EQ(script.Asked().size(), 2u);
    // paths[0] was opened, so refusal 0 names paths[1], run.sh, and refusal 1 names paths[2],
    // launcher.desktop.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(script.Asked()[i].text,
            QStringLiteral(
                "The attachment \"%1\" is not opened: it is a program or a desktop entry, which would "
                "run rather than open.")
                .arg(paths[i + 1]));
}

TEST_F(LabelMenuTest, EditLabelsEndsTheMenusAndOpensTheOptionsPageOfTheirLabels)
{
    QList<int> pages;
    // Set before the managers are built, because the edit item is looked up below without the
    // menus being shown first.
    SetOptionsOpener([&pages](int page, QWidget*) {
        pages.append(page);
        return false;
    });
    QWidget owner;
    auto* events = new QMenu(&owner);
    auto* tasks = new QMenu(&owner);
    // Both callbacks return null: editing the labels needs no current record.
    TEventLabelMenuManager eventLabels({events}, true, [] { return nullptr; });
    TTaskLabelMenuManager taskLabels({tasks}, false, [] { return nullptr; });
    for (QMenu* menu : {events, tasks}) {
        ASSERT_TRUE(menu->actions().at(menu->actions().size() - 2)->isSeparator());
        EXPECT_EQ(menu->actions().last()->text(), QStringLiteral("&Edit Labels..."));
        menu->actions().last()->trigger();
    }
    EXPECT_EQ(pages, (QList<int> {7, 8}));
    SetOptionsOpener({});

    // Without an Options dialog the menus hold the labels alone.
    TOptionsNotificationMgr::GetInstance()->Notify(ocfEventLabels);
    // The notification has rebuilt the menu, and the separator and the edit item are gone from it.
    EXPECT_EQ(events->actions().size(), kLabelTypeCount);
}

} // namespace
} // namespace morvallin::test
