/*
 * Checks the panel drawing code from the bottom up: the blur's scaling tables, the three blur
 * variants, the style factories, the shadow image cache, whole panels and the caches that keep
 * their shapes. Expected pixels come from a slow direct blur, from the same shape drawn by hand or
 * from a drawing made without the cache. The shadow cache outlives a single test, so its size is
 * noted first and only its growth is checked, which needs panel sizes not asked for before. A
 * drawing context is closed before the pixels of its image are read.
 */
#include "gui/PanelStyle.h"
#include "gui/RoundedPathCache.h"
#include "gui/StackBlur.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
// The tables follow one rule: shift is the smallest s with 2^s > 256 (r + 1)², and the
// multiplier is 2^s / (r + 1)² rounded up; a typo in either table breaks it.
TEST (StackBlurTables, EveryEntryFollowsTheTableRule)
{
    // The bound is inclusive, so the entry for the largest radius is checked too and both tables
    // must hold maxRadius + 1 entries.
    for (unsigned r = 0; r <= StackBlur::maxRadius; ++r)
    {
        // The weights of a triangle kernel of radius r add up to (r + 1)², so d is the divisor of
        // one pass. Casting the first factor makes the product 64 bits wide.
        const auto d = (std::uint64_t) (r + 1) * (r + 1);
        unsigned s = 0;
        // With <= the loop stops at a power strictly above 256 d. Radius 0 gives d = 1 and s = 9,
        // since 2^8 only equals 256; radius 2 gives d = 9, 256 d = 2304 and s = 12.
        while ((std::uint64_t (1) << s) <= 256 * d)
            ++s;

        // Adding d - 1 rounds the division up: radius 2 gives (4096 + 8) / 9 = 456. Rounding up
        // keeps flat areas flat after the truncating shift: 255 * 9 * 456 >> 12 is 255, while a
        // multiplier of 455 would give 254.
        const auto m = ((std::uint64_t (1) << s) + d - 1) / d;
        EXPECT_EQ (StackBlur::shiftTable[r], s) << "radius " << r;
        EXPECT_EQ (StackBlur::multiplierTable[r], m) << "radius " << r;
    }
}

// Reference: rows, then columns, each a direct triangle-weighted sum with edge replication,
// scaled by the tables and truncated to 8 bits between the passes.
std::vector<int> referenceBlur (std::vector<int> px, int w, int h, int channels, unsigned radius)
{
    // Signed, because the kernel loop starts at -r, which would wrap to a huge number in unsigned
    // arithmetic.
    const auto r = (int) radius;
    // Blurs along one axis. The index callback turns (line, position, channel) into an offset, so
    // the same body serves rows and columns.
    auto pass = [&] (int count, int lines, auto index)
    {
        // Results go to a second buffer because later pixels of the line still need their
        // neighbours' unblurred values; px is replaced only when the whole pass is done.
        std::vector<int> out (px.size());
        for (int line = 0; line < lines; ++line)
            for (int i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                {
                    std::uint64_t sum = 0;
                    // For radius 2 the weights are 1, 2, 3, 2, 1. Positions beyond either end are
                    // pinned to the border pixel, so the weights still add up to 9, even in a line
                    // of one pixel.
                    for (int k = -r; k <= r; ++k)
                        sum += (std::uint64_t) (r + 1 - std::abs (k)) * (std::uint64_t) px[(size_t) index (line, juce::jlimit (0, count - 1, i + k), c)];
                    // The fraction is dropped here in each pass, and the second pass works on the
                    // truncated values. Scaling once at the end would give different bytes.
                    out[(size_t) index (line, i, c)] = (int) ((sum * StackBlur::multiplierTable[radius]) >> StackBlur::shiftTable[radius]);
                }
        px = out;
    };

    // In the row pass the line is y and the position is x. The column pass swaps the parameter
    // names and the counts, yet both compute the same offset.
    pass (w, h, [&] (int y, int x, int c) { return (y * w + x) * channels + c; });
    pass (h, w, [&] (int x, int y, int c) { return (y * w + x) * channels + c; });
    return px;
}

// Ties a pixel format to its blur function. The channel count must be the number of bytes per
// pixel in that format, because readBytes and writeBytes step through that many bytes at each
// pixel.
struct Format
{
    juce::Image::PixelFormat format;
    int channels;
    void (*blur) (juce::Image&, unsigned);
};

const Format formats[] {
    { juce::Image::ARGB, 4, stackBlurARGB },
    { juce::Image::RGB, 3, stackBlurRGB },
    { juce::Image::SingleChannel, 1, stackBlurSingleChannel },
};

// Copies the stored bytes row by row with channels interleaved, the layout referenceBlur indexes.
// Asking for each pixel's pointer leaves out padding between rows, and raw bytes avoid the
// conversion from premultiplied colour that getPixelAt makes.
std::vector<int> readBytes (const juce::Image& image, int channels)
{
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    std::vector<int> v;
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            for (int c = 0; c < channels; ++c)
                v.push_back (data.getPixelPointer (x, y)[c]);
    return v;
}

// Writes in the order readBytes reads. The image's size drives the loops, so v must hold width *
// height * channels values, each from 0 to 255.
void writeBytes (juce::Image& image, int channels, const std::vector<int>& v)
{
    juce::Image::BitmapData data (image, juce::Image::BitmapData::writeOnly);
    size_t i = 0;
    for (int y = 0; y < data.height; ++y)
        for (int x = 0; x < data.width; ++x)
            for (int c = 0; c < channels; ++c)
                data.getPixelPointer (x, y)[c] = (juce::uint8) v[i++];
}

TEST (StackBlur, MatchesTheDirectTriangleSumInEveryFormat)
{
    // A fixed seed gives the same pixels in every run, so a failure can be repeated.
    std::mt19937 random (7);

    // Images one pixel wide or high, and radius 40 against at most nine pixels, make the kernel
    // hang over both ends at once, where the edge replication decides the result.
    for (const auto& f : formats)
        for (const auto& [w, h] : { std::pair (7, 5), std::pair (1, 6), std::pair (9, 1) })
            for (unsigned radius : { 1u, 2u, 3u, 8u, 40u })
            {
                juce::Image image (f.format, w, h, true, juce::SoftwareImageType());
                std::vector<int> pixels ((size_t) (w * h * f.channels));
                for (auto& p : pixels)
                    p = (int) (random() % 256);

                // premultiplied ARGB: no colour byte above alpha
                if (f.channels == 4)
                    for (size_t i = 0; i < pixels.size(); i += 4)
                        for (int c = 0; c < 3; ++c)
                            pixels[i + (size_t) c] = std::min (pixels[i + (size_t) c], pixels[i + 3]);

                writeBytes (image, f.channels, pixels);
                // The blur works in place, so the untouched pixels vector serves as input for the
                // reference.
                f.blur (image, radius);
                EXPECT_EQ (readBytes (image, f.channels), referenceBlur (pixels, w, h, f.channels, radius))
                    << f.channels << " channels, " << w << "x" << h << ", radius " << radius;
            }
}

TEST (StackBlur, ImpulseSpreadsSymmetricallyAndUniformStaysUniform)
{
    // Radius 3 around the centre reaches columns and rows 2 to 8 only, so the image's edges play
    // no part and the outer ring must stay zero.
    constexpr int size = 11, centre = 5;
    juce::Image impulse (juce::Image::SingleChannel, size, size, true, juce::SoftwareImageType());
    // A single-channel pixel keeps just the alpha, so opaque black stores 255.
    impulse.setPixelAt (centre, centre, juce::Colour (0xff000000));
    stackBlurSingleChannel (impulse, 3);

    const auto v = readBytes (impulse, 1);
    auto at = [&] (int x, int y) { return v[(size_t) (y * size + x)]; };

    // The centre has weight 4 of 16 in each pass: 255 * 4 / 16 truncates to 63, then 63 * 4 / 16
    // to 15.
    EXPECT_GT (at (centre, centre), 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // Mirroring, flipping and swapping the axes must each leave the spot unchanged; a
            // kernel that sits one pixel off centre would fail here.
            EXPECT_EQ (at (x, y), at (size - 1 - x, y)) << x << "," << y;
            EXPECT_EQ (at (x, y), at (x, size - 1 - y)) << x << "," << y;
            EXPECT_EQ (at (x, y), at (y, x)) << x << "," << y;
            EXPECT_LE (at (x, y), at (centre, centre));

            if (std::abs (x - centre) > 3 || std::abs (y - centre) > 3)
                EXPECT_EQ (at (x, y), 0) << "beyond the radius";
        }

    // Radius 1000 lies far above the cap of 254 that the shadow images use, and must still leave a
    // flat image as it was.
    for (const auto& f : formats)
        for (unsigned radius : { 1u, 5u, 254u, 1000u })
        {
            juce::Image uniform (f.format, 6, 4, false, juce::SoftwareImageType());
            uniform.clear (uniform.getBounds(), juce::Colour (0x80402010));
            // Reading the bytes back gives the right expectation in each format, whatever it
            // stores of this half-transparent colour.
            const auto before = readBytes (uniform, f.channels);
            f.blur (uniform, radius);
            EXPECT_EQ (readBytes (uniform, f.channels), before) << f.channels << " channels, radius " << radius;
        }
}

TEST (StackBlur, ZeroRadiusAndMismatchedFormatsLeaveTheImageAlone)
{
    juce::Image image (juce::Image::SingleChannel, 5, 5, true, juce::SoftwareImageType());
    image.setPixelAt (2, 2, juce::Colour (0xff000000));
    const auto before = readBytes (image, 1);

    stackBlurSingleChannel (image, 0);
    stackBlurARGB (image, 2); // 1-byte pixels are too small for the 4-byte variant
    stackBlurRGB (image, 2);
    EXPECT_EQ (readBytes (image, 1), before);

    // A default-constructed image has no pixel data. There is nothing to compare afterwards: the
    // call just has to return.
    juce::Image invalid;
    stackBlurARGB (invalid, 3);
}

TEST (PanelStyles, FactoriesGiveTheirColours)
{
    const auto d = defaultPanelStyle();
    const auto c = panelStyleFromColour (juce::Colour (0xff4c4c4c));

    // One row per colour; the label tells which one failed, as the loop reports the same source
    // line for each row.
    struct Case
    {
        const char* what;
        juce::Colour actual;
        juce::uint32 expected;
    };

    const Case cases[] {
        { "default first shadow", d.firstShadow.colour, 0x7a000000 },
        { "default second shadow", d.secondShadow.colour, 0x3b000000 },
        { "default fill top", d.fillTop, 0xde0f0f12 },
        { "default fill bottom", d.fillBottom, 0xd1030305 },
        { "default border", d.borderColour, 0x33ffffff },
        { "default highlight", d.highlightColour, 0x1affffff },
        { "default shade", d.bottomShadeColour, 0x3d000000 },
        { "tinted first shadow", c.firstShadow.colour, 0x4c000000 },
        { "tinted second shadow", c.secondShadow.colour, 0x246e6e6e },
        { "tinted fill top", c.fillTop, 0xe6646464 },
        { "tinted fill bottom", c.fillBottom, 0xd63d3d3d },
        { "tinted border", c.borderColour, 0x2effffff },
        { "tinted highlight", c.highlightColour, 0x08ffffff },
        { "tinted shade", c.bottomShadeColour, 0x2e000000 },
    };

    for (const auto& k : cases)
        EXPECT_EQ (k.actual.getARGB(), k.expected) << k.what;

    EXPECT_EQ (std::tuple (d.secondShadow.radius, d.secondShadow.spread, d.secondShadow.offsetY), std::tuple (32, 4.0f, 5.0f));
    EXPECT_EQ (std::tuple (d.firstShadow.radius, d.firstShadow.spread, d.firstShadow.offsetY), std::tuple (52, 8.0f, 16.0f));
    EXPECT_EQ (std::tuple (c.firstShadow.radius, c.firstShadow.spread, c.firstShadow.offsetY), std::tuple (36, 5.0f, 10.0f));
    EXPECT_EQ (std::tuple (c.secondShadow.radius, c.secondShadow.spread, c.secondShadow.offsetY), std::tuple (24, 2.0f, 2.0f));
    EXPECT_EQ (std::tuple (d.cornerRadius, d.borderThickness, c.cornerRadius), std::tuple (18.0f, 1.0f, 18.0f));
}

TEST (ShadowCache, KeysRoundCornersToHundredthsAndClampSizesAndRadius)
{
    const auto black = juce::Colour (0x7a000000);
    // Builds a key with the colour fixed unless given, so that each comparison below varies one
    // property at a time.
    auto key = [&] (int w, int h, float corner, int radius, juce::Colour c = juce::Colour (0x7a000000))
    {
        return ShadowCacheKey::make (w, h, corner, c, radius);
    };

    // In hundredths, 12.001 and 12.004 both become 1200, while 12.01 becomes 1201 and needs a key
    // of its own.
    EXPECT_EQ (key (10, 10, 12.001f, 20), key (10, 10, 12.004f, 20));
    EXPECT_FALSE (key (10, 10, 12.00f, 20) == key (10, 10, 12.01f, 20));
    // Radii 0, 1 and 2 share a key because 2 is the smallest radius used; 3 is the first to
    // differ.
    EXPECT_EQ (key (10, 10, 12.0f, 0), key (10, 10, 12.0f, 2));
    EXPECT_EQ (key (10, 10, 12.0f, 1), key (10, 10, 12.0f, 2));
    EXPECT_FALSE (key (10, 10, 12.0f, 3) == key (10, 10, 12.0f, 2));
    // Zero and negative sizes are raised to 1, so an empty shape still has a usable key.
    EXPECT_EQ (key (0, -5, 12.0f, 2), key (1, 1, 12.0f, 2));
    EXPECT_FALSE (key (10, 10, 12.0f, 2) == key (10, 10, 12.0f, 2, black.withAlpha ((juce::uint8) 0x7b)));
    EXPECT_FALSE (key (10, 11, 12.0f, 2) == key (11, 10, 12.0f, 2));

    // One image per key: requests that share a key get the very same image.
    const auto& a = getCachedShadowImage (30, 20, 12.001f, black, 4);
    const auto sizeAfterFirst = shadowCacheSize();
    const auto& b = getCachedShadowImage (30, 20, 12.004f, black, 4);
    // The addresses are compared, not the pixels. The references are also used after further
    // images have been added, so cached images must not move in memory when the cache grows.
    EXPECT_EQ (&a, &b);
    EXPECT_EQ (shadowCacheSize(), sizeAfterFirst);
    EXPECT_NE (&getCachedShadowImage (30, 20, 12.01f, black, 4), &a);
    EXPECT_EQ (&getCachedShadowImage (30, 20, 12.0f, black, 0), &getCachedShadowImage (30, 20, 12.0f, black, 2));
    EXPECT_EQ (a.getWidth(), 30 + 2 * shadowImageMargin (4));
    EXPECT_EQ (a.getHeight(), 20 + 2 * shadowImageMargin (4));
}

TEST (ShadowCache, ShadowImagesHaveTheirMarginAndCapTheBlurRadius)
{
    // The margin on each side is twice the radius plus 6: 2 * 300 + 6 = 606. It follows the
    // requested radius even where the blur itself is capped.
    EXPECT_EQ (shadowImageMargin (0), 6);
    EXPECT_EQ (shadowImageMargin (2), 10);
    EXPECT_EQ (shadowImageMargin (300), 606);

    const auto colour = juce::Colour (0xff000000);
    const auto wide = makeShadowImage (4, 3, 0.0f, colour, 300);
    ASSERT_EQ (wide.getWidth(), 4 + 2 * 606);
    ASSERT_EQ (wide.getHeight(), 3 + 2 * 606);

    // The same shape blurred by hand with the cap gives the same image.
    juce::Image byHand (juce::Image::ARGB, wide.getWidth(), wide.getHeight(), true, juce::NativeImageType());
    {
        // The inner scope ends the context, and with it the drawing, before the blur reads the
        // pixels.
        juce::Graphics g (byHand);
        g.setColour (colour);
        g.fillRoundedRectangle (juce::Rectangle<float> (606.0f, 606.0f, 4.0f, 3.0f), 0.0f);
    }
    stackBlurARGB (byHand, 254);
    EXPECT_EQ (readBytes (wide, 4), readBytes (byHand, 4));

    // The blur spreads the shape into the margin but keeps the image's edges clear.
    const auto small = makeShadowImage (20, 10, 4.0f, colour, 6);
    // Radius 6 gives a margin of 18, so the shape's top row is 18 and this pixel lies 4 rows above
    // it, within reach of the blur.
    EXPECT_GT (small.getPixelAt (small.getWidth() / 2, 18 - 4).getAlpha(), 0);
    EXPECT_EQ (small.getPixelAt (0, 0).getAlpha(), 0);
}

// Counts pixels with alpha above zero, so a faintly tinted pixel counts as much as a fully opaque
// one.
int countOpaquePixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            n += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return n;
}

TEST (DrawPanel, ShadowImagesAreMadeOncePerSizeAndStyle)
{
    juce::Image canvas (juce::Image::ARGB, 200, 160, true, juce::SoftwareImageType());
    juce::Graphics g (canvas);
    const auto style = panelStyleFromColour (juce::Colour (0xff4c4c4c));

    const auto before = shadowCacheSize();
    drawPanel (g, { 10.0f, 10.0f, 123.0f, 77.0f }, style);
    // One image for each of the two shadow layers. This holds only if no earlier test cached
    // shapes with the same keys.
    EXPECT_EQ (shadowCacheSize(), before + 2);

    drawPanel (g, { 10.0f, 10.0f, 123.0f, 77.0f }, style);
    drawPanel (g, { 40.0f, 50.0f, 123.0f, 77.0f }, style); // elsewhere, same size and style
    EXPECT_EQ (shadowCacheSize(), before + 2);

    // A transparent layer draws nothing and makes no image.
    auto oneLayer = style;
    oneLayer.secondShadow.colour = juce::Colours::transparentBlack;
    // The width changes from 123 to 124 so that the first layer needs a new image. The count then
    // grows by exactly one, which shows that the second layer asked for none.
    drawPanel (g, { 10.0f, 10.0f, 124.0f, 77.0f }, oneLayer);
    EXPECT_EQ (shadowCacheSize(), before + 3);

    juce::Image untouched (juce::Image::ARGB, 50, 50, true, juce::SoftwareImageType());
    {
        juce::Graphics ug (untouched);
        drawCachedShadow (ug, { 5.0f, 5.0f, 30.0f, 30.0f }, 6.0f, juce::Colour (0x00ff0000), 10, 2.0f, 3.0f);
    }
    EXPECT_EQ (countOpaquePixels (untouched), 0);
    EXPECT_EQ (shadowCacheSize(), before + 3);
}

TEST (DrawPanel, EmptyBoundsAskForTheirShadowsButDrawNothing)
{
    juce::Image canvas (juce::Image::ARGB, 40, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (canvas);
        drawPanel (g, { 20.0f, 20.0f, 0.0f, 0.0f }, defaultPanelStyle());
    }
    EXPECT_EQ (countOpaquePixels (canvas), 0);

    // The default style's spreads (8 and 4 on each side) give shapes of 16 and 8 pixels.
    const auto size = shadowCacheSize();
    // Asking for these two keys must find images already there. If the empty panel had skipped its
    // shadows or used other sizes, the cache would grow here.
    getCachedShadowImage (16, 16, 18.0f, juce::Colour (0x7a000000), 52);
    getCachedShadowImage (8, 8, 18.0f, juce::Colour (0x3b000000), 32);
    EXPECT_EQ (shadowCacheSize(), size);
}

TEST (DrawPanel, NothingIsDrawnOutsideTheRoundedOutline)
{
    const juce::Rectangle<float> bounds (30.0f, 20.0f, 140.0f, 80.0f);
    constexpr float corner = 18.0f;

    for (const auto& style : { defaultPanelStyle(), panelStyleFromColour (juce::Colour (0xff4c4c4c)) })
    {
        auto s = style;
        s.cornerRadius = corner;
        juce::Image canvas (juce::Image::ARGB, 200, 160, true, juce::SoftwareImageType());
        {
            juce::Graphics g (canvas);
            g.setColour (juce::Colours::red); // a caller's colour must not tint the shadows
            drawPanel (g, bounds, s);
        }

        // One pixel of slack around the panel, with the radius enlarged to match, allows for
        // antialiased edge pixels.
        juce::Path outline;
        outline.addRoundedRectangle (bounds.expanded (1.0f), corner + 1.0f);
        int inside = 0;

        for (int y = 0; y < canvas.getHeight(); ++y)
            for (int x = 0; x < canvas.getWidth(); ++x)
            {
                const auto c = canvas.getPixelAt (x, y);
                // The outline is tested at the pixel's centre, half a pixel in from its top-left
                // coordinate.
                const auto centre = juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f);

                if (! outline.contains (centre))
                    EXPECT_EQ (c.getAlpha(), 0) << "outside at " << x << "," << y;
                else if (c.getAlpha() > 0)
                    ++inside;

                // Both styles are grey or slightly blue, so red above the other channels can only
                // come from the caller's colour. The 2 allows for rounding when premultiplied
                // colour is converted back.
                EXPECT_LE (c.getRed(), juce::jmax (c.getGreen(), c.getBlue()) + 2) << "red tint at " << x << "," << y;
            }

        // Guards against passing with an empty canvas: 90 percent of 140 * 80 is 10080, while the
        // rounded corners take only about 280 pixels from 11200.
        EXPECT_GT (inside, (int) (bounds.getWidth() * bounds.getHeight() * 0.9f));
    }
}
}

//==============================================================================
namespace
{
// Both images must have the same size, as the loops run over the first one's.
bool samePixels (const juce::Image& a, const juce::Image& b)
{
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// Draws on a fresh 80 by 60 canvas, enlarged by the scale while the drawing code keeps its
// unscaled coordinates. The context is declared after the image, so it is destroyed first.
juce::Image drawn (const std::function<void (juce::Graphics&)>& draw, float scale = 1.0f)
{
    juce::Image image (juce::Image::ARGB, juce::roundToInt (80 * scale), juce::roundToInt (60 * scale), true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (scale));
    draw (g);
    return image;
}
}

TEST (RoundedPathCache, FillsAsTheGraphicsShapesDoAndIsMadeOnlyWhenTheShapeChanges)
{
    RoundedPathCache cache;
    const juce::Rectangle<float> area { 3.5f, 4.0f, 60.0f, 40.0f };

    // All corners: as fillRoundedRectangle draws; no radius or no corner: the plain rectangle.
    EXPECT_TRUE (samePixels (drawn ([&] (juce::Graphics& g) { g.fillPath (cache.get (area, 12.0f)); }),
                             drawn ([&] (juce::Graphics& g) { g.fillRoundedRectangle (area, 12.0f); })));

    // Either condition alone, a zero radius or no rounded corner, has to give the plain rectangle.
    for (const auto& [radius, corners] : { std::pair { 0.0f, true }, std::pair { 12.0f, false } })
    {
        const auto& plain = cache.get (area, radius, corners, corners, corners, corners);
        EXPECT_EQ (plain.getBounds(), area);
        // A point 0.1 inside the corner belongs to the plain rectangle but would fall outside a
        // corner rounded with radius 12.
        EXPECT_TRUE (plain.contains (area.getTopLeft() + juce::Point<float> (0.1f, 0.1f)));
    }

    const auto before = cache.builds();
    // The corner flags differ from the last request, so the first call builds and the identical
    // second one must not.
    cache.get (area, 12.0f, true, false, true, false);
    cache.get (area, 12.0f, true, false, true, false);
    EXPECT_EQ (cache.builds(), before + 1);
    cache.get (area.withHeight (41.0f), 12.0f, true, false, true, false);
    EXPECT_EQ (cache.builds(), before + 2);
}

TEST (PanelPaintCache, APanelKeepsItsShapesWhileBoundsStyleAndScaleStay)
{
    auto style = defaultPanelStyle();
    style.cornerRadius = 12.0f;
    const juce::Rectangle<float> bounds { 0.0f, 0.0f, 80.0f, 60.0f };
    PanelPaintCache cache;

    for (const auto scale : { 1.0f, 2.0f })
    {
        // The first drawing at a scale fills the cache and the second reuses it; both must match a
        // drawing made without a cache.
        const auto kept = drawn ([&] (juce::Graphics& g) { drawPanel (g, bounds, style, cache); }, scale);
        const auto again = drawn ([&] (juce::Graphics& g) { drawPanel (g, bounds, style, cache); }, scale);
        const auto fresh = drawn ([&] (juce::Graphics& g) { drawPanel (g, bounds, style); }, scale);
        EXPECT_TRUE (samePixels (kept, fresh)) << scale;
        EXPECT_TRUE (samePixels (again, fresh)) << scale;
    }

    EXPECT_EQ (cache.builds(), 2);   // once per scale

    // Bounds and scale stay as in the last loop round, so the style alone has to cause the third
    // build.
    style.borderColour = juce::Colours::red;
    drawn ([&] (juce::Graphics& g) { drawPanel (g, bounds, style, cache); }, 2.0f);
    EXPECT_EQ (cache.builds(), 3);
}
