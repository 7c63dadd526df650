/*
 * Gives tests a small note editor, its registration, and a list of IDs that editors can step
 * through. The editor binds its edits to the data source it inherits. The registration and the
 * navigator both set global state in the constructor and clear it in the destructor, so each takes
 * effect just while the object lives.
 */
#include "NoteTestEditor.h"

#include "NoteFieldsFrame.h"
#include "details/InfoAllFieldsFram.h"
#include "qrUtils.h"
#include "secrets/Note.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace morvallin::test
{

TNoteTestEditor::TNoteTestEditor(QWidget* owner)
    : TEditInfoBaseForm(owner)
    , edtTitle(new TqrDBEdit(pnlClient))
    , edtContentBrief(new TqrDBEdit(pnlClient))
    , pnlAllFields(new QWidget(pnlClient))
{
    setObjectName(QStringLiteral("NoteTestEditor"));
    edtTitle->setObjectName(QStringLiteral("edtTitle"));
    edtContentBrief->setObjectName(QStringLiteral("edtContentBrief"));
    pnlAllFields->setObjectName(QStringLiteral("pnlAllFields"));
    edtTitle->Bind(dsInfo, QStringLiteral("C_Title"));
    edtContentBrief->Bind(dsInfo, QStringLiteral("C_ContentBrief"));
    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Title:"), edtTitle);
    fields->addRow(QStringLiteral("Content:"), edtContentBrief);
    auto* layout = new QHBoxLayout(pnlClient);
    // Equal stretch factors share the width evenly between the edits and the pane.
    layout->addLayout(fields, 1);
    layout->addWidget(pnlAllFields, 1);
}

const TInfoClass& TNoteTestEditor::InfoClass() const
{
    return TNote::ClassType();
}

NoteEditorRegistration::NoteEditorRegistration()
{
    TEditInfoBaseForm::RegisterEditFormClass(
        TNote::ClassType(), [](QWidget* owner) -> TEditInfoBaseForm* { return new TNoteTestEditor(owner); });
    RegisterDetailsFrame<TNoteFieldsFrame>(TNote::ClassType());
}

NoteEditorRegistration::~NoteEditorRegistration()
{
    TEditInfoBaseForm::UnregisterEditFormClass(TNote::ClassType());
    TInfoDetailsFrame::UnregisterDetailsFrameClass(TNote::ClassType());
}

// ---- TListNavigator

TListNavigator::TListNavigator(int infoTypeID, QList<int> ids)
    : infoTypeID_(infoTypeID)
    , ids_(std::move(ids))
{
    SetInfoRecordNavigator(this);
}

// The destructor clears the global navigator and does not bring back an earlier one, so only one
// should live at a time.
TListNavigator::~TListNavigator()
{
    SetInfoRecordNavigator(nullptr);
}

void TListNavigator::SetIDs(QList<int> ids)
{
    ids_ = std::move(ids);
    // The IDs are replaced first, so handlers see the new list. The loop runs over a copy, so a
    // handler may add or remove handlers meanwhile.
    for (const TListChangedHandler& handler : QMap<THandlerID, TListChangedHandler>(handlers_))
        handler(*this);
}

bool TListNavigator::CanGoNext(int id) const
{
    const int index = ids_.indexOf(id);
    return index >= 0 && index < ids_.size() - 1;
}

int TListNavigator::GetFirstID(int) const
{
    return ids_.isEmpty() ? NullInteger : ids_.first();
}

int TListNavigator::GetPriorID(int id) const
{
    const int index = ids_.indexOf(id);
    // Greater than 0 excludes both the first record, at 0, and an unknown one, at -1.
    return index > 0 ? ids_[index - 1] : NullInteger;
}

int TListNavigator::GetNextID(int id) const
{
    const int index = ids_.indexOf(id);
    // An unknown ID has index -1, which would pass the upper check alone: with IDs 5 and 7, asking
    // for 9 would then return 5.
    return index >= 0 && index < ids_.size() - 1 ? ids_[index + 1] : NullInteger;
}

int TListNavigator::GetLastID(int) const
{
    return ids_.isEmpty() ? NullInteger : ids_.last();
}

IInfoRecordNavigator::THandlerID TListNavigator::AddListChangedHandler(TListChangedHandler handler)
{
    // Numbers start at 1 and are not reused, so an old number cannot remove a later handler. The
    // map's key order calls handlers in the order they were added.
    handlers_.insert(nextHandler_, std::move(handler));
    return nextHandler_++;
}

void TListNavigator::RemoveListChangedHandler(THandlerID id)
{
    handlers_.remove(id);
}

} // namespace morvallin::test
