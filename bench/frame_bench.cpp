// Times the program's frame against the same window's ceiling (a frame that
// only clears and swaps) and a mask rebuild, at two window sizes, and counts
// the heap allocations the program's own code makes per frame. Prints, last,
// one line "ratio WIDTHxHEIGHT FRAME/CEILING" per size.
// Usage: frame-bench [seconds of paired frames at 500x500, more in proportion
// for larger windows] [Google Benchmark flags]
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "platform/window.h"
#include "scene/scene.h"
#include "support/event_pump.h"

// Every allocation made by the objects linked statically into this program
// (the scene, the window code and this file) goes through these wrappers;
// the GL driver's shared libraries do not.
namespace {
long ownAllocations = 0;
}

// NOLINTBEGIN(bugprone-reserved-identifier,readability-identifier-naming)
extern "C" {
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* block, std::size_t size);
void* __wrap_malloc(std::size_t size)
{
    ++ownAllocations;
    return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size)
{
    ++ownAllocations;
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, std::size_t size)
{
    ++ownAllocations;
    return __real_realloc(block, size);
}
void* __real__Znwm(std::size_t size);
void* __real__Znam(std::size_t size);
void* __wrap__Znwm(std::size_t size)
{
    ++ownAllocations;
    return __real__Znwm(size);
}
void* __wrap__Znam(std::size_t size)
{
    ++ownAllocations;
    return __real__Znam(size);
}
}
// NOLINTEND(bugprone-reserved-identifier,readability-identifier-naming)

namespace {

void ensureWindowSize(int size)
{
    if (glutGet(GLUT_WINDOW_WIDTH) == size && glutGet(GLUT_WINDOW_HEIGHT) == size) {
        return;
    }
    // Mesa's software drawable takes a new size after a swap.
    glutSwapBuffers();
    glutReshapeWindow(size, size);
    pumpEventsUntil([size] {
        return glutGet(GLUT_WINDOW_WIDTH) == size && glutGet(GLUT_WINDOW_HEIGHT) == size;
    });
    pumpEvents();
    display();
}

// Without direct rendering a swap hands the finished image to the X server,
// which copies it into the window on its own time. A batch of frames is
// therefore timed up to the moment the server has taken the last of them:
// the GL work finished, then a round trip, which the server answers only
// after every request before it.
void finishFrame()
{
    glFinish();
    XSync(glXGetCurrentDisplay(), False);
}

// Times a batch of frames up to the server's completion of the last, in
// milliseconds per frame.
template <typename Frame> double msPerFrame(int frames, Frame frame)
{
    finishFrame();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        frame();
    }
    finishFrame();
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / frames;
}

void ceilingFrame()
{
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glutSwapBuffers();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

double quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(
        std::lround(q * static_cast<double>(values.size() - 1)))];
}

struct Round {
    double frame;    // ms per frame
    double ceiling;  // ms per clear-and-swap
};

struct Paired {
    double frame;    // median ms per frame, over the rounds kept
    double ceiling;  // median ms per clear-and-swap
    double ratio;    // median of the kept rounds' frame / ceiling
    double low;      // quartiles of those ratios
    double high;
    int kept;
    int rounds;
};

// The program's frame against the ceiling in alternating batches, so that
// both see the same machine: on a shared machine the speed of memory and of
// the cores drifts by a factor of two within seconds, which a ratio of two
// separately taken medians does not survive. A batch is 45 frames, a quarter
// turn of the spinning cube, after which the picture repeats: every batch
// draws the same pictures. Other work on the machine only ever slows a round
// down, and squeezes the ratio towards 1 as it does (the waits it adds are
// the same for both), so only the fastest quarter of the rounds counts.
Paired pairFrameWithCeiling(int size, double seconds)
{
    constexpr int batch = 45;
    ensureWindowSize(size);
    msPerFrame(2 * batch, display);
    msPerFrame(2 * batch, ceilingFrame);
    std::vector<Round> rounds;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<long>(seconds * 1000.0));
    while (rounds.size() < 40 || std::chrono::steady_clock::now() < end) {
        // Each order half the time, so that neither always runs first.
        Round round{};
        if (rounds.size() % 2 == 0) {
            round.frame = msPerFrame(batch, display);
            round.ceiling = msPerFrame(batch, ceilingFrame);
        } else {
            round.ceiling = msPerFrame(batch, ceilingFrame);
            round.frame = msPerFrame(batch, display);
        }
        rounds.push_back(round);
    }
    std::vector<Round> fastest = rounds;
    std::sort(fastest.begin(), fastest.end(), [](const Round& a, const Round& b) {
        return a.frame + a.ceiling < b.frame + b.ceiling;
    });
    fastest.resize(fastest.size() / 4);
    std::vector<double> frames;
    std::vector<double> ceilings;
    std::vector<double> ratios;
    for (const Round& round : fastest) {
        frames.push_back(round.frame);
        ceilings.push_back(round.ceiling);
        ratios.push_back(round.frame / round.ceiling);
    }
    return {median(frames),
            median(ceilings),
            median(ratios),
            quantile(ratios, 0.25),
            quantile(ratios, 0.75),
            static_cast<int>(fastest.size()),
            static_cast<int>(rounds.size())};
}

// A pairing whose kept ratios spread widely was disturbed for most of its
// run (the whole machine slowed, which no choice of rounds undoes): it is
// taken again, up to three times, and the steadiest one counts.
Paired steadyPairing(int size, double seconds, int* tries)
{
    constexpr double steadySpread = 0.04;  // quartiles within 4 % of the ratio
    constexpr int maximumTries = 3;
    const auto spread = [](const Paired& p) { return (p.high - p.low) / p.ratio; };
    Paired best = pairFrameWithCeiling(size, seconds);
    *tries = 1;
    while (spread(best) > steadySpread && *tries < maximumTries) {
        const Paired again = pairFrameWithCeiling(size, seconds);
        ++*tries;
        if (spread(again) < spread(best)) {
            best = again;
        }
    }
    return best;
}

void maskRebuild(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    ensureWindowSize(size);
    finishFrame();
    for (auto _ : state) {
        reshape(size, size);
        glFinish();
    }
    display();
}

// Collects the time of every repetition so that the summary can quote
// medians and ratios, and prints the usual table meanwhile.
class Collector : public benchmark::ConsoleReporter {
public:
    Collector() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const std::string name = run.run_name.function_name + "/" + run.run_name.args;
            if (run.error_occurred) {
                continue;
            }
            if (run.run_type == Run::RT_Iteration) {
                times[name].push_back(run.GetAdjustedRealTime());
            } else if (run.aggregate_name == "median") {
                medians[name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    [[nodiscard]] double median(const std::string& name) const
    {
        const auto reported = medians.find(name);
        if (reported != medians.end()) {
            return reported->second;
        }
        const auto found = times.find(name);
        if (found == times.end() || found->second.empty()) {
            return 0.0;
        }
        std::vector<double> sorted = found->second;
        std::sort(sorted.begin(), sorted.end());
        const std::size_t middle = sorted.size() / 2;
        return sorted.size() % 2 == 1 ? sorted[middle]
                                      : (sorted[middle - 1] + sorted[middle]) / 2.0;
    }

private:
    std::map<std::string, std::vector<double>> times;
    std::map<std::string, double> medians;
};

long allocationsOverFrames(int frames)
{
    ensureWindowSize(500);
    for (int i = 0; i < 50; ++i) {
        display();
    }
    const long before = ownAllocations;
    for (int i = 0; i < frames; ++i) {
        display();
    }
    return ownAllocations - before;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 4.0;
    openWindow(&argc, argv);
    pumpEvents();

    const int sizes[] = {500, 1000};
    for (const int size : sizes) {
        benchmark::RegisterBenchmark("maskRebuild", maskRebuild)
            ->Arg(size)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();  // the rasteriser's own threads do much of the work
    }
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::vector<Paired> paired(std::size(sizes));
    std::vector<int> tries(std::size(sizes));
    for (std::size_t i = 0; i < paired.size(); ++i) {
        // Larger windows draw fewer rounds a second: give them longer.
        paired[i] = steadyPairing(sizes[i], seconds * sizes[i] / 500.0, &tries[i]);
    }
    std::printf("\n%-10s %10s %12s %8s %16s %12s %6s %10s\n", "window", "frame ms", "ceiling ms",
                "ratio", "ratio quartiles", "rounds kept", "tries", "mask ms");
    for (std::size_t i = 0; i < paired.size(); ++i) {
        const Paired& p = paired[i];
        std::printf("%4dx%-5d %10.3f %12.3f %8.3f %7.3f..%-7.3f %5d of %-4d %6d %10.3f\n", sizes[i],
                    sizes[i], p.frame, p.ceiling, p.ratio, p.low, p.high, p.kept, p.rounds,
                    tries[i], collector.median("maskRebuild/" + std::to_string(sizes[i])));
    }
    constexpr int frames = 1000;
    const long allocations = allocationsOverFrames(frames);
    std::printf("\nheap allocations by the program's own code over %d frames: %ld\n\n", frames,
                allocations);
    // For scripts/bench, which weighs it against what else ran on its CPUs.
    std::printf("cpu ticks %lld\n",
                static_cast<long long>(std::clock()) * sysconf(_SC_CLK_TCK) / CLOCKS_PER_SEC);
    for (std::size_t i = 0; i < paired.size(); ++i) {
        std::printf("ratio %dx%d %.2f\n", sizes[i], sizes[i], paired[i].ratio);
    }
    benchmark::Shutdown();
    return 0;
}
