/*
 * Keeps one table from record class to pane factory, with a flag for panes of the all-fields kind.
 * Registration fills it, and the two lookups read the same entry, differing only in whether the
 * flag must be set.
 */
#include "details/InfoDetailsFram.h"

#include "records/InfoClass.h"
#include "records/InfoClassRegistry.h"

namespace
{

struct TDetailsFrameClass {
    TInfoDetailsFrame::TFactory Factory;
    bool IsAllFieldsFrame = false;
};

// Keyed by the record class's name.
TInfoClassRegistry<TDetailsFrameClass>& DetailsFrameClasses()
{
    // Created on the first call, so registering works even during static initialisation, whatever
    // order the source files are initialised in.
    static TInfoClassRegistry<TDetailsFrameClass> classes;
    return classes;
}

} // namespace

TInfoDetailsFrame::TInfoDetailsFrame(QWidget* owner)
    : TqrBaseFrame(owner)
{
}

void TInfoDetailsFrame::RegisterDetailsFrameClass(
    const TInfoClass& infoClass, TFactory factory, bool isAllFieldsFrame)
{
    DetailsFrameClasses().Register(infoClass, {std::move(factory), isAllFieldsFrame});
}

TInfoDetailsFrame::TFactory TInfoDetailsFrame::FindDetailsFrameClass(const TInfoClass& infoClass)
{
    return DetailsFrameClasses().Find(infoClass).Factory;
}

TInfoDetailsFrame::TFactory TInfoDetailsFrame::FindAllFieldsFrameClass(const TInfoClass& infoClass)
{
    // A pane of another kind gives an empty factory, so callers must test the result before
    // calling it.
    const TDetailsFrameClass found = DetailsFrameClasses().Find(infoClass);
    return found.IsAllFieldsFrame ? found.Factory : TFactory();
}

void TInfoDetailsFrame::UnregisterDetailsFrameClass(const TInfoClass& infoClass)
{
    DetailsFrameClasses().Unregister(infoClass);
}
