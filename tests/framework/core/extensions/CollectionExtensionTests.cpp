/*
 * Checks the helpers that index, resize, swap, clone and shuffle arrays and lists, and those that
 * turn, measure and multiply vectors. Each test builds its own small containers and compares the
 * results with values worked out by hand. Picks from GetRandom depend on the engine's shared
 * generator, so that test seeds it before each run. Shuffles and index draws have no seed here, so
 * they are judged by properties: nothing lost, in range and evenly spread.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <array>
#include <memory>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>
#include "framework/core/extensions/ArrayExtensions.h"
#include "framework/core/extensions/ListExtensions.h"
#include "framework/core/extensions/SecureShuffle.h"
#include "framework/core/extensions/VectorExtensions.h"

using namespace KilnFramework::Runtime;
using Engine::Vector2;

namespace {

TEST(ArrayExtensions, LoopClampAndTryIndexing) {
    const std::array<int, 5> five{10, 11, 12, 13, 14};
    struct Case {
        int index, loop;
    };
    // The index wraps by the remainder: 5 % 5 = 0 gives 10, and 12 % 5 = 2 gives 12.
    for (Case c : {Case{0, 10}, Case{4, 14}, Case{5, 10}, Case{12, 12}})
        EXPECT_EQ(ArrayExtensions::GetLoop(five, c.index), c.loop) << c.index;
    // Negative indices do not wrap round to the end; they throw.
    EXPECT_THROW(ArrayExtensions::GetLoop(five, -1), std::out_of_range);

    std::vector<std::string> three{"a", "b", "c"};
    // -4 is pulled up to index 0, and 9 down to the last index, 2.
    EXPECT_EQ(ArrayExtensions::GetClamp(three, -4), "a");
    EXPECT_EQ(ArrayExtensions::GetClamp(three, 9), "c");
    EXPECT_EQ(ArrayExtensions::GetClamp(three, 1), "b");
    // Out of range gives a default-made element, "" here and 0 for int below, so a caller cannot
    // tell it from a stored element of that value.
    EXPECT_EQ(ArrayExtensions::GetTry(three, 3), "");
    EXPECT_EQ(ArrayExtensions::GetTry(three, -1), "");
    EXPECT_EQ(ArrayExtensions::GetTry(three, 2), "c");
    EXPECT_EQ(ArrayExtensions::First(three), "a");
    EXPECT_EQ(ArrayExtensions::Last(three), "c");

    std::vector<int> empty;
    // An empty array has no nearest element to clamp to and no length to wrap by, so these throw;
    // only GetTry has an answer.
    EXPECT_THROW(ArrayExtensions::GetClamp(empty, 0), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::GetLoop(empty, 0), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::GetRandom(empty), std::out_of_range);
    EXPECT_THROW(ArrayExtensions::First(empty), std::out_of_range);
    EXPECT_EQ(ArrayExtensions::GetTry(empty, 0), 0);

    // Element access answers a reference into the array.
    ArrayExtensions::GetLoop(three, 4) = "B";
    // 4 % 3 = 1, so the write went through to the second element.
    EXPECT_EQ(three[1], "B");
}

TEST(ArrayExtensions, GetRandomFollowsTheSharedSeedableGenerator) {
    const std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    auto draw = [&] {
        std::vector<int> picks;
        for (int i = 0; i < 20; ++i) picks.push_back(ArrayExtensions::GetRandom(values));
        return picks;
    };
    Engine::Random::InitState(7);
    std::vector<int> first = draw();
    Engine::Random::InitState(7);
    EXPECT_EQ(draw(), first);
    // Equal sequences alone would also come from a generator stuck on one value; this rules that
    // out.
    EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 20);
}

TEST(ArrayExtensions, ResizeMakesANewArrayAndSwapExchanges) {
    const int arr[] = {1, 2, 3};
    // The fill value is used only for added places: two nines when growing from 3 to 5, none when
    // shrinking.
    EXPECT_EQ(ArrayExtensions::Resize(arr, 5, 9), (std::vector<int>{1, 2, 3, 9, 9}));
    EXPECT_EQ(ArrayExtensions::Resize(arr, 2, 9), (std::vector<int>{1, 2}));
    EXPECT_EQ(ArrayExtensions::Resize(arr, 3, 9), (std::vector<int>{1, 2, 3}));
    // The source array keeps its contents, unlike with the list version, which changes the list it
    // is given.
    EXPECT_EQ(arr[2], 3);
    std::vector<int> v{1, 2, 3};
    ArrayExtensions::SwapElements(v, 0, 2);
    EXPECT_EQ(v, (std::vector<int>{3, 2, 1}));
    EXPECT_THROW(ArrayExtensions::SwapElements(v, 0, 3), std::out_of_range);
}

TEST(ListExtensions, ResizeInPlaceAndBoundsTests) {
    std::vector<char> list{'a', 'b'};
    ListExtensions::Resize(list, 4, '7');
    EXPECT_EQ(list, (std::vector<char>{'a', 'b', '7', '7'}));
    ListExtensions::Resize(list, 1, '7');
    EXPECT_EQ(list, (std::vector<char>{'a'}));

    const std::vector<int>* none = nullptr;
    std::vector<int> two{1, 2};
    // The bounds tests take a pointer, so a missing list can be asked about: any index is outside
    // it, and it counts as empty.
    EXPECT_TRUE(ListExtensions::IsOutOfBounds(none, 0));
    EXPECT_TRUE(ListExtensions::IsOutOfBounds(&two, -1));
    EXPECT_TRUE(ListExtensions::IsOutOfBounds(&two, 2));
    EXPECT_FALSE(ListExtensions::IsOutOfBounds(&two, 1));
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(none));
    std::vector<int> empty;
    EXPECT_TRUE(ListExtensions::IsNullOrEmpty(&empty));
    EXPECT_FALSE(ListExtensions::IsNullOrEmpty(&two));
    ListExtensions::Swap(two, 0, 1);
    EXPECT_EQ(two, (std::vector<int>{2, 1}));
    // After the swap the list is {2, 1}, and 3 % 2 = 1 picks the second element.
    EXPECT_EQ(ListExtensions::GetLoop(two, 3), 1);
}

// Adding 100 marks the copy: 1 becomes 101 only if the element's own Clone was called.
struct Cloneable {
    int value;
    std::unique_ptr<Cloneable> Clone() const { return std::make_unique<Cloneable>(Cloneable{value + 100}); }
};

TEST(ListExtensions, CloneUsesEachElementsCloneOperation) {
    std::vector<std::unique_ptr<Cloneable>> list;
    list.push_back(std::make_unique<Cloneable>(Cloneable{1}));
    list.push_back(std::make_unique<Cloneable>(Cloneable{2}));
    auto copy = ListExtensions::Clone(list);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(copy[0].get(), list[0].get());
    EXPECT_EQ(copy[0]->value, 101);
    EXPECT_EQ(copy[1]->value, 102);
}

TEST(Shuffle, ShufflesOfAnySizeEndAndArePermutations) {
    // 0 and 1 leave nothing to exchange; 255, 256 and 300 lie on both sides of what one byte can
    // count.
    for (int n : {0, 1, 2, 10, 255, 256, 300, 5000}) {
        std::vector<int> v(static_cast<size_t>(n));
        std::iota(v.begin(), v.end(), 0);
        ListExtensions::Shuffle(v);
        std::vector<int> sorted = v;
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> identity(static_cast<size_t>(n));
        std::iota(identity.begin(), identity.end(), 0);
        // Sorted again, the shuffled values must be 0 to n - 1, which fails if one was lost or
        // doubled.
        EXPECT_EQ(sorted, identity) << n;
        // Small lists often come out unchanged, with two elements half of the time, so only longer
        // ones must differ.
        if (n >= 10) {
            EXPECT_NE(v, identity) << n;  // 1 in 10! odds of a false alarm at worst
        }
    }
    std::array<int, 3> arr{1, 2, 3};
    ArrayExtensions::Shuffle(arr);
    EXPECT_EQ(arr[0] + arr[1] + arr[2], 6);
}

TEST(Shuffle, IndexDrawsAreInRangeAndEven) {
    // 70000 is beyond what 16 bits can hold, so the wide rule needs more than two bytes there.
    for (size_t n : {2u, 3u, 200u, 255u, 256u, 300u, 70000u}) {
        for (int i = 0; i < 200; ++i) ASSERT_LT(detail::SecureIndexBelow(n), n);
    }
    // Every value about equally often, for the byte rule (3) and the wide rule (300): about five
    // standard deviations of slack.
    struct Case {
        size_t n;
        int perValue, slack;
    };
    // For 3, there are 30000 draws with a standard deviation of about 82; for 300, 120000 draws
    // with about 20. The slacks are 450 and 100.
    for (Case c : {Case{3, 10000, 450}, Case{300, 400, 100}}) {
        std::vector<int> counts(c.n);
        for (size_t i = 0; i < c.n * static_cast<size_t>(c.perValue); ++i)
            ++counts[detail::SecureIndexBelow(c.n)];
        for (size_t k = 0; k < c.n; ++k) EXPECT_NEAR(counts[k], c.perValue, c.slack) << c.n << " " << k;
    }
}

TEST(VectorExtensions, AnglesAndRotation) {
    struct Case {
        Vector2 v;
        float angle;
    };
    // Angles start at up and grow clockwise, so right is 90 and left is 270, not -90.
    for (Case c :
         {Case{{0, 1}, 0}, Case{{1, 0}, 90}, Case{{0, -1}, 180}, Case{{-1, 0}, 270}, Case{{-1, 1}, 315}})
        EXPECT_NEAR(Vector2Extensions::ToAngle(c.v), c.angle, 1e-3) << c.v.x << "," << c.v.y;
    // The raw angle is a hair below zero, and adding 360 to it in float rounds to exactly 360; the
    // result must still stay below 360.
    float nearlyUp = Vector2Extensions::ToAngle({-1e-9f, 1});
    EXPECT_GE(nearlyUp, 0);
    EXPECT_LT(nearlyUp, 360);

    // Rotation goes counterclockwise, against the direction in which ToAngle counts: right turned
    // by 90 is up.
    Vector2 turned = Vector2Extensions::Rotate({1, 0}, 90);
    EXPECT_NEAR(turned.x, 0, 1e-5);
    EXPECT_NEAR(turned.y, 1, 1e-5);
    Vector2 back = Vector2Extensions::RotateRadians({0, 2}, 3.14159265f / 2);
    EXPECT_NEAR(back.x, -2, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    EXPECT_EQ(Vector2Extensions::MultipliedBy({2, 3}, {4, 5}), Vector2(8, 15));
    EXPECT_EQ(Vector3Extensions::MultipliedBy({1, 2, 3}, {2, 2, 2}), Engine::Vector3(2, 4, 6));
}

TEST(VectorExtensions, RandomWithinKeepsToItsRange) {
    for (int i = 0; i < 200; ++i) {
        // With the upper end left out, {3, 4} can only give 3.
        EXPECT_EQ(Vector2IntExtensions::RandomWithin({3, 4}), 3);  // upper end excluded
        float f = Vector2Extensions::RandomWithin({1.5f, 2.5f});
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
}

}  // namespace
