#pragma once

#include <atomic>
#include <memory>
#include <mutex>

// Holds the single instance of T for T::GetInstance: made on first use when asked, freed when the program
// ends. Once freed, asking gives nullptr instead of a dangling object, so that destructors of other
// single instances (which unregister from this one when it "still exists") stay safe whatever order the
// program ends them in.
template <typename T> class TqrSingleton
{
public:
    constexpr TqrSingleton() = default;
    TqrSingleton(const TqrSingleton&) = delete;
    TqrSingleton& operator=(const TqrSingleton&) = delete;
    ~TqrSingleton()
    {
        ended_.store(true, std::memory_order_release);
        instance_.store(nullptr, std::memory_order_release);
    }

    T* Get(bool createIfMissing)
    {
        if (T* current = instance_.load(std::memory_order_acquire); current || !createIfMissing)
            return current;
        if (ended_.load(std::memory_order_acquire))
            return nullptr;
        std::lock_guard lock(mutex_);
        if (!owner_) {
            owner_ = std::make_unique<T>();
            instance_.store(owner_.get(), std::memory_order_release);
        }
        return owner_.get();
    }

private:
    std::atomic<T*> instance_ {nullptr};
    std::atomic<bool> ended_ {false};
    std::mutex mutex_;
    std::unique_ptr<T> owner_;
};
