#pragma once
// Where the banner sits on the screen. The facade speaks the ad network's own banner positions,
// so the network manager passes them on unchanged.
#include "engine/services/AdTypes.h"

namespace Orvane {

using AdsBannerPosition = Engine::Services::AdPosition;

}  // namespace Orvane
