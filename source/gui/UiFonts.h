#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>

/** The four typefaces embedded in the module and the font makers every widget, dialog and the
    editor use. Typefaces are made once, on first use, and never replaced; a typeface that could
    not be made stays null for the life of the module. Message thread, except for the thread-safe
    first-use creation. */
namespace UiFonts
{
    /** The four embedded faces. */
    enum class TypefaceKind
    {
        medium, ///< Montserrat Medium, the default
        bold,   ///< Montserrat Bold
        light,  ///< Montserrat Light
        heavy   ///< Jost Black
    };

    /** The typeface rule for a font without a typeface of its own: a name containing "montserrat"
        (any case) gives light when it also contains "light", else bold when the font is bold,
        else medium; a name containing "jost" gives heavy; anything else gives medium. */
    TypefaceKind typefaceKindFor (const juce::String& typefaceName, bool isBold);

    /** True when the bytes start like a TrueType/OpenType font or font collection, with a table
        directory that fits in them. Bytes that fail this never reach the font engine. */
    bool hasFontFileHeader (const void* data, size_t size) noexcept;

    /** Montserrat Medium (resource MontserratMedium_ttf). */
    juce::Typeface::Ptr getMediumTypeface();
    /** Montserrat Bold (resource MontserratBold_ttf). */
    juce::Typeface::Ptr getBoldTypeface();
    /** Montserrat Light (resource MontserratLight_ttf). */
    juce::Typeface::Ptr getLightTypeface();
    /** Jost Black (resource JostBlack_ttf). */
    juce::Typeface::Ptr getHeavyTypeface();
    /** The getter for a kind. */
    juce::Typeface::Ptr getTypeface (TypefaceKind kind);

    /** Makes the four typefaces (medium, light, bold, heavy) unless they exist already. */
    void preloadTypefaces();

    /** The embedded typeface for a font, by typefaceKindFor of its name and bold flag. */
    juce::Typeface::Ptr findTypefaceForFont (const juce::Font& font);

    /** "Montserrat". */
    const juce::String& montserratFamilyName();
    /** "Montserrat Light". */
    const juce::String& montserratLightFamilyName();
    /** "Jost". */
    const juce::String& jostFamilyName();

    /** Montserrat Medium, no font fallback: the general interface font. */
    juce::Font regular (float height);
    /** Montserrat Medium with font fallback, for user text such as preset names. */
    juce::Font regularWithFallback (float height);
    /** Montserrat Bold, no font fallback. */
    juce::Font bold (float height);
    /** Montserrat Bold with font fallback. */
    juce::Font boldWithFallback (float height);
    /** Jost Black, no font fallback. */
    juce::Font heavy (float height);
    /** Montserrat Light with font fallback. */
    juce::Font light (float height);

    /** A typeface over font-file bytes, or null when the bytes are not a font. */
    juce::Typeface::Ptr makeTypefaceFromMemory (const void* data, size_t size);
}
