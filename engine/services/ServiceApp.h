#pragma once
// The platform app shared by the analytics and remote-config stand-ins: before either may be used
// the caller checks (and would fix) the service dependencies. The check completes on a worker
// thread with a status; only `Available` makes the services usable. Tests choose the status.
#include <functional>
#include <string>

namespace Engine::Services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};
std::string DependencyStatusName(DependencyStatus status);

class ServiceApp {
public:
    // Starts the check; `onComplete` runs on a worker thread with the status.
    static void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete);
    // True once a check completed with `Available`. Any thread.
    static bool ready();
    // The services' end: no asynchronous work starts any more and the workers still running are
    // joined. The application runs it after the engine's shutdown, before static teardown.
    // Main thread; idempotent.
    static void Shutdown();

    // Test hooks: the status the next checks report (Available by default); Reset restores it,
    // forgets an earlier check and undoes a Shutdown.
    static void SetDependencyStatusForTests(DependencyStatus status);
    static void Reset();
};

}  // namespace Engine::Services
