#pragma once
// Where the banner sits on the screen. The numbers are the ad network's own banner positions, so
// the network manager passes them on unchanged.
#include <cstdint>

namespace Orvane {

enum class AdsBannerPosition : int32_t {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6,
};

}  // namespace Orvane
