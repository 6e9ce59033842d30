#pragma once
// A dictionary whose contents survive the engine's field serialization, which stores lists but
// not tables. The live table m_dict is mirrored into two parallel lists just before the object is
// stored (OnBeforeSerialize) and rebuilt from them just after it is loaded (OnAfterDeserialize),
// which then drops the lists. A field of such a type reads from content as
//   {"m_keys": [k0, k1, ...], "m_values": [v0, v1, ...]}
// Lists of different lengths (or a missing list) are ignored and the live table is kept; a key
// that occurs twice keeps its last value.
//
// SerializableDictionary<K, V> stores values directly; SerializableDictionary<K, V,
// SerializableDictionaryStorage<V>> wraps each value in an object {"data": v}, for values the
// engine cannot keep in a plain list (such as lists). The live table is ordered by key, so the
// stored lists come out in a stable order. Main thread.
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>
#include "engine/core/reflection/TypeRegistry.h"

// Non-generic marker base, for tooling that looks for serializable dictionaries.
class SerializableDictionaryBase {
public:
    class Storage {};
    virtual ~SerializableDictionaryBase() = default;
};

// The wrapper of one stored value in the storage variant.
template <class T>
struct SerializableDictionaryStorage : SerializableDictionaryBase::Storage {
    T data{};
};

template <class TKey, class TValue, class TValueStorage>
class SerializableDictionaryCore : public SerializableDictionaryBase,
                                   public Engine::ISerializationCallbackReceiver {
public:
    using Dictionary = std::map<TKey, TValue>;
    using value_type = typename Dictionary::value_type;
    using iterator = typename Dictionary::iterator;
    using const_iterator = typename Dictionary::const_iterator;

    SerializableDictionaryCore() = default;
    explicit SerializableDictionaryCore(const Dictionary& source) : m_dict(source) {}

    // The indexer: reading a missing key raises std::out_of_range; operator[] inserts.
    TValue& operator[](const TKey& key) { return m_dict[key]; }
    const TValue& at(const TKey& key) const { return m_dict.at(key); }
    std::vector<TKey> Keys() const {
        std::vector<TKey> keys;
        for (auto& p : m_dict) keys.push_back(p.first);
        return keys;
    }
    std::vector<TValue> Values() const {
        std::vector<TValue> values;
        for (auto& p : m_dict) values.push_back(p.second);
        return values;
    }
    int Count() const { return static_cast<int>(m_dict.size()); }
    // Raises std::invalid_argument when the key is already present.
    void Add(const TKey& key, TValue value) {
        if (!m_dict.emplace(key, std::move(value)).second)
            throw std::invalid_argument("An item with the same key has already been added.");
    }
    bool Remove(const TKey& key) { return m_dict.erase(key) > 0; }
    bool ContainsKey(const TKey& key) const { return m_dict.count(key) > 0; }
    bool TryGetValue(const TKey& key, TValue& value) const {
        auto it = m_dict.find(key);
        if (it == m_dict.end()) return false;
        value = it->second;
        return true;
    }
    void Clear() { m_dict.clear(); }
    bool Contains(const value_type& pair) const {
        auto it = m_dict.find(pair.first);
        return it != m_dict.end() && it->second == pair.second;
    }
    void CopyTo(std::vector<std::pair<TKey, TValue>>& array, int index) const {
        if (index < 0 || static_cast<size_t>(index) + m_dict.size() > array.size())
            throw std::out_of_range("CopyTo: the destination is too small");
        for (auto& p : m_dict) array[static_cast<size_t>(index++)] = {p.first, p.second};
    }
    // Clears, then stores every pair of the source (a later duplicate key overwrites).
    template <class Source>
    void CopyFrom(const Source& source) {
        m_dict.clear();
        for (auto& [k, v] : source) m_dict[k] = v;
    }
    bool IsReadOnly() const { return false; }
    bool IsFixedSize() const { return false; }
    bool IsSynchronized() const { return false; }

    iterator begin() { return m_dict.begin(); }
    iterator end() { return m_dict.end(); }
    const_iterator begin() const { return m_dict.begin(); }
    const_iterator end() const { return m_dict.end(); }

    void OnBeforeSerialize() override {
        m_keys.emplace();
        m_values.emplace(m_dict.size());
        int i = 0;
        for (auto& [k, v] : m_dict) {
            m_keys->push_back(k);
            SetValue(*m_values, i++, v);
        }
    }
    void OnAfterDeserialize() override {
        if (!m_keys || !m_values || m_keys->size() != m_values->size()) return;
        m_dict.clear();
        for (size_t i = 0; i < m_keys->size(); ++i)
            m_dict[(*m_keys)[i]] = GetValue(*m_values, static_cast<int>(i));
        m_keys.reset();
        m_values.reset();
    }

    // The mirror lists, present only between a store and the next rebuild.
    std::optional<std::vector<TKey>> m_keys;
    std::optional<std::vector<TValueStorage>> m_values;

protected:
    virtual void SetValue(std::vector<TValueStorage>& storage, int i, const TValue& value) = 0;
    virtual TValue GetValue(const std::vector<TValueStorage>& storage, int i) const = 0;

    Dictionary m_dict;
};

template <class TKey, class TValue, class TValueStorage = TValue>
class SerializableDictionary : public SerializableDictionaryCore<TKey, TValue, TValueStorage> {
    using Core = SerializableDictionaryCore<TKey, TValue, TValueStorage>;

public:
    using Core::Core;

protected:
    void SetValue(std::vector<TValueStorage>& storage, int i, const TValue& value) override {
        if constexpr (std::is_same_v<TValueStorage, TValue>) {
            storage[static_cast<size_t>(i)] = value;
        } else {
            TValueStorage wrapped;
            wrapped.data = value;
            storage[static_cast<size_t>(i)] = std::move(wrapped);
        }
    }
    TValue GetValue(const std::vector<TValueStorage>& storage, int i) const override {
        if constexpr (std::is_same_v<TValueStorage, TValue>)
            return storage[static_cast<size_t>(i)];
        else
            return storage[static_cast<size_t>(i)].data;
    }
};

namespace Engine {

template <class T>
struct FieldTraits<SerializableDictionaryStorage<T>> {
    static void Read(const Json& j, SerializableDictionaryStorage<T>& v, LoadContext& ctx) {
        auto data = j.is_object() ? j.find("data") : j.end();
        if (!j.is_object() || data == j.end()) {
            ctx.Error("expected {\"data\": value} in " + ctx.where);
            return;
        }
        FieldTraits<T>::Read(*data, v.data, ctx);
    }
    static void Write(const SerializableDictionaryStorage<T>& v, Json& out) {
        out = Json::object();
        FieldTraits<T>::Write(v.data, out["data"]);
    }
    static void Copy(const SerializableDictionaryStorage<T>& s, SerializableDictionaryStorage<T>& d,
                     CloneContext& ctx) {
        FieldTraits<T>::Copy(s.data, d.data, ctx);
    }
};

// Every serializable dictionary type is stored as its two mirror lists, with its hooks run.
template <class D>
struct FieldTraits<D, std::enable_if_t<std::is_base_of_v<SerializableDictionaryBase, D> &&
                                       std::is_base_of_v<ISerializationCallbackReceiver, D>>> {
    using Keys = std::remove_reference_t<decltype(*std::declval<D&>().m_keys)>;
    using Values = std::remove_reference_t<decltype(*std::declval<D&>().m_values)>;

    static void Read(const Json& j, D& v, LoadContext& ctx) {
        if (!j.is_object()) {
            ctx.Error("expected {\"m_keys\": [...], \"m_values\": [...]} in " + ctx.where);
            return;
        }
        ReadList(j, "m_keys", v.m_keys, ctx);
        ReadList(j, "m_values", v.m_values, ctx);
        v.OnAfterDeserialize();
    }
    static void Write(const D& v, Json& out) {
        D& live = const_cast<D&>(v);
        live.OnBeforeSerialize();
        out = Json::object();
        FieldTraits<Keys>::Write(*live.m_keys, out["m_keys"]);
        FieldTraits<Values>::Write(*live.m_values, out["m_values"]);
    }
    static void Copy(const D& s, D& d, CloneContext& ctx) {
        D& source = const_cast<D&>(s);
        source.OnBeforeSerialize();
        FieldTraits<std::optional<Keys>>::Copy(source.m_keys, d.m_keys, ctx);
        FieldTraits<std::optional<Values>>::Copy(source.m_values, d.m_values, ctx);
        d.OnAfterDeserialize();
    }

private:
    template <class L>
    static void ReadList(const Json& j, const char* name, std::optional<L>& list, LoadContext& ctx) {
        auto it = j.find(name);
        if (it == j.end()) {
            list.reset();
            return;
        }
        FieldTraits<std::optional<L>>::Read(*it, list, ctx);
    }
};

}  // namespace Engine
