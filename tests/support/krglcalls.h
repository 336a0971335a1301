#pragma once

#include "krgl.h"

#include <type_traits>
#include <utility>

// Counts the calls made through one bound GL entry point (krgl_glDrawArrays,
// ...) while it lives; every call still goes on to the driver, and the entry
// point is bound to the driver again on destruction. One counter per entry
// point at a time.
template <auto& Entry>
class KRGLCallCounter {
    using Pointer = std::remove_reference_t<decltype(Entry)>;

public:
    KRGLCallCounter()
    {
        calls_ = 0;
        driver_ = std::exchange(Entry, &Hook<Pointer>::call);
    }
    ~KRGLCallCounter() { Entry = driver_; }
    KRGLCallCounter(const KRGLCallCounter&) = delete;
    KRGLCallCounter& operator=(const KRGLCallCounter&) = delete;

    int calls() const { return calls_; }
    void reset() { calls_ = 0; }
    // The driver's entry point, to ask it past the counter.
    Pointer driver() const { return driver_; }

private:
    template <class P>
    struct Hook;
    template <class R, class... Args>
    struct Hook<R (*)(Args...)> {
        static R call(Args... args)
        {
            ++calls_;
            return driver_(args...);
        }
    };

    inline static Pointer driver_ = nullptr;
    inline static int calls_ = 0;
};
