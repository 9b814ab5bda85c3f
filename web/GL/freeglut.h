// Emscripten ships freeglut's standard API header alone; the scene includes it by this name.
#include <GL/freeglut_std.h>
