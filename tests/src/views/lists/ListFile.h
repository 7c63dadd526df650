#pragma once

#include "TaskFixture.h"
#include "lists/InfoViewDataSet.h"

#include <QList>

#include <memory>

namespace morvallin::test
{

// A new data file with the program's note and task classes: notes in groups, tasks in trees.
class ListFileTest : public TaskTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A saved note with the title, in the groups given (none: the default group), in the recycle
    // bin when deleted.
    int SaveNote(const QString& title, const QList<int>& folders = {}, bool deleted = false);
    // The IDs of the set's rows in its order; the cursor goes back where it was.
    static QList<int> RowIDs(TInfoViewDataSet& dataSet);
    static QStringList RowTitles(
        TInfoViewDataSet& dataSet, const QString& column = QStringLiteral("C_Title"));
    // A set of the class's registered data-set class opened by the params.
    static std::unique_ptr<TInfoViewDataSet> Open(TInfoViewDataSetParams params);
    static TInfoViewDataSetParams AllNotes();
    // Closes the data file and opens it again, as the program does between sessions.
    void ReopenFile();
};

} // namespace morvallin::test
