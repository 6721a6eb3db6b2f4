// The A/B controls, the state menu and clipboard, the panels and the keyboard shortcuts through
// the real boundary: RYX.vst3 loaded by JUCE's VST3 host, its editor in a window on the X
// display driven by real X pointer and key events (xdotool), the results read back through the
// host (parameter values and the saved chunk), pictures taken through the X server.
#include "EditorDriver.h"
#include "HostFixture.h"

namespace
{
using EditorDriver::HostedEditor;
using EditorDriver::XInput;

// Editor coordinates (the editor's fixed layout).
const juce::Point<int> slotA { 399, 32 }, slotB { 439, 32 }, plusButton { 479, 32 }, background { 500, 520 },
                       limiterButton { 376, 152 };

/** A point on a state-menu row (0 to 3) of the menu opened on a slot's button: 160 x 128, 6 pixels
    below the button, centred on it and kept inside the bar's 16-pixel side margins. */
juce::Point<int> stateMenuRow (int slot, int row)
{
    const auto buttonCentre = slot == 0 ? slotA.x : slotB.x;
    const auto left = juce::jlimit (16, 512 - 16 - 160, buttonCentre - 80);
    return { left + 60, 55 + 16 + 32 * row };
}

using HostFixture::savedChunk;
using HostFixture::slotValues;

double slotValue (juce::AudioPluginInstance& instance, const char* tag, const char* id)
{
    auto chunk = savedChunk (instance);
    const auto values = chunk != nullptr ? slotValues (*chunk, tag) : std::map<juce::String, double>();
    const auto found = values.find (id);
    return found != values.end() ? found->second : -1000.0;
}

juce::String chunkAttribute (juce::AudioPluginInstance& instance, const char* name)
{
    auto chunk = savedChunk (instance);
    return chunk != nullptr ? chunk->getStringAttribute (name) : juce::String ("<no chunk>");
}

/** Sets a parameter through the host and lets the plug-in's processor take it. */
void setThroughHost (juce::AudioPluginInstance& instance, const char* name, float normalised)
{
    auto* p = HostFixture::findParameter (instance, name);
    ASSERT_NE (p, nullptr) << name;
    p->setValueNotifyingHost (normalised);
    HostFixture::processSilentBlock (instance);
}

float valueOf (juce::AudioPluginInstance& instance, const char* name)
{
    auto* p = HostFixture::findParameter (instance, name);
    return p != nullptr ? p->getValue() : -1.0f;
}

bool waitFor (const std::function<bool()>& condition, int timeoutMs = 3000)
{
    return EditorDriver::pumpUntil (condition, timeoutMs);
}

juce::Image takePicture (const HostedEditor& hosted, const juce::String& name)
{
    const auto file = EditorDriver::screenshotFolder().getChildFile (name + ".png");
    EXPECT_TRUE (EditorDriver::screenshot (hosted.editorWindow(), file)) << file.getFullPathName();
    return juce::ImageFileFormat::loadFrom (file);
}

/** A loaded instance with its editor shown in a host window. */
struct ShownInstance
{
    explicit ShownInstance (juce::Point<int> at)
        : instance (HostFixture::loadRyxPlugin()),
          hosted (instance != nullptr ? std::make_unique<HostedEditor> (*instance, at) : nullptr)
    {
    }

    bool ready() const { return hosted != nullptr && hosted->hostEditor() != nullptr && hosted->waitUntilShown(); }

    XInput input() const { return XInput (hosted->editorWindow()); }

    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::unique_ptr<HostedEditor> hosted;
};
}

/** One instance shown (more when a test opens them), driven through X. */
class Vst3SlotsShown : public testing::Test
{
protected:
    void SetUp() override
    {
        if (! EditorDriver::hasDisplay())
            GTEST_SKIP() << "no X display (tools/test.sh runs the tests under xvfb-run)";

        for (const auto* tool : { "xdotool", "import" })
            ASSERT_TRUE (EditorDriver::hasTool (tool)) << tool << " is missing; tools/install-deps.sh installs it";

        shown = std::make_unique<ShownInstance> (juce::Point<int> { 40, 40 });
        ASSERT_TRUE (shown->ready());
    }

    juce::AudioPluginInstance& instance() const { return *shown->instance; }
    const HostedEditor& hosted() const { return *shown->hosted; }

    std::unique_ptr<ShownInstance> shown;
};

//==============================================================================
TEST_F (Vst3SlotsShown, SwitchCopyAcrossAndResetThroughTheWindow)
{
    auto& instance = this->instance();
    auto input = shown->input();

    // Slot A at 30 dB of drive; B clicked: B is live, at the default 18 dB.
    setThroughHost (instance, "RYX Drive", 30.0f / 36.0f);
    ASSERT_TRUE (input.click (slotB));
    EXPECT_TRUE (waitFor ([&] { return chunkAttribute (instance, "isStateA") == "0"; }));
    EXPECT_NEAR (valueOf (instance, "RYX Drive"), 0.5f, 1.0e-4f);
    EXPECT_DOUBLE_EQ (slotValue (instance, "STATE_A", "ryxDriveDb"), 30.0);

    // Back to A: its 30 dB again.
    ASSERT_TRUE (input.click (slotA));
    EXPECT_TRUE (waitFor ([&] { return chunkAttribute (instance, "isStateA") == "1"; }));
    EXPECT_NEAR (valueOf (instance, "RYX Drive"), 30.0f / 36.0f, 1.0e-4f);

    // Right-click A, "Copy A to B": B holds A's values and name.
    ASSERT_TRUE (input.click (slotA, 3));
    EditorDriver::pump (300);
    input.moveTo (background);
    takePicture (hosted(), "slots-state-menu-a");
    ASSERT_TRUE (input.click (stateMenuRow (0, 0)));
    EXPECT_TRUE (waitFor ([&] { return slotValue (instance, "STATE_B", "ryxDriveDb") == 30.0; }));
    const auto chunk = savedChunk (instance);
    ASSERT_NE (chunk, nullptr);
    EXPECT_EQ (slotValues (*chunk, "STATE_B"), slotValues (*chunk, "STATE_A"));
    EXPECT_EQ (chunk->getStringAttribute ("slotPresetB"), chunk->getStringAttribute ("slotPresetA"));
    EditorDriver::pump (30);
    takePicture (hosted(), "slots-copy-flash");

    // Right-click B, "Reset to default": B is back to the defaults, A (live) keeps its sound.
    EditorDriver::pump (600);
    ASSERT_TRUE (input.click (slotB, 3));
    EditorDriver::pump (300);
    takePicture (hosted(), "slots-state-menu-b");
    ASSERT_TRUE (input.click (stateMenuRow (1, 3)));
    EXPECT_TRUE (waitFor ([&] { return slotValue (instance, "STATE_B", "ryxDriveDb") == 18.0; }));
    EXPECT_EQ (chunkAttribute (instance, "slotPresetB"), "Factory/Default");
    EXPECT_NEAR (valueOf (instance, "RYX Drive"), 30.0f / 36.0f, 1.0e-4f);
    EXPECT_EQ (chunkAttribute (instance, "isStateA"), "1");
}

TEST_F (Vst3SlotsShown, CopyStateInOneInstanceAndPasteIntoAnother)
{
    auto& first = *shown;
    ShownInstance second ({ 600, 40 });
    ASSERT_TRUE (second.ready());

    setThroughHost (*first.instance, "RYX Drive", 33.0f / 36.0f);
    setThroughHost (*first.instance, "RYX Amount", 0.25f);
    setThroughHost (*second.instance, "Bypass", 1.0f);

    // "Copy state" on slot A of the first instance.
    auto firstInput = first.input();
    ASSERT_TRUE (firstInput.click (slotA, 3));
    EditorDriver::pump (300);
    ASSERT_TRUE (firstInput.click (stateMenuRow (0, 1)));
    EditorDriver::pump (200);

    // "Paste state" on slot B of the second: its B now holds the first's A.
    auto secondInput = second.input();
    ASSERT_TRUE (secondInput.click (slotB, 3));
    EditorDriver::pump (300);
    ASSERT_TRUE (secondInput.click (stateMenuRow (1, 2)));
    EXPECT_TRUE (waitFor ([&] { return slotValue (*second.instance, "STATE_B", "ryxDriveDb") == 33.0; }));

    const auto source = savedChunk (*first.instance), target = savedChunk (*second.instance);
    ASSERT_NE (source, nullptr);
    ASSERT_NE (target, nullptr);
    EXPECT_EQ (slotValues (*target, "STATE_B"), slotValues (*source, "STATE_A"));
    EXPECT_EQ (target->getStringAttribute ("slotPresetB"), source->getStringAttribute ("slotPresetA"));
    EXPECT_EQ (target->getStringAttribute ("isStateA"), "1") << "the paste did not switch slots";
    EXPECT_NEAR (valueOf (*second.instance, "RYX Drive"), 0.5f, 1.0e-4f) << "slot A of the second is untouched";

    // Switched to, B sounds as the first instance's A; the second's bypass stays its own.
    ASSERT_TRUE (secondInput.click (slotB));
    EXPECT_TRUE (waitFor ([&] { return std::abs (valueOf (*second.instance, "RYX Drive") - 33.0f / 36.0f) < 1.0e-4f; }));
    EXPECT_NEAR (valueOf (*second.instance, "RYX Amount"), 0.25f, 1.0e-4f);
    EXPECT_EQ (valueOf (*second.instance, "Bypass"), 1.0f);
}

TEST_F (Vst3SlotsShown, ShortcutKeysThroughTheWindow)
{
    auto& instance = this->instance();
    auto input = shown->input();

    // A click on the editor's background gives it the keyboard focus.
    ASSERT_TRUE (input.click (background));
    const auto before = takePicture (hosted(), "slots-keys-before");
    const juce::Rectangle<int> advancedArea { 270, 90, 210, 300 }, presetMenuArea { 60, 60, 400, 200 };

    // B: the bypass.
    ASSERT_TRUE (input.key ("b"));
    EXPECT_TRUE (waitFor ([&] { return valueOf (instance, "Bypass") > 0.5f; }));
    ASSERT_TRUE (input.key ("B"));
    EXPECT_TRUE (waitFor ([&] { return valueOf (instance, "Bypass") < 0.5f; }));

    // A: the other slot.
    setThroughHost (instance, "RYX Drive", 30.0f / 36.0f);
    ASSERT_TRUE (input.key ("a"));
    EXPECT_TRUE (waitFor ([&] { return chunkAttribute (instance, "isStateA") == "0"; }));
    EXPECT_NEAR (valueOf (instance, "RYX Drive"), 0.5f, 1.0e-4f);

    // C: the live slot (B, at 12 dB) into A.
    setThroughHost (instance, "RYX Drive", 12.0f / 36.0f);
    ASSERT_TRUE (input.key ("c"));
    EXPECT_TRUE (waitFor ([&] { return slotValue (instance, "STATE_A", "ryxDriveDb") == 12.0; }));
    ASSERT_TRUE (input.key ("a"));
    EXPECT_TRUE (waitFor ([&] { return chunkAttribute (instance, "isStateA") == "1"; }));
    EXPECT_NEAR (valueOf (instance, "RYX Drive"), 12.0f / 36.0f, 1.0e-4f);

    // I: the advanced panel opens and closes.
    ASSERT_TRUE (input.key ("i"));
    EditorDriver::pump (400);
    EXPECT_GT (EditorDriver::meanDifference (takePicture (hosted(), "slots-key-i"), before, advancedArea), 8.0);
    ASSERT_TRUE (input.key ("i"));
    EditorDriver::pump (400);
    EXPECT_LT (EditorDriver::meanDifference (takePicture (hosted(), "slots-key-i-again"), before, advancedArea), 3.0);

    // P: the preset menu opens under the preset bar, and closes again.
    ASSERT_TRUE (input.key ("p"));
    EditorDriver::pump (400);
    EXPECT_GT (EditorDriver::meanDifference (takePicture (hosted(), "slots-key-p"), before, presetMenuArea), 8.0);
    ASSERT_TRUE (input.key ("p"));
    EditorDriver::pump (400);

    // Shift+Right and Shift+Left: the next preset, then back.
    const auto startName = chunkAttribute (instance, "slotPresetA");
    ASSERT_TRUE (input.key ("shift+Right"));
    EXPECT_TRUE (waitFor ([&] { return chunkAttribute (instance, "slotPresetA") != startName; }));
    const auto nextName = chunkAttribute (instance, "slotPresetA");
    ASSERT_TRUE (input.key ("shift+Left"));
    EXPECT_TRUE (waitFor ([&] { return chunkAttribute (instance, "slotPresetA") == startName; }))
        << startName << " -> " << nextName << " -> " << chunkAttribute (instance, "slotPresetA");

    // Right without Shift is not a shortcut.
    ASSERT_TRUE (input.key ("Right"));
    EditorDriver::pump (200);
    EXPECT_EQ (chunkAttribute (instance, "slotPresetA"), startName);
}

TEST_F (Vst3SlotsShown, PicturesOfTheInfoPanelAndTheLimiterInEachMode)
{
    auto& instance = this->instance();
    auto input = shown->input();

    ASSERT_TRUE (input.click ({ 80, 32 }));
    input.moveTo (background);
    EditorDriver::pump (400);
    takePicture (hosted(), "slots-info-panel");

    // A click elsewhere closes it; "+" opens the advanced panel.
    ASSERT_TRUE (input.click (background));
    EditorDriver::pump (400);
    ASSERT_TRUE (input.click (plusButton));
    input.moveTo (background);
    EditorDriver::pump (400);

    const juce::StringArray modes { "Off", "Safe", "Aggro" };
    setThroughHost (instance, "Limiter Mode", 0.0f);
    EditorDriver::pump (100);

    for (int i = 0; i < 3; ++i)
    {
        const auto mode = modes[i];
        EXPECT_EQ (HostFixture::findParameter (instance, "Limiter Mode")->getCurrentValueAsText(), mode);
        takePicture (hosted(), "slots-advanced-limiter-" + mode.toLowerCase());
        ASSERT_TRUE (input.click (limiterButton));
        input.moveTo (background);
        EditorDriver::pump (400);
    }

    // Three clicks: back to the first mode.
    EXPECT_EQ (HostFixture::findParameter (instance, "Limiter Mode")->getCurrentValueAsText(), "Off");
}

TEST_F (Vst3SlotsShown, HostRestoreLightsTheSlotItMadeLive)
{
    auto& instance = this->instance();
    auto input = shown->input();
    // The lit slot button's text is cream, the other's dark.
    const juce::Rectangle<int> textOfA { 390, 22, 18, 20 }, textOfB { 430, 22, 18, 20 };

    // The host saves while B is live, the user goes back to A, the host restores its save.
    ASSERT_TRUE (input.click (slotB));
    ASSERT_TRUE (waitFor ([&] { return chunkAttribute (instance, "isStateA") == "0"; }));
    juce::MemoryBlock saved;
    instance.getStateInformation (saved);
    ASSERT_TRUE (input.click (slotA));
    ASSERT_TRUE (waitFor ([&] { return chunkAttribute (instance, "isStateA") == "1"; }));
    input.moveTo (background);
    EditorDriver::pump (400);
    const auto onA = takePicture (hosted(), "slots-restore-before");
    EXPECT_GT (EditorDriver::maxBrightness (onA, textOfA), EditorDriver::maxBrightness (onA, textOfB) + 60.0);

    instance.setStateInformation (saved.getData(), (int) saved.getSize());
    ASSERT_EQ (chunkAttribute (instance, "isStateA"), "0");
    EditorDriver::pump (400);
    const auto onB = takePicture (hosted(), "slots-restore-after");
    EXPECT_GT (EditorDriver::maxBrightness (onB, textOfB), EditorDriver::maxBrightness (onB, textOfA) + 60.0) << "the restored live slot B is not the lit one";

    // The editor acts on the restored slot: the copy key copies B (the live one) into A.
    setThroughHost (instance, "RYX Drive", 9.0f / 36.0f);
    ASSERT_TRUE (input.click (background));
    ASSERT_TRUE (input.key ("c"));
    EXPECT_TRUE (waitFor ([&] { return slotValue (instance, "STATE_A", "ryxDriveDb") == 9.0; }));
}
