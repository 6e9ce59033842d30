/*
 * Enters GlobalRoutine in the type registry under its namespace-qualified name.
 */
#include "framework/core/GlobalRoutine.h"

ENGINE_REGISTER_TYPE(KilnFramework::Runtime::GlobalRoutine, "KilnFramework.Runtime.GlobalRoutine")
