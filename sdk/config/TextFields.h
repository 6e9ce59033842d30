#pragma once
// A settings class read from a string map (key = field name, value = text) and written as JSON
// in field order. Keys that name no field are ignored; absent keys leave the field as it is.
// A value that does not convert to its field's type raises std::invalid_argument naming the
// field (never the value: settings may hold credentials).
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>
#include "sdk/config/TextConversion.h"
#include "sdk/config/Value.h"

namespace Orvane {

template <class T>
class TextFields {
public:
    using Member = std::variant<std::string T::*, int32_t T::*, int64_t T::*, float T::*, bool T::*>;

    TextFields& Add(std::string name, Member member) {
        fields_.push_back({std::move(name), member});
        return *this;
    }

    void Read(const std::map<std::string, std::string>& values, T& target) const {
        for (auto& f : fields_) {
            auto it = values.find(f.name);
            if (it == values.end()) continue;
            std::visit([&](auto member) { Assign(target.*member, it->second, f.name); }, f.member);
        }
    }

    // Sets the one field called `name`; false when no field has that name. A value that does not
    // convert leaves the field as it was.
    bool ReadOne(std::string_view name, std::string_view text, T& target) const {
        for (auto& f : fields_) {
            if (f.name != name) continue;
            std::visit([&](auto member) { Assign(target.*member, text, f.name); }, f.member);
            return true;
        }
        return false;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (auto& f : fields_) names.push_back(f.name);
        return names;
    }

    nlohmann::ordered_json Write(const T& source) const {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (auto& f : fields_)
            std::visit([&](auto member) { out[f.name] = ToJson(Value(source.*member)); }, f.member);
        return out;
    }

private:
    struct Field {
        std::string name;
        Member member;
    };

    static void Assign(std::string& field, std::string_view text, const std::string&) { field = text; }
    static void Assign(int32_t& field, std::string_view text, const std::string& name) {
        field = Require(TextConversion::ToInt32(text), name, "a 32-bit integer");
    }
    static void Assign(int64_t& field, std::string_view text, const std::string& name) {
        field = Require(TextConversion::ToInt64(text), name, "a 64-bit integer");
    }
    static void Assign(float& field, std::string_view text, const std::string& name) {
        field = Require(TextConversion::ToFloat(text), name, "a number");
    }
    static void Assign(bool& field, std::string_view text, const std::string& name) {
        field = Require(TextConversion::ToBool(text), name, "true or false");
    }
    template <class V>
    static V Require(std::optional<V> value, const std::string& name, const char* kind) {
        if (!value) throw std::invalid_argument("the value of " + name + " is not " + kind);
        return *value;
    }

    std::vector<Field> fields_;
};

}  // namespace Orvane
