// The steady state of stepping bodies with contacts allocates nothing.
#include <gtest/gtest.h>
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/BodyPile.h"
#include "tests/engine/physics/PhysicsTestSupport.h"
#include "tests/support/AllocationCounter.h"

using namespace Engine;

namespace {

class PhysicsAllocationTest : public PhysicsTests::PhysicsFixture {};

TEST_F(PhysicsAllocationTest, FramesWithSteppingBodiesAllocateNothingAfterWarmUp) {
    TestSupport::BodyPileLayout layout;
    layout.count = 60;
    TestSupport::BuildBodyPile(layout);
    auto* mover = Box("Mover", {0, 10}, {1, 0.2f}, true, RigidbodyType2D::Kinematic);
    Steps(30);  // warm-up: contact pools and buffers reach their size
    TestSupport::AllocationCounter counter;
    for (int i = 0; i < 30; ++i) {
        Body(mover)->MovePosition({0.01f * i, 10});
        Body(mover)->AddForce({1, 0});
        Steps(1);
        (void)Physics2D::Raycast({-10, 0.2f}, {1, 0}, 20);
    }
    EXPECT_EQ(counter.count(), 0u);
    EXPECT_GT(Physics2D::Raycast({0, 5}, {0, -1}, 10).distance(), 0);  // the pile is there
}

}  // namespace
