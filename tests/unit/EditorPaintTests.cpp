// The whole editor painted in its main states through a renderer that notes every run of glyphs:
// every text must be drawn in one of the embedded typefaces (never a fallback), whole inside the
// area it is drawn in. Needs no display.
#include "EditorDriver.h"
#include "EditorFixture.h"

#include "gui/UiFonts.h"
#include "gui/dialogs/VeyDialog.h"

namespace
{
// One record for each drawGlyphs call. The embedded flag must end up true and the missing and cut
// counts must stay zero for a paint to pass.
struct GlyphRun
{
    // Typeface name and style, used in failure messages alone; the embedded flag is decided by the
    // typeface object, not by this text.
    juce::String face;
    bool embedded = false;
    int glyphs = 0, missing = 0, cut = 0;
};

// Draws for real through the base class, so clips, transforms and layers are those of a normal
// software paint, and notes each run on the way.
class GlyphRecorder final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    void drawGlyphs (juce::Span<const juce::uint16> glyphs, juce::Span<const juce::Point<float>> positions,
                     const juce::AffineTransform& transform) override
    {
        // Everything is measured from the context's state at this call: its font, its clip and its
        // transform belong to this run and may differ for the next one.
        const auto& font = getFont();
        auto typeface = font.getTypefacePtr();
        GlyphRun run;
        run.face = typeface != nullptr ? typeface->getName() + " " + typeface->getStyle() : "<none>";
        run.glyphs = (int) glyphs.size();

        using namespace UiFonts;
        // Compared by object, not by name, so an installed system font that happens to carry the
        // same name does not count as embedded.
        for (auto kind : { TypefaceKind::medium, TypefaceKind::bold, TypefaceKind::light, TypefaceKind::heavy })
            run.embedded = run.embedded || (typeface != nullptr && typeface.get() == getTypeface (kind).get());

        // The clip is given in the context's own coordinates, the space the glyphs are in once
        // `transform` is applied, so the context's scale need not be added. The half unit on each
        // side allows for rounding: with a clip starting at x = 10, an outline reaching 9.6 passes
        // and one reaching 9.4 counts as cut.
        const auto clip = getClipBounds().toFloat().expanded (0.5f);

        for (size_t i = 0; i < glyphs.size(); ++i)
        {
            // Glyph 0 is the font's "not defined" glyph, which stands in for a character the
            // typeface lacks.
            run.missing += glyphs[i] == 0 ? 1 : 0;

            // Without a typeface there are no outlines to measure; the run fails anyway, because
            // `embedded` stayed false.
            if (typeface == nullptr)
                continue;

            // The typeface gives bounds for a font of height 1. They are scaled to the font's
            // size, moved to the glyph's position and only then transformed. At height 14 and
            // horizontal scale 1, an outline 0.5 wide becomes 7 wide.
            const auto bounds = typeface->getGlyphBounds (font.getMetricsKind(), glyphs[i])
                                    .transformedBy (juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight())
                                                        .translated (positions[i])
                                                        .followedBy (transform));
            // A space has empty bounds and is skipped, so padding that reaches over the edge of a
            // button is not reported.
            run.cut += ! bounds.isEmpty() && ! clip.contains (bounds) ? 1 : 0;
        }

        runs.push_back (run);
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyphs (glyphs, positions, transform);
    }

    // Filled in paint order and never cleared here; each paint to be judged needs its own
    // recorder.
    std::vector<GlyphRun> runs;
};
}

class EditorPaint : public EditorFixture
{
protected:
    /** Paints the editor and checks its texts; returns the number of glyphs drawn. */
    int paintAndCheckTexts (const char* state)
    {
        // The editor's size at scale 1, cleared to transparent. The software image type keeps the
        // pixels in ordinary memory on every platform.
        juce::Image image (juce::Image::ARGB, 512, 528, true, juce::SoftwareImageType());
        GlyphRecorder recorder (image);
        {
            juce::Graphics g (recorder);
            // Paints the children too. The `true` makes it ignore the editor's own alpha; the
            // children's alphas still count.
            editor->paintEntireComponent (g, true);
        }

        // The total goes back to the caller because the loop alone would pass on a paint that drew
        // no text at all.
        int glyphs = 0;
        for (const auto& run : recorder.runs)
        {
            glyphs += run.glyphs;
            EXPECT_TRUE (run.embedded) << state << ": text in " << run.face;
            EXPECT_EQ (run.missing, 0) << state << ": missing glyphs in " << run.face;
            EXPECT_EQ (run.cut, 0) << state << ": " << run.cut << " glyphs cut in " << run.face;
        }

        return glyphs;
    }

    // Puts a panel straight into its shown state with no fade to tick through. The alpha matters:
    // JUCE skips a child that is fully transparent, and its texts would then never be recorded.
    void showPanel (juce::Component& panel)
    {
        panel.setVisible (true);
        panel.setAlpha (1.0f);
        editor->restackOverlays();
    }
};

// The states build on each other: what one step opens or switches on stays so for the paints after
// it, so moving a step changes what the later ones cover.
TEST_F (EditorPaint, EveryTextIsWholeAndInAnEmbeddedTypeface)
{
    // Bar: "<", " Default ", ">", "A", "B", "+"; the sliders' "IN" and "OUT".
    const auto plain = paintAndCheckTexts ("closed");
    // A lower bound that catches texts which were not drawn. With both spaces around "Default",
    // the texts above come to 1 + 9 + 1 + 3 + 5 = 19 glyphs.
    EXPECT_GE (plain, 18);

    showPanel (editor->infoPanel);
    showPanel (editor->advancedPanel);
    const auto panels = paintAndCheckTexts ("both panels");
    // MANUAL WEBSITE SHORTCUTS, STEREO OFF "PH 0" 0.00ms "FILTERS: PRE", hpf mix lpf, "RYX v1.2.0".
    EXPECT_GE (panels - plain, 60);

    // Values in place of names: the small knobs in use, the gain sliders' readouts.
    editor->mixText.beginInteraction();
    editor->lpfText.beginInteraction();
    editor->inputSlider.showValue = true;
    editor->outputSlider.showValue = true;
    setNormalised (ParameterIds::limiterButton, 1.0f);
    setNormalised (ParameterIds::wetPolarity, 1.0f);
    setNormalised (ParameterIds::filterButton, 1.0f);
    setNormalised (ParameterIds::channelMode, 1.0f);
    setPlain (ParameterIds::msDelayForPhase, 5.99f);
    // The parameters were set without dispatching messages, so the controls are brought into line
    // by hand before painting.
    editor->refreshControlsFromParameters();
    // Set after the refresh, so the text painted is the one for 5.99 whatever the refresh put
    // there.
    editor->delayControl.value = 5.99f;
    paintAndCheckTexts ("values, modes on");

    setLayout (1);
    // No timer runs between these lines, so the slow step after the layout change is made by hand.
    slowTick();
    setNormalised (ParameterIds::bypassOn, 1.0f);
    editor->refreshControlsFromParameters();
    // A made-up time half a second ahead moves running animations on without waiting for them.
    editor->tickAnimations (juce::Time::getMillisecondCounter() + 500);
    paintAndCheckTexts ("mono, bypassed");

    // The dialogs over it all.
    VeyDialog::showConfirm (editor.get(), "Delete Preset", "Are you sure you want to permanently delete\n\"User/Bass Grind\"?",
                            "Delete", "Cancel", nullptr);
    paintAndCheckTexts ("confirmation");
    // The confirmation has not been answered, so this dialog opens while that one may still be up.
    VeyDialog::showPresetName (editor.get(), "Save Preset", "Enter a name for the new preset", "My Preset", nullptr);
    paintAndCheckTexts ("preset name");
}

TEST_F (EditorPaint, TheKeptBackgroundArtDrawsAsTheDirectResampleAtEachScale)
{
    const auto& art = editor->backgroundImage;
    // Twice the editor's 512 by 528 in both directions: at scale 2 one art pixel falls on one
    // image pixel, while the smaller scales must resample.
    ASSERT_EQ (art.getWidth(), 1024);
    ASSERT_EQ (art.getHeight(), 1056);

    // Draws into a fresh black image at the given scale, with the drawing code still working in
    // the editor's 512 by 528 units. At 1.25 the image is 640 by 660 pixels.
    const auto picture = [] (float scale, const std::function<void (juce::Graphics&)>& draw)
    {
        juce::Image image (juce::Image::RGB, juce::roundToInt (512.0f * scale), juce::roundToInt (528.0f * scale), true,
                           juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        draw (g);
        return image;
    };

    // At the host window's scale too: the same pixels, not merely a picture that looks right.
    for (const auto scale : { 1.0f, 1.25f, 1.5f, 2.0f })
    {
        // The drawing the editor made on every paint before it kept the resampled art.
        const auto direct = picture (scale, [&] (juce::Graphics& g)
                                     {
                                         g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
                                         g.drawImage (art, { 0.0f, 0.0f, 512.0f, 528.0f }, juce::RectanglePlacement::fillDestination);
                                     });
        // Calls the editor's paint alone, without its children, since controls on top would differ
        // from the bare art. This first paint at a new scale has to make the resampled copy.
        const auto first = picture (scale, [&] (juce::Graphics& g) { editor->paint (g); });
        const auto kept = editor->scaledBackground.getPixelData();
        const auto again = picture (scale, [&] (juce::Graphics& g) { editor->paint (g); });
        // The same pixel data object after a second paint shows that the copy was reused rather
        // than made again.
        EXPECT_EQ (editor->scaledBackground.getPixelData(), kept) << "made again at the same scale " << scale;

        int worst = 0, differing = 0;
        const juce::Image::BitmapData a (direct, juce::Image::BitmapData::readOnly), b (again, juce::Image::BitmapData::readOnly);

        for (int y = 0; y < direct.getHeight(); ++y)
            for (int x = 0; x < direct.getWidth(); ++x)
            {
                const auto p = a.getPixelColour (x, y), q = b.getPixelColour (x, y);
                // The largest difference of the three colour channels: (10, 20, 30) against (12,
                // 20, 29) gives 2. The channels are bytes, but the subtraction is done in int, so
                // a negative result is kept for abs.
                const auto d = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                           std::abs (p.getBlue() - q.getBlue()));
                worst = juce::jmax (worst, d);
                differing += d > 0 ? 1 : 0;
            }

        EXPECT_EQ (worst, 0) << "scale " << scale << ": " << differing << " pixels differ";
        // The paint that made the copy and the one that reused it must give the same picture; only
        // the second was compared with the direct drawing above.
        EXPECT_EQ (EditorDriver::meanDifference (first, again, first.getBounds()), 0.0) << "scale " << scale;

        // A paint of one meter's area alone (only the art under it is copied) draws the same there.
        const juce::Rectangle<int> meter { 63, 175, 9, 177 };
        const auto part = picture (scale, [&] (juce::Graphics& g) { g.reduceClipRegion (meter); editor->paint (g); });
        // The whole pixels that the scaled area touches. At 1.25 the left edge 78.75 becomes 78
        // and the top 218.75 becomes 218, giving 12 by 222 pixels.
        const auto inPixels = (meter.toFloat() * scale).getSmallestIntegerContainer();
        EXPECT_EQ (EditorDriver::meanDifference (part, direct, inPixels), 0.0) << "scale " << scale;
        // Looks at the rows above the area, which must still be the black the image was cleared
        // to. At 1.25, trimming 660 - 218 = 442 rows from the bottom leaves rows 0 to 217.
        EXPECT_EQ (EditorDriver::maxBrightness (part, part.getBounds().withTrimmedBottom (part.getHeight() - inPixels.getY())), 0.0)
            << "scale " << scale << ": painted outside the area";
    }
}
