// The widget gallery: paints every registered picture into a PNG and checks what was painted.
//
//   RyxGallery [out-dir] [name-filter]
//
// A picture fails when its widget leaves its area untouched, when any text in it is drawn in a
// typeface other than the four embedded ones (a fallback font), with a missing glyph, cut by
// the clip, or ellipsised without being marked so, or when it expects text and draws none.
// The exit code is the number of failed pictures (capped at 100).
#include "Gallery.h"

#include "gui/UiFonts.h"
#include "gui/dialogs/TransparentCalloutLookAndFeel.h"

#include <iostream>
#include <map>

namespace
{
// What one drawGlyphs call drew: the counts that paintAndCheck turns into problems, plus the font
// they belong to. The height is the font's own, so the picture's scale does not change it.
struct GlyphRun
{
    juce::Typeface::Ptr typeface;
    float height = 0.0f;
    int glyphs = 0;
    int missingGlyphs = 0;
    int ellipses = 0;
    int clippedGlyphs = 0;
};

/** A software renderer that notes every run of glyphs it draws, with the font it was drawn in. */
class RecordingRenderer final : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    using juce::LowLevelGraphicsSoftwareRenderer::LowLevelGraphicsSoftwareRenderer;

    // Inspects the run before passing it on unchanged to the base class, so the recorded picture
    // is still really drawn. Glyph numbers mean something only within their typeface, which is why
    // each run is judged against its own font.
    void drawGlyphs (juce::Span<const juce::uint16> glyphs, juce::Span<const juce::Point<float>> positions,
                     const juce::AffineTransform& transform) override
    {
        const auto& font = getFont();
        GlyphRun run;
        run.typeface = font.getTypefacePtr();
        run.height = font.getHeight();
        run.glyphs = (int) glyphs.size();

        // Looked up for each run because the ellipsis has a different glyph number in each
        // typeface. A typeface without one leaves this empty and no ellipses are counted.
        const auto ellipsisGlyph = run.typeface != nullptr ? run.typeface->getNominalGlyphForCodepoint (0x2026)
                                                          : std::optional<uint32_t>();
        // Half a unit of tolerance on each side keeps antialiased edges that barely spill over
        // from counting as cut. This is the clip's bounding box, so a more complex clip shape is
        // not followed.
        const auto clip = getClipBounds().toFloat().expanded (0.5f);

        for (size_t i = 0; i < glyphs.size(); ++i)
        {
            // Glyph 0 is the font's "not defined" glyph, drawn where a character has no shape of
            // its own.
            if (glyphs[i] == 0)
                ++run.missingGlyphs;

            if (ellipsisGlyph.has_value() && *ellipsisGlyph == glyphs[i])
                ++run.ellipses;

            if (run.typeface != nullptr)
            {
                // The typeface reports bounds for a font of height 1. They are scaled to the
                // font's size, moved to the glyph's position and put through the run's transform,
                // which brings them into the same space as the clip.
                const auto bounds = run.typeface->getGlyphBounds (font.getMetricsKind(), glyphs[i])
                                        .transformedBy (juce::AffineTransform::scale (font.getHeight() * font.getHorizontalScale(), font.getHeight())
                                                            .translated (positions[i])
                                                            .followedBy (transform));

                // Glyphs without an outline, such as spaces, have empty bounds and cannot be cut.
                if (! bounds.isEmpty() && ! clip.contains (bounds)) // cut, or hidden entirely
                    ++run.clippedGlyphs;
            }
        }

        runs.push_back (run);
        juce::LowLevelGraphicsSoftwareRenderer::drawGlyphs (glyphs, positions, transform);
    }

    std::vector<GlyphRun> runs;
};

// Paints the component and its children through a RecordingRenderer and returns the runs in
// drawing order. The image only gives the renderer something to draw on and is thrown away, so the
// pixel check needs its own snapshot.
std::vector<GlyphRun> recordGlyphRuns (juce::Component& c, float scale)
{
    juce::Image scratch (juce::Image::ARGB, juce::roundToInt ((float) c.getWidth() * scale),
                         juce::roundToInt ((float) c.getHeight() * scale), true, juce::SoftwareImageType());
    RecordingRenderer renderer (scratch);
    {
        juce::Graphics g (renderer);
        g.addTransform (juce::AffineTransform::scale (scale));
        c.paintEntireComponent (g, true);
    }
    return renderer.runs;
}

juce::String describe (const juce::Typeface::Ptr& t)
{
    return t == nullptr ? juce::String ("<none>") : t->getName() + " " + t->getStyle();
}

// Compares typeface objects, not names, so an installed system font with the same name as an
// embedded one does not pass. This relies on getTypeface returning the same object for a kind on
// each call. A null typeface is never embedded.
bool isEmbedded (const juce::Typeface::Ptr& t)
{
    using namespace UiFonts;
    for (auto kind : { TypefaceKind::medium, TypefaceKind::bold, TypefaceKind::light, TypefaceKind::heavy })
        if (t != nullptr && t.get() == getTypeface (kind).get())
            return true;

    return false;
}

// Counts pixels of the subject's area that differ from the backdrop.
int countDrawnPixels (const juce::Image& image, juce::Rectangle<int> area, juce::Colour backdrop)
{
    // The area is in image pixels, already scaled, and must lie inside the image because nothing
    // here clamps it.
    const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
    int drawn = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
        {
            const auto c = data.getPixelColour (x, y);
            // A channel may be off by 2 before the pixel counts as drawn, which absorbs rounding.
            // On a grey of 107, a pixel of 109 is still backdrop and 110 is drawn.
            if (std::abs (c.getRed() - backdrop.getRed()) > 2 || std::abs (c.getGreen() - backdrop.getGreen()) > 2
                || std::abs (c.getBlue() - backdrop.getBlue()) > 2)
                ++drawn;
        }

    return drawn;
}

/** Checks the typefaces the toolkit hands out before any picture is painted. */
juce::StringArray checkTypefaces()
{
    juce::StringArray problems;
    const std::pair<const char*, juce::Font> fonts[] {
        { "regular", UiFonts::regular (16.0f) },          { "regularWithFallback", UiFonts::regularWithFallback (16.0f) },
        { "bold", UiFonts::bold (16.0f) },                { "boldWithFallback", UiFonts::boldWithFallback (16.0f) },
        { "heavy", UiFonts::heavy (16.0f) },              { "light", UiFonts::light (16.0f) },
    };

    for (const auto& [maker, font] : fonts)
    {
        const auto typeface = font.getTypefacePtr();
        std::cout << "  UiFonts::" << maker << " -> " << describe (typeface) << "\n";

        // The family name is only looked at once the typeface is known to be embedded, so each
        // font adds at most one problem.
        if (! isEmbedded (typeface))
            problems.add (juce::String ("UiFonts::") + maker + " resolves to " + describe (typeface));
        else if (! typeface->getName().startsWith ("Montserrat") && typeface->getName() != "Jost")
            problems.add (juce::String ("UiFonts::") + maker + " is family " + typeface->getName());
    }

    // Fonts without a typeface of their own, as the toolkit's look-and-feels resolve them.
    VeyGlobalLNF base;
    TransparentCalloutLookAndFeel callout;
    const std::pair<const char*, juce::FontOptions> plainFonts[] {
        { "JUCE's default font", juce::FontOptions (16.0f) },
        { "\"Montserrat\" bold", juce::FontOptions ("Montserrat", 16.0f, juce::Font::bold) },
        { "\"Montserrat Light\"", juce::FontOptions ("Montserrat Light", 16.0f, juce::Font::plain) },
        { "\"Jost\"", juce::FontOptions ("Jost", 16.0f, juce::Font::plain) },
    };

    // Tries every plain font with both look-and-feels, as each may resolve typefaces in its own
    // way.
    for (auto* lnf : { static_cast<juce::LookAndFeel*> (&base), static_cast<juce::LookAndFeel*> (&callout) })
        for (const auto& [what, options] : plainFonts)
            if (const auto typeface = lnf->getTypefaceForFont (juce::Font (options)); ! isEmbedded (typeface))
                problems.add (juce::String ("a look-and-feel resolves ") + what + " to " + describe (typeface));

    return problems;
}
// An empty problem list means the picture passed. The faces are only for the report, one entry for
// each typeface and size with its glyph count, ending for example in "16.0px x5".
struct Result
{
    juce::Image image;
    juce::StringArray problems;
    juce::StringArray faces;
};

// Paints a stage into an image and checks what it drew.
Result paintAndCheck (Gallery::Stage& stage, float scale)
{
    // Works in two paints of the same stage: a snapshot for the pixel check, then a recorded paint
    // for the text checks.
    Result result;

    if (stage.prepare) stage.prepare (stage);
    result.image = stage.createComponentSnapshot (stage.getLocalBounds(), true, scale);

    // Each cell of a strip must draw on its own; captions do not count.
    std::vector<juce::Rectangle<int>> areas { stage.subject().getBounds() };
    if (auto* strip = dynamic_cast<Gallery::Strip*> (&stage.subject()))
    {
        areas.clear();
        // Cell bounds are relative to the strip, so its position in the stage is added: a cell at
        // x 12 in a strip at x 16 is checked from x 28, which is pixel 56 at scale 2.
        for (auto cell : strip->cellBounds())
            areas.push_back (cell + strip->getPosition());
    }

    if (! result.image.isValid())
        result.problems.add ("no image");
    else if (! stage.blankAllowed)
        for (auto area : areas)
            if (countDrawnPixels (result.image, (area.toFloat() * scale).getSmallestIntegerContainer(), stage.backdropColour) == 0)
                result.problems.add ("draws nothing");

    // The second paint needs the same preparation, otherwise state changed by the first one could
    // make the text differ from the saved picture.
    if (stage.prepare) stage.prepare (stage);
    std::map<juce::String, int> glyphsByFace;
    int glyphs = 0;

    for (const auto& run : recordGlyphRuns (stage, scale))
    {
        glyphs += run.glyphs;
        glyphsByFace[describe (run.typeface) + " " + juce::String (run.height, 1) + "px"] += run.glyphs;

        if (! isEmbedded (run.typeface))
            result.problems.add ("text in " + describe (run.typeface) + ", not an embedded typeface");
        if (run.missingGlyphs > 0)
            result.problems.add ("missing glyphs in " + describe (run.typeface));
        if (run.clippedGlyphs > 0)
            result.problems.add ("glyphs cut by the clip");
        if (run.ellipses > 0 && ! stage.ellipsisAllowed)
            result.problems.add ("text ellipsised");
    }

    // Counts glyphs over the whole stage, so the captions of a strip are enough to satisfy it.
    if (stage.textExpected && glyphs == 0)
        result.problems.add ("draws no text");

    for (const auto& [face, count] : glyphsByFace)
        result.faces.add (face + " x" + juce::String (count));

    // Problems are added for each run or area, so several cut runs would otherwise repeat the same
    // line.
    result.problems.removeDuplicates (false);
    return result;
}

// Each check must fail on a subject made to break it, or the gallery proves nothing.
juce::StringArray selfTest()
{
    // Draws one line of text in a box shifted down by offsetY while the component, and so its
    // clip, stays where it is.
    struct Text final : public juce::Component
    {
        Text (juce::Font f, juce::String t, int y) : font (f), text (t), offsetY (y) {}
        void paint (juce::Graphics& g) override
        {
            g.setColour (juce::Colours::white);
            g.setFont (font);
            g.drawText (text, getLocalBounds().translated (0, offsetY), juce::Justification::centredLeft, true);
        }
        juce::Font font;
        juce::String text;
        int offsetY;
    };

    struct Case
    {
        const char* problem;
        std::unique_ptr<juce::Component> subject;
        bool expectText;
    };

    // The first case works only while JUCE's default font resolves to something outside the
    // embedded set. In the third, the box covers y 12 to 32 of a component 20 high, so the bottom
    // of the text is cut.
    Case cases[] {
        { "not an embedded typeface", std::make_unique<Text> (juce::Font (juce::FontOptions (16.0f)), "Fallback", 0), false },
        { "text ellipsised", std::make_unique<Text> (UiFonts::regular (16.0f), "A text far too long for its box", 0), false },
        { "glyphs cut by the clip", std::make_unique<Text> (UiFonts::regular (16.0f), "Cut", 12), false },
        { "draws nothing", std::make_unique<juce::Component>(), false },
        { "draws no text", std::make_unique<Text> (UiFonts::regular (16.0f), "", 0), true },
    };

    juce::StringArray failures;

    for (auto& c : cases)
    {
        Gallery::Stage stage (std::move (c.subject), { 80, 20 }, 4, juce::Colours::black);
        // Empty text also leaves the area untouched; allowing that leaves the missing text as the
        // problem under test.
        if (c.expectText)
            stage.expectText().allowBlank();

        const auto result = paintAndCheck (stage, 1.0f);
        // Only the case's own problem has to be among those found; any others are ignored.
        if (! result.problems.joinIntoString ("|").contains (c.problem))
            failures.add (juce::String ("the check \"") + c.problem + "\" misses its known-bad subject");
    }

    return failures;
}
}

int main (int argc, char** argv)
{
    // Has to come before any component or font is made and outlive them all, so it is the first
    // object in main.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;

    // A relative path is taken from the working directory, while an absolute one is used as it is.
    const auto outDir = juce::File::getCurrentWorkingDirectory().getChildFile (argc > 1 ? argv[1] : "gallery");
    const juce::String filter = argc > 2 ? argv[2] : "";
    outDir.createDirectory();

    std::cout << "Typefaces:\n";
    auto setupProblems = checkTypefaces();
    setupProblems.addArray (selfTest());
    for (const auto& p : setupProblems)
        std::cout << "FAIL " << p << "\n";

    // Sorts a copy, leaving the registry alone. Registration order across source files is not
    // fixed by the language, so sorting by name keeps the report in the same order from build to
    // build.
    auto pages = Gallery::registeredPages();
    std::sort (pages.begin(), pages.end(), [] (const auto& a, const auto& b) { return juce::String (a.name) < juce::String (b.name); });

    // Every setup problem counts as one failure here, whereas a picture adds one however many
    // problems it has. Setup problems do not stop the pictures from being painted.
    int failures = setupProblems.size(), pictures = 0;
    constexpr float scale = 2.0f;

    for (const auto& info : pages)
    {
        Gallery::Page page;
        // Every page is built even when a filter is set, because the filter is matched against the
        // full picture name, which is known only afterwards. The match is case-sensitive and may
        // fall anywhere in the name.
        info.build (page);

        for (auto& entry : page.entries)
        {
            const auto fileName = juce::String (info.name) + "-" + entry.name;
            if (filter.isNotEmpty() && ! fileName.contains (filter))
                continue;

            auto result = paintAndCheck (*entry.stage, scale);

            const auto file = outDir.getChildFile (fileName + ".png");
            // A FileOutputStream opens an existing file at its end, so without this the new PNG
            // would be appended to the old one.
            file.deleteFile();
            juce::FileOutputStream out (file);
            // The tests run in this order so that an invalid image or an unopened stream never
            // reaches the PNG writer.
            if (! result.image.isValid() || ! out.openedOk() || ! juce::PNGImageFormat().writeImageToStream (result.image, out))
                result.problems.add ("could not write " + file.getFullPathName());

            ++pictures;
            // Counted after the write, so a picture that could not be saved fails too.
            failures += result.problems.isEmpty() ? 0 : 1;

            std::cout << (result.problems.isEmpty() ? "ok   " : "FAIL ") << fileName << ".png  "
                      << result.image.getWidth() << "x" << result.image.getHeight()
                      << (result.faces.isEmpty() ? juce::String() : "  [" + result.faces.joinIntoString (", ") + "]") << "\n";

            for (const auto& p : result.problems)
                std::cout << "       " << p << "\n";
        }
    }

    std::cout << pictures << " pictures in " << outDir.getFullPathName() << ", " << failures << " failed\n";
    // Many systems keep only the low 8 bits of an exit code, where 256 failures would read as 0, a
    // success.
    return juce::jmin (failures, 100);
}
