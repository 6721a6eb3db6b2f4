/*
 * Checks the resources embedded in the test executable: which names exist, how large they are, and
 * whether presets, images and typefaces decode to the expected contents. resourceTable() is the
 * hand-written reference; the table test compares the generated list with it row by row, and the
 * preset test walks its first fourteen rows by index. resourceText() turns a preset into a string
 * for the tests that read its text. When the generated header is absent, a single failing test
 * takes the place of them all.
 */
#include "PresetTestSupport.h"

#if __has_include(<BinaryData.h>)
 #include <BinaryData.h>

 #include <cstring>
 #include <vector>

namespace
{
// The lookup key is the file name with its spaces and dot replaced by underscores, so "Fat
// Snare.vey" is found as Fat_Snare_vey.
struct ResourceRow
{
    const char* resourceName;
    const char* fileName;
    int presetBytes; // exact for presets; 0 for images and typefaces
};

// The resource table in its required order.
const std::vector<ResourceRow>& resourceTable()
{
    // Row positions carry meaning: rows 0 to 13 are the presets, and the line-ending check splits
    // them between rows 7 and 8. Adding or moving a preset row means adjusting those bounds as
    // well.
    static const std::vector<ResourceRow> rows {
        { "Bass_But_Bigger_vey", "Bass But Bigger.vey", 665 },
        { "Bass_Grind_vey", "Bass Grind.vey", 654 },
        { "Clanky_Bass_vey", "Clanky Bass.vey", 654 },
        { "Fat_Snare_vey", "Fat Snare.vey", 638 },
        { "Guitar_Presence_vey", "Guitar Presence.vey", 666 },
        { "Huge_Drum_Rooms_vey", "Huge Drum Rooms.vey", 652 },
        { "Kick_Click_vey", "Kick Click.vey", 654 },
        { "Kick_Drum_Enlarger_vey", "Kick Drum Enlarger.vey", 639 },
        { "Default_vey", "Default.vey", 623 },
        { "Rat_Parade_vey", "Rat Parade.vey", 624 },
        { "Ryxageddon_vey", "Ryxageddon.vey", 624 },
        { "Push_Dem_Mids_vey", "Push Dem Mids.vey", 623 },
        { "Low_End_Mess_vey", "Low End Mess.vey", 623 },
        { "El_Basico_vey", "El Basico.vey", 622 },
        { "ELE_PEDALS_OD_LED_png", "ELE_PEDALS_OD_LED.png", 0 },
        { "JostBlack_ttf", "JostBlack.ttf", 0 },
        { "KON_PEDALS_CMP_TOGGLE_png", "KON_PEDALS_CMP_TOGGLE.png", 0 },
        { "KON_PEDALS_OD_KNOB_png", "KON_PEDALS_OD_KNOB.png", 0 },
        { "MontserratBold_ttf", "MontserratBold.ttf", 0 },
        { "MontserratLight_ttf", "MontserratLight.ttf", 0 },
        { "MontserratMedium_ttf", "MontserratMedium.ttf", 0 },
        { "PEDALS_BG_png", "PEDALS_BG.png", 0 },
        { "PEDALS_WHITE_KNOB_png", "PEDALS_WHITE_KNOB.png", 0 },
    };
    return rows;
}

// An unknown name gives an empty string rather than a failure, so a missing resource shows up as a
// mismatch in the calling test.
juce::String resourceText (const char* resourceName)
{
    int size = 0;
    const char* data = BinaryData::getNamedResource (resourceName, size);
    return data != nullptr ? juce::String::fromUTF8 (data, size) : juce::String();
}

TEST (BinaryData, TableHasTheResourcesInOrder)
{
    // Fatal on purpose: the loop runs to the generated count but indexes the table, so a longer
    // generated list would read past the table's end.
    ASSERT_EQ (BinaryData::namedResourceListSize, (int) resourceTable().size());

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const auto& row = resourceTable()[(size_t) i];
        EXPECT_STREQ (BinaryData::namedResourceList[i], row.resourceName) << i;
        EXPECT_STREQ (BinaryData::getNamedResourceOriginalFilename (row.resourceName), row.fileName) << i;

        // -1 is no valid size, so a lookup that returns data without writing the size fails the
        // check in either branch below.
        int size = -1;
        EXPECT_NE (BinaryData::getNamedResource (row.resourceName, size), nullptr) << row.resourceName;

        if (row.presetBytes > 0)
            EXPECT_EQ (size, row.presetBytes) << row.resourceName;
        else
            EXPECT_GT (size, 0) << row.resourceName;
    }
}

TEST (BinaryData, LookupsMissWithoutCrashing)
{
    int size = -1;
    EXPECT_NE (BinaryData::getNamedResource ("Default_vey", size), nullptr);
    EXPECT_EQ (size, 623);
    EXPECT_TRUE (resourceText ("Default_vey").startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));

    // Near misses of a real key: wrong case, nothing, the file name instead of the resource name,
    // and a null pointer.
    for (const char* name : { "default_vey", "", "Default.vey", static_cast<const char*> (nullptr) })
    {
        // Reset on each pass, so the 0 expected below must have been written by this lookup and
        // not left by the one before.
        size = -1;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr) << (name != nullptr ? name : "null");
        EXPECT_EQ (size, 0);
    }

    EXPECT_STREQ (PresetStore::getResourceFileName ("Ryxageddon_vey"), "Ryxageddon.vey");
    // The full resource name is needed; leaving off the _vey suffix is a miss.
    EXPECT_EQ (PresetStore::getResourceFileName ("Ryxageddon"), nullptr);
    EXPECT_EQ (PresetStore::getResourceFileName (nullptr), nullptr);
}

TEST (BinaryData, FactoryPresetsAreLaidOutAsShipped)
{
    for (size_t i = 0; i < 14; ++i)
    {
        const auto& row = resourceTable()[i];
        const auto text = resourceText (row.resourceName);
        // Trimming first keeps the final line ending from affecting the count of 18 lines.
        const auto lines = juce::StringArray::fromLines (text.trimEnd());

        EXPECT_EQ (presetParameterIds (text), allPresetParameterIds()) << row.resourceName;
        EXPECT_EQ (lines.size(), 18) << row.resourceName;
        EXPECT_EQ (lines[1], juce::String()) << row.resourceName;
        EXPECT_EQ (lines[2], juce::String ("<RYXParamsV1>")) << row.resourceName;

        // CRLF on every line for presets 0 to 7, LF only for 8 to 13.
        const auto crlf = text.replace ("\r\n", "");
        // With the CRLF pairs removed, a CR or LF still present was a lone one: "a\r\nb\n" becomes
        // "ab\n" and is caught. Row 8, Default_vey, is the first LF-only preset.
        if (i < 8)
            EXPECT_TRUE (crlf.indexOfAnyOf ("\r\n") < 0 && text.endsWith ("\r\n")) << row.resourceName;
        else
            EXPECT_FALSE (text.containsChar ('\r')) << row.resourceName;
    }

    EXPECT_EQ (resourceText ("Default_vey"), juce::String (defaultPresetText()));
}

TEST (BinaryData, DefaultPresetHoldsTheParameterDefaults)
{
    PresetTestProcessor processor;
    const auto xml = juce::XmlDocument::parse (resourceText ("Default_vey"));
    ASSERT_NE (xml, nullptr);

    for (auto* param : xml->getChildIterator())
    {
        // Looks only from file to processor: an id unknown to the processor stops the test, while
        // a parameter absent from the file is left to the id comparison in the layout test.
        auto* parameter = processor.parameterState.getParameter (param->getStringAttribute ("id"));
        ASSERT_NE (parameter, nullptr);
        // getDefaultValue() is normalised to 0..1 but the file holds plain values, so the default
        // is converted through the parameter's own range before comparing.
        EXPECT_FLOAT_EQ ((float) param->getDoubleAttribute ("value"), parameter->convertFrom0to1 (parameter->getDefaultValue()))
            << param->getStringAttribute ("id");
    }
}

TEST (BinaryData, ImagesHaveTheirSizesAndAlpha)
{
    const std::vector<std::tuple<const char*, int, int>> images {
        { "ELE_PEDALS_OD_LED_png", 120, 120 }, { "KON_PEDALS_CMP_TOGGLE_png", 96, 96 },
        { "KON_PEDALS_OD_KNOB_png", 121, 121 }, { "PEDALS_BG_png", 1024, 1056 }, { "PEDALS_WHITE_KNOB_png", 128, 128 },
    };

    for (const auto& [name, width, height] : images)
    {
        int size = 0;
        const char* data = BinaryData::getNamedResource (name, size);
        const auto image = juce::ImageFileFormat::loadFrom (data, (size_t) size);

        ASSERT_TRUE (image.isValid()) << name;
        EXPECT_EQ (image.getWidth(), width) << name;
        EXPECT_EQ (image.getHeight(), height) << name;
        EXPECT_TRUE (image.hasAlphaChannel()) << name;

        // Round pieces sit on transparent corners; the background is opaque.
        const auto corner = image.getPixelAt (0, 0).getAlpha();
        // Converting name to a juce::String compares the text; == between two char pointers would
        // compare addresses.
        EXPECT_EQ (corner, juce::String (name) == "PEDALS_BG_png" ? 255 : 0) << name;
    }
}

TEST (BinaryData, TypefacesAreTheNamedFonts)
{
    const std::vector<std::tuple<const char*, const char*, const char*>> fonts {
        { "MontserratMedium_ttf", "Montserrat", "Medium" }, { "MontserratBold_ttf", "Montserrat", "Bold" },
        { "MontserratLight_ttf", "Montserrat", "Light" }, { "JostBlack_ttf", "Jost", "Black" },
    };

    for (const auto& [name, family, style] : fonts)
    {
        int size = 0;
        const char* data = BinaryData::getNamedResource (name, size);
        const auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);

        // Fatal because the next two checks dereference the typeface.
        ASSERT_NE (typeface, nullptr) << name;
        EXPECT_EQ (typeface->getName(), juce::String (family)) << name;
        EXPECT_EQ (typeface->getStyle(), juce::String (style)) << name;
    }
}
} // namespace

#else

// The generated header reaches this target only when the test executable links RyxBinaryData.
TEST (BinaryData, HeaderIsReachable)
{
    // Fails at run time instead of breaking the build, so a missing link shows in the test report
    // rather than as silently absent tests.
    FAIL() << "BinaryData.h is not on the include path: link RyxTests with RyxBinaryData";
}

#endif
