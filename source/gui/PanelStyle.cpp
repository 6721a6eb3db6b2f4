/*
 * Draws rounded translucent panels in layers and keeps the costly pieces between paints. drawPanel
 * first has PanelPaintCache::prepare bring the outline, gradients and border up to date, then
 * clips to the outline and paints from the shadows up to the border. The shadows go through
 * drawCachedShadow, which turns the bounds into a whole-pixel shape size and looks the blurred
 * image up in one map shared by all panels. No entry is ever dropped, so resizing a panel adds
 * images for the new sizes.
 */
#include "PanelStyle.h"

#include "StackBlur.h"

#include <map>

namespace
{
// The map is a function-local static, so it is constructed on first use and doesn't depend on
// initialisation order between source files.
std::map<ShadowCacheKey, juce::Image>& shadowCache()
{
    static std::map<ShadowCacheKey, juce::Image> cache;
    return cache;
}
}

PanelStyle defaultPanelStyle()
{
    PanelStyle s;
    // Only the colour is set here; radius 52, spread 8 and offset 16 come from the member's
    // default. The second shadow is replaced whole.
    s.firstShadow.colour = juce::Colour (0x7a000000);
    s.secondShadow = { juce::Colour (0x3b000000), 32, 4.0f, 5.0f };
    s.fillTop = juce::Colour::fromFloatRGBA (0.06f, 0.06f, 0.07f, 0.87f);
    s.fillBottom = juce::Colour::fromFloatRGBA (0.01f, 0.01f, 0.02f, 0.82f);
    s.borderColour = juce::Colours::white.withAlpha (0.2f);
    s.highlightColour = juce::Colours::white.withAlpha (0.1f);
    s.bottomShadeColour = juce::Colour (0x3d000000);
    return s;
}

PanelStyle panelStyleFromColour (juce::Colour base)
{
    PanelStyle s;
    s.firstShadow = { juce::Colour (0x4c000000), 36, 5.0f, 10.0f };
    // Shadows are drawn as black masks, so the tint doesn't show. It is still part of the cache
    // key, so two base colours get separate images.
    s.secondShadow = { base.brighter (0.24f).withAlpha ((juce::uint8) 0x24), 24, 2.0f, 2.0f };
    s.fillTop = base.brighter (0.16f).withAlpha ((juce::uint8) 0xe6);
    s.fillBottom = base.darker (0.24f).withAlpha ((juce::uint8) 0xd6);
    s.borderColour = juce::Colour (0x2effffff);
    s.highlightColour = juce::Colour (0x08ffffff);
    s.bottomShadeColour = juce::Colour (0x2e000000);
    return s;
}

// PanelPaintCache::prepare relies on this to notice a changed style. A field added to PanelStyle
// must be compared here too, or a kept cache goes on drawing the old look.
bool operator== (const PanelStyle& a, const PanelStyle& b) noexcept
{
    const auto sameShadow = [] (const PanelStyle::Shadow& x, const PanelStyle::Shadow& y)
    {
        return x.colour == y.colour && x.radius == y.radius && juce::exactlyEqual (x.spread, y.spread)
            && juce::exactlyEqual (x.offsetY, y.offsetY);
    };

    return sameShadow (a.firstShadow, b.firstShadow) && sameShadow (a.secondShadow, b.secondShadow)
        && a.fillTop == b.fillTop && a.fillBottom == b.fillBottom && a.borderColour == b.borderColour
        && a.highlightColour == b.highlightColour && a.bottomShadeColour == b.bottomShadeColour
        && juce::exactlyEqual (a.cornerRadius, b.cornerRadius) && juce::exactlyEqual (a.borderThickness, b.borderThickness);
}

void PanelPaintCache::prepare (juce::Rectangle<float> bounds, const PanelStyle& style, float scale)
{
    if (valid && bounds == builtBounds && juce::exactlyEqual (scale, builtScale) && style == builtStyle)
        return;

    const auto r = style.cornerRadius;
    const auto x = bounds.getX(), y = bounds.getY(), w = bounds.getWidth(), h = bounds.getHeight();

    outline.clear();
    outline.addRoundedRectangle (bounds, r);

    body = juce::ColourGradient (style.fillTop, x, y, style.fillBottom, x, y + h, false);

    // The bands sit 1.5 pixels inside the bounds on each side; the clamp keeps a panel under 3
    // pixels from getting a negative size.
    const auto innerW = juce::jmax (w - 3.0f, 0.0f);
    const auto innerH = juce::jmax (h - 3.0f, 0.0f);
    const auto left = x + 1.5f, top = y + 1.5f;
    const auto cx = left + innerW * 0.5f;

    // With y = 0 and h = 100, the highlight runs from 1.5 to 47.5 and the shade from 46.5 to 98.5,
    // so the two faded ends overlap by one pixel.
    const auto highlightHeight = juce::jmin (innerH, h * 0.46f);
    highlight = juce::ColourGradient (style.highlightColour, cx, top,
                                      style.highlightColour.withAlpha ((juce::uint8) 0), cx, top + highlightHeight, false);
    highlightBand = { left, top, innerW, highlightHeight };

    const auto shadeHeight = juce::jmin (innerH, h * 0.52f);
    const auto shadeTop = top + innerH - shadeHeight;
    shade = juce::ColourGradient (style.bottomShadeColour.withAlpha ((juce::uint8) 0), cx, shadeTop,
                                  style.bottomShadeColour, cx, shadeTop + shadeHeight, false);
    shadeBand = { left, shadeTop, innerW, shadeHeight };

    // As drawRoundedRectangle strokes it, at the pixel scale the stroke is flattened for.
    juce::Path borderLine;
    // A stroke is centred on its path, so the half-pixel inset puts a border of thickness 1
    // exactly in the outermost pixel, inside the clip.
    borderLine.addRoundedRectangle (juce::Rectangle<float> (x + 0.5f, y + 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f)), r);
    border.clear();
    juce::PathStrokeType (style.borderThickness).createStrokedPath (border, borderLine, {}, scale);

    builtBounds = bounds;
    builtStyle = style;
    builtScale = scale;
    valid = true;
    ++buildCount;
}

void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style)
{
    // A throwaway cache means the shapes are built on every call; only the shadow images are
    // reused.
    PanelPaintCache once;
    drawPanel (g, bounds, style, once);
}

void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style, PanelPaintCache& cache)
{
    cache.prepare (bounds, style, g.getInternalContext().getPhysicalPixelScaleFactor());

    // Restores the caller's clip and brush on return.
    const juce::Graphics::ScopedSaveState saved (g);
    g.reduceClipRegion (cache.outline);

    // The shadow images are masks for the current brush; black whatever the caller set before.
    g.setColour (juce::Colours::black);
    // The shadows go first because the body is translucent and they show through it.
    for (const auto* shadow : { &style.firstShadow, &style.secondShadow })
        drawCachedShadow (g, bounds, style.cornerRadius, shadow->colour, shadow->radius, shadow->spread, shadow->offsetY);

    g.setGradientFill (cache.body);
    g.fillPath (cache.outline);

    g.setGradientFill (cache.highlight);
    g.fillRect (cache.highlightBand);

    g.setGradientFill (cache.shade);
    g.fillRect (cache.shadeBand);

    g.setColour (style.borderColour);
    g.fillPath (cache.border);
}

void drawCachedShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius,
                       juce::Colour colour, int radius, float spread, float offsetY)
{
    if (colour.getAlpha() == 0)
        return;

    // Clamped as in ShadowCacheKey::make, so the margin subtracted below equals the one in the
    // image.
    const auto blurRadius = juce::jmax (radius, 2);
    const auto margin = shadowImageMargin (blurRadius);
    // The spread counts on both sides: a panel 200 wide with spread 8 needs a shape 216 wide.
    // Rounding to whole pixels lets nearly equal sizes share an image.
    const auto width = juce::jmax (juce::roundToInt (juce::jmax (bounds.getWidth() + 2.0f * spread, 0.0f)), 1);
    const auto height = juce::jmax (juce::roundToInt (juce::jmax (bounds.getHeight() + 2.0f * spread, 0.0f)), 1);
    const auto& image = getCachedShadowImage (width, height, cornerRadius, colour, blurRadius);

    // The shape starts `margin` pixels inside its image, so the image is shifted back by that
    // much. With x = 10, spread 8 and radius 52, the margin is 110, the image lands at -108 and
    // the shape at 2.
    const auto x0 = juce::roundToInt (bounds.getX() - spread);
    const auto y0 = juce::roundToInt (bounds.getY() - spread + offsetY);
    g.drawImageTransformed (image, juce::AffineTransform::translation ((float) (x0 - margin), (float) (y0 - margin)), true);
}

ShadowCacheKey ShadowCacheKey::make (int width, int height, float cornerRadius, juce::Colour colour, int radius) noexcept
{
    // A corner radius of 18 becomes 1800. Radii that round to the same hundredth share the image
    // made for whichever was asked for first.
    return { juce::jmax (width, 1), juce::jmax (height, 1), juce::roundToInt (cornerRadius * 100.0f),
             juce::jmax (radius, 2), (int) colour.getARGB() };
}

int shadowImageMargin (int radius) noexcept
{
    return juce::jmax (2 * radius + 6, 6);
}

const juce::Image& getCachedShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int radius)
{
    const auto key = ShadowCacheKey::make (width, height, cornerRadius, colour, radius);
    auto& cache = shadowCache();

    // Inserting into a std::map doesn't move its other elements, so references handed out earlier
    // survive later misses.
    auto found = cache.find (key);
    if (found == cache.end())
        found = cache.emplace (key, makeShadowImage (key.width, key.height, cornerRadius, colour, key.radius)).first;

    return found->second;
}

juce::Image makeShadowImage (int width, int height, float cornerRadius, juce::Colour colour, int radius)
{
    const auto margin = shadowImageMargin (radius);
    width = juce::jmax (width, 1);
    height = juce::jmax (height, 1);

    // The image is cleared to transparent, so the blur spreads the shape into an empty margin.
    juce::Image image (juce::Image::ARGB, width + 2 * margin, height + 2 * margin, true, juce::NativeImageType());

    {
        // The inner scope destroys the Graphics, finishing its drawing, before the blur works on
        // the pixels.
        juce::Graphics g (image);
        g.setColour (colour);
        g.fillRoundedRectangle (juce::Rectangle<float> ((float) margin, (float) margin, (float) width, (float) height), cornerRadius);
    }

    if (image.isValid() && image.getWidth() > 0 && image.getHeight() > 0 && radius > 0)
    {
        const auto blurRadius = (unsigned) juce::jlimit (2, (int) StackBlur::maxRadius, radius);

        // The blur is chosen by the format the image reports, since the native image type creates
        // it.
        switch (image.getFormat())
        {
            case juce::Image::ARGB:          stackBlurARGB (image, blurRadius); break;
            case juce::Image::RGB:           stackBlurRGB (image, blurRadius); break;
            case juce::Image::SingleChannel: stackBlurSingleChannel (image, blurRadius); break;
            case juce::Image::UnknownFormat: break;
        }
    }

    return image;
}

size_t shadowCacheSize()
{
    return shadowCache().size();
}
