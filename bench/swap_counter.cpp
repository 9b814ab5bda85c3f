// Preloaded into a GLUT program: counts its buffer swaps and, when the
// process exits, writes "<swaps> <seconds from the first swap to the last>
// <milliseconds from SWAP_START_US to the end of the first swap>" to the file
// named by SWAP_COUNT_FILE. SWAP_START_US is the wall-clock time in
// microseconds at which the program was started (bash's $EPOCHREALTIME
// without its point); without it the last field is 0.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

long swaps = 0;
Clock::time_point first;
Clock::time_point last;
std::chrono::system_clock::time_point firstShown;

struct Report {
    Report() = default;
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;
    ~Report()
    {
        const char* path = std::getenv("SWAP_COUNT_FILE");
        if (path == nullptr || swaps == 0) {
            return;
        }
        if (FILE* out = std::fopen(path, "w")) {
            const std::chrono::duration<double> span = last - first;
            double startup = 0.0;
            if (const char* start = std::getenv("SWAP_START_US")) {
                const std::chrono::system_clock::time_point started{
                    std::chrono::microseconds(std::strtoll(start, nullptr, 10))};
                startup = std::chrono::duration<double, std::milli>(firstShown - started).count();
            }
            std::fprintf(out, "%ld %.6f %.3f\n", swaps - 1, span.count(), startup);
            std::fclose(out);
        }
    }
} report;

}  // namespace

extern "C" void glutSwapBuffers()
{
    using Swap = void (*)();
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glutSwapBuffers"));
    real();
    last = Clock::now();
    if (swaps++ == 0) {
        first = last;
        firstShown = std::chrono::system_clock::now();
    }
}
