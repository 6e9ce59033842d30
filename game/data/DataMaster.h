#pragma once
// The game's saved progress (file "Game.DataMaster"): the current level index, one record per
// level, coins, the vibration setting and the remove-adverts flag. Loaded on first use, saved
// when the application pauses or quits. Every static member goes through instance(). Main thread.
//
// A stored level index below 0 or at kLevelIndexLimit and beyond can only come from a damaged
// file: it is brought into [0, kLevelIndexLimit) when the block loads, with a warning, so level
// loading and the level number shown keep working.
#include <map>
#include <memory>
#include <optional>
#include "engine/core/reflection/TypeRegistry.h"
#include "framework/core/data/KilnDataBlock.h"
#include "framework/core/data/KilnValue.h"
#include "game/data/LevelData.h"

namespace Game {

class DataMaster : public KilnFramework::Runtime::KilnDataBlock<DataMaster> {
public:
    template <class T>
    using Value = KilnFramework::Runtime::KilnValue<T>;

    static constexpr int kLevelIndexLimit = 1'000'000;

    static int levelIndex() { return instance()._levelIndex; }
    static void levelIndex(int v) { instance()._levelIndex = v; }
    static int resourceCoin() { return instance()._resourceCoin->value(); }
    static void resourceCoin(int v) { instance()._resourceCoin->value(v); }
    static Value<int>& resourceCoinValue() { return *instance()._resourceCoin; }
    static bool settingsVibration() { return instance()._settingsVibration->value(); }
    static void settingsVibration(bool v) { instance()._settingsVibration->value(v); }
    static bool removeAds() { return instance()._removeAds->value(); }
    static void removeAds(bool v) { instance()._removeAds->value(v); }
    static Value<bool>& removeAdsValue() { return *instance()._removeAds; }

    // The record of a level, made (0 stars, not rewarded) when missing; a negative index means
    // the current level.
    static LevelData& GetLevelData(int levelIndex);
    // The stars of levels 0 to levelCount - 1 (making missing records).
    static int GetTotalStar(int levelCount);
    // The records there are, by level index.
    static const std::map<int, LevelData>& levelDatas() { return *instance()._levelDatas; }

    void Init() override;

    static void Reflect(Engine::TypeBuilder<DataMaster>& t) {
        t.Field("_levelIndex", &DataMaster::_levelIndex)
            .Field("_levelDatas", &DataMaster::_levelDatas)
            .Field("_resourceCoin", &DataMaster::_resourceCoin)
            .Field("_settingsVibration", &DataMaster::_settingsVibration)
            .Field("_removeAds", &DataMaster::_removeAds);
    }

private:
    int _levelIndex = 0;
    std::optional<std::map<int, LevelData>> _levelDatas;
    std::shared_ptr<Value<int>> _resourceCoin;
    std::shared_ptr<Value<bool>> _settingsVibration;
    std::shared_ptr<Value<bool>> _removeAds;
};

}  // namespace Game
