#pragma once
// The idle elements of an object pool, last released on top. Elements are pointers the pool does
// not own, held as PoolSlots: an engine object destroyed while idle is never popped (TryPop
// passes over it, and Contains no longer finds it); until then it still counts.
namespace KilnFramework::Runtime {

template <class T>
class IPoolStackProxy {
public:
    virtual ~IPoolStackProxy() = default;
    virtual int Count() const = 0;
    virtual void Clear() = 0;
    // Linear search; the pool itself never calls it.
    virtual bool Contains(T* item) const = 0;
    virtual void Push(T* item) = 0;
    // The top element, or false (and an empty result) when there is none.
    virtual bool TryPop(T*& result) = 0;
};

}  // namespace KilnFramework::Runtime
