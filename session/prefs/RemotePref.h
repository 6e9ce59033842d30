#pragma once
// The session client's record in the SDK's enciphered preferences ("remote_pref"), kept with the
// session client whose user record it holds: the access token of the last session, the number of
// client starts on this install, the user record of the last session and the remote-config id
// sent with each session (nothing in the game sets it). Stored as the JSON members
// "AccessToken", "LaunchCount", "UserInfo" (an object or null) and "RemoteConfigId", in that
// order. See BasePref for loading, saving and damaged values.
#include <cstdint>
#include <optional>
#include <string>
#include "sdk/prefs/BasePref.h"
#include "session/message/UserInfo.h"

class RemotePref : public Orvane::Core::Pref::BasePref<RemotePref> {
public:
    std::optional<std::string> AccessToken;
    int32_t LaunchCount = 0;
    std::optional<com::orvane::sdk::message::UserInfo> UserInfo;
    int32_t RemoteConfigId = 0;

    static void Reflect(Engine::TypeBuilder<RemotePref>& t);
};
