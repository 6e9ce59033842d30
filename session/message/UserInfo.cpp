/*
 * Registers the player's record and reads its properties, which are all stored as text. Each typed
 * reader goes through Find and then converts, so a missing map, a missing key and unreadable text
 * all end in the caller's default.
 */
#include "session/message/UserInfo.h"

#include "sdk/config/TextConversion.h"

ENGINE_REGISTER_TYPE(com::orvane::sdk::message::UserInfo, "com.orvane.sdk.message.UserInfo")

namespace com::orvane::sdk::message {

namespace TC = Orvane::TextConversion;

void UserInfo::Reflect(Engine::TypeBuilder<UserInfo>& t) {
    t.Attribute(Orvane::JsonFields<UserInfo>()
                    .Add("id", &UserInfo::id)
                    .Add("rank", &UserInfo::rank)
                    .Add("country", &UserInfo::country)
                    .Add("properties", &UserInfo::properties));
}

// The pointer leads into the record's own map, so it is good only while the record lives and that
// entry stays; the readers use it at once and return values.
const std::string* UserInfo::Find(const std::string& key) const {
    if (!properties) return nullptr;
    auto it = properties->find(key);
    return it == properties->end() ? nullptr : &it->second;
}

int32_t UserInfo::GetIntProperty(const std::string& key, int32_t def) const {
    const std::string* text = Find(key);
    // value_or tests whether the conversion worked, not the number, so a stored "0" gives 0 and
    // not def.
    return text ? TC::ToInt32(*text).value_or(def) : def;
}

float UserInfo::GetFloatProperty(const std::string& key, float def) const {
    const std::string* text = Find(key);
    return text ? TC::ToFloat(*text).value_or(def) : def;
}

double UserInfo::GetDoubleProperty(const std::string& key, double def) const {
    const std::string* text = Find(key);
    return text ? TC::ToDouble(*text).value_or(def) : def;
}

bool UserInfo::GetBooleanProperty(const std::string& key, bool def) const {
    const std::string* text = Find(key);
    return text ? TC::ToBool(*text).value_or(def) : def;
}

std::string UserInfo::GetProperty(const std::string& key, std::string def) const {
    const std::string* text = Find(key);
    // Only a missing entry gives def; a stored empty text is returned as it is.
    return text ? *text : def;
}

}  // namespace com::orvane::sdk::message
