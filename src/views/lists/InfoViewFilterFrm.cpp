/*
 * Ties a filter object to the controls of a filter bar and hands its SQL condition to one
 * listener. A subclass runs InitializeFilter first, since reading the condition or loading XML
 * needs the filter made there. FilterChanged is what reaches the listener; SetFilterXml does not
 * call it.
 */
#include "lists/InfoViewFilterFrm.h"

#include "Exception.h"
#include "qrXmlSerializer.h"
#include "records/InfoClass.h"
#include "records/InfoClassRegistry.h"

namespace
{

TInfoClassRegistry<TInfoViewFilterFrameClass>& FilterFrameClasses()
{
    static TInfoClassRegistry<TInfoViewFilterFrameClass> registry;
    return registry;
}

} // namespace

TInfoViewFilterFrame::TInfoViewFilterFrame(QWidget* owner)
    : TqrBaseFrame(owner)
{
}

void TInfoViewFilterFrame::InitializeFilter()
{
    // This call and the next are virtual, so they cannot run from the base constructor, where the
    // subclass's overrides are not yet in effect.
    RegisterChangeEvents(changeEvents_);
    filter_ = CreateFilter();
}

TInfoViewFilter& TInfoViewFilterFrame::Filter() const
{
    QR_ASSERT(filter_ != nullptr);
    return *filter_;
}

QString TInfoViewFilterFrame::GetFilterCondition() const
{
    return Filter().GetCondition();
}

QString TInfoViewFilterFrame::GetFilterXml() const
{
    return TXmlSerializer::SaveToXml(Filter());
}

void TInfoViewFilterFrame::SetFilterXml(const QString& xml)
{
    TXmlSerializer::LoadFromXml(Filter(), xml);
    const TEventSuspension silenced(changeEvents_);
    UpdateControls();
}

void TInfoViewFilterFrame::FilterChanged()
{
    if (onFilterChanged_)
        onFilterChanged_(GetFilterCondition());
}

void RegisterFilterFrameClass(const TInfoClass& infoClass, TInfoViewFilterFrameClass frameClass)
{
    FilterFrameClasses().Register(infoClass, std::move(frameClass));
}

TInfoViewFilterFrameClass FindFilterFrameClass(const TInfoClass& infoClass)
{
    return FilterFrameClasses().Find(infoClass);
}
