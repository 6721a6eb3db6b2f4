/*
 * Pins down how a font name and a bold flag choose one of four embedded typefaces. The first test
 * checks that rule on its own; the later ones hold the getters, the font makers and the look and
 * feel to it, comparing typeface pointers rather than names. The getters must therefore keep
 * handing out one shared instance per face. The last test feeds byte buffers, fonts and others, to
 * the header check and the loader.
 */
#include "gui/UiFonts.h"
#include "gui/VeyGlobalLNF.h"

#include <BinaryData.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
using UiFonts::TypefaceKind;

// A name that is neither Montserrat nor Jost gives medium and drops the bold flag. "Light" alone
// is medium too: the weight in a name counts only once the family has matched.
TEST (UiFontsRule, TypefaceKindFollowsTheNameAndBoldFlag)
{
    struct Case
    {
        const char* name;
        bool bold;
        TypefaceKind expected;
    };

    const Case cases[] {
        { "Montserrat", false, TypefaceKind::medium },
        { "Montserrat", true, TypefaceKind::bold },
        { "montserrat medium", true, TypefaceKind::bold },
        { "MONTSERRAT LIGHT", true, TypefaceKind::light },   // case ignored; light wins over bold
        { "Montserrat Light", false, TypefaceKind::light },
        { "Jost", true, TypefaceKind::heavy },
        { "Jost Light", false, TypefaceKind::heavy },        // light is honoured for Montserrat only
        { "Arial", true, TypefaceKind::medium },
        { "Arial", false, TypefaceKind::medium },
        { "", true, TypefaceKind::medium },
        { "<Sans-Serif>", true, TypefaceKind::medium },
        { "Light", false, TypefaceKind::medium },
    };

    for (const auto& c : cases)
        EXPECT_EQ (UiFonts::typefaceKindFor (c.name, c.bold), c.expected) << c.name << (c.bold ? " bold" : "");
}

TEST (UiFontsTypefaces, EmbeddedFacesLoadOnceWithTheirFamilies)
{
    struct Face
    {
        juce::Typeface::Ptr (*getter)();
        TypefaceKind kind;
        const char* family;
    };

    const Face faces[] {
        { UiFonts::getMediumTypeface, TypefaceKind::medium, "Montserrat" },
        { UiFonts::getBoldTypeface, TypefaceKind::bold, "Montserrat" },
        { UiFonts::getLightTypeface, TypefaceKind::light, "Montserrat" },
        { UiFonts::getHeavyTypeface, TypefaceKind::heavy, "Jost" },
    };

    // These raw addresses are only compared, never dereferenced, so the list need not keep the
    // typefaces alive.
    std::vector<const juce::Typeface*> seen;

    for (const auto& f : faces)
    {
        const auto typeface = f.getter();
        ASSERT_NE (typeface, nullptr) << f.family;
        EXPECT_TRUE (typeface->getName().startsWith (f.family)) << typeface->getName();
        EXPECT_EQ (typeface.get(), f.getter().get()) << "made once, never replaced";
        EXPECT_EQ (typeface.get(), UiFonts::getTypeface (f.kind).get());

        // Samples both ends of the upper-case, lower-case and digit ranges plus four punctuation
        // marks. A missing glyph shows up as an empty optional.
        for (auto c : juce::String ("AZaz09.-|/"))
            EXPECT_TRUE (typeface->getNominalGlyphForCodepoint (c).has_value()) << f.family << " lacks " << (int) c;

        EXPECT_EQ (std::find (seen.begin(), seen.end(), typeface.get()), seen.end()) << "four distinct faces";
        seen.push_back (typeface.get());
    }

    // The family name cannot tell the three Montserrat faces apart, so the style is checked too.
    // For the light face the word may sit in either the name or the style, hence the joined
    // string.
    EXPECT_TRUE (UiFonts::getBoldTypeface()->getStyle().containsIgnoreCase ("bold"));
    EXPECT_TRUE ((UiFonts::getLightTypeface()->getName() + UiFonts::getLightTypeface()->getStyle()).containsIgnoreCase ("light"));
    EXPECT_TRUE (UiFonts::getHeavyTypeface()->getStyle().containsIgnoreCase ("black"));
}

TEST (UiFontsMakers, EachMakerCarriesItsTypefaceHeightAndFallback)
{
    struct Maker
    {
        const char* name;
        juce::Font (*make) (float);
        TypefaceKind kind;
        bool fallback;
    };

    const Maker makers[] {
        { "regular", UiFonts::regular, TypefaceKind::medium, false },
        { "regularWithFallback", UiFonts::regularWithFallback, TypefaceKind::medium, true },
        { "bold", UiFonts::bold, TypefaceKind::bold, false },
        { "boldWithFallback", UiFonts::boldWithFallback, TypefaceKind::bold, true },
        { "heavy", UiFonts::heavy, TypefaceKind::heavy, false },
        { "light", UiFonts::light, TypefaceKind::light, true },
    };

    for (const auto& m : makers)
    {
        const auto font = m.make (18.0f);
        EXPECT_EQ (font.getTypefacePtr().get(), UiFonts::getTypeface (m.kind).get()) << m.name;
        EXPECT_FLOAT_EQ (font.getHeight(), 18.0f) << m.name;
        EXPECT_EQ (font.getFallbackEnabled(), m.fallback) << m.name;
        // Only the bold face reports bold: the heavy face has a black style, yet isBold must be
        // false for it.
        EXPECT_EQ (font.isBold(), m.kind == TypefaceKind::bold) << m.name;
    }

    // regular and regularWithFallback differ in font fallback only.
    const auto a = UiFonts::regular (18.0f);
    auto b = UiFonts::regularWithFallback (18.0f);
    EXPECT_NE (a, b);
    b.setFallbackEnabled (false);
    EXPECT_EQ (a, b);
}

// Each font is looked up twice, once through UiFonts and once through getTypefaceForFont, the hook
// JUCE uses to resolve fonts. Both must give the same object.
TEST (UiFontsLookup, LookAndFeelRoutesEveryFontToAnEmbeddedFace)
{
    VeyGlobalLNF lnf;

    struct Case
    {
        juce::FontOptions options;
        TypefaceKind expected;
    };

    const Case cases[] {
        { juce::FontOptions ("Montserrat Light", 14.0f, juce::Font::bold), TypefaceKind::light },
        { juce::FontOptions ("Montserrat", 14.0f, juce::Font::bold), TypefaceKind::bold },
        { juce::FontOptions ("Jost", 14.0f, juce::Font::bold), TypefaceKind::heavy },
        { juce::FontOptions ("Arial", 14.0f, juce::Font::bold), TypefaceKind::medium },
        { juce::FontOptions (14.0f), TypefaceKind::medium }, // JUCE's default sans-serif
    };

    for (const auto& c : cases)
    {
        const juce::Font font (c.options);
        EXPECT_EQ (UiFonts::findTypefaceForFont (font).get(), UiFonts::getTypeface (c.expected).get()) << font.getTypefaceName();
        EXPECT_EQ (lnf.getTypefaceForFont (font).get(), UiFonts::getTypeface (c.expected).get()) << font.getTypefaceName();
    }
}

// The font engine must only ever see font files: makeTypefaceFromMemory answers null for
// anything else instead of handing it on.
TEST (UiFontsHeader, OnlyFontFilesReachTheFontEngine)
{
    auto bytes = [] (std::initializer_list<int> values)
    {
        std::vector<char> v;
        for (auto x : values)
            v.push_back ((char) x);
        return v;
    };

    // Builds a zero-filled buffer with the version in bytes 0 to 3 and the table count in bytes 4
    // and 5, high byte first: 0x00010000 with 20 tables starts 0, 1, 0, 0, 0, 20. totalSize must
    // be at least 6, as the writes are not bounds-checked.
    auto sfnt = [] (juce::uint32 version, int numTables, size_t totalSize)
    {
        std::vector<char> v (totalSize, 0);
        for (int i = 0; i < 4; ++i)
            v[(size_t) i] = (char) ((version >> (24 - 8 * i)) & 0xff);
        v[4] = (char) (numTables >> 8);
        v[5] = (char) (numTables & 0xff);
        return v;
    };

    struct Case
    {
        const char* what;
        std::vector<char> data;
        bool isFont;
    };

    // A font needs 12 header bytes plus 16 per table. Twenty tables need 12 + 320 = 332 bytes, so
    // 100 is refused, while 12 + 32 for two tables and 28 for one fit exactly. The truncated row
    // has 11 bytes, one short of a header. The 64-byte rows are long enough for their table count,
    // so length is not what turns them down.
    const std::vector<Case> cases {
        { "empty", {}, false },
        { "PNG", std::vector<char> (BinaryData::PEDALS_WHITE_KNOB_png, BinaryData::PEDALS_WHITE_KNOB_png + BinaryData::PEDALS_WHITE_KNOB_pngSize), false },
        { "preset XML", std::vector<char> (BinaryData::Default_vey, BinaryData::Default_vey + BinaryData::Default_veySize), false },
        { "truncated header", bytes ({ 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0 }), false },
        { "no tables", sfnt (0x00010000, 0, 64), false },
        { "table directory past the end", sfnt (0x00010000, 20, 100), false },
        { "unknown version", sfnt (0x12345678, 1, 64), false },
        { "TrueType header", sfnt (0x00010000, 2, 12 + 32), true },
        { "OpenType CFF header", sfnt (0x4f54544f, 1, 28), true },
        { "collection without fonts", sfnt (0x74746366, 0, 64), false },
        { "real font", std::vector<char> (BinaryData::JostBlack_ttf, BinaryData::JostBlack_ttf + BinaryData::JostBlack_ttfSize), true },
    };

    for (const auto& c : cases)
        EXPECT_EQ (UiFonts::hasFontFileHeader (c.data.data(), c.data.size()), c.isFont) << c.what;

    // A null pointer must be refused even when the size claims there is data to read.
    EXPECT_FALSE (UiFonts::hasFontFileHeader (nullptr, 100));

    // Only the refused rows go on to the loader. The two bare headers pass the header check but
    // have nothing but zeros where their tables should be.
    for (const auto& c : cases)
        if (! c.isFont)
            EXPECT_EQ (UiFonts::makeTypefaceFromMemory (c.data.data(), c.data.size()), nullptr) << c.what;

    EXPECT_EQ (UiFonts::makeTypefaceFromMemory (nullptr, 0), nullptr);

    const auto jost = UiFonts::makeTypefaceFromMemory (BinaryData::JostBlack_ttf, (size_t) BinaryData::JostBlack_ttfSize);
    ASSERT_NE (jost, nullptr);
    EXPECT_EQ (jost->getName(), "Jost");
}
}
