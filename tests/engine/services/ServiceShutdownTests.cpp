// The end of a process with a remote-config fetch still running. The child process runs under
// the test build's sanitizers: a worker that meets a destroyed service ends it with an error.
#include <gtest/gtest.h>
#include <chrono>
#include <cstdlib>
#include <thread>
#include "engine/services/BackgroundTasks.h"
#include "engine/services/RemoteConfigService.h"
#include "engine/services/ServiceApp.h"
#include "engine/services/ServiceDataFolder.h"

namespace Services = Engine::Services;

namespace {
// The start as the SDK runs it: the dependency check first (so the worker list exists before
// the remote-config service), then a fetch whose completion is still busy when the process ends.
void StartAFetchThatOutlastsMain() {
    Services::ServiceDataFolder::Set("/nonexistent/pawlo-shutdown-test");
    Services::ServiceApp::CheckAndFixDependenciesAsync(nullptr);
    Services::BackgroundTasks::WaitIdle();
    auto& remote = Services::RemoteConfigService::Instance();
    remote.SetDefaultsAsync({{"timeBetweenShowInterstitial", "45"}}, nullptr);
    Services::BackgroundTasks::WaitIdle();
    remote.FetchAndActivateAsync([](bool) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Services::RemoteConfigService::Instance().GetValue("timeBetweenShowInterstitial");
    });
}
}  // namespace

TEST(ServiceShutdown, AFetchStillRunningAtExitIsJoinedBeforeStaticTeardown) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartAFetchThatOutlastsMain();
            Services::ServiceApp::Shutdown();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST(ServiceShutdown, NoWorkStartsAfterShutdownUntilTheServicesAreReset) {
    Services::ServiceApp::Shutdown();
    bool ran = false;
    Services::BackgroundTasks::Run([&] { ran = true; });
    Services::BackgroundTasks::WaitIdle();
    EXPECT_FALSE(ran);

    Services::ServiceApp::Reset();
    Services::BackgroundTasks::Run([&] { ran = true; });
    Services::BackgroundTasks::WaitIdle();
    EXPECT_TRUE(ran);
}
