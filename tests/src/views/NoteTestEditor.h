#pragma once

#include "controls/qrDBControls.h"
#include "editors/EditInfoBaseFrm.h"
#include "main/InfoRecordNavigator.h"

#include <QList>
#include <QMap>

#include <functional>

namespace morvallin::test
{

// A record editor of notes as a record type would build one: the title and content brief in edits,
// the all-fields pane beside them.
class TNoteTestEditor : public TEditInfoBaseForm
{
    Q_OBJECT

public:
    explicit TNoteTestEditor(QWidget* owner = nullptr);
    const TInfoClass& InfoClass() const override;

    TqrDBEdit* edtTitle;
    TqrDBEdit* edtContentBrief;
    QWidget* pnlAllFields;
    // Runs after the record's own checks when set, as the checks an editor adds of its own do.
    std::function<void()> EditorChecks;

protected:
    void AfterValidate() override
    {
        if (EditorChecks)
            EditorChecks();
    }
    QWidget* GetAllFieldsHost() const override { return pnlAllFields; }
    QWidget* GetFirstControl() const override { return edtTitle; }
};

// Registers the note test editor and the notes' all-fields pane while it lives.
class NoteEditorRegistration
{
public:
    NoteEditorRegistration();
    ~NoteEditorRegistration();
};

// The records of a list page as the editors step through them.
class TListNavigator : public IInfoRecordNavigator
{
public:
    TListNavigator(int infoTypeID, QList<int> ids);
    ~TListNavigator() override;

    void SetIDs(QList<int> ids);
    int GetInfoTypeID() const override { return infoTypeID_; }
    bool CanGoFirst(int id) const override { return !ids_.isEmpty() && ids_.first() != id; }
    bool CanGoPrior(int id) const override { return ids_.indexOf(id) > 0; }
    bool CanGoNext(int id) const override;
    bool CanGoLast(int id) const override { return !ids_.isEmpty() && ids_.last() != id; }
    int GetFirstID(int id) const override;
    int GetPriorID(int id) const override;
    int GetNextID(int id) const override;
    int GetLastID(int id) const override;
    THandlerID AddListChangedHandler(TListChangedHandler handler) override;
    void RemoveListChangedHandler(THandlerID id) override;

private:
    int infoTypeID_;
    QList<int> ids_;
    QMap<THandlerID, TListChangedHandler> handlers_;
    THandlerID nextHandler_ = 1;
};

} // namespace morvallin::test
