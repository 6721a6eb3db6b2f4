// The preset menu and its flows through the built RYX.vst3, driven as a user would: real X clicks
// and keys on the editor's window, results read back through the host (parameters, the saved
// chunk) and from the preset folder on disk, with pictures of each step.
#include "EditorDriver.h"
#include "HostFixture.h"

#include <filesystem>
#include <fstream>

namespace
{
using EditorDriver::HostedEditor;
using EditorDriver::XInput;
using EditorDriver::meanBrightness;
using EditorDriver::meanDifference;

// Editor coordinates: the preset bar, the foot switch, and the menu's rows (the box's top-left
// corner is 80 px left of "<" and 6 px below the preset display; rows are 28 px below a 4 px
// margin).
const juce::Point<int> presetDisplay { 256, 32 }, nextButton { 360, 32 }, previousButton { 152, 32 },
                       footSwitch { 256, 368 }, parkedPointer { 500, 520 };
const juce::Point<int> menuTopLeft { 136 - 80, 15 + 34 + 6 };

juce::Point<int> menuRow (int row)
{
    return { menuTopLeft.x + 150, menuTopLeft.y + 4 + 28 * row + 14 };
}

juce::Rectangle<int> menuRowArea (int row)
{
    return { menuTopLeft.x + 10, menuTopLeft.y + 4 + 28 * row + 4, 380, 20 };
}

/** The right part of a row, where no text is drawn: the row's fill shows there alone. */
juce::Rectangle<int> menuRowRight (int row)
{
    return { menuTopLeft.x + 300, menuTopLeft.y + 4 + 28 * row + 8, 80, 12 };
}

juce::File presetsFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Nolvik/RYX/Presets");
}

/** The factory presets as the menu lists them under FACTORY: by name, naturally, ignoring case. */
juce::StringArray factoryMenuOrder()
{
    juce::StringArray names;
    for (const auto& f : presetsFolder().getChildFile ("Factory").findChildFiles (juce::File::findFiles, false, "*.vey"))
        names.add (f.getFileNameWithoutExtension());

    std::sort (names.begin(), names.end(), [] (const juce::String& a, const juce::String& b)
               { return a.toLowerCase().compareNatural (b.toLowerCase()) < 0; });
    return names;
}

/** A PARAM value of a preset file, or -1000. */
double fileValue (const juce::File& file, const char* id)
{
    if (const auto xml = juce::XmlDocument::parse (file))
        if (auto* param = xml->getChildByAttribute ("id", id))
            return param->getDoubleAttribute ("value");

    return -1000.0;
}

/** The plug-in's "RYXStateV1" element, from the component state inside the host's state. */
std::unique_ptr<juce::XmlElement> savedChunk (juce::AudioPluginInstance& instance)
{
    juce::MemoryBlock hostState, component;
    instance.getStateInformation (hostState);
    const auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    auto* componentXml = xml != nullptr ? xml->getChildByName ("IComponent") : nullptr;

    if (componentXml == nullptr || ! component.fromBase64Encoding (componentXml->getAllSubText()))
        return {};

    return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
}

/** Slot A's name in the saved chunk. */
juce::String savedPresetName (juce::AudioPluginInstance& instance)
{
    const auto chunk = savedChunk (instance);
    return chunk != nullptr ? chunk->getStringAttribute ("slotPresetA") : juce::String ("<no chunk>");
}

juce::String valueText (juce::AudioPluginInstance& instance, const char* name)
{
    auto* p = HostFixture::findParameter (instance, name);
    return p != nullptr ? p->getCurrentValueAsText() : juce::String ("<no parameter>");
}

/** The drive in the text the plug-in gives it ("27.0 dB"). */
juce::String driveText (double dB)
{
    return juce::String (dB, 1) + " dB";
}

/** Sets a parameter the way host automation does, and lets a block carry it to the plug-in. */
void automate (juce::AudioPluginInstance& instance, const char* name, float normalised)
{
    auto* p = HostFixture::findParameter (instance, name);
    ASSERT_NE (p, nullptr) << name;
    p->beginChangeGesture();
    p->setValueNotifyingHost (normalised);
    p->endChangeGesture();
    HostFixture::processSilentBlock (instance);
}

class PresetWalk
{
public:
    explicit PresetWalk (juce::AudioPluginInstance& i) : instance (i), hosted (i) {}

    bool show()
    {
        if (! hosted.waitUntilShown())
            return false;

        input = std::make_unique<XInput> (hosted.editorWindow());
        return true;
    }

    /** A click, then the pointer parked away from the controls and a moment for fades. */
    void click (juce::Point<int> p, int settleMs = 350)
    {
        ASSERT_TRUE (input->click (p));
        input->moveTo (parkedPointer);
        EditorDriver::pump (settleMs);
    }

    void key (const juce::String& name, int settleMs = 350)
    {
        ASSERT_TRUE (input->key (name));
        EditorDriver::pump (settleMs);
    }

    void type (const juce::String& text)
    {
        ASSERT_TRUE (input->type (text));
        EditorDriver::pump (200);
    }

    juce::Image picture (const char* name)
    {
        const auto file = EditorDriver::screenshotFolder().getChildFile (juce::String (name) + ".png");
        EXPECT_TRUE (EditorDriver::screenshot (hosted.editorWindow(), file)) << file.getFullPathName();
        return juce::ImageFileFormat::loadFrom (file);
    }

    /** Waits for the saved chunk to name slot A so. */
    bool waitForName (const juce::String& name)
    {
        return EditorDriver::pumpUntil ([&] { return savedPresetName (instance) == name; }, 3000);
    }

    juce::AudioPluginInstance& instance;
    HostedEditor hosted;
    std::unique_ptr<XInput> input;
};
} // namespace

//==============================================================================
TEST (Vst3PresetsShown, MenuLoadSaveOverwriteAndDeleteByMouseAndKeyboard)
{
    if (! EditorDriver::hasDisplay())
        GTEST_SKIP() << "no X display (tools/test.sh runs the tests under xvfb-run)";
    ASSERT_TRUE (EditorDriver::hasTool ("xdotool")) << "tools/install-deps.sh installs xdotool";
    ASSERT_TRUE (EditorDriver::hasTool ("import")) << "tools/install-deps.sh installs imagemagick";

    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    const auto user = presetsFolder().getChildFile ("User");
    user.deleteRecursively();
    user.createDirectory();

    PresetWalk walk (*instance);
    ASSERT_TRUE (walk.show());
    walk.input->moveTo (parkedPointer);

    const auto factory = factoryMenuOrder();
    ASSERT_EQ (factory.size(), 14) << factory.joinIntoString (", ");
    const auto ratParade = presetsFolder().getChildFile ("Factory/Rat Parade.vey");

    // The bypass is on before the load; a preset (which stores it off) leaves it on.
    walk.click (footSwitch, 700);
    ASSERT_EQ (valueText (*instance, "Bypass"), "On");
    const auto closed = walk.picture ("preset-bar-bypassed");

    // A click on the preset display opens the menu under it: FACTORY and its 14 presets, three
    // more rows, 14 of them shown. The list opens with the current preset (Default) second from
    // the top.
    walk.click (presetDisplay);
    const auto open = walk.picture ("preset-menu-open");
    EXPECT_GT (meanDifference (open, closed, menuRowArea (5)), 5.0)
        << "the menu did not open";
    const auto firstShownRow = juce::jlimit (0, 18 - 14, factory.indexOf ("Default"));

    // A preset row loads that preset and closes the menu.
    walk.click (menuRow (1 + factory.indexOf ("Rat Parade") - firstShownRow));
    ASSERT_TRUE (walk.waitForName ("Factory/Rat Parade"));
    EXPECT_EQ (valueText (*instance, "RYX Drive"), driveText (fileValue (ratParade, "ryxDriveDb")));
    EXPECT_EQ (valueText (*instance, "Bypass"), "On") << "a preset load changed the bypass";
    walk.picture ("preset-loaded");

    // ">" and "<" step through the presets in their scan order.
    walk.click (nextButton);
    ASSERT_TRUE (walk.waitForName ("Factory/" + factory[factory.indexOf ("Rat Parade") + 1]));
    walk.click (previousButton);
    ASSERT_TRUE (walk.waitForName ("Factory/Rat Parade"));

    // Change the sound, then save it under a new name: open the menu, wheel up to the FACTORY
    // header and close the folder to reach "Save Preset", type the name over the prefill, Return.
    automate (*instance, "RYX Drive", 0.25f);
    const auto editedDrive = valueText (*instance, "RYX Drive");
    walk.click (presetDisplay);

    for (int notch = 0; notch < 8; ++notch)
        ASSERT_TRUE (walk.input->click (menuRow (6), 4));

    walk.input->moveTo (parkedPointer);
    EditorDriver::pump (200);
    const auto scrolled = walk.picture ("preset-menu-scrolled-up");
    walk.click (menuRow (0));
    const auto collapsed = walk.picture ("preset-menu-collapsed");
    EXPECT_GT (meanDifference (collapsed, scrolled, menuRowArea (6)), 5.0)
        << "the folder did not close (the box did not shrink)";

    walk.click (menuRow (2));
    walk.picture ("save-dialog");
    walk.type ("Crunch Test");
    walk.picture ("save-dialog-typed");
    walk.key ("Return");

    const auto saved = user.getChildFile ("Crunch Test.vey");
    ASSERT_TRUE (walk.waitForName ("User/Crunch Test"));
    ASSERT_TRUE (saved.existsAsFile());
    EXPECT_EQ (driveText (fileValue (saved, "ryxDriveDb")), editedDrive);
    EXPECT_EQ (valueText (*instance, "RYX Drive"), editedDrive);
    {
        const auto chunk = savedChunk (*instance);
        ASSERT_NE (chunk, nullptr);
        EXPECT_EQ (chunk->getStringAttribute ("slotDirtyA"), "0") << "the saved preset is not the slot's baseline";
    }

    // The menu lists it under USER (FACTORY stays closed), as the current preset: the dark row.
    walk.click (presetDisplay);
    const auto listed = walk.picture ("preset-menu-user");
    EXPECT_LT (meanBrightness (listed, menuRowRight (2)), meanBrightness (listed, menuRowRight (4)) - 20.0)
        << "the new preset is not the current row";

    // Saving the same name again asks first; Return confirms the overwrite.
    walk.click (menuRow (4));
    walk.key ("Return");
    walk.picture ("overwrite-prompt");
    automate (*instance, "RYX Drive", 0.75f);
    const auto overwrittenDrive = valueText (*instance, "RYX Drive");
    walk.key ("Return");
    EXPECT_TRUE (EditorDriver::pumpUntil ([&] { return driveText (fileValue (saved, "ryxDriveDb")) == overwrittenDrive; }, 3000))
        << driveText (fileValue (saved, "ryxDriveDb")) << " in the file, " << overwrittenDrive << " live";

    // Delete it from the menu: the prompt names it; Return deletes the file and the slot starts
    // again from the factory default, the bypass still on.
    walk.click (presetDisplay);
    walk.click (menuRow (5));
    walk.picture ("delete-prompt");
    walk.key ("Return");
    ASSERT_TRUE (walk.waitForName ("Factory/Default"));
    EXPECT_FALSE (saved.existsAsFile());
    EXPECT_EQ (valueText (*instance, "RYX Drive"), driveText (fileValue (presetsFolder().getChildFile ("Factory/Default.vey"), "ryxDriveDb")));
    EXPECT_EQ (valueText (*instance, "Bypass"), "On");
    walk.picture ("preset-deleted");

    // A preset whose file goes behind the plug-in's back: picking it says so and changes nothing.
    walk.click (presetDisplay);
    walk.click (menuRow (2));
    walk.type ("Vanish");
    walk.key ("Return");
    ASSERT_TRUE (walk.waitForName ("User/Vanish"));
    walk.click (nextButton);
    ASSERT_TRUE (walk.waitForName ("Factory/" + factory[0]));
    const auto driveBefore = valueText (*instance, "RYX Drive");
    ASSERT_TRUE (user.getChildFile ("Vanish.vey").deleteFile());

    walk.click (presetDisplay);
    walk.click (menuRow (2));
    walk.picture ("load-failed");
    EXPECT_EQ (savedPresetName (*instance), "Factory/" + factory[0]);
    EXPECT_EQ (valueText (*instance, "RYX Drive"), driveBefore);
    walk.key ("Return");

    // The FACTORY folder opens again from its header; Escape closes the menu.
    walk.click (presetDisplay);
    walk.click (menuRow (0));
    walk.picture ("preset-menu-expanded");
    walk.key ("Escape");
    const auto after = walk.picture ("preset-menu-closed");
    EXPECT_LT (meanDifference (after, closed, menuRowArea (8)), 3.0)
        << "the menu did not close";

    // The keys: P three times in quick succession opens, closes, and is then held off for a
    // moment, so the menu stays closed; P once more later opens it. Shift+Right steps like ">".
    const auto menuShown = [&] (const char* name)
    {
        const auto picture = walk.picture (name);
        return meanDifference (picture, closed, menuRowArea (8)) > 5.0;
    };

    walk.type ("ppp");
    EXPECT_FALSE (menuShown ("preset-menu-key-held-off")) << "a P within 220 ms of closing opened the menu again";
    walk.key ("p");
    EXPECT_TRUE (menuShown ("preset-menu-key-open"));
    walk.key ("Escape");
    walk.key ("shift+Right");
    EXPECT_TRUE (walk.waitForName ("Factory/" + factory[1]));
}

//==============================================================================
namespace
{
/** Plants a preset file below "User" at a path given byte for byte (the disk's own names, which
    need not be UTF-8), making its folders. */
void plantUserPreset (const std::string& relativePath)
{
    namespace fs = std::filesystem;
    const auto target = fs::path (presetsFolder().getChildFile ("User").getFullPathName().toStdString()) / relativePath;
    fs::create_directories (target.parent_path());
    std::ofstream (target, std::ios::binary)
        << presetsFolder().getChildFile ("Factory/Rat Parade.vey").loadFileAsString().toStdString();
}

/** Empties "User" by the raw bytes of its entries' names. */
void clearUserFolder()
{
    std::error_code error;
    const auto user = std::filesystem::path (presetsFolder().getChildFile ("User").getFullPathName().toStdString());

    for (const auto& entry : std::filesystem::directory_iterator (user, error))
        std::filesystem::remove_all (entry.path(), error);
}
}

TEST (Vst3PresetsShown, NamesFromDiskXmlCannotCarryNeverReachTheMenuAndEveryChunkRestoresElsewhere)
{
    if (! EditorDriver::hasDisplay())
        GTEST_SKIP() << "no X display (tools/test.sh runs the tests under xvfb-run)";
    ASSERT_TRUE (EditorDriver::hasTool ("xdotool")) << "tools/install-deps.sh installs xdotool";

    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    const auto factory = factoryMenuOrder();
    ASSERT_EQ (factory.size(), 14);

    // A folder C3 (broken UTF-8: resolving its preset recursed until the host crashed), names
    // holding U+0003, U+FFFF and a sequence above U+10FFFF (loading one made every later chunk
    // unreadable), and two ordinary user presets.
    clearUserFolder();
    struct Clear { ~Clear() { clearUserFolder(); } } clearAfterwards;

    for (const std::string path : { "\xc3/Preset.vey", "a\x03" "b/x.vey", "x\xef\xbf\xbfy.vey", "\xf4\xbf\x8f\xbf.vey",
                                    "~Draft.vey", u8"Ünï/Grïnd.vey" })
        plantUserPreset (path);

    PresetWalk walk (*instance);
    ASSERT_TRUE (walk.show());

    // The menu opened and closed by a click and Escape: the keyboard focus is the editor's.
    walk.click (presetDisplay);
    walk.key ("Escape");

    // Shift+Right round the whole list, back to where it started. After each step the host's
    // state goes to a new instance, which must come to hold the same preset.
    juce::StringArray visited;
    auto current = savedPresetName (*instance);
    ASSERT_EQ (current, "Factory/Default");

    for (int step = 0; step < factory.size() + 2; ++step)
    {
        walk.key ("shift+Right", 100);
        ASSERT_TRUE (EditorDriver::pumpUntil ([&] { return savedPresetName (*instance) != current; }, 3000))
            << "step " << step << " did not load another preset after " << current;
        current = savedPresetName (*instance);
        visited.add (current);

        juce::MemoryBlock hostState;
        instance->getStateInformation (hostState);
        auto elsewhere = HostFixture::loadRyxPlugin();
        ASSERT_NE (elsewhere, nullptr);
        elsewhere->setStateInformation (hostState.getData(), (int) hostState.getSize());
        HostFixture::processSilentBlock (*elsewhere);

        EXPECT_EQ (savedPresetName (*elsewhere), current) << "step " << step;
        EXPECT_EQ (valueText (*elsewhere, "RYX Drive"), valueText (*instance, "RYX Drive")) << current;
    }

    juce::StringArray expected { "User/~Draft", juce::String::fromUTF8 (u8"User/Ünï/Grïnd") };

    for (const auto& name : factory)
        expected.add ("Factory/" + name);

    visited.sort (true);
    expected.sort (true);
    EXPECT_EQ (visited, expected);
    EXPECT_EQ (current, "Factory/Default");

    // A typed name starting with "~" saves where the look-up finds it: the menu's save row (with
    // FACTORY closed: FACTORY, USER, its two presets, separator, save), the name over the
    // prefill, Return.
    walk.key ("p");

    for (int notch = 0; notch < 8; ++notch)
        ASSERT_TRUE (walk.input->click (menuRow (6), 4));

    walk.click (menuRow (0));
    walk.picture ("preset-menu-names-from-disk");
    walk.click (menuRow (5));
    walk.type ("~Draft 2");
    walk.key ("Return");
    ASSERT_TRUE (walk.waitForName ("User/~Draft 2")) << savedPresetName (*instance);
    EXPECT_TRUE (presetsFolder().getChildFile ("User").getChildFile ("./~Draft 2.vey").existsAsFile());
    walk.picture ("preset-saved-tilde");
}
