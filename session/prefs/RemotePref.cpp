#include "session/prefs/RemotePref.h"

ENGINE_REGISTER_TYPE(RemotePref, "RemotePref")

void RemotePref::Reflect(Engine::TypeBuilder<RemotePref>& t) {
    using Orvane::Core::Pref::Pref;
    t.Attribute(Pref{.Name = "remote_pref"})
        .Attribute(Orvane::JsonFields<RemotePref>()
                       .Add("AccessToken", &RemotePref::AccessToken)
                       .Add("LaunchCount", &RemotePref::LaunchCount)
                       .Add("UserInfo", &RemotePref::UserInfo)
                       .Add("RemoteConfigId", &RemotePref::RemoteConfigId));
}
