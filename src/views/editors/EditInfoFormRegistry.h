#pragma once

#include "RecordNotSaved.h"

#include <QList>
#include <QPointer>
#include <QVariant>

class QMetaObject;
class TEditInfoBaseForm;

// The live record editors in the order they were made: how the program finds the editor of a record,
// reuses an empty one, and asks all of them before a data file closes.
class TEditInfoFormRegistry
{
public:
    static TEditInfoFormRegistry& GetInstance();

    void Add(TEditInfoBaseForm* editor);
    // Nothing for an editor not listed.
    void Remove(TEditInfoBaseForm* editor);
    const QList<TEditInfoBaseForm*>& Forms() const { return editors_; }

    // Among the editors of the record type: the one showing the record ID (NullInteger for a new one)
    // with an equal key, else the last empty one; nullptr when there is neither. The found editor is
    // returned as it is; the caller loads an empty one.
    TEditInfoBaseForm* FindReusableForm(int infoTypeID, int id, const QVariant& key) const;
    // The editor of the record type showing the record with the key; nullptr when none does.
    TEditInfoBaseForm* FindForm(int infoTypeID, int id, const QVariant& key) const;
    // The empty editors of exactly this class.
    int GetEmptyFormCount(const QMetaObject& editorClass) const;

    // Asks every editor, in order, whether it may close, stopping at the first refusal; true when all
    // agree. Their agreement holds only for the close under way: after a refusal, and once the program
    // is back in its event loop without closing them, each editor asks again at its next close.
    bool CloseQueryAll();
    // Frees every editor, the last first, without asking.
    void FreeAll();
    // At an end from outside, with no user to ask: every editor keeps its bounds and stores its record
    // when it has changes that pass its checks (see TEditInfoBaseForm::SaveWithoutUser); none is freed.
    // Answers the records refused, in the editors' order, as records of the open data file.
    QList<TRecordNotSaved> SaveAllWithoutUser(const TRecordsFile& file);

private:
    QList<TEditInfoBaseForm*> editors_;
};
