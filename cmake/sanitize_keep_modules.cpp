// Linked into the sanitizer build's programs only (STENCIL_SANITIZE). The GL
// driver is a module that libGL unloads when the display closes at exit, before LeakSanitizer
// looks: its allocations would then show up without a library name and could not be told apart from
// ours. Keeping every module mapped lets the suppressions name the driver and the X libraries
// instead.
extern "C" int dlclose(void* /*handle*/)
{
    return 0;
}
