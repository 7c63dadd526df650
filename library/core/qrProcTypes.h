#pragma once

#include <QVariant>

#include <functional>

class QObject;
class TDomainObject; // the record object of the persistence layer

// A plain procedure taking one object.
using TObjectProc = void (*)(QObject*);

// Describes one call that another routine runs later inside a frame of its own (the busy cursor, the
// data checker). Fill it through the TProcCaller makers; Call runs the first kind that is set.
struct TCallProcInfo {
    TObjectProc Proc = nullptr;
    QObject* ProcArg = nullptr;
    std::function<void(QObject*)> ObjectMethod;
    std::function<void(void*)> PointerMethod;
    std::function<void(TDomainObject*)> DomainObjectMethod;
    std::function<void(QVariant&)> VariantMethod;
    QObject* ObjectArg = nullptr;
    void* PointerArg = nullptr;
    // The argument of DomainObjectMethod; typed so that only a domain object can be passed.
    TDomainObject* DomainObjectArg = nullptr;
    QVariant VariantArg;
};

class TProcCaller
{
public:
    // Each maker resets the whole record before setting its call.
    static void MakeProcCall(TCallProcInfo& info, TObjectProc proc, QObject* obj);
    static void MakeMethodCall(TCallProcInfo& info, std::function<void(QObject*)> method, QObject* obj);
    static void MakeDomainObjectMethodCall(
        TCallProcInfo& info, std::function<void(TDomainObject*)> method, TDomainObject* domainObject);

    // Runs, on a copy of the record, the first kind that is set in the order Proc, ObjectMethod,
    // PointerMethod, DomainObjectMethod, VariantMethod. Assertion failures: nothing set, or a domain-object
    // call without a domain object. What the called routine raises passes through unchanged.
    static void Call(const TCallProcInfo& info);
};
