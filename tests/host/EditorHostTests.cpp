// The editor through the real boundary: RYX.vst3 loaded by JUCE's VST3 host, its editor shown in
// a window on the X display, driven by real X pointer events and photographed through the X server.
#include "EditorDriver.h"
#include "HostFixture.h"
#include "XWindowTree.h"

#include <mutex>

namespace
{
using EditorDriver::HostedEditor;
using EditorDriver::XInput;
using EditorDriver::maxBrightness;
using EditorDriver::meanBrightness;
using EditorDriver::meanDifference;

// Editor coordinates of the controls the tests use (the editor's fixed layout).
const juce::Point<int> footSwitch { 256, 368 }, driveKnob { 192, 144 }, logoHitbox { 80, 32 }, advancedButton { 479, 32 };

#define RYX_NEEDS_DISPLAY()                                                                 \
    if (! EditorDriver::hasDisplay())                                                       \
        GTEST_SKIP() << "no X display (tools/test.sh runs the tests under xvfb-run)";

#define RYX_NEEDS_TOOL(name)                                                                \
    ASSERT_TRUE (EditorDriver::hasTool (name)) << name << " is missing; tools/install-deps.sh installs it";

float valueOf (juce::AudioPluginInstance& instance, const char* name)
{
    auto* p = HostFixture::findParameter (instance, name);
    EXPECT_NE (p, nullptr) << name;
    return p != nullptr ? p->getValue() : -1.0f;
}

long residentKilobytes()
{
    const auto statm = juce::File ("/proc/self/statm").loadFileAsString();
    const auto pages = juce::StringArray::fromTokens (statm, " ", {})[1].getLargeIntValue();
    return (long) (pages * 4);
}

/** What the host hears of its parameters: values and change gestures, in order. */
class HostParameterLog final : public juce::AudioProcessorListener
{
public:
    struct Event
    {
        int index;
        char kind;   // 'b' gesture begins, 'e' gesture ends, 'v' a value
        float value;
    };

    explicit HostParameterLog (juce::AudioProcessor& p) : processor (p) { processor.addListener (this); }
    ~HostParameterLog() override { processor.removeListener (this); }

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override { add ({ index, 'v', value }); }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override { add ({ index, 'b', 0.0f }); }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override { add ({ index, 'e', 0.0f }); }

    /** The events of one parameter so far. */
    std::vector<Event> of (int index) const
    {
        const std::scoped_lock lock (mutex);
        std::vector<Event> found;
        std::copy_if (events.begin(), events.end(), std::back_inserter (found), [index] (const Event& e) { return e.index == index; });
        return found;
    }

    void clear()
    {
        const std::scoped_lock lock (mutex);
        events.clear();
    }

private:
    void add (Event e)
    {
        const std::scoped_lock lock (mutex);
        events.push_back (e);
    }

    juce::AudioProcessor& processor;
    mutable std::mutex mutex;
    std::vector<Event> events;
};

/** Gestures as a host needs them: every one closed, none inside another, every value inside one,
    and the last gesture ending at `finalValue`. */
testing::AssertionResult wellFormedGestures (const std::vector<HostParameterLog::Event>& events, float finalValue)
{
    int depth = 0, gestures = 0;
    float lastInGesture = -1.0f;
    juce::String trace;

    for (const auto& e : events)
    {
        trace << e.kind << (e.kind == 'v' ? juce::String (e.value, 3) : juce::String()) << " ";

        if (e.kind == 'b' && ++depth > 1)
            return testing::AssertionFailure() << "a gesture inside another: " << trace;

        if (e.kind == 'e' && --depth < 0)
            return testing::AssertionFailure() << "a gesture ended that never began: " << trace;

        if (e.kind == 'e')
            ++gestures;

        if (e.kind == 'v')
        {
            if (depth != 1)
                return testing::AssertionFailure() << "a value outside any gesture: " << trace;

            lastInGesture = e.value;
        }
    }

    if (depth != 0 || gestures == 0)
        return testing::AssertionFailure() << "gestures left open or none at all: " << trace;

    if (std::abs (lastInGesture - finalValue) > 1.0e-4f)
        return testing::AssertionFailure() << "the last gesture does not end at " << finalValue << ": " << trace;

    return testing::AssertionSuccess() << trace;
}

juce::Image takePicture (const HostedEditor& hosted, const char* name)
{
    const auto file = EditorDriver::screenshotFolder().getChildFile (juce::String (name) + ".png");
    EXPECT_TRUE (EditorDriver::screenshot (hosted.editorWindow(), file)) << file.getFullPathName();
    return juce::ImageFileFormat::loadFrom (file);
}
}

//==============================================================================
TEST (Vst3Editor, OpensAtItsFixedSizeAsTheHostSeesIt)
{
    RYX_NEEDS_DISPLAY();
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    ASSERT_TRUE (instance->hasEditor());

    HostedEditor hosted (*instance);
    ASSERT_NE (hosted.hostEditor(), nullptr);
    EXPECT_EQ (hosted.hostSize(), juce::Rectangle<int> (512, 528));
    EXPECT_FALSE (hosted.hostEditor()->isResizable());

    // The plug-in's own X window inside the host's, at the same size.
    ASSERT_TRUE (hosted.waitUntilShown());
    const auto windows = XWindowTree::windowAndDescendants (hosted.editorWindow());
    ASSERT_FALSE (windows.empty());
    EXPECT_EQ (windows.front().width, 512);
    EXPECT_EQ (windows.front().height, 528);
}

TEST (Vst3Editor, OpensAndClosesTwentyTimesWithAudioRunning)
{
    RYX_NEEDS_DISPLAY();
    auto instance = HostFixture::loadRyxPlugin (48000.0, 256);
    ASSERT_NE (instance, nullptr);
    EditorDriver::AudioRunner audio (*instance, 2, 256, 48000.0);

    int windowsWhileOpen = 0;
    const auto openAndClose = [&]
    {
        HostedEditor hosted (*instance);
        ASSERT_NE (hosted.hostEditor(), nullptr);
        ASSERT_TRUE (hosted.waitUntilShown());
        EditorDriver::pump (50);
        windowsWhileOpen = XWindowTree::countWindowsOfThisProcess();
    };

    // One round first, so that the caches (images, typefaces, shadows) are filled.
    openAndClose();
    EditorDriver::pump (200);
    const auto windowsBefore = XWindowTree::countWindowsOfThisProcess();
    const auto memoryBefore = residentKilobytes();
    const auto blocksBefore = audio.blocks();

    for (int i = 0; i < 20; ++i)
    {
        SCOPED_TRACE (i);
        openAndClose();
    }

    EditorDriver::pump (300);

    // Every editor took its X windows with it (the plug-in's own among them), and memory stayed put.
    EXPECT_GE (windowsWhileOpen, windowsBefore + 2);
    EXPECT_EQ (XWindowTree::countWindowsOfThisProcess(), windowsBefore);
    EXPECT_LT (residentKilobytes() - memoryBefore, 4 * 1024) << "kB grown over 20 editors";
    EXPECT_GT (audio.blocks(), blocksBefore + 100);
    EXPECT_EQ (audio.nonFinite(), 0);
    std::cout << "20 editors: " << windowsBefore << " windows of this process before, " << windowsWhileOpen
              << " while one is open; " << (residentKilobytes() - memoryBefore) << " kB resident growth, "
              << audio.blocks() - blocksBefore << " audio blocks meanwhile\n";
}

TEST (Vst3Editor, RealPointerEventsWorkTheFootSwitchAndTheDriveKnob)
{
    RYX_NEEDS_DISPLAY();
    RYX_NEEDS_TOOL ("xdotool");
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    HostedEditor hosted (*instance);
    ASSERT_TRUE (hosted.waitUntilShown());
    XInput input (hosted.editorWindow());

    ASSERT_LT (valueOf (*instance, "Bypass"), 0.5f);
    ASSERT_TRUE (input.click (footSwitch));
    EXPECT_TRUE (EditorDriver::pumpUntil ([&] { return valueOf (*instance, "Bypass") > 0.5f; }, 2000));
    ASSERT_TRUE (input.click (footSwitch));
    EXPECT_TRUE (EditorDriver::pumpUntil ([&] { return valueOf (*instance, "Bypass") < 0.5f; }, 2000));

    // 60 pixels up of the knob's 500 for the whole range: about an eighth of the range more.
    const auto before = valueOf (*instance, "RYX Drive");
    ASSERT_TRUE (input.drag (driveKnob, driveKnob - juce::Point<int> (0, 60)));
    EXPECT_TRUE (EditorDriver::pumpUntil ([&] { return valueOf (*instance, "RYX Drive") > before + 0.05f; }, 2000))
        << "drive before " << before << ", after " << valueOf (*instance, "RYX Drive");
    EXPECT_LT (valueOf (*instance, "RYX Drive"), before + 0.2f);
}

TEST (Vst3Editor, PicturesOfTheWindowShowTheArtPanelsAndBypassDim)
{
    RYX_NEEDS_DISPLAY();
    RYX_NEEDS_TOOL ("xdotool");
    RYX_NEEDS_TOOL ("import");
    auto instance = HostFixture::loadRyxPlugin (48000.0, 256);
    ASSERT_NE (instance, nullptr);
    EditorDriver::AudioRunner audio (*instance, 2, 256, 48000.0);
    HostedEditor hosted (*instance);
    ASSERT_TRUE (hosted.waitUntilShown());
    XInput input (hosted.editorWindow());
    input.moveTo ({ 500, 520 });

    const auto art = EditorDriver::halfSizeArt (juce::File (RYX_SOURCE_DIR).getChildFile ("resources/PEDALS_BG.png"));
    const auto plain = takePicture (hosted, "editor");
    ASSERT_EQ (plain.getWidth(), 512);
    ASSERT_EQ (plain.getHeight(), 528);

    // The art itself where no control covers it: the maker's logo and the product name.
    const juce::Rectangle<int> logo { 16, 16, 104, 32 }, title { 196, 410, 120, 70 }, belowBar { 100, 440, 80, 60 };
    EXPECT_LT (meanDifference (plain, art, logo), 3.0);
    EXPECT_LT (meanDifference (plain, art, title), 3.0);

    // The logo's hit box shades the logo while the pointer is over it.
    input.moveTo (logoHitbox);
    EditorDriver::pump (300);
    const auto hover = takePicture (hosted, "editor-logo-hover");
    EXPECT_GT (meanDifference (hover, plain, logo), 4.0);
    EXPECT_LT (maxBrightness (hover, logo), maxBrightness (plain, logo) * 0.6);

    // A gain slider held mid-drag shows its value under the track.
    ASSERT_TRUE (input.press ({ 68, 262 }));
    input.moveTo ({ 68, 230 });
    EditorDriver::pump (200);
    takePicture (hosted, "editor-input-drag");
    ASSERT_TRUE (input.release());
    input.moveTo ({ 500, 520 });

    // Information panel: opened by the logo's hit box, it covers the art on the left.
    ASSERT_TRUE (input.click (logoHitbox));
    input.moveTo ({ 500, 520 });
    EditorDriver::pump (400);
    const auto info = takePicture (hosted, "editor-info-panel");
    EXPECT_GT (meanDifference (info, art, { 20, 90, 200, 50 }), 8.0);
    ASSERT_TRUE (input.click (logoHitbox));

    // Advanced panel: opened by "+", over the right half.
    ASSERT_TRUE (input.click (advancedButton));
    input.moveTo ({ 500, 520 });
    EditorDriver::pump (400);
    const auto advanced = takePicture (hosted, "editor-advanced-panel");
    EXPECT_GT (meanDifference (advanced, art, { 270, 370, 210, 40 }), 8.0);

    // A small knob held mid-drag shows its value in place of its name.
    ASSERT_TRUE (input.press ({ 376, 304 }));
    input.moveTo ({ 376, 334 });
    EditorDriver::pump (200);
    takePicture (hosted, "editor-small-knob-drag");
    ASSERT_TRUE (input.release());
    input.moveTo ({ 500, 520 });

    ASSERT_TRUE (input.click (logoHitbox));
    input.moveTo ({ 500, 520 });
    EditorDriver::pump (400);
    takePicture (hosted, "editor-both-panels");
    ASSERT_TRUE (input.click (logoHitbox));
    ASSERT_TRUE (input.click (advancedButton));

    // Bypass: everything below the top bar dims to 28 %, the bar itself keeps its light.
    ASSERT_TRUE (input.click (footSwitch));
    input.moveTo ({ 500, 520 });
    EditorDriver::pump (500);
    ASSERT_GT (valueOf (*instance, "Bypass"), 0.5f);
    const auto bypassed = takePicture (hosted, "editor-bypassed");
    EXPECT_LT (meanDifference (bypassed, plain, logo), 3.0);
    const auto ratio = meanBrightness (bypassed, belowBar) / meanBrightness (plain, belowBar);
    EXPECT_NEAR (ratio, 0.28, 0.06);
}

TEST (Vst3Editor, DoubleClicksResetInGesturesOfTheirOwnAsTheHostSeesThem)
{
    RYX_NEEDS_DISPLAY();
    RYX_NEEDS_TOOL ("xdotool");
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    auto* delay = HostFixture::findParameter (*instance, "Delay (ms)");
    auto* drive = HostFixture::findParameter (*instance, "RYX Drive");
    ASSERT_NE (delay, nullptr);
    ASSERT_NE (drive, nullptr);
    delay->setValueNotifyingHost (2.0f / 6.0f);
    drive->setValueNotifyingHost (30.0f / 36.0f);
    HostFixture::processSilentBlock (*instance);

    HostedEditor hosted (*instance);
    ASSERT_TRUE (hosted.waitUntilShown());
    XInput input (hosted.editorWindow());
    ASSERT_TRUE (input.click (advancedButton));
    input.moveTo ({ 500, 520 });
    EditorDriver::pump (400);

    // Real X double-clicks: JUCE delivers press, release, press, release, then the double-click.
    HostParameterLog log (*instance);
    const juce::Point<int> delayBox { 256 + 124 + 30, 72 + 104 + 16 };

    for (const auto& [name, parameter, at, resetTo] : { std::tuple { "delay", delay, delayBox, 0.0f },
                                                        std::tuple { "drive", drive, driveKnob, 0.5f } })
    {
        SCOPED_TRACE (name);
        ASSERT_TRUE (input.doubleClick (at));
        EXPECT_TRUE (EditorDriver::pumpUntil ([p = parameter, v = resetTo] { return std::abs (p->getValue() - v) < 1.0e-4f; }, 2000))
            << "value " << parameter->getValue();
        EditorDriver::pump (100);
        EXPECT_TRUE (wellFormedGestures (log.of (parameter->getParameterIndex()), resetTo));
    }
}
