#pragma once

#include "forms/qrBaseForms.h"

#include <functional>

class TInfoClass;
class TInfoObject;

// The base of the panes that show the fields of a list's focused record, and the registry that tells
// a list page which pane to make for its record class.
class TInfoDetailsFrame : public TqrBaseFrame
{
    Q_OBJECT

public:
    using TFactory = std::function<TInfoDetailsFrame*(QWidget* owner)>;

    explicit TInfoDetailsFrame(QWidget* owner = nullptr);

    // The record class the pane serves.
    virtual const TInfoClass& InfoClass() const = 0;
    // The record whose fields are shown; nullptr shows none. The record outlives the binding.
    virtual void SetRecord(TInfoObject* record) = 0;

    // Files the pane of a record class, replacing an earlier one. IsAllFieldsFrame tells that the pane
    // derives from TInfoAllFieldsFrame (the editors' all-fields pane takes only those).
    static void RegisterDetailsFrameClass(
        const TInfoClass& infoClass, TFactory factory, bool isAllFieldsFrame);
    // The pane of the record class; empty when none is registered.
    static TFactory FindDetailsFrameClass(const TInfoClass& infoClass);
    // The same, only when that pane derives from TInfoAllFieldsFrame.
    static TFactory FindAllFieldsFrameClass(const TInfoClass& infoClass);
    static void UnregisterDetailsFrameClass(const TInfoClass& infoClass);
};
