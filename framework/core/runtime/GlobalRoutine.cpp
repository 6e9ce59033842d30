/*
 * Registers the host's type, which gives its scene object its name.
 */
#include "framework/core/runtime/GlobalRoutine.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::GlobalRoutine, "KilnFramework.Runtime.GlobalRoutine")
