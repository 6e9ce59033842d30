// The end of a headless run: the runner shuts the services down after the engine, so no worker
// (the splash's remote-config fetch) is left to meet destroyed services at static teardown.
#include <gtest/gtest.h>
#include "app/HeadlessRunner.h"
#include "engine/services/BackgroundTasks.h"
#include "tests/engine/services/ServiceTestFolder.h"

namespace Services = Engine::Services;

namespace {

bool BackgroundWorkRuns() {
    bool ran = false;
    Services::BackgroundTasks::Run([&ran] { ran = true; });
    Services::BackgroundTasks::WaitIdle();
    return ran;
}

TEST(RunnerShutdown, AHeadlessRunsEndShutsTheServicesDown) {
    TestSupport::ServiceTestFolder folder;
    ASSERT_TRUE(BackgroundWorkRuns());
    {
        App::HeadlessRunner runner;
        ASSERT_TRUE(runner.Start());  // the splash, which starts the SDK and its fetch
        runner.RunFrames(10);
    }
    EXPECT_FALSE(BackgroundWorkRuns());
}

}  // namespace
