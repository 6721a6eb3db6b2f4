/*
 * Turns the font files compiled into the binary into typefaces and builds fonts of a requested
 * height on them. Makers such as regular go through makeFont, which picks a typeface by kind;
 * findTypefaceForFont starts instead from an existing font's name and bold flag. Both preload all
 * four typefaces first. Each one sits in a function-level static behind its getter, and its bytes
 * must pass a header check before JUCE gets them.
 */
#include "UiFonts.h"

#include <BinaryData.h>

namespace
{
juce::uint32 readBigEndian32 (const juce::uint8* p) noexcept
{
    // Each byte is widened before the shift; otherwise it would promote to a signed int, and a
    // byte of 0x80 or more shifted by 24 would not fit. The caller must guarantee four readable
    // bytes.
    return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | (juce::uint32) p[3];
}

juce::uint32 readBigEndian16 (const juce::uint8* p) noexcept
{
    return ((juce::uint32) p[0] << 8) | (juce::uint32) p[1];
}

constexpr juce::uint32 tag (char a, char b, char c, char d) noexcept
{
    // Going through uint8 first keeps a negative char from sign-extending over the other letters.
    // tag ('t', 'r', 'u', 'e') gives 0x74727565.
    return ((juce::uint32) (juce::uint8) a << 24) | ((juce::uint32) (juce::uint8) b << 16)
         | ((juce::uint32) (juce::uint8) c << 8) | (juce::uint32) (juce::uint8) d;
}

// An sfnt offset table (12 bytes) followed by numTables records of 16 bytes.
bool isSfntHeaderAt (const juce::uint8* bytes, size_t size, size_t offset) noexcept
{
    // The offset is compared first because size - offset is unsigned and would wrap to a huge
    // value for an offset past the end.
    if (offset > size || size - offset < 12)
        return false;

    const auto* p = bytes + offset;
    const auto version = readBigEndian32 (p);

    if (version != 0x00010000u && version != tag ('t', 'r', 'u', 'e')
        && version != tag ('t', 'y', 'p', '1') && version != tag ('O', 'T', 'T', 'O'))
        return false;

    const auto numTables = (size_t) readBigEndian16 (p + 4);
    // Only whole records count: 140 bytes from the offset leave 128 after the header, room for at
    // most 8 tables. The tables the records point to are not examined.
    return numTables > 0 && (size - offset - 12) / 16 >= numTables;
}

juce::Typeface::Ptr makeEmbeddedTypeface (const char* data, int size)
{
    // A negative size would turn into a huge size_t; as 0 it fails the header check and gives
    // null.
    return UiFonts::makeTypefaceFromMemory (data, size > 0 ? (size_t) size : 0);
}

juce::Font makeFont (const juce::String& familyName, float height, int styleFlags,
                     UiFonts::TypefaceKind kind, bool fallback)
{
    UiFonts::preloadTypefaces();

    // With a typeface the options take its name and style; JUCE wants both empty before that.
    auto options = juce::FontOptions (familyName, height, styleFlags);

    // If the typeface is null, the options keep the family name and style flags, and the font is
    // resolved by name instead.
    if (auto typeface = UiFonts::getTypeface (kind))
        options = juce::FontOptions (juce::String(), juce::String(), height).withTypeface (typeface);

    return juce::Font (options.withFallbackEnabled (fallback));
}
}

namespace UiFonts
{
TypefaceKind typefaceKindFor (const juce::String& typefaceName, bool isBold)
{
    const auto name = typefaceName.toLowerCase();

    if (name.contains ("montserrat"))
    {
        // Light is tested before the bold flag, so a bold "Montserrat Light" font still gets the
        // light face.
        if (name.contains ("light"))
            return TypefaceKind::light;

        return isBold ? TypefaceKind::bold : TypefaceKind::medium;
    }

    if (name.contains ("jost"))
        return TypefaceKind::heavy;

    return TypefaceKind::medium;
}

bool hasFontFileHeader (const void* data, size_t size) noexcept
{
    if (data == nullptr)
        return false;

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (size >= 12 && readBigEndian32 (bytes) == tag ('t', 't', 'c', 'f'))
    {
        // A collection: the count of fonts, their offsets, and the first font's own header.
        const auto numFonts = (size_t) readBigEndian32 (bytes + 8);

        // Each font has a 4-byte offset after the 12-byte header, so 20 bytes hold at most 2.
        // Passing this with at least one font also guarantees that the offset read at byte 12 lies
        // inside the data.
        if (numFonts == 0 || (size - 12) / 4 < numFonts)
            return false;

        // The offset comes from the file itself and counts from the start of the data;
        // isSfntHeaderAt checks its range. Later fonts in the collection are not checked.
        return isSfntHeaderAt (bytes, size, (size_t) readBigEndian32 (bytes + 12));
    }

    return isSfntHeaderAt (bytes, size, 0);
}

juce::Typeface::Ptr makeTypefaceFromMemory (const void* data, size_t size)
{
    // The font engine does not survive every byte sequence; only font files reach it.
    if (! hasFontFileHeader (data, size))
        return nullptr;

    return juce::Typeface::createSystemTypefaceFor (data, size);
}

juce::Typeface::Ptr getMediumTypeface()
{
    static const juce::Typeface::Ptr typeface = makeEmbeddedTypeface (BinaryData::MontserratMedium_ttf, BinaryData::MontserratMedium_ttfSize);
    return typeface;
}

juce::Typeface::Ptr getBoldTypeface()
{
    static const juce::Typeface::Ptr typeface = makeEmbeddedTypeface (BinaryData::MontserratBold_ttf, BinaryData::MontserratBold_ttfSize);
    return typeface;
}

juce::Typeface::Ptr getLightTypeface()
{
    static const juce::Typeface::Ptr typeface = makeEmbeddedTypeface (BinaryData::MontserratLight_ttf, BinaryData::MontserratLight_ttfSize);
    return typeface;
}

juce::Typeface::Ptr getHeavyTypeface()
{
    static const juce::Typeface::Ptr typeface = makeEmbeddedTypeface (BinaryData::JostBlack_ttf, BinaryData::JostBlack_ttfSize);
    return typeface;
}

juce::Typeface::Ptr getTypeface (TypefaceKind kind)
{
    switch (kind)
    {
        case TypefaceKind::bold:   return getBoldTypeface();
        case TypefaceKind::light:  return getLightTypeface();
        case TypefaceKind::heavy:  return getHeavyTypeface();
        // Medium leaves the switch for the shared return below, which also catches a value outside
        // the enum.
        case TypefaceKind::medium: break;
    }

    return getMediumTypeface();
}

void preloadTypefaces()
{
    getMediumTypeface();
    getLightTypeface();
    getBoldTypeface();
    getHeavyTypeface();
}

juce::Typeface::Ptr findTypefaceForFont (const juce::Font& font)
{
    preloadTypefaces();
    return getTypeface (typefaceKindFor (font.getTypefaceName(), font.isBold()));
}

const juce::String& montserratFamilyName()
{
    static const juce::String name { "Montserrat" };
    return name;
}

const juce::String& montserratLightFamilyName()
{
    // Holds both "montserrat" and "light", so typefaceKindFor still answers light when a font has
    // to be resolved by this name.
    static const juce::String name { "Montserrat Light" };
    return name;
}

const juce::String& jostFamilyName()
{
    static const juce::String name { "Jost" };
    return name;
}

juce::Font regular (float height)
{
    return makeFont (montserratFamilyName(), height, juce::Font::plain, TypefaceKind::medium, false);
}

juce::Font regularWithFallback (float height)
{
    // With fallback on, characters the embedded face lacks can be drawn from another font.
    return makeFont (montserratFamilyName(), height, juce::Font::plain, TypefaceKind::medium, true);
}

juce::Font bold (float height)
{
    return makeFont (montserratFamilyName(), height, juce::Font::bold, TypefaceKind::bold, false);
}

juce::Font boldWithFallback (float height)
{
    return makeFont (montserratFamilyName(), height, juce::Font::bold, TypefaceKind::bold, true);
}

juce::Font heavy (float height)
{
    return makeFont (jostFamilyName(), height, juce::Font::plain, TypefaceKind::heavy, false);
}

juce::Font light (float height)
{
    return makeFont (montserratLightFamilyName(), height, juce::Font::plain, TypefaceKind::light, true);
}
}
