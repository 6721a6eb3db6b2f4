#pragma once

#include <juce_graphics/juce_graphics.h>

#include <tuple>

/** The look of a rounded translucent panel: two blurred shadow layers, a vertical body gradient,
    a highlight band at the top, a shade band at the bottom and a thin border. */
struct PanelStyle
{
    /** One blurred shadow layer; only the colour's alpha shows (shadows are drawn black). */
    struct Shadow
    {
        juce::Colour colour;
        int radius;    ///< blur radius in pixels
        float spread;  ///< pixels by which the shape is larger than the panel on each side
        float offsetY; ///< downward shift in pixels
    };

    Shadow firstShadow { juce::Colour(), 52, 8.0f, 16.0f };
    Shadow secondShadow { juce::Colour(), 28, 2.0f, 3.0f };
    juce::Colour fillTop;
    juce::Colour fillBottom;
    juce::Colour borderColour;
    juce::Colour highlightColour;
    juce::Colour bottomShadeColour;
    float cornerRadius = 18.0f;
    float borderThickness = 1.0f;
};

/** Both styles draw the same panel: every field equal. */
bool operator== (const PanelStyle& a, const PanelStyle& b) noexcept;

/** The dark panel of the information panels and the dialogs. */
PanelStyle defaultPanelStyle();

/** A panel tinted from a base colour (the preset callout uses UiColours::panelLight). */
PanelStyle panelStyleFromColour (juce::Colour base);

/** What drawPanel builds for one panel besides its shadows (which have a cache of their own):
    the outline, the stroked border, the three gradients and their bands. A panel that keeps one
    builds them again only when its bounds, its style or the pixel scale change, not each time a
    child of it repaints. */
class PanelPaintCache
{
public:
    /** How many times the shapes were built. */
    int builds() const noexcept { return buildCount; }

private:
    friend void drawPanel (juce::Graphics&, juce::Rectangle<float>, const PanelStyle&, PanelPaintCache&);

    /** Builds the shapes for these bounds, style and pixel scale unless they are built already. */
    void prepare (juce::Rectangle<float> bounds, const PanelStyle& style, float scale);

    bool valid = false;
    juce::Rectangle<float> builtBounds;
    PanelStyle builtStyle;
    float builtScale = 0.0f;
    int buildCount = 0;

    juce::Path outline, border;
    juce::ColourGradient body, highlight, shade;
    juce::Rectangle<float> highlightBand, shadeBand;
};

/** Paints the panel into bounds. Everything, the shadows included, stays inside the panel's
    rounded outline. Message thread. */
void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style);

/** The same, keeping what it builds in `cache` for the next paint of the same panel. */
void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style, PanelPaintCache& cache);

/** One shadow layer for a panel at bounds: the cached blurred shape, spread and shifted, drawn in
    black with the colour's alpha. A transparent colour draws nothing and makes no image. */
void drawCachedShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius,
                       juce::Colour colour, int radius, float spread, float offsetY);

/** The key of a cached shadow image: sizes at least 1, corner radius in hundredths (rounded),
    blur radius at least 2, ARGB colour. */
struct ShadowCacheKey
{
    int width, height, cornerHundredths, radius, argb;

    /** Builds the key of a request, with the clamps above. */
    static ShadowCacheKey make (int width, int height, float cornerRadius, juce::Colour colour, int radius) noexcept;

    auto tie() const noexcept { return std::tie (width, height, cornerHundredths, radius, argb); }
    bool operator< (const ShadowCacheKey& other) const noexcept { return tie() < other.tie(); }
    bool operator== (const ShadowCacheKey& other) const noexcept { return tie() == other.tie(); }
};

/** The margin a shadow image has around its shape: max (2 × radius + 6, 6). */
int shadowImageMargin (int radius) noexcept;

/** The cached image for the request, made on first use and kept until the module unloads (the
    reference stays valid that long). Message thread only: the cache has no lock. */
const juce::Image& getCachedShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int radius);

/** A new shadow image: the rounded shape filled with the colour, with a margin on every side,
    Stack-Blurred with the radius limited to 2..254. */
juce::Image makeShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int radius);

/** How many shadow images the cache holds. */
size_t shadowCacheSize();
