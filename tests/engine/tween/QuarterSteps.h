#pragma once
// The tween tests step the manual clock in quarter seconds, which floats hold exactly.
inline constexpr double kQuarter = 0.25;
