#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "support/probe.h"
#include "support/readback.h"
#include "tests/harness.h"

// The probes and the read-back under them, against buffers whose contents
// the test writes itself: a probe that passes a wrong value is a hole under
// every test that asks it.

namespace {

// Every buffer holds its base value, but for a spot of six pixels; the
// first of them, row by row from the bottom, is the spot's corner.
constexpr PixelArea probeSpot{30, 20, 3, 2};
constexpr Rgb probeBaseColour{40, 120, 200};
constexpr int probeBaseStencil = 0x5a;
// Cleared depth is converted to the buffer's fixed point and back: 1 and 0
// are the values that come back exactly.
constexpr float probeBaseDepth = 1.0F;

bool insideProbeSpot(int x, int y)
{
    return x >= probeSpot.x && x < probeSpot.x + probeSpot.width && y >= probeSpot.y &&
           y < probeSpot.y + probeSpot.height;
}

void clearProbedColour(Rgb c)
{
    glClearColor(static_cast<float>(c.r) / 255.0F, static_cast<float>(c.g) / 255.0F,
                 static_cast<float>(c.b) / 255.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
}

void clearProbedStencil(int value)
{
    glClearStencil(value);
    glClear(GL_STENCIL_BUFFER_BIT);
}

void clearProbedDepth(double value)
{
    glClearDepth(value);
    glClear(GL_DEPTH_BUFFER_BIT);
}

// `clear` over the spot alone.
void clearProbeSpot(const std::function<void()>& clear)
{
    glEnable(GL_SCISSOR_TEST);
    glScissor(probeSpot.x, probeSpot.y, probeSpot.width, probeSpot.height);
    clear();
    glDisable(GL_SCISSOR_TEST);
}

// Back buffers holding the base values everywhere (the spot is each case's),
// the scene's clear values and write masks given back afterwards.
template <class Base> class ProbedBuffers : public FreshScene<Base> {
protected:
    void SetUp() override
    {
        FreshScene<Base>::SetUp();
        glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                     GL_SCISSOR_BIT);
        GLint bits[3] = {};
        glGetIntegerv(GL_RED_BITS, &bits[0]);
        glGetIntegerv(GL_GREEN_BITS, &bits[1]);
        glGetIntegerv(GL_BLUE_BITS, &bits[2]);
        // The cases are written in bytes, one of 255 a step.
        ASSERT_TRUE(bits[0] == 8 && bits[1] == 8 && bits[2] == 8)
            << bits[0] << " " << bits[1] << " " << bits[2];
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
        clearProbedColour(probeBaseColour);
        clearProbedStencil(probeBaseStencil);
        clearProbedDepth(probeBaseDepth);
    }
    void TearDown() override
    {
        glPopAttrib();
        expectNoGlError("the probes");
        FreshScene<Base>::TearDown();
    }
};

enum class ProbedBuffer { colour, stencil, depth };

struct ProbeMismatch {
    const char* name;
    ProbedBuffer buffer;
    Rgb colour;  // the spot's value in its buffer
    int stencil;
    float depth;
    const char* found;  // as the probe reports it
};

// So that a failure names its case, not its bytes.
void PrintTo(const ProbeMismatch& c, std::ostream* out)
{
    *out << c.name;
}

class ProbeReports : public ProbedBuffers<::testing::TestWithParam<ProbeMismatch>> {
protected:
    // The case's buffer's probe over `area`: every pixel expected to hold the
    // base value, or (`spotToo`) the spot's value inside the spot, a
    // function of the place; the colour read now, or (`picture`) from a
    // picture of the whole window read before.
    static ProbeResult probe(const PixelArea& area, bool spotToo, bool picture)
    {
        const ProbeMismatch& c = GetParam();
        switch (c.buffer) {
        case ProbedBuffer::colour: {
            if (!spotToo) {
                return picture ? probeColour(readPicture(), area, probeBaseColour)
                               : probeColour(area, probeBaseColour);
            }
            const auto expected = [&c](int x, int y) {
                return insideProbeSpot(x, y) ? c.colour : probeBaseColour;
            };
            return picture ? probeColour(readPicture(), area, expected)
                           : probeColour(area, expected);
        }
        case ProbedBuffer::stencil:
            if (!spotToo) {
                return probeStencil(area, probeBaseStencil);
            }
            return probeStencil(area, [&c](int x, int y) {
                return insideProbeSpot(x, y) ? c.stencil : probeBaseStencil;
            });
        case ProbedBuffer::depth:
            if (!spotToo) {
                return probeDepth(area, probeBaseDepth);
            }
            return probeDepth(area, [&c](int x, int y) {
                return insideProbeSpot(x, y) ? c.depth : probeBaseDepth;
            });
        }
        return {};
    }
};

const char* probedBufferName(ProbedBuffer buffer)
{
    return buffer == ProbedBuffer::colour    ? "colour"
           : buffer == ProbedBuffer::stencil ? "stencil"
                                             : "depth";
}

// The base value, as the probe reports it.
const char* probedBaseText(ProbedBuffer buffer)
{
    return buffer == ProbedBuffer::colour    ? "rgb 40 120 200"
           : buffer == ProbedBuffer::stencil ? "90"
                                             : "1";
}

// A spot one step off in one channel or bit of one buffer: the probe reports
// its first pixel, how many differ and both values, over the whole window
// or any area that holds the spot; it passes over an area beside the spot,
// over the spot expecting the spot's value, and over the whole window given
// where the spot is.
TEST_P(ProbeReports, TheSpotThatDiffersAndPassesWhereAllMatch)
{
    const ProbeMismatch& c = GetParam();
    clearProbeSpot([&c] {
        switch (c.buffer) {
        case ProbedBuffer::colour:
            clearProbedColour(c.colour);
            break;
        case ProbedBuffer::stencil:
            clearProbedStencil(c.stencil);
            break;
        case ProbedBuffer::depth:
            clearProbedDepth(c.depth);
            break;
        }
    });
    const PixelArea around{probeSpot.x - 5, probeSpot.y - 4, 12, 9};
    const PixelArea beside{probeSpot.x + probeSpot.width, probeSpot.y - 4, 20, 20};
    for (const bool picture : {false, true}) {
        if (picture && c.buffer != ProbedBuffer::colour) {
            continue;
        }
        SCOPED_TRACE(picture ? "from a picture read before" : "read now");
        for (const PixelArea& area : {wholeWindow(), around, probeSpot}) {
            SCOPED_TRACE("area at (" + std::to_string(area.x) + ", " + std::to_string(area.y) +
                         "), " + std::to_string(area.width) + " x " + std::to_string(area.height));
            const ProbeResult differs = probe(area, false, picture);
            EXPECT_FALSE(differs.passed());
            EXPECT_EQ(differs.buffer, probedBufferName(c.buffer));
            EXPECT_EQ(differs.differing, 6);
            EXPECT_EQ(differs.probed, static_cast<long>(area.width) * area.height);
            EXPECT_EQ(differs.x, probeSpot.x);
            EXPECT_EQ(differs.y, probeSpot.y);
            EXPECT_EQ(differs.expected, probedBaseText(c.buffer));
            EXPECT_EQ(differs.found, c.found);
            const std::string report = differs.report();
            EXPECT_NE(report.find(probedBaseText(c.buffer)), std::string::npos) << report;
            EXPECT_NE(report.find(c.found), std::string::npos) << report;

            const ProbeResult matches = probe(area, true, picture);
            EXPECT_TRUE(matches.passed()) << matches.report();
            EXPECT_EQ(matches.probed, static_cast<long>(area.width) * area.height);
        }
        const ProbeResult besideTheSpot = probe(beside, false, picture);
        EXPECT_TRUE(besideTheSpot.passed()) << besideTheSpot.report();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buffers, ProbeReports,
    ::testing::Values(
        ProbeMismatch{"red", ProbedBuffer::colour, {41, 120, 200}, 0, 0.0F, "rgb 41 120 200"},
        ProbeMismatch{"green", ProbedBuffer::colour, {40, 119, 200}, 0, 0.0F, "rgb 40 119 200"},
        ProbeMismatch{"blue", ProbedBuffer::colour, {40, 120, 201}, 0, 0.0F, "rgb 40 120 201"},
        ProbeMismatch{"stencilLowestBit", ProbedBuffer::stencil, {}, 0x5b, 0.0F, "91"},
        ProbeMismatch{"stencilHighestBit", ProbedBuffer::stencil, {}, 0xda, 0.0F, "218"},
        ProbeMismatch{"depth", ProbedBuffer::depth, {}, 0, 0.0F, "0"}),
    [](const auto& info) { return std::string(info.param.name); });

// A tolerance is each channel's own, and counted in the framebuffer's steps:
// a channel two steps off passes within two of its steps, not within one,
// nor within the others' tolerance alone.
struct ProbeChannel {
    const char* name;
    Rgb spot;
    double ColourTolerance::*tolerance;
};

// So that a failure names its case, not its bytes.
void PrintTo(const ProbeChannel& c, std::ostream* out)
{
    *out << c.name;
}

class ProbeColourTolerance : public ProbedBuffers<::testing::TestWithParam<ProbeChannel>> {};

TEST_P(ProbeColourTolerance, IsEachChannelsInStepsOfTheFramebuffer)
{
    clearProbeSpot([] { clearProbedColour(GetParam().spot); });
    const PixelArea window = wholeWindow();
    const Picture picture = readPicture();
    const ColourTolerance two = colourSteps(2);
    ColourTolerance othersOnly = two;
    othersOnly.*GetParam().tolerance = 0.0;
    ColourTolerance itsOwnOnly;
    itsOwnOnly.*GetParam().tolerance = two.*GetParam().tolerance;
    for (const bool fromPicture : {false, true}) {
        SCOPED_TRACE(fromPicture ? "from a picture read before" : "read now");
        const auto probe = [&](const ColourTolerance& tolerance) {
            return fromPicture ? probeColour(picture, window, probeBaseColour, tolerance)
                               : probeColour(window, probeBaseColour, tolerance);
        };
        EXPECT_TRUE(probe(two).passed()) << probe(two).report();
        EXPECT_TRUE(probe(itsOwnOnly).passed()) << probe(itsOwnOnly).report();
        EXPECT_EQ(probe(colourSteps(1)).differing, 6);
        EXPECT_EQ(probe(othersOnly).differing, 6);
        EXPECT_EQ(probe({}).differing, 6);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Channels, ProbeColourTolerance,
    ::testing::Values(ProbeChannel{"red", {42, 120, 200}, &ColourTolerance::r},
                      ProbeChannel{"green", {40, 118, 200}, &ColourTolerance::g},
                      ProbeChannel{"blue", {40, 120, 202}, &ColourTolerance::b}),
    [](const auto& info) { return std::string(info.param.name); });

class ProbeDepthTolerance : public ProbedBuffers<::testing::Test> {};

// Depth a few steps of the depth buffer's own off: a tolerance of fewer
// steps reports it, one of more passes it.
TEST_F(ProbeDepthTolerance, IsInStepsOfTheDepthBuffer)
{
    GLint bits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &bits);
    ASSERT_GE(bits, 16);
    const double step = 1.0 / (std::ldexp(1.0, bits) - 1.0);
    // The conversion to fixed point may round either way: 8 or 9 steps.
    clearProbeSpot([step] { clearProbedDepth(1.0 - 8.5 * step); });
    const PixelArea window = wholeWindow();
    EXPECT_EQ(probeDepth(window, probeBaseDepth).differing, 6);
    EXPECT_EQ(probeDepth(window, probeBaseDepth, depthSteps(6)).differing, 6);
    const ProbeResult within = probeDepth(window, probeBaseDepth, depthSteps(11));
    EXPECT_TRUE(within.passed()) << within.report();
    // Depths that differ read differently in a report.
    const ProbeResult fine = probeDepth(probeSpot, probeBaseDepth);
    EXPECT_NE(fine.expected, fine.found);
}

// What a caller had set for its own reads (pack state, read buffer), and
// what each read of the support library must read through it and give back.
struct CallersPack {
    GLenum parameter;
    GLint value;
};
// Rows packed two pixels apart, one row and one pixel skipped, bytes
// swapped: a read that kept them would read the wrong pixels or bytes (yet
// stay within the values it holds, for these areas).
constexpr CallersPack callersPack[] = {
    {GL_PACK_ALIGNMENT, 2},   {GL_PACK_ROW_LENGTH, 2},       {GL_PACK_SKIP_ROWS, 1},
    {GL_PACK_SKIP_PIXELS, 1}, {GL_PACK_SWAP_BYTES, GL_TRUE}, {GL_PACK_LSB_FIRST, GL_TRUE},
};

struct ProbeRead {
    const char* name;
    std::function<bool()> readsTheBackBuffer;  // whether what it read is what the test wrote
};

// So that a failure names its case, not its bytes.
void PrintTo(const ProbeRead& r, std::ostream* out)
{
    *out << r.name;
}

// The spot's values (one step off in every channel, the stencil's highest
// bit, the nearest depth) and the base elsewhere, as a read of `area`
// should hold them.
constexpr Rgb probeReadSpotColour{41, 121, 201};
constexpr int probeReadSpotStencil = 0xda;
constexpr PixelArea probeReadArea{28, 18, 8, 8};

template <class T, class Value>
bool holdsTheSpot(const std::vector<T>& values, const PixelArea& area, Value base, Value spot)
{
    std::size_t i = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x, ++i) {
            if (i >= values.size() || values[i] != (insideProbeSpot(x, y) ? spot : base)) {
                return false;
            }
        }
    }
    return i == values.size();
}

bool pictureHoldsTheSpot(const Picture& picture, const PixelArea& area)
{
    const auto bytes = [](Rgb c) {
        return std::vector<unsigned char>{static_cast<unsigned char>(c.r),
                                          static_cast<unsigned char>(c.g),
                                          static_cast<unsigned char>(c.b)};
    };
    std::vector<unsigned char> expected;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x) {
            const auto pixel = bytes(insideProbeSpot(x, y) ? probeReadSpotColour : probeBaseColour);
            expected.insert(expected.end(), pixel.begin(), pixel.end());
        }
    }
    return picture.width == area.width && picture.height == area.height && picture.rgb == expected;
}

bool probeFindsTheSpot(const ProbeResult& result)
{
    return result.differing == 6 && result.x == probeSpot.x && result.y == probeSpot.y;
}

class ProbeReadBack : public ProbedBuffers<::testing::TestWithParam<ProbeRead>> {
protected:
    void SetUp() override
    {
        ProbedBuffers::SetUp();
        clearProbeSpot([] {
            clearProbedColour(probeReadSpotColour);
            clearProbedStencil(probeReadSpotStencil);
            clearProbedDepth(0.0);
        });
        glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
        glPushAttrib(GL_PIXEL_MODE_BIT);
        for (const CallersPack& pack : callersPack) {
            glPixelStorei(pack.parameter, pack.value);
        }
        // The front buffer holds the last frame shown, the scene's, not this.
        glReadBuffer(GL_FRONT);
    }
    void TearDown() override
    {
        glPopAttrib();
        glPopClientAttrib();
        ProbedBuffers::TearDown();
    }
};

// Each read reads the back buffer tightly packed, whatever the caller had
// set, and leaves the caller's pack state and read buffer as they were.
TEST_P(ProbeReadBack, ReadsThroughTheCallersStateAndGivesItBack)
{
    EXPECT_TRUE(GetParam().readsTheBackBuffer());
    for (const CallersPack& pack : callersPack) {
        GLint value = -1;
        glGetIntegerv(pack.parameter, &value);
        EXPECT_EQ(value, pack.value) << "pack parameter 0x" << std::hex << pack.parameter;
    }
    GLint readBuffer = 0;
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    EXPECT_EQ(readBuffer, GL_FRONT);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, ProbeReadBack,
    ::testing::Values(
        ProbeRead{"readPicture",
                  [] {
                      const Picture whole = readPicture();
                      return whole.width == 500 && whole.height == 500 &&
                             whole.rgb.size() == std::size_t{3} * 500 * 500 &&
                             pictureHoldsTheSpot(readPicture(probeReadArea), probeReadArea) &&
                             colourAt(whole, probeSpot.x, probeSpot.y).b == 201 &&
                             colourAt(whole, 499, 499).b == 200;
                  }},
        ProbeRead{"readPictureOfAnArea",
                  [] { return pictureHoldsTheSpot(readPicture(probeReadArea), probeReadArea); }},
        ProbeRead{"readStencil",
                  [] {
                      return holdsTheSpot(readStencil(500, 500), {0, 0, 500, 500},
                                          static_cast<unsigned char>(probeBaseStencil),
                                          static_cast<unsigned char>(probeReadSpotStencil));
                  }},
        ProbeRead{"readStencilOfAnArea",
                  [] {
                      return holdsTheSpot(readStencil(probeReadArea), probeReadArea,
                                          static_cast<unsigned char>(probeBaseStencil),
                                          static_cast<unsigned char>(probeReadSpotStencil));
                  }},
        ProbeRead{
            "readDepth",
            [] {
                return holdsTheSpot(readDepth(500, 500), {0, 0, 500, 500}, probeBaseDepth, 0.0F);
            }},
        ProbeRead{"readDepthOfAnArea",
                  [] {
                      return holdsTheSpot(readDepth(probeReadArea), probeReadArea, probeBaseDepth,
                                          0.0F);
                  }},
        ProbeRead{"probeColour",
                  [] { return probeFindsTheSpot(probeColour(probeReadArea, probeBaseColour)); }},
        ProbeRead{"probeStencil",
                  [] { return probeFindsTheSpot(probeStencil(probeReadArea, probeBaseStencil)); }},
        ProbeRead{"probeDepth",
                  [] { return probeFindsTheSpot(probeDepth(probeReadArea, probeBaseDepth)); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
