#pragma once
// A callable handler whose identity is (receiver, member function): two delegates built
// separately from the same object and method compare equal, so unsubscribing works without
// keeping the original wrapper. Free functions compare by address; lambdas by their stored copy.
// Copying a delegate built from a method or a function never allocates.
//
// call() is the delegate as one indirect call with a context pointer, for lists that walk many
// delegates. On GCC a delegate built from a member function keeps the function's own address
// (GCC's bound member-function extraction), so that call goes straight to the method; otherwise,
// and on other compilers, it goes through the delegate's thunk. Identity is the same either way.
// A virtual method is resolved when the delegate is built: receivers bind once they are fully
// constructed (components in their creation hooks).
//
// A delegate bound to an engine object (a component, a scene object) also keeps the object's
// handle: receiverAlive() reads false once that object is destroyed, so an event raised on a
// chain taken before the destruction skips it instead of calling into freed memory. Other
// receivers always read as alive. receiverAlive() is for the main thread, like the object table.
#include <cstring>
#include <memory>
#include <type_traits>
#include <utility>
#include "engine/core/objects/Object.h"

namespace Engine {

template <typename... Args>
class Delegate {
public:
    using Direct = void (*)(void* context, Args... args);
    struct Call {
        Direct fn;
        void* context;
    };

    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class R, class C>
        requires std::is_base_of_v<C, R>
    Delegate(R* receiver, void (C::*method)(Args...)) {
        BindMethod<C>(static_cast<C*>(receiver), method);
        KeepHandle(receiver);
    }
    template <class R, class C>
        requires std::is_base_of_v<C, R>
    Delegate(const R* receiver, void (C::*method)(Args...) const) {
        BindMethod<C>(const_cast<C*>(static_cast<const C*>(receiver)), method);
        KeepHandle(receiver);
    }

    static Delegate Function(void (*fn)(Args...)) {
        Delegate d;
        d.receiver_ = reinterpret_cast<void*>(fn);
        d.thunk_ = [](const Delegate& self, Args... args) {
            reinterpret_cast<void (*)(Args...)>(self.receiver_)(std::forward<Args>(args)...);
        };
        return d;
    }

    // A lambda or other callable; each call of Lambda makes a delegate of its own identity.
    template <class F>
    static Delegate Lambda(F fn) {
        Delegate d;
        auto holder = std::make_shared<F>(std::move(fn));
        d.receiver_ = holder.get();
        d.owned_ = std::move(holder);
        d.thunk_ = [](const Delegate& self, Args... args) {
            (*static_cast<F*>(self.receiver_))(std::forward<Args>(args)...);
        };
        return d;
    }

    void operator()(Args... args) const {
        if (direct_)
            direct_(receiver_, std::forward<Args>(args)...);
        else
            thunk_(*this, std::forward<Args>(args)...);
    }
    // The call this delegate makes; its context may be the delegate itself, which must then stay
    // where it is while the call is in use.
    Call call() const { return direct_ ? Call{direct_, receiver_} : Call{&ThroughThunk, const_cast<Delegate*>(this)}; }
    explicit operator bool() const { return thunk_ != nullptr; }
    const void* receiver() const { return receiver_; }
    bool receiverAlive() const { return object_.index == 0 || ObjectTable::Resolve(object_) != nullptr; }

    bool operator==(const Delegate& o) const {
        return thunk_ == o.thunk_ && receiver_ == o.receiver_ && std::memcmp(method_, o.method_, sizeof method_) == 0;
    }

private:
    using Thunk = void (*)(const Delegate&, Args...);

    template <class C, class M>
    void BindMethod(C* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(method_), "member function pointer too large");
        receiver_ = receiver;
        std::memcpy(method_, &method, sizeof(M));
        thunk_ = [](const Delegate& self, Args... args) {
            M m;
            std::memcpy(&m, self.method_, sizeof(M));
            (static_cast<C*>(self.receiver_)->*m)(std::forward<Args>(args)...);
        };
#if defined(__GNUC__) && !defined(__clang__)
        if (receiver) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
            direct_ = reinterpret_cast<Direct>(receiver->*method);
#pragma GCC diagnostic pop
        }
#endif
    }
    static void ThroughThunk(void* self, Args... args) {
        const Delegate& d = *static_cast<const Delegate*>(self);
        d.thunk_(d, std::forward<Args>(args)...);
    }

    template <class R>
    void KeepHandle(const R* receiver) {
        if constexpr (std::is_base_of_v<Object, R>)
            if (receiver) object_ = static_cast<const Object*>(receiver)->handle();
    }

    void* receiver_ = nullptr;
    ObjectTable::Handle object_;  // index 0: not an engine object
    alignas(void*) unsigned char method_[2 * sizeof(void*)]{};
    Thunk thunk_ = nullptr;
    Direct direct_ = nullptr;  // the method itself, where the compiler gives it (see call())
    std::shared_ptr<void> owned_;
};

}  // namespace Engine
