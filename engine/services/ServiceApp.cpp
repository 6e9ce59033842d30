/*
 * Keeps the dependency state in two atomics: the status the next check will report, and whether
 * the last completed check found the dependencies available. A check takes the status on the
 * calling thread and publishes readiness from a worker, so ready() does not change until that
 * worker has run.
 */
#include "engine/services/ServiceApp.h"

#include <atomic>
#include "engine/services/BackgroundTasks.h"

namespace Engine::Services {

namespace {
std::atomic<DependencyStatus> s_reportedStatus{DependencyStatus::Available};
std::atomic<bool> s_ready{false};
}  // namespace

std::string DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdaterequired:
            return "UnavailableUpdaterequired";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

void ServiceApp::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> onComplete) {
    DependencyStatus status = s_reportedStatus.load();
    BackgroundTasks::Run([status, onComplete = std::move(onComplete)] {
        // Set before the callback, so the callback can already use the services. A later check
        // with another status turns readiness off again.
        s_ready = status == DependencyStatus::Available;
        if (onComplete) onComplete(status);
    });
}

bool ServiceApp::ready() {
    return s_ready.load();
}

void ServiceApp::Shutdown() {
    BackgroundTasks::Shutdown();
}

// Affects checks started afterwards; one already started keeps its captured status, and ready()
// stays as it is.
void ServiceApp::SetDependencyStatusForTests(DependencyStatus status) {
    s_reportedStatus = status;
}

void ServiceApp::Reset() {
    s_reportedStatus = DependencyStatus::Available;
    s_ready = false;
    BackgroundTasks::Reopen();
}

}  // namespace Engine::Services
