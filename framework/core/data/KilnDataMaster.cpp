#include "framework/core/data/KilnDataMaster.h"

#include <algorithm>
#include <cmath>

namespace KilnFramework::Runtime {

// The base call comes first; the defaults then fill only the volumes that loading left empty.
void KilnDataMaster::Init() {
    KilnDataBlock::Init();
    if (!_soundVolume) _soundVolume = std::make_shared<KilnValue<float>>(1.0f);
    if (!_musicVolume) _musicVolume = std::make_shared<KilnValue<float>>(1.0f);
}

namespace {
void KeepInRange(const std::shared_ptr<KilnValue<float>>& volume) {
    if (!volume) return;
    float v = volume->value();
    // NaN is tested separately because clamp would let it through. For the rest, 1.5 becomes 1 and
    // -0.2 becomes 0; a volume already in range is equal, so its listeners hear nothing.
    volume->value(std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f));
}
}  // namespace

void KilnDataMaster::OnBeforeSerialize() {
    KeepInRange(_soundVolume);
    KeepInRange(_musicVolume);
}

}  // namespace KilnFramework::Runtime

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::KilnDataMaster, "KilnFramework.Runtime.KilnDataMaster")
