#include "framework/core/KilnDataMaster.h"

namespace KilnFramework::Runtime {

// Gives full volume to whichever setting is still empty after loading; one that was loaded keeps
// its value.
void KilnDataMaster::Init() {
    KilnDataBlock::Init();
    if (!_soundVolume) _soundVolume = std::make_shared<KilnValue<float>>(1.0f);
    if (!_musicVolume) _musicVolume = std::make_shared<KilnValue<float>>(1.0f);
}

}  // namespace KilnFramework::Runtime

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::KilnDataMaster, "KilnFramework.Runtime.KilnDataMaster")
