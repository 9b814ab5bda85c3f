// Times the program's frame against the same window's ceiling (a frame that
// only clears and swaps) and a mask rebuild, at two window sizes, and counts
// the heap allocations the program's own code makes per frame.
#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/window.h"
#include "scene/scene.h"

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

void pump()
{
    for (int i = 0; i < 10; ++i) {
        glutMainLoopEvent();
    }
}

void ensureWindowSize(int size)
{
    if (glutGet(GLUT_WINDOW_WIDTH) == size && glutGet(GLUT_WINDOW_HEIGHT) == size) {
        return;
    }
    // Mesa's software drawable takes a new size after a swap.
    glutSwapBuffers();
    glutReshapeWindow(size, size);
    for (int i = 0;
         i < 5000 && (glutGet(GLUT_WINDOW_WIDTH) != size || glutGet(GLUT_WINDOW_HEIGHT) != size);
         ++i) {
        glutMainLoopEvent();
    }
    pump();
    display();
}

void programFrame(benchmark::State& state)
{
    ensureWindowSize(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        display();
    }
}

void ceilingFrame(benchmark::State& state)
{
    ensureWindowSize(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glutSwapBuffers();
    }
}

void maskRebuild(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    ensureWindowSize(size);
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
    openWindow(&argc, argv);
    pump();

    const int sizes[] = {500, 1000};
    for (const int size : sizes) {
        // Wall-clock time: the rasteriser's own threads do much of the work.
        for (auto* b : {benchmark::RegisterBenchmark("frame", programFrame),
                        benchmark::RegisterBenchmark("ceiling", ceilingFrame),
                        benchmark::RegisterBenchmark("maskRebuild", maskRebuild)}) {
            b->Arg(size)->Unit(benchmark::kMillisecond)->UseRealTime();
        }
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);

    std::printf("\n%-10s %12s %12s %8s %14s\n", "window", "frame ms", "ceiling ms", "ratio",
                "mask ms");
    for (const int size : sizes) {
        const std::string arg = "/" + std::to_string(size);
        const double frame = collector.median("frame" + arg);
        const double ceiling = collector.median("ceiling" + arg);
        const double mask = collector.median("maskRebuild" + arg);
        std::printf("%4dx%-5d %12.3f %12.3f %8.2f %14.3f\n", size, size, frame, ceiling,
                    ceiling > 0.0 ? frame / ceiling : 0.0, mask);
    }
    constexpr int frames = 1000;
    const long allocations = allocationsOverFrames(frames);
    std::printf("\nheap allocations by the program's own code over %d frames: %ld\n", frames,
                allocations);
    benchmark::Shutdown();
    return 0;
}
