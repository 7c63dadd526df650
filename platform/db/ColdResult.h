#pragma once

#include <exception>
#include <utility>

[[noreturn, gnu::cold, gnu::noinline]] inline void RaiseAgain(const std::exception_ptr& error)
{
    std::rethrow_exception(error);
}

// The outcome of a rarely taken step that may raise: its value, or the error to raise again.
// An inlined fast path calls its slow path through this instead of letting it raise: in a caller
// with objects to destroy, GCC keeps loop values in memory across any call that may return by an
// exception, so a scan over the fast path stays in registers only when its slow paths cannot.
template <typename T> struct TColdResult {
    T Value {};
    std::exception_ptr Error;

    // The value; the slow path's error is raised again as it was. Inlined even on cold paths, so
    // that the only call left there is one that never returns.
    [[gnu::always_inline]] T Take()
    {
        if (Error)
            RaiseAgain(Error);
        return std::move(Value);
    }
};

// Runs step, handing back its value or what it raised.
template <typename T, typename Step> TColdResult<T> CatchInto(Step&& step) noexcept
{
    try {
        return {step(), nullptr};
    } catch (...) {
        return {T {}, std::current_exception()};
    }
}
