#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>

// Argument classes. Every class derives directly from KREventArgs.
class KREventArgs {
public:
    virtual ~KREventArgs() = default;
};

class KRWindowEventArgs : public KREventArgs {
public:
    int width = 0;
    int height = 0;
};

class KRCharEventArgs : public KREventArgs {
public:
    std::uint32_t codePoint = 0;
};

class KRKeyboardEventArgs : public KREventArgs {
public:
    int key = 0;
    int scancode = 0;
    int action = 0;
    int mods = 0;
};

class KRMouseEventArgs : public KREventArgs {
public:
    int x = 0;
    int y = 0;
    int button = 0;
    int action = 0;
    int mods = 0;
};

class KRCursorEventArgs : public KREventArgs {
public:
    int x = 0;
    int y = 0;
};

class KRScrollEventArgs : public KREventArgs {
public:
    double xOffset = 0.0;
    double yOffset = 0.0;
};

class KRCameraPositionEventArgs : public KREventArgs {
public:
    std::array<float, 3> position{0.0f, 0.0f, 0.0f};
};

// Carried by the material objects' shader event, which nothing raises.
class KRShaderEventArgs : public KREventArgs {
};

// A multicast event: handlers run in the order they were appended, each with
// the sender and the argument object (either may be null). Handlers are never
// removed. A handler appended during a raise runs from the next raise on.
template <class S, class A>
class KREvent {
public:
    using Sender = S;
    using Args = A;
    using Handler = std::function<void(S*, A*)>;

    KREvent() = default;
    virtual ~KREvent() = default;
    KREvent(const KREvent&) = delete;
    KREvent& operator=(const KREvent&) = delete;

    // Visits the handlers in order; stops at the first non-zero result and
    // returns it, else 0.
    template <class Visitor>
    int iterate(Visitor&& visitor)
    {
        for (Handler& handler : handlers_) {
            if (int result = visitor(handler); result != 0) {
                return result;
            }
        }
        return 0;
    }

    // The most recently appended handler; the event must have one.
    Handler& getLastHandler() { return handlers_.back(); }

    size_t handlerCount() const { return handlers_.size(); }

    // Raise. Works on the count at entry; the list keeps each running handler
    // in place while another is appended.
    void operator()(S* sender, A* args)
    {
        const size_t count = handlers_.size();
        auto handler = handlers_.begin();
        for (size_t i = 0; i < count; ++i, ++handler) {
            (*handler)(sender, args);
        }
    }

    void addEventHandler(Handler handler) { handlers_.push_back(std::move(handler)); }

    // Append operator: a handler of the exact type.
    KREvent& operator+=(Handler handler)
    {
        addEventHandler(std::move(handler));
        return *this;
    }

    // A handler that takes no arguments: sender and arguments are dropped.
    KREvent& operator+=(std::function<void()> handler)
    {
        addEventHandler([h = std::move(handler)](S*, A*) { h(); });
        return *this;
    }

    // A handler whose sender is a subclass of S: only for events whose sender
    // is always that subclass object.
    template <class D>
        requires(std::is_base_of_v<S, D> && !std::is_same_v<S, D>)
    KREvent& operator+=(std::function<void(D*, A*)> handler)
    {
        addEventHandler([h = std::move(handler)](S* sender, A* args) {
            h(static_cast<D*>(sender), args);
        });
        return *this;
    }

    // A handler declared for another argument class B: it receives a B whose
    // fields shared with A (those krAdaptArgs copies) carry A's values. The B
    // is made once at append time, so raising still allocates nothing.
    template <class D, class B>
        requires(std::is_base_of_v<S, D> && !std::is_same_v<A, B>)
    KREvent& operator+=(std::function<void(D*, B*)> handler)
    {
        auto converted = std::make_shared<B>();
        addEventHandler([h = std::move(handler), converted](S* sender, A* args) {
            if (args == nullptr) {
                h(static_cast<D*>(sender), nullptr);
                return;
            }
            krAdaptArgs(*args, *converted);
            h(static_cast<D*>(sender), converted.get());
        });
        return *this;
    }

private:
    // A list: an event without handlers (most of an object's nine) holds no
    // memory.
    std::list<Handler> handlers_;
};

// Cursor arguments seen by a mouse handler: only x and y carry values.
inline void krAdaptArgs(const KRCursorEventArgs& from, KRMouseEventArgs& to)
{
    to.x = from.x;
    to.y = from.y;
}
