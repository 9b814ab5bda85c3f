// Preloaded into a GLUT program: counts its buffer swaps and, when the
// process exits, writes "<swaps> <seconds from the first swap to the last>"
// to the file named by SWAP_COUNT_FILE.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;

long swaps = 0;
Clock::time_point first;
Clock::time_point last;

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
            std::fprintf(out, "%ld %.6f\n", swaps - 1, span.count());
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
    }
}
