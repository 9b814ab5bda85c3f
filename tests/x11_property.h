#pragma once

#include <string>

// A text property of the current GLX drawable (the GLUT window), as raw
// bytes, and the name of the type the server holds it as.
struct WindowProperty {
    std::string type;
    std::string bytes;
};

WindowProperty windowProperty(const char* name);
