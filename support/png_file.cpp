/*
 * Encodes rows of pixels as a PNG through libpng and puts the result in place by a rename.
 * writePng builds the row pointers, opens the temporary file and hands both to encode, which makes
 * the libpng calls. The two share an ErrorState: on an error onPngError stores the message there
 * and jumps back into encode, which cleans up and returns false. writePng then closes the file and
 * either renames it or removes it.
 */
#include "support/png_file.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>

namespace {

// libpng reports errors by longjmp; the handler keeps its message.
struct ErrorState {
    std::jmp_buf jump;
    std::string message;
};

// Gets back the ErrorState that encode gave to png_create_write_struct. The message is copied
// before the jump, and the jump is needed because libpng does not allow its error handler to
// return.
[[noreturn]] void onPngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<ErrorState*>(png_get_error_ptr(png));
    state->message = message;
    std::longjmp(state->jump, 1);
}

// Given to libpng so that warnings are dropped instead of printed to stderr.
void onPngWarning(png_structp /*png*/, png_const_charp /*message*/) {}

// Everything that touches libpng, apart from the C++ objects of the caller,
// so that its longjmp skips no destructor.
bool encode(std::FILE* file, int width, int height, int channels,
            const std::vector<png_bytep>& rows, ErrorState* state)
{
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, state, onPngError, onPngWarning);
    if (png == nullptr) {
        state->message = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    // setjmp returns 0 when it is called; an error in the writing calls below returns here a
    // second time with 1 and shares the cleanup of a failed info struct. Both pointers are set
    // before setjmp and stay unchanged during the writing, so they still hold after the jump.
    if (info == nullptr || setjmp(state->jump) != 0) {  // NOLINT(cert-err52-cpp)
        png_destroy_write_struct(&png, &info);
        if (state->message.empty()) {
            state->message = "out of memory";
        }
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 channels == 1   ? PNG_COLOR_TYPE_GRAY
                 : channels == 4 ? PNG_COLOR_TYPE_RGBA
                                 : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::string writePng(const std::string& path, int width, int height, int channels,
                     const std::vector<unsigned char>& topFirst)
{
    const std::size_t stride = static_cast<std::size_t>(width) * static_cast<std::size_t>(channels);
    std::vector<png_bytep> rows(static_cast<std::size_t>(height));
    for (std::size_t y = 0; y < rows.size(); ++y) {
        // Points into the caller's buffer without copying, so topFirst must outlive the encoding.
        // The cast is there because libpng's row type is not const.
        rows[y] = const_cast<png_bytep>(topFirst.data() + y * stride);
    }

    const std::string temporary = path + ".part";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return "cannot write " + path + ": " + std::strerror(errno);
    }
    ErrorState state;
    const bool encoded = encode(file, width, height, channels, rows, &state);
    // Closed whether or not the encoding worked. The result matters too, since buffered bytes may
    // be written only now and a full disk can show up here.
    const bool closed = std::fclose(file) == 0;
    if (!encoded || !closed) {
        std::remove(temporary.c_str());
        return "cannot write " + path + ": " + (encoded ? std::strerror(errno) : state.message);
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        // Copied before the removal, which could change errno.
        const std::string reason = std::strerror(errno);
        std::remove(temporary.c_str());
        return "cannot write " + path + ": " + reason;
    }
    return {};
}
