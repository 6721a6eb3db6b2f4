// The plug-in's editor in a host window of its own, under Wine on a display (Xvfb in the tests):
// the window opens at the editor's size, the plug-in's own window inside it draws the art, a real
// click on the X display works the foot switch, and closing the editor returns at once. The
// pictures are read back with GDI, as Windows shows them, and from the X server.

#include "EditorDriver.h"
#include "HostFixture.h"

#include <windows.h>

#include "WindowPixels.h"

#include <chrono>
#include <functional>
#include <vector>

namespace
{
// Editor coordinates of the foot switch, and of a spot that no control reacts to.
const juce::Point<int> footSwitch { 256, 368 }, restingPlace { 500, 520 };

using EditorDriver::pump;
using EditorDriver::pumpUntil;

/** The Linux path of a file, through Wine's own kernel32 export; empty where Wine is not. */
juce::String linuxPathOf (const juce::File& file)
{
    using Convert = char* (CDECL*) (LPCWSTR);
    const auto convert = reinterpret_cast<Convert> (
        reinterpret_cast<void*> (GetProcAddress (GetModuleHandleW (L"kernel32.dll"), "wine_get_unix_file_name")));

    if (convert == nullptr)
        return {};

    auto* path = convert (file.getFullPathName().toWideCharPointer());

    if (path == nullptr)
        return {};

    const auto result = juce::String::fromUTF8 (path);
    HeapFree (GetProcessHeap(), 0, path);
    return result;
}

/** Runs a Linux program of the X display's side (xdotool, ImageMagick's import) from under Wine,
    which starts a Linux executable beside itself, and keeps the message loop running until it has
    ended. Wine tells nothing of such a program's end (its process handle never signals and its
    output is not the pipe it was given), so a shell runs it and then writes its exit code into a
    file, which this waits for. The program is /usr/bin/<name>, or the Linux path in RYX_<NAME>.
    True when it exited with 0 in time. Arguments must not contain spaces. */
bool runLinuxTool (const juce::String& name, const juce::StringArray& arguments, int timeoutMs = 20000)
{
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("RYX_" + name.toUpperCase(), {});
    const auto program = fromEnvironment.isNotEmpty() ? fromEnvironment : "/usr/bin/" + name;
    const auto status = juce::File::getSpecialLocation (juce::File::tempDirectory).getNonexistentChildFile ("ryx-tool", ".status");
    const auto statusPath = linuxPathOf (status);

    if (statusPath.isEmpty())
        return false;

    auto commandLine = "Z:\\bin\\sh -c \"$0 $*; echo $? >'" + statusPath + "'\" " + program + " " + arguments.joinIntoString (" ");
    STARTUPINFOW startup {};
    startup.cb = sizeof (startup);
    PROCESS_INFORMATION started {};
    std::vector<wchar_t> line (commandLine.toWideCharPointer(), commandLine.toWideCharPointer() + commandLine.length() + 1);

    if (! CreateProcessW (nullptr, line.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr, &startup, &started))
        return false;

    CloseHandle (started.hThread);
    CloseHandle (started.hProcess);

    juce::String exitCode;
    const auto ended = pumpUntil ([&] { return (exitCode = status.loadFileAsString()).endsWithChar ('\n'); }, timeoutMs);
    status.deleteFile();
    return ended && exitCode.trim() == "0";
}

/** The plug-in's editor in a borderless host window, as a DAW shows a plug-in, and the plug-in's
    window in it as Windows sees it. */
struct WineHostedEditor : EditorDriver::HostedEditor
{
    using HostedEditor::HostedEditor;

    /** The plug-in's own window: the host frame's child window. */
    HWND pluginWindow() const
    {
        auto* frame = static_cast<HWND> (frameHandle());
        return frame != nullptr ? FindWindowExW (frame, nullptr, nullptr, nullptr) : nullptr;
    }

    /** Where a point of the editor is on the screen (Wine's screen is the X display's). */
    juce::Point<int> onScreen (juce::Point<int> inEditor) const
    {
        RECT r {};
        GetWindowRect (pluginWindow(), &r);
        return { (int) r.left + inEditor.x, (int) r.top + inEditor.y };
    }

    /** A real click at a point of the editor: pointer events from the X server, as a mouse makes
        them. */
    bool click (juce::Point<int> inEditor) const
    {
        const auto at = onScreen (inEditor), away = onScreen (restingPlace);
        return runLinuxTool ("xdotool", { "mousemove", juce::String (at.x), juce::String (at.y), "sleep", "0.05", "click", "1",
                                          "sleep", "0.05", "mousemove", juce::String (away.x), juce::String (away.y) });
    }
};

/** What the window shows, read back through its device context. */
juce::Image capture (HWND window)
{
    RECT r {};
    GetClientRect (window, &r);
    const auto w = (int) (r.right - r.left), h = (int) (r.bottom - r.top);

    if (w <= 0 || h <= 0)
        return {};

    std::vector<uint32_t> pixels;

    if (! readWindowPixels (window, w, h, pixels))
        return {};

    juce::Image image (juce::Image::RGB, w, h, true);

    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const auto p = pixels[(size_t) (y * w + x)];
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (p >> 16), (juce::uint8) (p >> 8), (juce::uint8) p));
        }

    return image;
}

/** The share of pixels that are not near black: the background art covers the whole editor. */
double litShare (const juce::Image& image)
{
    if (! image.isValid())
        return 0.0;

    int lit = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getPerceivedBrightness() > 0.06f)
                ++lit;

    return (double) lit / (double) (image.getWidth() * image.getHeight());
}

int changedPixels (const juce::Image& a, const juce::Image& b)
{
    if (! a.isValid() || ! b.isValid() || a.getBounds() != b.getBounds())
        return 0;

    int changed = 0;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                ++changed;

    return changed;
}

juce::File screenshotFile (const juce::String& name)
{
    const auto folder = juce::SystemStats::getEnvironmentVariable ("RYX_SCREENSHOT_DIR", {});

    if (folder.isEmpty())
        return {};

    const juce::File dir (folder);
    dir.createDirectory();
    return dir.getChildFile (name + ".png");
}

void save (const juce::Image& image, const juce::String& name)
{
    const auto file = screenshotFile (name);

    if (file == juce::File() || ! image.isValid())
        return;

    file.deleteFile();
    juce::FileOutputStream out (file);
    juce::PNGImageFormat().writeImageToStream (image, out);
}

/** What the X server shows of the editor (ImageMagick's import of the screen), beside the
    picture GDI reads back. */
void saveAsTheXServerShowsIt (const WineHostedEditor& hosted, const juce::String& name)
{
    const auto file = screenshotFile (name);

    const auto linuxPath = linuxPathOf (file);

    if (linuxPath.isEmpty())
        return;

    const auto at = hosted.onScreen ({});
    file.deleteFile();
    EXPECT_TRUE (runLinuxTool ("import", { "-window", "root", "-crop", "512x528+" + juce::String (at.x) + "+" + juce::String (at.y),
                                           "+repage", linuxPath }));
    EXPECT_TRUE (file.existsAsFile()) << file.getFullPathName();
}

// Areas of the editor: the maker's logo and the product name show the art itself; below the top
// bar, everything dims while bypassed.
const juce::Rectangle<int> logo { 16, 16, 104, 32 }, title { 196, 410, 120, 70 }, belowBar { 100, 440, 80, 60 };
}

TEST (Vst3EditorWine, OpensAtItsSizeDrawsTheArtAndClosesAtOnce)
{
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);

    // Long enough to drive the open editor from outside (xdotool) and photograph it (import).
    const auto holdMs = juce::SystemStats::getEnvironmentVariable ("RYX_WINE_HOLD_MS", "0").getIntValue();

    for (int round = 0; round < (holdMs > 0 ? 1 : 20); ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        WineHostedEditor hosted (*instance);
        ASSERT_NE (hosted.hostEditor(), nullptr);
        EXPECT_EQ (hosted.hostEditor()->getWidth(), 512);
        EXPECT_EQ (hosted.hostEditor()->getHeight(), 528);

        pump (round == 0 ? 1500 : 300);
        const auto window = hosted.pluginWindow();
        ASSERT_NE (window, nullptr);

        if (round == 0)
        {
            const auto picture = capture (window);
            save (picture, "wine-editor");
            EXPECT_EQ (picture.getWidth(), 512);
            EXPECT_EQ (picture.getHeight(), 528);
            EXPECT_GT (litShare (picture), 0.5) << "the editor drew (nearly) nothing";

            const auto art = EditorDriver::halfSizeArt (juce::File (RYX_SOURCE_DIR).getChildFile ("resources/PEDALS_BG.png"));
            EXPECT_LT (EditorDriver::meanDifference (picture, art, logo), 3.0);
            EXPECT_LT (EditorDriver::meanDifference (picture, art, title), 3.0);

            // A value the host sets turns the drive knob on screen: the window goes on repainting.
            auto* drive = HostFixture::findParameter (*instance, "RYX Drive");
            ASSERT_NE (drive, nullptr);
            drive->setValueNotifyingHost (1.0f);
            pump (800);
            const auto turned = capture (window);
            save (turned, "wine-editor-drive-turned");
            EXPECT_GT (changedPixels (picture, turned), 100) << "the editor did not repaint";
            drive->setValueNotifyingHost (0.5f);
        }

        if (holdMs > 0)
        {
            pump (holdMs);
            save (capture (window), "wine-editor-after-hold");
        }

        const auto start = std::chrono::steady_clock::now();
        hosted.close();
        const auto closeMs = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count();
        EXPECT_LT (closeMs, 1000.0);
    }
}

TEST (Vst3EditorWine, AClickOnTheFootSwitchTogglesTheBypass)
{
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    auto* bypass = HostFixture::findParameter (*instance, "Bypass");
    ASSERT_NE (bypass, nullptr);
    ASSERT_LT (bypass->getValue(), 0.5f);

    WineHostedEditor hosted (*instance);
    ASSERT_NE (hosted.hostEditor(), nullptr);
    pump (1500);
    const auto window = hosted.pluginWindow();
    ASSERT_NE (window, nullptr);
    const auto plain = capture (window);
    saveAsTheXServerShowsIt (hosted, "wine-editor-x-server");

    // The host sees the plug-in's bypass change, and the editor dims below its top bar.
    ASSERT_TRUE (hosted.click (footSwitch)) << "xdotool did not run";
    EXPECT_TRUE (pumpUntil ([&] { return bypass->getValue() > 0.5f; }, 3000)) << "the click did not reach the foot switch";
    pump (500);
    const auto bypassed = capture (window);
    save (bypassed, "wine-editor-bypassed");
    saveAsTheXServerShowsIt (hosted, "wine-editor-bypassed-x-server");
    EXPECT_LT (EditorDriver::meanDifference (bypassed, plain, logo), 3.0);
    EXPECT_NEAR (EditorDriver::meanBrightness (bypassed, belowBar) / EditorDriver::meanBrightness (plain, belowBar), 0.28, 0.06);

    ASSERT_TRUE (hosted.click (footSwitch)) << "xdotool did not run";
    EXPECT_TRUE (pumpUntil ([&] { return bypass->getValue() < 0.5f; }, 3000)) << "the second click did not switch back";
}
