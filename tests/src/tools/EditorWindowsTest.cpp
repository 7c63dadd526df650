/*
 * Runs the record editors in the started program and checks that looking at a record changes
 * nothing and that the Options command leads to the right page. Each test runs once per record
 * class, named by its parameter. The first takes the text of the file's rows before and after
 * opening and closing the editors and compares the two. The second opens one editor, triggers the
 * command and reads the page from inside the modal dialog. Both work on the program's shared
 * state, the open file and the registered commands, so the fixture must have started the program
 * first.
 */
#include "KoDBFileBase.h"
#include "KoDBFileSchema.h"
#include "ProgramModulesFixture.h"
#include "dialogs/qrPrompter.h"
#include "editors/EditEventFrm.h"
#include "editors/EditInfoBaseFrm.h"
#include "editors/EditTaskFrm.h"
#include "main/MainActions.h"
#include "main/OptionsOpener.h"
#include "options/OptionsFrm.h"
#include "qrDB.h"
#include "qrUtils.h"
#include "records/InfoClass.h"
#include "records/InfoTypeRegistry.h"

#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace morvallin::test
{
namespace
{

// Every row of every table of the open file, one text per row that tells each value's type and bytes.
QMap<QString, QStringList> FileRows()
{
    // Reads through the connection of the file that is open now, so it can be called only after
    // Start().
    TqrConnectionBase& connection = *TKoDBFileBase::GetInstance()->Connection();
    QMap<QString, QStringList> tables;
    for (const QString& table : TKoDBFileSchema::TableNames(TKoDBFileSchema::Current)) {
        const IDataSetSourcePtr rows
            = connection.OpenQuery(QStringLiteral("SELECT * FROM %1").arg(table), TQueryKind::ReadOnly);
        QStringList texts;
        for (rows->First(); !rows->Eof(); rows->Next()) {
            QStringList values;
            const TFields& fields = rows->Fields();
            for (int i = 0; i < fields.Count(); ++i) {
                const TField* field = fields[i];
                const QVariant value = field->Value();
                // The text must not hide a change. NULL is told apart from an empty text, bytes
                // are written in hex, and 17 digits are enough to tell any two different doubles
                // apart: 0.1 is written as 0.10000000000000001. With fewer digits a date and time
                // that moved slightly could look the same.
                values.append(field->FieldName() + QLatin1Char('=')
                    + (value.isNull()                             ? QStringLiteral("NULL")
                            : value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'g', 17)
                            : value.typeId() == QMetaType::QByteArray
                            ? QString::fromLatin1(value.toByteArray().toHex())
                            : value.toString()));
            }
            texts.append(values.join(QLatin1Char('|')));
        }
        tables.insert(table, texts);
    }
    return tables;
}

// The program's main window on a fresh start, which opens a copy of the demo file, with every record
// editor the program files.
class EditorWindowsTest : public ProgramModulesFixture, public ::testing::WithParamInterface<QString>
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, but a static is initialised once per process, so the
        // editors are registered a single time. The lambda returns true only to give the static a
        // value. This comes before Start(), so the program starts with the editors known.
        static const bool registered = [] {
            RegisterEventEditor();
            RegisterTaskEditor();
            return true;
        }();
        (void)registered;
        Start();
    }

    // Gives the registry's own object, not a copy. A name that is not registered throws with that
    // name as the message, so a mistyped parameter fails its test instead of skipping it.
    static const TInfoClass& ClassNamed(const QString& name)
    {
        for (const TInfoClass* infoClass : TInfoTypeRegistry::GetInfoClasses()) {
            if (infoClass->ClassName() == name)
                return *infoClass;
        }
        throw std::runtime_error(name.toStdString());
    }

    static QList<int> RecordIDs(const TInfoClass& infoClass)
    {
        // The IDs are collected before an editor opens, so the loop over them does not depend on a
        // query that is still running. Sorting keeps the order the same from run to run.
        const IDataSetSourcePtr rows = TKoDBFileBase::GetInstance()->Connection()->OpenQuery(
            QStringLiteral("SELECT C_ID FROM %1 ORDER BY C_ID").arg(infoClass.GetTableName()),
            TQueryKind::ReadOnly);
        QList<int> ids;
        for (rows->First(); !rows->Eof(); rows->Next())
            ids.append(rows->Fields()[0]->AsInteger());
        return ids;
    }
};

TEST_P(EditorWindowsTest, OpeningAndClosingEveryDemoRecordAsksNothingAndChangesNoRow)
{
    const TInfoClass& infoClass = ClassNamed(GetParam());
    ASSERT_TRUE(TEditInfoBaseForm::HasEditFormClass(infoClass));
    const QList<int> ids = RecordIDs(infoClass);
    // Without records the loop would check nothing and the test would pass for no reason.
    ASSERT_FALSE(ids.isEmpty());
    const QMap<QString, QStringList> before = FileRows();

    for (const int id : ids) {
        SCOPED_TRACE(id);
        // A question would be a change the user did not make; Yes lets it show in the rows too.
        QStringList asked;
        // Set before the editor opens and kept until the round ends, so questions asked on opening
        // and on closing are both collected.
        const TqrPrompter::THandlerScope answers([&asked](const TqrPrompt& prompt) {
            asked.append(prompt.text);
            return TqrAnswer::Yes;
        });
        // The pointer turns null by itself when the form is deleted. After closing, a deleted form
        // and one that is merely hidden are therefore both accepted, and neither check touches a
        // dead object.
        QPointer<TEditInfoBaseForm> editor
            = TEditInfoBaseForm::EditRecord(window_.get(), infoClass, id, NullInteger);
        ASSERT_FALSE(editor.isNull());
        // Lets the pending events run, so that work the form put off while opening is done before
        // Escape closes it.
        QApplication::processEvents();
        ASSERT_TRUE(editor->isVisible());
        QTest::keyClick(editor.data(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(editor.isNull() || !editor->isVisible());
        EXPECT_TRUE(asked.isEmpty()) << asked.join('\n').toStdString();
    }

    const QMap<QString, QStringList> after = FileRows();
    for (auto table = before.begin(); table != before.end(); ++table) {
        // A table absent from the second reading gives an empty list here and fails the check of
        // the size, unless it had no rows before.
        const QStringList& rows = after.value(table.key());
        EXPECT_EQ(rows.size(), table.value().size()) << table.key().toStdString();
        // The check of the size does not end the test, so the shorter list sets the limit; the
        // rows both lists have are still compared and show what changed.
        for (qsizetype i = 0; i < std::min(rows.size(), table.value().size()); ++i)
            EXPECT_EQ(rows[i].toStdString(), table.value()[i].toStdString()) << table.key().toStdString();
    }
}

TEST_P(EditorWindowsTest, ToolsOptionsOpensTheOptionsAtTheRecordTypesPage)
{
    // Record classes that are not listed here are expected at the fonts page, the default given to
    // value() below: TDiary gets piFonts, TTask gets piTasks.
    const QMap<QString, int> pages {{QStringLiteral("TContact"), TOptionsForm::piContacts},
        {QStringLiteral("TEvent"), TOptionsForm::piEvents}, {QStringLiteral("TTask"), TOptionsForm::piTasks},
        {QStringLiteral("TStickyNote"), TOptionsForm::piStickyNotes}};
    RegisterOptionsModule();
    const TInfoClass& infoClass = ClassNamed(GetParam());
    QPointer<TEditInfoBaseForm> editor
        = TEditInfoBaseForm::EditRecord(window_.get(), infoClass, RecordIDs(infoClass).first(), NullInteger);
    ASSERT_FALSE(editor.isNull());
    auto* tools = editor->findChild<QMenu*>(QStringLiteral("miTools"));
    ASSERT_NE(tools, nullptr);
    EXPECT_TRUE(tools->menuAction()->isVisible());
    ASSERT_TRUE(tools->actions().contains(editor->actToolsOptions));
    EXPECT_EQ(editor->actToolsOptions->text(), QStringLiteral("&Options..."));

    // Remains -1 when no options dialog comes up, which matches no page and so fails the check.
    int shownPage = -1;
    // Must be set up before trigger(), which does not return while the modal dialog is open. The
    // timer then fires in the dialog's own event loop, notes the page and rejects the dialog,
    // which lets trigger() return.
    QTimer::singleShot(0, [&shownPage] {
        if (auto* options = qobject_cast<TOptionsForm*>(QApplication::activeModalWidget())) {
            for (int page = 0; page < TOptionsForm::PageCount; ++page) {
                if (options->VisiblePage() == options->Page(page))
                    shownPage = page;
            }
            options->reject();
        }
    });
    editor->actToolsOptions->trigger();
    EXPECT_EQ(shownPage, pages.value(GetParam(), TOptionsForm::piFonts));
    editor->close();
    // The command and the opener are shared by the whole program; they are emptied again so that
    // the next test does not find the ones from RegisterOptionsModule().
    TMainCommands::Register(QStringLiteral("actToolsOptions"), {});
    SetOptionsOpener({});
}

// The 11 names with the two tests above make 22 runs. The last argument names them without the
// leading T, so TContact runs as Contact; these names must stay unique and free of signs other
// than letters and digits.
INSTANTIATE_TEST_SUITE_P(EveryEditorKind, EditorWindowsTest,
    ::testing::Values(QStringLiteral("TContact"), QStringLiteral("TEvent"), QStringLiteral("TTask"),
        QStringLiteral("TDiary"), QStringLiteral("TNote"), QStringLiteral("TStickyNote"),
        QStringLiteral("TPassword"), QStringLiteral("TSoftRegCode"), QStringLiteral("TEmailAccount"),
        QStringLiteral("TFTPAccount"), QStringLiteral("TFavoriteURL")),
    [](const ::testing::TestParamInfo<QString>& info) { return info.param.mid(1).toStdString(); });

} // namespace
} // namespace morvallin::test
