#pragma once
// The persistent host of the routines RoutineUtility starts: it lives under "Singletons", so
// pending routines survive scene loads. Framework-internal. Main thread.
#include "framework/core/singletons/SceneSingleton.h"

namespace KilnFramework::Runtime {

class GlobalRoutine final : public SceneSingleton<GlobalRoutine> {};

}  // namespace KilnFramework::Runtime
