/*
 * Repairs the saved block after loading and serves the per-level records. Init fills whatever the
 * stored data left empty, and the static accessors depend on that because they dereference the
 * pointers unchecked. GetTotalStar sums through GetLevelData, so both share its creation of
 * records.
 */
#include "game/data/DataMaster.h"

#include <algorithm>
#include <string>
#include "engine/core/logging/Log.h"

namespace Game {

void DataMaster::Init() {
    KilnDataBlock::Init();
    if (_levelIndex < 0 || _levelIndex >= kLevelIndexLimit) {
        // A stored -5 becomes 0, and 1000000 becomes 999999.
        int kept = std::clamp(_levelIndex, 0, kLevelIndexLimit - 1);
        Engine::Debug::LogWarning("Game.DataMaster: stored level index " + std::to_string(_levelIndex) +
                                  " is out of range, continuing at " + std::to_string(kept));
        _levelIndex = kept;
    }
    // Defaults go only into empty members, so loaded values survive.
    if (!_levelDatas) _levelDatas.emplace();
    if (!_resourceCoin) _resourceCoin = std::make_shared<Value<int>>(0);
    if (!_settingsVibration) _settingsVibration = std::make_shared<Value<bool>>(true);
    if (!_removeAds) _removeAds = std::make_shared<Value<bool>>(false);
}

LevelData& DataMaster::GetLevelData(int levelIndex) {
    DataMaster& data = instance();
    if (levelIndex < 0) levelIndex = data._levelIndex;
    // Inserting into a map leaves references to its other records valid.
    return (*data._levelDatas)[levelIndex];
}

int DataMaster::GetTotalStar(int levelCount) {
    int total = 0;
    for (int i = 0; i < levelCount; ++i) total += GetLevelData(i).star();
    return total;
}

}  // namespace Game

ENGINE_REGISTER_TYPE(Game::DataMaster, "Game.DataMaster")
ENGINE_REGISTER_TYPE(Game::LevelData, "Game.LevelData")
