/*
 * Checks a bar button's decisions without painting it. The colour tests set style flags and a
 * hover level directly, then read the resulting fill, text and outline from one look; the shape
 * tests probe the background path and the text area. The hover tests pass millisecond values to
 * the fade's start and step calls, where a start records the current level and the target, and
 * later steps move between them. The input tests feed synthetic mouse and key events to the
 * handlers, which start those fades and decide whether a press counts as a click.
 */
#include "gui/BarButton.h"
#include "gui/UiColours.h"
#include "gui/UiFonts.h"

#include <gtest/gtest.h>

namespace
{
// Some palette entries are strings that need parsing and others are numbers, hence the two ways of
// building them.
const auto ink = juce::Colour::fromString (UiColours::ink);
const auto panel = juce::Colour::fromString (UiColours::panel);
const auto panelLight = juce::Colour::fromString (UiColours::panelLight);
const auto panelDark = juce::Colour::fromString (UiColours::panelDark);
const auto cream = juce::Colour::fromString (UiColours::cream);
const auto accent = juce::Colour (UiColours::accent);
const auto accentLight = juce::Colour (UiColours::accentLight);
const auto white = juce::Colours::white;
const auto black = juce::Colours::black;

// The rule decides between black and white text under automatic contrast, so its cut-off has to
// lie above the accent's 0.60 and below the cream-like 0xfff2f0e9.
TEST (BarButtonColours, BrightnessRule)
{
    EXPECT_TRUE (BarButton::isBright (juce::Colour (0xfff2f0e9)));
    EXPECT_TRUE (BarButton::isBright (white));
    EXPECT_FALSE (BarButton::isBright (panelDark));
    EXPECT_FALSE (BarButton::isBright (accent));            // 0.60: a mid pink counts as dark
    EXPECT_FALSE (BarButton::isBright (juce::Colour (0xff0000ff))); // pure blue weighs little
    EXPECT_TRUE (BarButton::isBright (juce::Colour (0xff00ff00)));
    // A grey comes back as its own level, 128 / 255 = 0.502, so the channel weights add up to 1.
    EXPECT_NEAR (BarButton::brightness (juce::Colour (0xff808080)), std::sqrt (1.0f) * 128.0f / 255.0f, 1.0e-4f);
}

// Each row prepares a button and names the three colours it must produce. Combined flags are there
// to fix which rule wins.
TEST (BarButtonColours, LookFollowsStyleStateAndHover)
{
    struct Case
    {
        const char* what;
        // Receives a new button in its default state and changes just what the row is about.
        std::function<void (BarButton&)> setUp;
        juce::Colour fill, text, outline;
    };

    // The default colour is fully transparent, which stands for no outline drawn.
    const auto none = juce::Colour();
    auto half = [] (juce::Colour a, juce::Colour b) { return a.interpolatedWith (b, 0.5f); };

    // Hover levels are clamped, so 1.7 looks like 1, and the outline's alpha follows the level:
    // 0.5 * 255 rounds to 128. A disabled button ignores its active state and its hover fill, yet
    // still shows the hover outline. In the filled style, hover changes the fill and draws no
    // outline.
    const Case cases[] {
        { "plain idle", [] (BarButton&) {}, panelLight, ink, none },
        { "plain active", [] (BarButton& b) { b.setActive (true); }, panelLight, cream, none },
        { "plain toggled", [] (BarButton& b) { b.setToggleState (true, juce::dontSendNotification); }, panelLight, cream, none },
        { "plain forced light", [] (BarButton& b) { b.forceLightText = true; }, panelLight, cream, none },
        { "plain hovered", [] (BarButton& b) { b.hoverLevel = 1.0f; }, panelLight, ink, white },
        { "plain half hover outline", [] (BarButton& b) { b.hoverLevel = 0.5f; }, panelLight, ink, white.withAlpha ((juce::uint8) 128) },
        { "plain hover beyond 1", [] (BarButton& b) { b.hoverLevel = 1.7f; }, panelLight, ink, white },
        { "plain hover outline off", [] (BarButton& b) { b.hoverLevel = 1.0f; b.disableHoverOutline(); }, panelLight, ink, none },
        { "plain hover fill", [] (BarButton& b) { b.hoverFill = true; b.hoverLevel = 0.5f; }, half (panel, panelLight), ink, none },
        { "plain hover fill idle", [] (BarButton& b) { b.hoverFill = true; }, panel, ink, none },
        { "plain contrast outline", [] (BarButton& b) { b.autoContrastText = true; b.hoverLevel = 1.0f; }, panelLight, ink, white },
        { "disabled plain", [] (BarButton& b) { b.setEnabled (false); b.hoverLevel = 1.0f; b.setActive (true); }, panelLight, ink, white },
        { "disabled hover fill", [] (BarButton& b) { b.setEnabled (false); b.hoverFill = true; b.hoverLevel = 1.0f; }, panel, ink, none },
        { "filled idle", [] (BarButton& b) { b.filledStyle = true; }, panelDark, white, none },
        { "filled hovered dark", [] (BarButton& b) { b.filledStyle = true; b.hoverLevel = 1.0f; }, panelLight, white, none },
        { "filled accent hover", [] (BarButton& b) { b.filledStyle = true; b.accentHover = true; b.hoverLevel = 0.5f; }, half (panelDark, accent), white, none },
        { "filled bright custom, contrast", [] (BarButton& b) { b.filledStyle = true; b.setCustomColours (juce::Colour (0xfff2f0e9), accent); b.autoContrastText = true; },
          juce::Colour (0xfff2f0e9), black, none },
        { "filled bright custom hovers to white", [] (BarButton& b) { b.filledStyle = true; b.setCustomColours (juce::Colour (0xfff2f0e9), ink); b.hoverLevel = 1.0f; },
          white, ink, none },
        { "filled dark custom, contrast", [] (BarButton& b) { b.filledStyle = true; b.setCustomColours (panelDark, ink); b.autoContrastText = true; }, panelDark, white, none },
        { "filled custom text", [] (BarButton& b) { b.filledStyle = true; b.setCustomColours (panelDark, accent); }, panelDark, accent, none },
        { "filled forced light beats contrast", [] (BarButton& b) { b.filledStyle = true; b.setCustomColours (white, ink); b.autoContrastText = true; b.forceLightText = true; },
          white, white, none },
        { "shortcut lit", [] (BarButton& b) { b.filledStyle = true; b.accentHover = true; b.setCustomColours (accent, ink); b.autoContrastText = true;
                                              // With the shortcut role and the accent as fill,
                                              // hovering goes to the lighter accent and the text
                                              // keeps its custom ink, although automatic contrast
                                              // would have picked black or white.
                                              b.getProperties().set ("role", "shortcut"); b.hoverLevel = 1.0f; },
          accentLight, ink, none },
        { "shortcut role, other fill", [] (BarButton& b) { b.filledStyle = true; b.accentHover = true; b.setCustomColours (panelDark, ink); b.autoContrastText = true;
                                                          // The role alone is not enough: on a dark fill,
                                                          // hovering goes to the plain accent and contrast
                                                          // applies again, giving white because the accent
                                                          // counts as dark.
                                                          b.getProperties().set ("role", "shortcut"); b.hoverLevel = 1.0f; },
          accent, white, none },
        { "accent fill without role", [] (BarButton& b) { b.filledStyle = true; b.accentHover = true; b.setCustomColours (accent, ink); b.hoverLevel = 1.0f; },
          accent, ink, none },
    };

    for (const auto& c : cases)
    {
        // A new button for each row keeps flags and properties from leaking into the next.
        BarButton button ("SAVE", UiFonts::regular (16.0f));
        c.setUp (button);
        const auto look = button.currentLook();
        // Compared as packed ARGB values, so alpha has to match as well as the three channels.
        EXPECT_EQ (look.fill.getARGB(), c.fill.getARGB()) << c.what;
        EXPECT_EQ (look.text.getARGB(), c.text.getARGB()) << c.what;
        EXPECT_EQ (look.hoverOutline.getARGB(), c.outline.getARGB()) << c.what;
    }
}

TEST (BarButtonShape, CornersAndTextArea)
{
    BarButton button ("X", UiFonts::regular (16.0f));
    const juce::Rectangle<float> area (0.0f, 0.0f, 100.0f, 30.0f);
    // Each point lies 0.6 pixels inside a corner. A square corner contains it, while a radius
    // above about 2 pixels cuts it off, so one test per point tells the two shapes apart.
    const juce::Point<float> nearTopLeft (0.6f, 0.6f), nearBottomRight (99.4f, 29.4f);

    EXPECT_FALSE (button.makeBackgroundPath (area).contains (nearTopLeft));

    // The first flag is the top-left corner; turning it off must leave the opposite corner
    // rounded.
    button.setRoundedCorners (false, true, true, true);
    EXPECT_TRUE (button.makeBackgroundPath (area).contains (nearTopLeft));
    EXPECT_FALSE (button.makeBackgroundPath (area).contains (nearBottomRight));

    button.setRoundedCorners (true, true, false, true); // bottom-right comes third
    EXPECT_TRUE (button.makeBackgroundPath (area).contains (nearBottomRight));
    EXPECT_FALSE (button.makeBackgroundPath (area).contains (nearTopLeft));

    button.setRoundedCorners (false, false, false, false);
    // With no corner rounded the path is the plain rectangle and fills the area exactly.
    EXPECT_EQ (button.makeBackgroundPath (area).getBounds(), area);
    EXPECT_TRUE (button.makeBackgroundPath (area).contains (nearTopLeft));

    button.setRoundedCorners (true, true, true, true);
    // A zero radius squares the corners even though all four flags ask for rounding.
    button.setCornerRadius (0.0f);
    EXPECT_TRUE (button.makeBackgroundPath (area).contains (nearTopLeft));

    EXPECT_EQ (BarButton::textArea (100, 30, 0), juce::Rectangle<int> (0, 0, 100, 30));
    // The inset comes off both sides but not off the height: 100 - 2 * 12 = 76.
    EXPECT_EQ (BarButton::textArea (100, 30, 12), juce::Rectangle<int> (12, 0, 76, 30));
    // Here 100 - 2 * 60 would be -20, so the width stops at 0 instead of going negative. The left
    // edge still sits at the inset, even when that is beyond the button's width, as in the next
    // case.
    EXPECT_EQ (BarButton::textArea (100, 30, 60), juce::Rectangle<int> (60, 0, 0, 30));
    EXPECT_EQ (BarButton::textArea (100, 30, 150), juce::Rectangle<int> (150, 0, 0, 30));
}

// The level depends on the time since the fade started, not on the number of steps, so late or
// missed timer calls do not stretch it.
TEST (BarButtonHover, FadeRunsLinearlyFor150MsAndReversesFromWhereItIs)
{
    BarButton button ("A", UiFonts::regular (16.0f));

    // Takes the target level and the current time, and starts the timer that will step the fade.
    button.startHoverFade (1.0f, 1000);
    EXPECT_TRUE (button.hoverAnimating);
    EXPECT_TRUE (button.isTimerRunning());
    EXPECT_EQ (button.getTimerInterval(), 33);

    // 33 of 150 ms gives 0.22. The second argument says whether the button is showing.
    button.stepHoverFade (1033, true);
    EXPECT_NEAR (button.hoverLevel, 0.22f, 1.0e-5f);
    button.stepHoverFade (1075, true);
    EXPECT_NEAR (button.hoverLevel, 0.5f, 1.0e-5f);

    // Reversed midway: from 0.5 down to 0 over a full 150 ms.
    button.startHoverFade (0.0f, 1075);
    // The start level is captured from the current one, so the highlight does not jump when the
    // mouse leaves midway.
    EXPECT_FLOAT_EQ (button.hoverFrom, 0.5f);
    // Halfway through the new 150 ms: 0.5 * (1 - 75 / 150) = 0.25.
    button.stepHoverFade (1150, true);
    EXPECT_NEAR (button.hoverLevel, 0.25f, 1.0e-5f);
    EXPECT_TRUE (button.hoverAnimating);

    // 225 ms is past the end, so the level lands on exactly 0 and the timer stops rather than
    // running on idle.
    button.stepHoverFade (1300, true);
    EXPECT_EQ (button.hoverLevel, 0.0f);
    EXPECT_FALSE (button.hoverAnimating);
    EXPECT_FALSE (button.isTimerRunning());

    // Targets are clamped; the millisecond counter may wrap during a fade.
    button.startHoverFade (3.0f, 0xffffffffu - 10);
    EXPECT_EQ (button.hoverTarget, 1.0f);
    button.stepHoverFade (64, true);
    EXPECT_NEAR (button.hoverLevel, 0.5f, 1.0e-5f);
}

TEST (BarButtonHover, HiddenButtonStopsAndKeepsItsLevel)
{
    BarButton button ("A", UiFonts::regular (16.0f));
    button.startHoverFade (1.0f, 0);
    button.stepHoverFade (75, true);
    // Had this step advanced the fade, the level would be 100 / 150 = 0.67; a hidden button stops
    // first and stays at the 0.5 of the step before.
    button.stepHoverFade (100, false);
    EXPECT_FALSE (button.hoverAnimating);
    EXPECT_FALSE (button.isTimerRunning());
    EXPECT_NEAR (button.hoverLevel, 0.5f, 1.0e-5f);

    // Clears the start, the target and the running flag along with the level, so nothing is left
    // of the old fade.
    button.resetHover();
    EXPECT_EQ (std::tuple (button.hoverLevel, button.hoverFrom, button.hoverTarget, button.hoverAnimating), std::tuple (0.0f, 0.0f, 0.0f, false));
}

// While the lock property is set, a request to fade out is turned into a target of 1, so the
// button stays lit.
TEST (BarButtonHover, MenuHoverLockHoldsTheHighlight)
{
    BarButton button ("PRESET", UiFonts::regular (16.0f));
    button.getProperties().set ("menuHoverLock", true);
    button.startHoverFade (0.0f, 0);
    EXPECT_EQ (button.hoverTarget, 1.0f);

    button.getProperties().set ("menuHoverLock", false);
    // The property is looked up when a fade starts, so with the lock off the same request now goes
    // through.
    button.startHoverFade (0.0f, 0);
    EXPECT_EQ (button.hoverTarget, 0.0f);
}

// Mouse and keys, through the overridden handlers with synthetic events.
struct ButtonInput : public testing::Test
{
    BarButton button { "COPY", UiFonts::regular (16.0f) };
    int clicks = 0, rightClicks = 0;

    void SetUp() override
    {
        // The size has to contain the point (10, 10) used by the synthetic events, or a release
        // would count as outside the button.
        button.setBounds (0, 0, 80, 24);
        button.setVisible (true);
        // The right-click callback is left unset here, because one test depends on its absence.
        button.onClick = [this] { ++clicks; };
    }

    // Builds a single, undragged click at a fixed point, with the button as both event and
    // original component.
    juce::MouseEvent event (juce::ModifierKeys mods)
    {
        const juce::Point<float> p (10.0f, 10.0f);
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), p, mods, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                 &button, &button, juce::Time::getCurrentTime(), p, juce::Time::getCurrentTime(), 1, false);
    }

    void press (juce::ModifierKeys mods)
    {
        button.mouseDown (event (mods));
        // The release carries no mouse-button flags, so the handler cannot learn from it which
        // button was let go.
        button.mouseUp (event (mods.withoutMouseButtons()));
    }
};

TEST_F (ButtonInput, RightClickCallsBackInsteadOfClickingAndSwallowsItsMouseUp)
{
    button.onRightClick = [this] (const juce::MouseEvent&) { ++rightClicks; };

    // The press calls back at once and sets a flag, which the next release uses up instead of
    // clicking. Without it that release, which has no button flags, could pass for a left click.
    button.mouseDown (event (juce::ModifierKeys::rightButtonModifier));
    EXPECT_TRUE (button.swallowNextMouseUp);
    EXPECT_EQ (button.hoverTarget, 1.0f);
    button.mouseUp (event ({}));
    EXPECT_FALSE (button.swallowNextMouseUp);
    EXPECT_EQ (std::pair (rightClicks, clicks), std::pair (1, 0));

    // An ordinary press right after must click, which shows that the flag swallowed one release
    // and no more.
    press (juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (std::pair (rightClicks, clicks), std::pair (1, 1));
}

TEST_F (ButtonInput, RightClickWithoutCallbackOnlyLightsTheHover)
{
    // Even with nobody to call, a right press must not fall through to a click.
    press (juce::ModifierKeys::rightButtonModifier);
    EXPECT_EQ (clicks, 0);
    EXPECT_EQ (button.hoverTarget, 1.0f);
}

TEST_F (ButtonInput, KeysNeverClick)
{
    for (const auto& key : { juce::KeyPress (juce::KeyPress::returnKey), juce::KeyPress (juce::KeyPress::spaceKey) })
        EXPECT_FALSE (button.keyPressed (key));

    EXPECT_EQ (clicks, 0);
}
}
