// Bar buttons as the editor, the panels, the dialogs and the state menu set them up, each in its
// main states.
#include "Gallery.h"

#include "gui/BarButton.h"
#include "gui/PanelStyle.h"
#include "gui/UiColours.h"
#include "gui/UiFonts.h"

namespace
{
using Setup = std::function<void (BarButton&)>;

enum class State { normal, hover, pressed, disabled };

// Runs the setup first and applies the state on top, so a setup cannot undo the state being shown.
// There is no mouse in a picture, so hover is given by writing hoverLevel directly instead of
// waiting for pointer events.
std::unique_ptr<BarButton> makeButton (const juce::String& text, float fontHeight, const Setup& setup, State state)
{
    auto b = std::make_unique<BarButton> (text, UiFonts::regular (fontHeight));
    setup (*b);

    switch (state)
    {
        case State::hover:    b->hoverLevel = 1.0f; break;
        // A real press happens with the pointer over the button, so the pressed picture has full
        // hover as well as the down state.
        case State::pressed:  b->hoverLevel = 1.0f; b->setState (juce::Button::buttonDown); break;
        case State::disabled: b->setEnabled (false); break;
        case State::normal:   break;
    }

    return b;
}

// One picture: the button in each of the four states.
void addStates (Gallery::Page& page, const juce::String& name, const juce::String& text, float fontHeight,
                int w, int h, const Setup& setup, juce::Colour backdrop = Gallery::Page::defaultBackdrop())
{
    auto strip = std::make_unique<Gallery::Strip>();
    const std::pair<const char*, State> states[] {
        { "normal", State::normal }, { "hover", State::hover }, { "pressed", State::pressed }, { "disabled", State::disabled }
    };

    // The setup runs once per state on a fresh button, so nothing set for one state leaks into the
    // next. A setup must therefore work when called four times.
    for (const auto& [caption, state] : states)
        strip->add (caption, makeButton (text, fontHeight, setup, state), w, h);

    page.add (name, std::move (strip), backdrop).expectText();
}

// Fixes the text to light whatever the fill is, unlike infoPanelStyle, which shares the fill and
// hover flags but turns on automatic contrast.
void dialogStyle (BarButton& b)
{
    b.filledStyle = true;
    b.accentHover = true;
    b.darkOutline = false;
    b.forceLightText = true;
}

// Light text is switched off here because autoContrastText is to decide the text colour. Callers
// that also set custom colours do so after this.
void infoPanelStyle (BarButton& b)
{
    b.darkOutline = false;
    b.forceLightText = false;
    b.filledStyle = true;
    b.accentHover = true;
    b.autoContrastText = true;
}

void presetBarStyle (BarButton& b)
{
    b.darkOutline = false;
    b.hoverFill = true;
    b.forceLightText = true;
}

void customColours (BarButton& b, juce::uint32 fill, juce::uint32 text)
{
    b.setCustomColours (juce::Colour (fill), juce::Colour (text));
}

// The editor's bar: "<", the preset display and ">" joined, then A, B and "+".
class PresetBar final : public juce::Component
{
public:
    // Exactly one of A and B is active, chosen by slotA. With lit, the preset display and both
    // arrows are shown hovered together, as when the preset menu is open.
    PresetBar (const juce::String& presetName, bool lit, bool slotA)
    {
        // Returns a plain pointer that stays valid while the vector grows, because the vector
        // moves the unique_ptrs and not the buttons they own. Bounds are in the bar's own
        // coordinates, 34 high.
        auto add = [this] (const juce::String& text, float height, int x, int w)
        {
            auto& b = *buttons.emplace_back (std::make_unique<BarButton> (text, UiFonts::regular (height)));
            presetBarStyle (b);
            b.setBounds (x, 0, w, 34);
            addAndMakeVisible (b);
            return &b;
        };

        // The first three touch: 0 to 32, 32 to 208 and 208 to 240. Then come gaps of 6 before A
        // at 246, B at 286 and "+" at 326, which ends at 360, the width the page gives the bar. A
        // changed width means moving everything to its right.
        auto* prev = add ("<", 18.0f, 0, 32);
        auto* display = add (presetName, 17.0f, 32, 176);
        auto* next = add (">", 18.0f, 208, 32);
        auto* a = add ("A", 18.0f, 246, 34);
        auto* b = add ("B", 18.0f, 286, 34);
        add ("+", 23.0f, 326, 34);

        // The joined buttons keep round corners only at the outer ends of the group. The four
        // flags go clockwise from the top left, so the left arrow rounds its first and last and
        // the right arrow its middle two.
        display->cornerRadius = 0.0f;
        display->setRoundedCorners (false, false, false, false);
        prev->setRoundedCorners (true, false, false, true);
        next->setRoundedCorners (false, true, true, false);
        // Undoes the light text that presetBarStyle set, for A, B and "+". The "+" is found as the
        // last button in the vector, so a button added after it would be picked up here instead.
        for (auto* slot : { a, b, buttons.back().get() })
            slot->forceLightText = false;

        a->setActive (slotA);
        b->setActive (! slotA);

        if (lit)
            for (auto* held : { prev, display, next })
            {
                held->getProperties().set ("menuHoverLock", true);
                held->hoverLevel = 1.0f;
            }
    }

    // Owns the buttons; addAndMakeVisible only makes them children. As a member it is destroyed
    // before the Component base, so each button can still take itself off its parent.
    std::vector<std::unique_ptr<BarButton>> buttons;
};

// The A/B state menu: four rows on a panel, the middle rows square, "Paste state" disabled.
class StateMenuDemo final : public juce::Component
{
public:
    // hoveredRow counts from 0 at the top; a value outside 0 to 3 leaves every row unlit.
    StateMenuDemo (int hoveredRow)
    {
        const char* texts[] { "Copy A to B", "Copy state", "Paste state", "Reset to default" };

        for (int i = 0; i < 4; ++i)
        {
            auto& b = *rows.emplace_back (std::make_unique<BarButton> (texts[i], UiFonts::regular (18.0f)));
            b.darkOutline = false;
            b.forceLightText = true;
            b.justification = juce::Justification::centredLeft;
            b.textInset = 16;
            b.hoverFill = true;
            // Row 0 rounds its two top corners and row 3 its two bottom ones, so the four read as
            // one block. The rows are 36 high and touch, filling 4 x 36 = 144, the height the page
            // asks for.
            b.setRoundedCorners (i == 0, i == 0, i == 3, i == 3);
            b.setEnabled (i != 2);
            b.hoverLevel = i == hoveredRow ? 1.0f : 0.0f;
            b.setBounds (0, i * 36, 200, 36);
            addAndMakeVisible (b);
        }
    }

    std::vector<std::unique_ptr<BarButton>> rows;
};

// The first pictures vary one button's style at a time, each in four states; the last four show
// whole groups, once each. Picture names must stay distinct within the page.
void barButtonPage (Gallery::Page& page)
{
    addStates (page, "plain", "SAVE", 16.0f, 96, 32, [] (BarButton&) {});
    addStates (page, "plain-dark-outline", "EDIT", 16.0f, 96, 32, [] (BarButton& b) { b.darkOutline = true; });
    addStates (page, "plain-active", "A", 18.0f, 34, 34, [] (BarButton& b) { b.setActive (true); });
    addStates (page, "hover-fill", "Default", 17.0f, 176, 34, presetBarStyle);
    addStates (page, "dialog", "CONFIRM", 16.0f, 128, 32, dialogStyle, juce::Colour::fromString (UiColours::panelLight));
    addStates (page, "info-manual", "MANUAL", 15.0f, 128, 32, infoPanelStyle, juce::Colour (0xff141416));
    // The on and off pictures share style and role, and differ in toggle state and in fill: the
    // accent colour for on, dark grey for off. The toggle is set without a notification, since
    // nothing here listens.
    addStates (page, "info-shortcuts-on", "SHORTCUTS", 15.0f, 128, 32,
               [] (BarButton& b) { infoPanelStyle (b); b.getProperties().set ("role", "shortcut"); b.setToggleState (true, juce::dontSendNotification);
                                   customColours (b, UiColours::accent, 0xffffffff); },
               juce::Colour (0xff141416));
    addStates (page, "info-shortcuts-off", "SHORTCUTS", 15.0f, 128, 32,
               [] (BarButton& b) { infoPanelStyle (b); b.getProperties().set ("role", "shortcut"); customColours (b, 0xff2d2d2d, 0xffffffff); },
               juce::Colour (0xff141416));

    // The advanced panel's filled buttons with the colours the editor gives them.
    struct Filled
    {
        const char* name;
        const char* text;
        // Both are ARGB with alpha in the top byte. The "channel-mono" fill 0x8c2d2d2d is
        // see-through, at 140 of 255 or about 55 percent, so its backdrop shows in the result.
        juce::uint32 fill, textColour;
        // Goes to autoContrastText. It is off for "channel-mono", whose dimmed grey text is set by
        // hand.
        bool contrast;
        int width;
    };

    const Filled filled[] {
        { "limiter-off", "OFF", 0xff2d2d2d, 0xffffffff, true, 128 },
        { "limiter-safe", "SAFE", 0xffe6e7e8, 0xffffffff, true, 128 },
        { "limiter-aggro", "AGGRO", 0xffe6e7e8, 0xff2d2d2d, true, 128 },
        { "channel-dual-mono", "DUAL MONO", 0xffe6e7e8, 0xff000000, true, 128 },
        { "channel-mono", "MONO", 0x8c2d2d2d, 0xff8e8e8e, false, 128 },
        { "polarity-180", "PH 180", 0xffe6e7e8, 0xffffffff, true, 60 },
        { "filters-post", "FILTERS: POST", 0xffe6e7e8, 0xffffffff, true, 128 },
    };

    for (const auto& f : filled)
        addStates (page, f.name, f.text, 15.0f, f.width, 32,
                   [f] (BarButton& b) { b.filledStyle = true; b.autoContrastText = f.contrast; b.disableHoverOutline(); customColours (b, f.fill, f.textColour); },
                   juce::Colour (0xff141416));

    page.add ("preset-bar", std::make_unique<PresetBar> ("Factory/Default", false, true), { 360, 34 }).expectText();
    page.add ("preset-bar-menu-open", std::make_unique<PresetBar> ("Bass But Bigger", true, false), { 360, 34 }).expectText();
    // The name is too wide for the 176 pixel display, so this picture alone permits shortened
    // text.
    page.add ("preset-bar-long-name", std::make_unique<PresetBar> ("User/Drums/A preset name far too long to fit", false, true), { 360, 34 })
        .expectText()
        .allowEllipsis();
    page.add ("state-menu", std::make_unique<StateMenuDemo> (1), { 200, 144 }, juce::Colour::fromString (UiColours::panel)).expectText();
}

// Built during static initialisation, which is how the page gets known by name; nothing in this
// namespace calls barButtonPage directly.
const Gallery::Registration registration { "bar-button", barButtonPage };
}
