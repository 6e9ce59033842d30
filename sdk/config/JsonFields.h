#pragma once
// A record class read from and written as a JSON object, the way the SDK's JSON reader treats
// its records: members are matched to fields by name, missing members keep the field's value,
// unknown members are ignored, and a record is written with every field under its own name in
// declaration order (nlohmann::ordered_json keeps that order).
//
// A record describes its fields once, as an attribute in its type registration, so that records
// nested in records are found by their type:
//
//   void UserInfo::Reflect(Engine::TypeBuilder<UserInfo>& t) {
//       t.Attribute(JsonFields<UserInfo>().Add("id", &UserInfo::id).Add("rank", &UserInfo::rank));
//   }
//
// Field types: bool, 32/64-bit integers, float, double, std::string, std::optional<X> (null is
// none), std::vector<X> (a JSON array), StringMap (an object of texts: numbers and booleans read
// as their JSON text, null members skipped) and registered records. A member whose value does not
// fit its field raises JsonFieldError naming the member path ("userInfo.rank"; a map's own keys
// escaped), never the value; the fields read before it keep what they read. A float is written
// by its own shortest text (0.1f as 0.1). Reading and writing allocate; any thread once the types are
// registered.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>
#include "engine/core/logging/LogText.h"
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/config/StringMap.h"
#include "sdk/config/Value.h"

namespace Orvane {

using OrderedJson = nlohmann::ordered_json;

class JsonFieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
class JsonFields;

template <class T>
struct JsonField;

namespace detail {
[[noreturn]] inline void Mismatch(const std::string& path, const char* expected) {
    throw JsonFieldError((path.empty() ? std::string("the document") : path) + ": expected " + expected);
}
}  // namespace detail

template <>
struct JsonField<bool> {
    static void Read(const OrderedJson& j, bool& v, const std::string& path) {
        if (!j.is_boolean()) detail::Mismatch(path, "true or false");
        v = j.get<bool>();
    }
    static OrderedJson Write(bool v) { return v; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct JsonField<I> {
    static void Read(const OrderedJson& j, I& v, const std::string& path) {
        if (j.is_number_unsigned()) {
            auto u = j.get<uint64_t>();
            if (u <= static_cast<uint64_t>(std::numeric_limits<I>::max())) {
                v = static_cast<I>(u);
                return;
            }
        } else if (j.is_number_integer()) {
            auto i = j.get<int64_t>();
            if (i >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
                i <= static_cast<int64_t>(std::numeric_limits<I>::max())) {
                v = static_cast<I>(i);
                return;
            }
        }
        detail::Mismatch(path, sizeof(I) == 4 ? "a 32-bit integer" : "a 64-bit integer");
    }
    static OrderedJson Write(I v) { return v; }
};

template <class F>
requires std::is_floating_point_v<F>
struct JsonField<F> {
    static void Read(const OrderedJson& j, F& v, const std::string& path) {
        if (!j.is_number()) detail::Mismatch(path, "a number");
        double d = j.get<double>();
        // A double beyond the float's range has no float value (narrowing it is undefined).
        if (std::isfinite(d) && std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max()))
            detail::Mismatch(path, "a number in range");
        v = static_cast<F>(d);
    }
    static OrderedJson Write(F v) { return ToJson(Value(v)); }
};

template <>
struct JsonField<std::string> {
    static void Read(const OrderedJson& j, std::string& v, const std::string& path) {
        if (!j.is_string()) detail::Mismatch(path, "a string");
        v = j.get<std::string>();
    }
    static OrderedJson Write(const std::string& v) { return v; }
};

template <class X>
struct JsonField<std::optional<X>> {
    static void Read(const OrderedJson& j, std::optional<X>& v, const std::string& path) {
        if (j.is_null()) {
            v.reset();
            return;
        }
        X value{};
        JsonField<X>::Read(j, value, path);
        v = std::move(value);
    }
    static OrderedJson Write(const std::optional<X>& v) {
        return v ? JsonField<X>::Write(*v) : OrderedJson();
    }
};

template <class X>
struct JsonField<std::vector<X>> {
    static void Read(const OrderedJson& j, std::vector<X>& v, const std::string& path) {
        if (!j.is_array()) detail::Mismatch(path, "a list");
        std::vector<X> items(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            JsonField<X>::Read(j[i], items[i], path + "[" + std::to_string(i) + "]");
        v = std::move(items);
    }
    static OrderedJson Write(const std::vector<X>& v) {
        OrderedJson out = OrderedJson::array();
        for (auto& item : v) out.push_back(JsonField<X>::Write(item));
        return out;
    }
};

template <>
struct JsonField<StringMap> {
    static void Read(const OrderedJson& j, StringMap& v, const std::string& path) {
        if (!j.is_object()) detail::Mismatch(path, "an object of texts");
        StringMap map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            const OrderedJson& value = it.value();
            if (value.is_null()) continue;
            if (value.is_string())
                map[it.key()] = value.get<std::string>();
            else if (value.is_number() || value.is_boolean())
                map[it.key()] = value.dump();
            else
                detail::Mismatch(path + "." + Engine::LogText::Excerpt(it.key()), "a text");
        }
        v = std::move(map);
    }
    static OrderedJson Write(const StringMap& v) {
        OrderedJson out = OrderedJson::object();
        for (auto& [key, value] : v) out[key] = value;
        return out;
    }
};

// Registered records: their JsonFields attribute.
template <class R>
requires std::is_class_v<R> && requires {
    &R::Reflect;
}
struct JsonField<R> {
    static const JsonFields<R>& Fields() {
        const Engine::TypeInfo* info = Engine::TypeRegistry::Of<R>();
        const JsonFields<R>* fields = info ? info->Attribute<JsonFields<R>>() : nullptr;
        if (!fields) throw std::logic_error(std::string("record without JSON fields: ") + typeid(R).name());
        return *fields;
    }
    static void Read(const OrderedJson& j, R& v, const std::string& path) { Fields().Read(j, v, path); }
    static OrderedJson Write(const R& v) { return Fields().Write(v); }
};

template <class T>
class JsonFields {
public:
    template <class M>
    JsonFields& Add(std::string name, M T::*member) {
        Field f;
        f.name = std::move(name);
        f.read = [member](const OrderedJson& j, T& target, const std::string& path) {
            JsonField<M>::Read(j, target.*member, path);
        };
        f.write = [member](const T& source) { return JsonField<M>::Write(source.*member); };
        fields_.push_back(std::move(f));
        return *this;
    }

    // `path` names the record in error messages; empty for a whole document.
    void Read(const OrderedJson& j, T& target, const std::string& path = {}) const {
        if (!j.is_object()) detail::Mismatch(path, "an object");
        for (auto& f : fields_) {
            auto it = j.find(f.name);
            if (it != j.end()) f.read(*it, target, path.empty() ? f.name : path + "." + f.name);
        }
    }

    OrderedJson Write(const T& source) const {
        OrderedJson out = OrderedJson::object();
        for (auto& f : fields_) out[f.name] = f.write(source);
        return out;
    }

private:
    struct Field {
        std::string name;
        std::function<void(const OrderedJson&, T&, const std::string&)> read;
        std::function<OrderedJson(const T&)> write;
    };
    std::vector<Field> fields_;
};

// The whole-document forms: a record from JSON text and back, compact.
template <class R>
R ReadJson(const OrderedJson& j) {
    R value{};
    JsonField<R>::Read(j, value, {});
    return value;
}
template <class R>
std::string ToCompactJsonText(const R& value) {
    return JsonField<R>::Write(value).dump(-1, ' ', false, OrderedJson::error_handler_t::replace);
}

}  // namespace Orvane
