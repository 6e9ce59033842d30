#pragma once
// A set whose contents survive the engine's field serialization: the live set m_hashSet is
// mirrored into the list m_keys before the object is stored and rebuilt from it after loading
// (duplicates collapse), which then drops the list. A field of such a type reads from content as
// {"m_keys": [e0, e1, ...]}; without the list the live set is kept. The live set is ordered, so
// the stored list comes out in a stable order. Main thread.
#include <algorithm>
#include <optional>
#include <set>
#include <stdexcept>
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"

// Non-generic marker base, for tooling that looks for serializable sets.
class SerializableHashSetBase {
public:
    class Storage {};
    virtual ~SerializableHashSetBase() = default;
};

template <class T>
class SerializableHashSet : public SerializableHashSetBase, public Engine::ISerializationCallbackReceiver {
public:
    using Set = std::set<T>;
    using const_iterator = typename Set::const_iterator;

    SerializableHashSet() = default;
    explicit SerializableHashSet(const Set& source) : m_hashSet(source) {}

    bool Add(const T& item) { return m_hashSet.insert(item).second; }
    bool Remove(const T& item) { return m_hashSet.erase(item) > 0; }
    bool Contains(const T& item) const { return m_hashSet.count(item) > 0; }
    void Clear() { m_hashSet.clear(); }
    int Count() const { return static_cast<int>(m_hashSet.size()); }
    bool IsReadOnly() const { return false; }
    void CopyTo(std::vector<T>& array, int index) const {
        if (index < 0 || static_cast<size_t>(index) + m_hashSet.size() > array.size())
            throw std::out_of_range("CopyTo: the destination is too small");
        for (auto& e : m_hashSet) array[static_cast<size_t>(index++)] = e;
    }
    // Clears, then adds every element of the source.
    template <class Source>
    void CopyFrom(const Source& source) {
        m_hashSet.clear();
        for (auto& e : source) m_hashSet.insert(e);
    }

    // Set algebra with any range of elements.
    template <class R>
    void UnionWith(const R& other) {
        for (auto& e : other) m_hashSet.insert(e);
    }
    template <class R>
    void IntersectWith(const R& other) {
        Set keep;
        for (auto& e : other)
            if (m_hashSet.count(e)) keep.insert(e);
        m_hashSet.swap(keep);
    }
    template <class R>
    void ExceptWith(const R& other) {
        for (auto& e : other) m_hashSet.erase(e);
    }
    template <class R>
    void SymmetricExceptWith(const R& other) {
        for (auto& e : ToSet(other))
            if (!m_hashSet.erase(e)) m_hashSet.insert(e);
    }
    template <class R>
    bool IsSubsetOf(const R& other) const {
        Set o = ToSet(other);
        return std::includes(o.begin(), o.end(), m_hashSet.begin(), m_hashSet.end());
    }
    template <class R>
    bool IsSupersetOf(const R& other) const {
        Set o = ToSet(other);
        return std::includes(m_hashSet.begin(), m_hashSet.end(), o.begin(), o.end());
    }
    template <class R>
    bool IsProperSubsetOf(const R& other) const {
        return IsSubsetOf(other) && ToSet(other).size() > m_hashSet.size();
    }
    template <class R>
    bool IsProperSupersetOf(const R& other) const {
        return IsSupersetOf(other) && ToSet(other).size() < m_hashSet.size();
    }
    template <class R>
    bool Overlaps(const R& other) const {
        for (auto& e : other)
            if (m_hashSet.count(e)) return true;
        return false;
    }
    template <class R>
    bool SetEquals(const R& other) const {
        return ToSet(other) == m_hashSet;
    }

    const_iterator begin() const { return m_hashSet.begin(); }
    const_iterator end() const { return m_hashSet.end(); }

    void OnBeforeSerialize() override { m_keys.emplace(m_hashSet.begin(), m_hashSet.end()); }
    void OnAfterDeserialize() override {
        if (!m_keys) return;
        m_hashSet.clear();
        m_hashSet.insert(m_keys->begin(), m_keys->end());
        m_keys.reset();
    }

    // The mirror list, present only between a store and the next rebuild.
    std::optional<std::vector<T>> m_keys;

protected:
    Set m_hashSet;

private:
    template <class R>
    static Set ToSet(const R& r) {
        return Set(std::begin(r), std::end(r));
    }
};

namespace Engine {

template <class T>
struct FieldTraits<SerializableHashSet<T>> {
    static void Read(const Json& j, SerializableHashSet<T>& v, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected {\"m_keys\": [...]} in " + ctx.where);
            return;
        }
        auto it = j.find("m_keys");
        if (it == j.end())
            v.m_keys.reset();
        else
            FieldTraits<std::optional<std::vector<T>>>::Read(*it, v.m_keys, ctx);
        v.OnAfterDeserialize();
    }
    static void Write(const SerializableHashSet<T>& v, Json& out) {
        auto& live = const_cast<SerializableHashSet<T>&>(v);
        live.OnBeforeSerialize();
        out = Json::object();
        FieldTraits<std::vector<T>>::Write(*live.m_keys, out["m_keys"]);
    }
    static void Copy(const SerializableHashSet<T>& s, SerializableHashSet<T>& d, CloneContext& ctx) {
        auto& source = const_cast<SerializableHashSet<T>&>(s);
        source.OnBeforeSerialize();
        FieldTraits<std::optional<std::vector<T>>>::Copy(source.m_keys, d.m_keys, ctx);
        d.OnAfterDeserialize();
    }
};

}  // namespace Engine
