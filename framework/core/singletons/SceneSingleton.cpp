/*
 * Collects the reset functions that singleton types add on first use, and runs them in that order
 * from a single startup hook.
 */
#include "framework/core/singletons/SceneSingleton.h"

#include <vector>
#include "engine/core/runtime/Runtime.h"

namespace KilnFramework::Runtime::detail {

namespace {
// A function-local static is built at the first call, so adding a reset works even during another
// file's static initialisation.
std::vector<void (*)()>& Resets() {
    static std::vector<void (*)()> resets;
    return resets;
}
[[maybe_unused]] const bool s_hooked = (Engine::Runtime::AddStartupHook([] {
                                            for (auto reset : Resets()) reset();
                                        }),
                                        true);
}  // namespace

void AddRunReset(void (*reset)()) {
    Resets().push_back(reset);
}

}  // namespace KilnFramework::Runtime::detail
