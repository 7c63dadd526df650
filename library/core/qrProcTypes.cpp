/*
 * Packs a routine and its argument into a record that can be run later. The makers fill the record
 * and Call dispatches on the first kind set, so a record should describe one call at a time.
 */
#include "qrProcTypes.h"

#include "Exception.h"

void TProcCaller::MakeProcCall(TCallProcInfo& info, TObjectProc proc, QObject* obj)
{
    // A kind left from earlier use could come first in Call's order and run instead.
    info = {};
    info.Proc = proc;
    info.ProcArg = obj;
}

void TProcCaller::MakeMethodCall(TCallProcInfo& info, std::function<void(QObject*)> method, QObject* obj)
{
    info = {};
    info.ObjectMethod = std::move(method);
    info.ObjectArg = obj;
}

void TProcCaller::MakeDomainObjectMethodCall(
    TCallProcInfo& info, std::function<void(TDomainObject*)> method, TDomainObject* domainObject)
{
    info = {};
    info.DomainObjectMethod = std::move(method);
    info.DomainObjectArg = domainObject;
}

void TProcCaller::Call(const TCallProcInfo& info)
{
    // The copy keeps the running function and its argument alive even if the routine refills or
    // frees the caller's record.
    TCallProcInfo call = info;
    if (call.Proc) {
        call.Proc(call.ProcArg);
    } else if (call.ObjectMethod) {
        call.ObjectMethod(call.ObjectArg);
    } else if (call.PointerMethod) {
        call.PointerMethod(call.PointerArg);
    } else if (call.DomainObjectMethod) {
        QR_ASSERT(call.DomainObjectArg != nullptr);
        call.DomainObjectMethod(call.DomainObjectArg);
    } else {
        QR_ASSERT(call.VariantMethod);
        call.VariantMethod(call.VariantArg);
    }
}
