#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/x11_property.h"
#include "tests/demo_process.h"
#include "tests/expected_title.h"
#include "tests/running_demo.h"
#include "tests/scene_picture.h"

namespace {

// Growth of resident memory allowed between two rounds of the same work,
// once the first round has warmed the driver's caches up.
constexpr long allowedGrowthKiB = 2048;

bool stillDrawing(const std::string& window)
{
    const Picture first = screenshot(window);
    return first.width > 0 && waitForAnotherFrame(window, first).rgb != first.rgb;
}

void expectFlatMemory(long earlierKiB, long laterKiB)
{
#ifdef STENCIL_SANITIZE
    // AddressSanitizer holds freed memory in quarantine on purpose, so
    // resident memory says nothing about leaks there; LeakSanitizer does.
    (void)earlierKiB;
    (void)laterKiB;
#else
    EXPECT_GT(earlierKiB, 0);
    EXPECT_LE(laterKiB - earlierKiB, allowedGrowthKiB)
        << "resident memory grew from " << earlierKiB << " KiB to " << laterKiB << " KiB";
#endif
}

// A fixed mmap threshold: glibc then gives every large freed block (the
// window's buffers after a resize) back to the system at once, instead of
// raising the threshold and keeping them in the heap, so resident memory
// measures what is in use.
class UnderLoad : public RunningDemo {
protected:
    UnderLoad() : RunningDemo({}, {"GLIBC_TUNABLES=glibc.malloc.mmap_threshold=131072"}) {}

    // After the load, the title as it was, byte for byte, in both forms;
    // then Escape, as after every running-demo test.
    void TearDown() override
    {
        if (!window.empty()) {
            EXPECT_EQ(windowProperty(std::stoul(window), "WM_NAME").bytes, latin1Title);
            EXPECT_EQ(windowProperty(std::stoul(window), "_NET_WM_NAME").bytes, utf8Title);
        }
        RunningDemo::TearDown();
    }

    // Waits until the diamond is back at its start, where every round of
    // key presses below leaves it: the events have all been handled then.
    void expectDiamondAtStart(float x)
    {
        const PictureCheck check =
            checkPicture(waitForPicture(window, 500, 500, x, 0.0F, 60.0), x, 0.0F);
        EXPECT_EQ(check.faults, 0) << "the key events did not bring it back: " << check.firstFault;
    }
};

TEST_F(UnderLoad, FloodOfHeldArrowKeys)
{
    // Thousands of repeats right, then as many left: the diamond leaves the
    // window and comes back, one step per event.
    constexpr int repeats = 1500;
    float x = 0.0F;
    std::vector<long> resident;
    for (int round = 0; round < 3; ++round) {
        sendKeys(window, "Right", repeats);
        sendKeys(window, "Left", repeats);
        for (int i = 0; i < repeats; ++i) {
            x += 0.2F;
        }
        for (int i = 0; i < repeats; ++i) {
            x -= 0.2F;
        }
        expectDiamondAtStart(x);
        if (HasFailure()) {
            return;
        }
        resident.push_back(demo->residentKiB());
    }
    EXPECT_TRUE(stillDrawing(window));
    expectFlatMemory(resident[1], resident[2]);
}

TEST_F(UnderLoad, StormOfResizes)
{
    // From a pixel wide to larger than the screen, and back.
    const std::vector<std::pair<int, int>> sizes = {
        {1, 1},       {2, 2},       {1, 600},    {600, 1},    {37, 23},   {320, 200}, {1000, 500},
        {1280, 1024}, {1600, 1200}, {2000, 400}, {400, 2000}, {799, 601}, {3, 900},   {500, 500}};
    std::vector<long> resident;
    for (int round = 0; round < 4; ++round) {
        for (const auto& [width, height] : sizes) {
            resize(window, width, height);
            sleepSeconds(0.05);  // the pace of the storm
        }
        // Back at 500 x 500 with the last size's mask in place: every resize
        // of the round has been handled.
        const Geometry g = waitForSize(window, 500, 500);
        ASSERT_EQ(g.width, 500);
        ASSERT_EQ(g.height, 500);
        const PictureCheck check =
            checkPicture(waitForPicture(window, 500, 500, 0.0F, 0.0F), 0.0F, 0.0F);
        ASSERT_EQ(check.faults, 0) << "round " << round << ": " << check.firstFault;
        resident.push_back(demo->residentKiB());
    }
    EXPECT_TRUE(stillDrawing(window));
    expectFlatMemory(resident[1], resident[3]);
}

TEST_F(UnderLoad, LongRunOfFrames)
{
    sleepSeconds(5.0);  // past start-up, where the driver settles
    const long early = demo->residentKiB();
    for (int i = 0; i < 5; ++i) {
        sleepSeconds(3.0);  // the length of the run
        ASSERT_TRUE(demo->running());
    }
    EXPECT_TRUE(stillDrawing(window));
    expectFlatMemory(early, demo->residentKiB());
}

}  // namespace
