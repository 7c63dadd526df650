/*
 * Prepares a data file with the program's note and diary classes and gives tests short ways to
 * save notes, open list data sets and read their rows. SetUp puts the classes and the text hook in
 * place before it reopens the file, because record types are bound on opening. ReopenFile swaps
 * the shared context, and TearDown takes the hook away again.
 */
#include "ListFile.h"

#include "KoCurrentDBFile.h"
#include "KoDBFileServices.h"
#include "qrUtils.h"
#include "secrets/Note.h"

#include <QScopeGuard>

namespace morvallin::test
{

void ListFileTest::SetUp()
{
    TaskTest::SetUp();
    // The record file's stand-in note class is replaced by the program's.
    RegisterNoteAndDiaryClasses();
    // The rich-text module is not needed here: stored content is the text itself.
    TKoDBFileServices::SetPlainTextOf([](const QByteArray& rich) { return QString::fromUtf8(rich); });
    // The file's record types take the program's classes as it opens.
    ReopenFile();
}

void ListFileTest::TearDown()
{
    // The hook is static and would otherwise outlast this test.
    TKoDBFileServices::SetPlainTextOf({});
    TaskTest::TearDown();
}

int ListFileTest::SaveNote(const QString& title, const QList<int>& folders, bool deleted)
{
    auto note = TDomainObject::Create<TNote>(NullInteger);
    note->SetTitle(title);
    for (const int folder : folders)
        note->GetFolders().AddFolderByID(folder);
    note->Save();
    // The ID is read after the save and before the deletion, so callers get it for binned notes
    // too.
    const int id = note->GetID();
    if (deleted)
        note->Delete();
    return id;
}

QList<int> ListFileTest::RowIDs(TInfoViewDataSet& dataSet)
{
    QList<int> ids;
    TDataSet& rows = dataSet.DataSet();
    const TBookmark bookmark = rows.GetBookmark();
    // The guard runs on leaving the function, after the loop has moved the cursor to the end.
    const auto back = qScopeGuard([&] { TDBUtils::RestoreBookmark(rows, bookmark); });
    for (rows.First(); !rows.Eof(); rows.Next())
        ids.append(rows.FieldByName(QStringLiteral("C_ID"))->AsInteger());
    return ids;
}

QStringList ListFileTest::RowTitles(TInfoViewDataSet& dataSet, const QString& column)
{
    QStringList titles;
    TDataSet& rows = dataSet.DataSet();
    const TBookmark bookmark = rows.GetBookmark();
    const auto back = qScopeGuard([&] { TDBUtils::RestoreBookmark(rows, bookmark); });
    for (rows.First(); !rows.Eof(); rows.Next())
        titles.append(rows.FieldByName(column)->AsString());
    return titles;
}

std::unique_ptr<TInfoViewDataSet> ListFileTest::Open(TInfoViewDataSetParams params)
{
    return FindDataSetClass(*params.InfoClass).Create(std::move(params));
}

void ListFileTest::ReopenFile()
{
    // Closing is announced while the context is still registered. The context is then unregistered
    // before it is destroyed, and destroyed before the connection it was built on is cut.
    TKoCurrentDBFile::FireFileClosing(nullptr);
    TKoCurrentDBFile::Register(nullptr, nullptr);
    context_.reset();
    connection_.Disconnect();
    connection_.Connect(file_, QString(), true);
    context_ = std::make_unique<TqrDBContext>(connection_);
    TKoCurrentDBFile::Register(nullptr, context_.get());
    TKoCurrentDBFile::FireFileOpened(nullptr);
}

TInfoViewDataSetParams ListFileTest::AllNotes()
{
    TInfoViewDataSetParams params;
    params.InfoClass = &TNote::ClassType();
    params.ShowAll = true;
    return params;
}

} // namespace morvallin::test
