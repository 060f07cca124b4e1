// The window on a desktop: fitted with its frame inside the usable bounds, and no window at all
// when there is no display to show it on.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/hge.h"
#include "engine/hge_headless.h"
#include "engine/window_fit.h"

namespace {

struct FitCase {
    const char* what;
    hgeScreenRect usable;
    hgeWindowBorders borders;  // top, left, bottom, right
    hgeScreenRect client;      // expected
};

// openbox's frame: a 20-pixel title bar, 1-pixel sides, a 5-pixel bottom.
constexpr hgeWindowBorders kOpenbox{20, 1, 5, 1};

class WindowFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowFit, PlacesTheClientAreaSoTheFrameFits) {
    const FitCase& c = GetParam();
    hgeScreenRect got = hgeFitWindow(c.usable, c.borders, 960, 960);
    EXPECT_EQ(got.x, c.client.x);
    EXPECT_EQ(got.y, c.client.y);
    EXPECT_EQ(got.w, c.client.w);
    EXPECT_EQ(got.h, c.client.h);
    if (got.w > 96 && got.w < 960) {
        // Scaled down: the frame lies wholly inside the bounds.
        EXPECT_GE(got.x - c.borders.left, c.usable.x);
        EXPECT_GE(got.y - c.borders.top, c.usable.y);
        EXPECT_LE(got.x + got.w + c.borders.right, c.usable.x + c.usable.w);
        EXPECT_LE(got.y + got.h + c.borders.bottom, c.usable.y + c.usable.h);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Desktops, WindowFit,
    ::testing::Values(
        // what, usable bounds, frame, client area
        FitCase{"laptop", {0, 0, 1366, 768}, kOpenbox, {311, 20, 743, 743}},
        FitCase{"laptop, no frame yet", {0, 0, 1366, 768}, {32, 0, 0, 0}, {315, 32, 736, 736}},
        FitCase{"laptop, no manager", {0, 0, 1366, 768}, {}, {299, 0, 768, 768}},
        FitCase{"laptop under a 27-pixel panel", {0, 27, 1366, 741}, kOpenbox, {325, 47, 716, 716}},
        FitCase{"tall screen: full size", {0, 0, 1280, 1024}, kOpenbox, {160, 39, 960, 960}},
        FitCase{"second screen", {1920, 0, 1280, 1024}, kOpenbox, {2080, 39, 960, 960}},
        FitCase{"no bounds", {0, 0, 0, 0}, kOpenbox, {0, 0, 960, 960}},
        FitCase{"tiny bounds keep a usable size", {0, 0, 50, 50}, {}, {0, 0, 96, 96}}),
    [](const auto& c) {
        std::string name;
        for (const char* p = c.param.what; *p != 0; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// Sets an environment variable for one test and puts the old value back after it.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        if (value != nullptr)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// Initiates a windowed engine under the environment as it stands (the audio driver as given,
// null: SDL's own choice); the error when it fails.
std::optional<std::string> WindowedInitiateError(const char* audioDriver = "dummy") {
    ScopedEnv audio("SDL_AUDIODRIVER", audioDriver);
    hgeUseHeadless(false);
    HGE* hge = hgeCreate(HGE_VERSION);
    std::optional<std::string> error;
    if (!hge->System_Initiate())
        error = hge->System_GetErrorMessage();
    hge->System_Shutdown();
    hge->Release();
    hgeUseHeadless(true);
    return error;
}

TEST(NoDisplay, WithoutADisplayTheWindowedEngineFailsWithTheReason) {
    for (const char* display : {static_cast<const char*>(nullptr), "", ":97"}) {
        ScopedEnv x("DISPLAY", display);
        ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
        ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
        std::optional<std::string> error = WindowedInitiateError();
        // A machine with a console display of its own may still open one there.
        if (error) {
            EXPECT_EQ(error->rfind("No display", 0), 0u) << *error;
        }
    }
}

// Without a display nothing but the reason may be said: the sound device is not opened (its
// libraries print their own complaints, as ALSA does on a machine without a sound card) before
// the display is known.
TEST(NoDisplay, TheReasonStandsAloneWithNothingPrintedBeforeIt) {
    ScopedEnv x("DISPLAY", nullptr);
    ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    ScopedEnv driver("SDL_VIDEODRIVER", nullptr);
    // A desktop session's folder for its sockets, holding none: the display probes then fail
    // without a word, as in a session without a display.
    const std::string runtime = ::testing::TempDir();
    ScopedEnv session("XDG_RUNTIME_DIR", runtime.c_str());
    std::fflush(stderr);
    std::FILE* capture = std::tmpfile();
    ASSERT_NE(capture, nullptr);
    const int saved = ::dup(2);
    ::dup2(::fileno(capture), 2);
    std::optional<std::string> error = WindowedInitiateError(nullptr);
    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    std::rewind(capture);
    std::string printed;
    for (int c; (c = std::fgetc(capture)) != EOF;) printed += static_cast<char>(c);
    std::fclose(capture);
    if (!error)
        GTEST_SKIP() << "this machine has a display of its own";
    EXPECT_EQ(error->rfind("No display", 0), 0u) << *error;
    EXPECT_EQ(printed, "");
}

TEST(NoDisplay, AnInvisibleDriverTheUserAsksForIsKept) {
    ScopedEnv x("DISPLAY", nullptr);
    for (const char* chosen : {"offscreen", "dummy", "x11,offscreen"}) {
        ScopedEnv driver("SDL_VIDEODRIVER", chosen);
        std::optional<std::string> error = WindowedInitiateError();
        EXPECT_FALSE(error.has_value()) << chosen << ": " << error.value_or("");
    }
}

std::vector<hgeStartupStep> g_steps;

// The packs' workers decode sounds only once the window, its renderer and the pads are made: a
// decode reads SDL's hints, which their making changes without a lock. Both kinds of engine.
TEST(StartupOrder, SoundsDecodeOnlyOnceTheWindowIsMade) {
    ScopedEnv video("SDL_VIDEODRIVER", "dummy");
    ScopedEnv audio("SDL_AUDIODRIVER", "dummy");
    for (bool headless : {false, true}) {
        g_steps.clear();
        hgeWatchStartup([](hgeStartupStep step) { g_steps.push_back(step); });
        hgeUseHeadless(headless);
        HGE* hge = hgeCreate(HGE_VERSION);
        EXPECT_TRUE(hge->System_Initiate()) << hge->System_GetErrorMessage();
        hge->System_Shutdown();
        hge->Release();
        hgeWatchStartup(nullptr);
        hgeUseHeadless(true);
        const std::vector<hgeStartupStep> order = {hgeStartupStep::WindowMade,
                                                   hgeStartupStep::SoundDecodingBegun};
        EXPECT_EQ(g_steps, order) << (headless ? "headless" : "windowed");
    }
}

}  // namespace
