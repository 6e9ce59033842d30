#pragma once
// The saved record of one level: the best star count and whether its coin reward was collected.
// The star count of the last play in this run is not saved.
#include <algorithm>
#include "engine/core/reflection/TypeRegistry.h"

namespace Game {

class LevelData {
public:
    int star() const { return _star; }
    int starThisSession() const { return _starThisSession; }
    bool isRewarded() const { return _isRewarded; }

    void Reward() { _isRewarded = true; }
    void SetStar(int star) {
        _starThisSession = star;
        _star = std::max(_star, star);
    }
    // A play that did not earn its stars (a loss): the session count only.
    void SetStarThisSession(int star) { _starThisSession = star; }

    static void Reflect(Engine::TypeBuilder<LevelData>& t) {
        t.Field("_star", &LevelData::_star).Field("_isRewarded", &LevelData::_isRewarded);
    }

private:
    int _star = 0;
    bool _isRewarded = false;
    int _starThisSession = 0;
};

}  // namespace Game
