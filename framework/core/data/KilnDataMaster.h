#pragma once
// The framework's persistent block: the sound and music volumes (0 to 1, default 1), saved in
// the file "KilnFramework.Runtime.KilnDataMaster". Writing a volume goes through its KilnValue,
// so listeners hear of real changes only. Before the block is written each volume is brought
// into 0..1 (one that is not a number back to the default), so the file always holds volumes
// the next run can use. Main thread.
#include <memory>
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/data/KilnDataBlock.h"
#include "framework/core/data/KilnValue.h"

namespace KilnFramework::Runtime {

class KilnDataMaster : public KilnDataBlock<KilnDataMaster>, public Engine::ISerializationCallbackReceiver {
public:
    static float soundVolume() { return instance()._soundVolume->value(); }
    static void soundVolume(float v) { instance()._soundVolume->value(v); }
    static float musicVolume() { return instance()._musicVolume->value(); }
    static void musicVolume(float v) { instance()._musicVolume->value(v); }
    static KilnValue<float>& soundVolumeValue() { return *instance()._soundVolume; }
    static KilnValue<float>& musicVolumeValue() { return *instance()._musicVolume; }

    void Init() override;
    void OnBeforeSerialize() override;
    void OnAfterDeserialize() override {}

    static void Reflect(Engine::TypeBuilder<KilnDataMaster>& t) {
        t.Field("_soundVolume", &KilnDataMaster::_soundVolume)
            .Field("_musicVolume", &KilnDataMaster::_musicVolume);
    }

private:
    std::shared_ptr<KilnValue<float>> _soundVolume;
    std::shared_ptr<KilnValue<float>> _musicVolume;
};

}  // namespace KilnFramework::Runtime
