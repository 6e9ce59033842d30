#pragma once
// Base of everything the engine owns (scene objects, components, assets) and the weak handle
// Ref<T> that code outside the owner holds. A Ref reads as empty once its object is destroyed:
// each object takes a slot in a table, and destruction bumps the slot's generation.
// Main thread only.
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>
#include "engine/core/objects/ObjectFwd.h"

namespace Engine {

class Object;

namespace ObjectTable {
struct Handle {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const Handle&) const = default;
};
Handle Acquire(Object* object);
void Release(Handle handle);
size_t LiveCount();

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
// The table's slots as Resolve reads them, kept in step by Acquire. Inline, since every weak
// handle of the engine is resolved through it.
extern const Slot* slots;
extern uint32_t slotCount;
inline Object* Resolve(Handle handle) {  // nullptr when the object is gone
    if (handle.index >= slotCount) return nullptr;
    const Slot& s = slots[handle.index];
    return s.generation == handle.generation ? s.object : nullptr;
}
// How many objects have been released so far. Code that checked some handles can tell from an
// unchanged count that they all still resolve, without looking any of them up again.
extern uint64_t releases;
inline uint64_t ReleaseCount() { return releases; }
}  // namespace ObjectTable

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint32_t instanceId() const { return handle_.index; }
    ObjectTable::Handle handle() const { return handle_; }

    virtual const std::string& name() const { return name_; }
    virtual void name(std::string value) { name_ = std::move(value); }

    // Deferred destruction: the object goes at the end of the current frame's update passes.
    static void Destroy(Object* object);
    // Immediate destruction, with the disable and destruction hooks run at once.
    static void DestroyImmediate(Object* object);

    bool isDestroyRequested() const { return destroyRequested_; }

protected:
    // Called by Destroy/DestroyImmediate; scene objects and components route it to their owners.
    virtual void DestroyNow() = 0;
    virtual void OnDestroyRequested() {}

private:
    friend class DestroyQueue;
    ObjectTable::Handle handle_;
    std::string name_;
    bool destroyRequested_ = false;
};

// Objects whose Destroy was requested during the frame; flushed by the runtime after the late
// update pass (and by tests that drive the frame themselves).
class DestroyQueue {
public:
    static void Push(Object* object);
    static void MarkRequested(Object* object) { object->destroyRequested_ = true; }
    static void Flush();
    static bool Empty();
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object) {
        if (object) handle_ = AsObject(object)->handle();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return ptr_ && ObjectTable::Resolve(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    // Was ever assigned (even if now destroyed): lets code tell "never set" from "gone".
    bool assigned() const { return ptr_ != nullptr; }
    void reset() { *this = Ref(); }

private:
    static const Object* AsObject(const T* p) { return static_cast<const Object*>(p); }
    T* ptr_ = nullptr;
    ObjectTable::Handle handle_;
};

template <class T>
bool IsAlive(const T* object) {
    return object && ObjectTable::Resolve(static_cast<const Object*>(object)->handle());
}

}  // namespace Engine
