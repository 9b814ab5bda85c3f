#include "platform/text.h"

const char* tr(const char* /*context*/, const char* english)
{
    return english;
}

std::string fill(const std::string& sentence, const Filling& values)
{
    std::string out = sentence;
    for (const auto& [name, value] : values) {
        const std::string placeholder = std::string("{") + name + "}";
        for (std::size_t at = out.find(placeholder); at != std::string::npos;
             at = out.find(placeholder, at + value.size())) {
            out.replace(at, placeholder.size(), value);
        }
    }
    return out;
}
