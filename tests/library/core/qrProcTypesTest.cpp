/*
 * Pins down how a call record is dispatched: which kind of call wins when several are set, which
 * argument it receives, and that an exception from the callee reaches the caller. The plain
 * procedure cannot capture anything, so it reports through two file-level variables, while the
 * lambdas write to locals of their test.
 */
#include "qrProcTypes.h"

#include "Exception.h"

#include <QObject>

#include <gtest/gtest.h>

namespace
{

QObject* procReceived = nullptr;
int procCalls = 0;

void RecordProc(QObject* obj)
{
    ++procCalls;
    procReceived = obj;
}

void RaisingProc(QObject*)
{
    throw Exception("from the call");
}

} // namespace

TEST(ProcCaller, RunsTheFirstKindThatIsSet)
{
    QObject arg;
    QObject other;
    // The counter outlives a single test, so it is cleared before it is relied on.
    procCalls = 0;
    bool methodRan = false;
    TCallProcInfo info;
    // The maker has to run before Proc is set by hand: it resets the record and would wipe Proc
    // again.
    TProcCaller::MakeMethodCall(
        info, [&](QObject*) { methodRan = true; }, &other);
    info.Proc = &RecordProc;
    info.ProcArg = &arg;
    TProcCaller::Call(info);
    EXPECT_EQ(procCalls, 1);
    EXPECT_EQ(procReceived, &arg);
    EXPECT_FALSE(methodRan) << "a record with Proc and ObjectMethod runs only Proc";

    // The record still holds Proc from the first half. Had the maker left it there, RecordProc
    // would run again and this pointer would stay null.
    QObject* methodReceived = nullptr;
    TProcCaller::MakeMethodCall(
        info, [&](QObject* obj) { methodReceived = obj; }, &other);
    EXPECT_EQ(info.Proc, nullptr) << "a maker resets the record";
    TProcCaller::Call(info);
    EXPECT_EQ(methodReceived, &other);
}

TEST(ProcCaller, PointerAndVariantCalls)
{
    int target = 0;
    TCallProcInfo info;
    info.PointerMethod = [](void* p) { *static_cast<int*>(p) = 7; };
    info.PointerArg = &target;
    info.VariantMethod = [](QVariant&) { FAIL() << "the pointer call comes first"; };
    TProcCaller::Call(info);
    EXPECT_EQ(target, 7);

    TCallProcInfo variantCall;
    variantCall.VariantArg = 41;
    variantCall.VariantMethod = [](QVariant& v) { v = v.toInt() + 1; };
    TProcCaller::Call(variantCall);
    // The lambda raises its own value to 42, while the record keeps 41.
    EXPECT_EQ(variantCall.VariantArg, 41) << "Call works on a copy";
}

TEST(ProcCaller, DomainObjectCalls)
{
    // Call only forwards the pointer; domain objects belong to the persistence layer above.
    auto* const domainObject = reinterpret_cast<TDomainObject*>(0x1000);
    TDomainObject* received = nullptr;
    TCallProcInfo info;
    TProcCaller::MakeDomainObjectMethodCall(
        info, [&](TDomainObject* o) { received = o; }, domainObject);
    TProcCaller::Call(info);
    EXPECT_EQ(received, domainObject);

    TProcCaller::MakeDomainObjectMethodCall(
        info, [&](TDomainObject* o) { received = o; }, nullptr);
    // A null domain object is refused when the call runs, not when the record is made.
    EXPECT_THROW(TProcCaller::Call(info), EAssertionFailed);
}

TEST(ProcCaller, FailuresPassThrough)
{
    // A record with no call set is an error, not a silent no-op.
    EXPECT_THROW(TProcCaller::Call(TCallProcInfo {}), EAssertionFailed);
    TCallProcInfo info;
    TProcCaller::MakeProcCall(info, &RaisingProc, nullptr);
    // Caught by hand rather than with EXPECT_THROW because the message must arrive unchanged too.
    try {
        TProcCaller::Call(info);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "from the call");
    }
}
