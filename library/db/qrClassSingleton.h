#pragma once

#include "Exception.h"

#include <functional>
#include <memory>

// Holds the single instance of a class chosen at start-up, in place of a registered class
// reference: SetClass frees the instance and records how to make one of the new class; Get makes
// it on first use when asked. Once the program has ended the holder, Get gives nullptr, so that
// destructors of other single instances can still ask for it safely.
template <class TBase> class TqrClassSingleton
{
public:
    using TFactory = std::function<std::unique_ptr<TBase>()>;

    TqrClassSingleton() = default;
    TqrClassSingleton(const TqrClassSingleton&) = delete;
    TqrClassSingleton& operator=(const TqrClassSingleton&) = delete;
    ~TqrClassSingleton()
    {
        ended_ = true;
        instance_.reset();
    }

    void SetClass(TFactory factory)
    {
        instance_.reset();
        factory_ = std::move(factory);
    }
    bool HasClass() const { return static_cast<bool>(factory_); }

    // The instance; made when there is none and createIfMissing is set, which needs a registered
    // class (assertion failure otherwise).
    TBase* Get(bool createIfMissing)
    {
        if (!instance_ && createIfMissing && !ended_) {
            QR_ASSERT(HasClass());
            instance_ = factory_();
        }
        return instance_.get();
    }

private:
    TFactory factory_;
    std::unique_ptr<TBase> instance_;
    bool ended_ = false;
};
