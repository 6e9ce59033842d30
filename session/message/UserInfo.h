#pragma once
// A player's record as the session server sends it (and as the SDK stores the last one): id,
// rank, country and the named properties asked for, all texts. The typed readers answer `def`
// when there is no property map, the key is missing or its text does not convert. A plain value;
// its JSON form is "id", "rank", "country", "properties" in that order.
#include <cstdint>
#include <optional>
#include <string>
#include "engine/core/reflection/TypeRegistry.h"
#include "sdk/config/JsonFields.h"

namespace com::orvane::sdk::message {

class UserInfo {
public:
    std::optional<std::string> id;
    int32_t rank = 0;
    std::optional<std::string> country;
    std::optional<Orvane::StringMap> properties = Orvane::StringMap();

    int32_t GetIntProperty(const std::string& key, int32_t def) const;
    float GetFloatProperty(const std::string& key, float def) const;
    double GetDoubleProperty(const std::string& key, double def) const;
    // The words true and false, in any letter case.
    bool GetBooleanProperty(const std::string& key, bool def) const;
    std::string GetProperty(const std::string& key, std::string def) const;

    static void Reflect(Engine::TypeBuilder<UserInfo>& t);
    bool operator==(const UserInfo&) const = default;

private:
    const std::string* Find(const std::string& key) const;
};

}  // namespace com::orvane::sdk::message
