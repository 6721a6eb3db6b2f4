/*
 * Draws a text button whose look depends on a hover level that fades over time. Mouse events set a
 * fade target, timer steps move the level towards it and request repaints, and each paint asks
 * currentLook for colours worked out from the level and the public settings. The fill and both
 * outlines take their shapes from cached paths. Right-button presses leave the base class's press
 * handling out, so their release has to be swallowed as well.
 */
#include "BarButton.h"

#include "UiColours.h"

namespace
{
// At this interval a full fade ends on the fifth tick: the fourth comes at about 132 ms, the fifth
// at about 165 ms, where the progress is clamped to 1.
constexpr int hoverTimerMs = 33;
constexpr float hoverFadeMs = 150.0f;

const juce::Identifier menuHoverLockProperty { "menuHoverLock" };
const juce::Identifier roleProperty { "role" };
}

BarButton::BarButton (const juce::String& buttonText, const juce::Font& f)
    : juce::Button (buttonText), font (f)
{
    setButtonText (buttonText);
}

BarButton::~BarButton()
{
    stopTimer();
}

bool BarButton::menuHoverLocked() const
{
    return (bool) getProperties().getWithDefault (menuHoverLockProperty, false);
}

void BarButton::startHoverFade (float target)
{
    startHoverFade (target, juce::Time::getMillisecondCounter());
}

void BarButton::startHoverFade (float target, juce::uint32 nowMs)
{
    // The lock overrides the caller's target, so even a fade-out request ends fully lit while the
    // property is set.
    if (menuHoverLocked())
        target = 1.0f;

    // Starting from the present level keeps a reversal half-way from jumping. The duration is not
    // shortened: going from 0.4 to 0 still takes the full 150 ms.
    hoverFrom = hoverLevel;
    hoverTarget = juce::jlimit (0.0f, 1.0f, target);
    hoverStartMs = nowMs;
    hoverAnimating = true;
    startTimer (hoverTimerMs);
}

void BarButton::stepHoverFade (juce::uint32 nowMs, bool showing)
{
    if (! showing)
    {
        stopTimer();
        hoverAnimating = false;
        return;
    }

    // Unsigned difference: correct across the counter's wrap.
    const auto t = juce::jlimit (0.0f, 1.0f, (float) (nowMs - hoverStartMs) / hoverFadeMs);
    // For example, 75 ms into a fade from 0.2 to 1.0, t is 0.5 and the level is 0.6.
    hoverLevel = hoverFrom + (hoverTarget - hoverFrom) * t;

    if (t >= 1.0f)
    {
        // Assigned outright so that float rounding in the interpolation cannot leave the level
        // just off its target.
        hoverLevel = hoverTarget;
        hoverAnimating = false;
        stopTimer();
    }

    repaint();
}

void BarButton::timerCallback()
{
    stepHoverFade (juce::Time::getMillisecondCounter(), isShowing());
}

void BarButton::setActive (bool shouldBeActive)
{
    if (active != shouldBeActive)
    {
        active = shouldBeActive;
        repaint();
    }
}

void BarButton::setRoundedCorners (bool topLeft, bool topRight, bool bottomRight, bool bottomLeft)
{
    roundTopLeft = topLeft;
    roundTopRight = topRight;
    roundBottomRight = bottomRight;
    roundBottomLeft = bottomLeft;
    repaint();
}

void BarButton::disableHoverOutline()
{
    hoverOutline = false;
    repaint();
}

void BarButton::setAutoContrastText (bool shouldContrast)
{
    autoContrastText = shouldContrast;
    repaint();
}

void BarButton::setCustomColours (juce::Colour fill, juce::Colour textColour)
{
    customFillColour = fill;
    customTextColour = textColour;
    hasCustomColours = true;
    repaint();
}

// Unlike setCustomColours, the four setters from here to hideOutline request no repaint, so a
// change made on a visible button shows at its next paint.
void BarButton::setAccentHover()             { accentHover = true; }
void BarButton::setFilledStyle()             { filledStyle = true; }
void BarButton::setCornerRadius (float r)    { cornerRadius = r; }
void BarButton::hideOutline()                { darkOutline = false; }
void BarButton::fadeHoverIn()                { startHoverFade (1.0f); }
void BarButton::fadeHoverOut()               { startHoverFade (0.0f); }

void BarButton::resetHover()
{
    // Stopped first, since a later step would work the level out again from the fade. The hover
    // lock is not consulted here.
    stopTimer();
    hoverAnimating = false;
    hoverLevel = hoverFrom = hoverTarget = 0.0f;
    repaint();
}

juce::Path BarButton::makeBackgroundPath (juce::Rectangle<float> area) const
{
    return makeBackgroundPath (area, cornerRadius);
}

const juce::Path& BarButton::backgroundPathIn (RoundedPathCache& cache, juce::Rectangle<float> area, float radius)
{
    // The cache takes bottom-left before bottom-right, the reverse of setRoundedCorners; swapping
    // them would round the wrong corner.
    return cache.get (area, radius, roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight);
}

juce::Path BarButton::makeBackgroundPath (juce::Rectangle<float> area, float radius) const
{
    // The cache is local, so the path is returned by value; a reference into it would dangle.
    RoundedPathCache made;
    return made.get (area, radius, roundTopLeft, roundTopRight, roundBottomLeft, roundBottomRight);
}

float BarButton::brightness (juce::Colour c) noexcept
{
    const auto r = c.getFloatRed(), g = c.getFloatGreen(), b = c.getFloatBlue();
    // The weights add up to 1, so a grey's brightness equals its channel value. Pure green gives
    // about 0.83 and counts as bright, pure red about 0.49 and does not.
    return std::sqrt (0.241f * r * r + 0.691f * g * g + 0.068f * b * b);
}

bool BarButton::isBright (juce::Colour c) noexcept
{
    return brightness (c) > 0.65f;
}

juce::Rectangle<int> BarButton::textArea (int width, int height, int inset) noexcept
{
    // Clamped after each subtraction: width 10 with inset 6 leaves 4, then 0 rather than -2.
    return { inset, 0, juce::jmax (juce::jmax (width - inset, 0) - inset, 0), height };
}

BarButton::Look BarButton::currentLook() const
{
    static const auto ink = juce::Colour::fromString (UiColours::ink);
    static const auto panelDark = juce::Colour::fromString (UiColours::panelDark);
    static const auto panel = juce::Colour::fromString (UiColours::panel);
    static const auto panelLight = juce::Colour::fromString (UiColours::panelLight);
    static const auto cream = juce::Colour::fromString (UiColours::cream);
    static const auto white = juce::Colour::fromString (UiColours::white);
    static const auto accent = juce::Colour (UiColours::accent);
    static const auto accentLight = juce::Colour (UiColours::accentLight);

    Look look;

    if (filledStyle)
    {
        auto fill = hasCustomColours ? customFillColour : panelDark;
        const auto textColour = hasCustomColours ? customTextColour : white;
        // An accent fill would blend into the same accent and show no hover, so a shortcut button
        // in exactly that colour gets the lighter one.
        const auto shortcutLit = accentHover && getProperties()[roleProperty].toString() == "shortcut" && fill == accent;
        const auto hoverColour = shortcutLit ? accentLight
                               : accentHover ? accent
                               : isBright (fill) ? juce::Colour (0xffffffff) : panelLight;

        look.fill = fill.interpolatedWith (hoverColour, juce::jlimit (0.0f, 1.0f, hoverLevel));

        // Forced light text wins over contrast. Contrast is judged on the blended fill, so the
        // text can flip between black and white during a fade.
        if (forceLightText)
            look.text = white;
        else if (autoContrastText && ! shortcutLit)
            look.text = isBright (look.fill) ? juce::Colours::black : juce::Colours::white;
        else
            look.text = textColour;

        return look;
    }

    const auto enabled = isEnabled();
    // Disabling holds back the hover fill in the plain style only; the filled branch above uses
    // the level whether enabled or not.
    const auto amount = enabled ? juce::jlimit (0.0f, 1.0f, hoverLevel) : 0.0f;

    look.fill = hoverFill ? panel.interpolatedWith (panelLight, amount) : panelLight;
    // The condition covers the whole && expression, so a disabled button has ink text even when
    // toggled, active or forced light.
    look.text = enabled && (forceLightText || getToggleState() || active) ? cream : ink;

    // The outline follows hoverLevel itself, even while disabled.
    if (! hoverFill && hoverOutline && hoverLevel > 0.001f)
    {
        const auto base = autoContrastText ? (isBright (look.fill) ? juce::Colours::black : juce::Colours::white)
                                           : juce::Colours::white;
        const auto alpha = hoverLevel <= 0.0f ? 0 : hoverLevel >= 1.0f ? 255 : juce::roundToInt (hoverLevel * 255.0f);
        look.hoverOutline = base.withAlpha ((juce::uint8) alpha);
    }

    return look;
}

void BarButton::paintButton (juce::Graphics& g, bool, bool)
{
    static const auto ink = juce::Colour::fromString (UiColours::ink);

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto look = currentLook();

    g.setColour (look.fill);
    // Each shape has its own cache because area and radius differ; sharing one would rebuild the
    // paths within every paint.
    g.fillPath (backgroundPathIn (fillShape, { 0.0f, 0.0f, w, h }, cornerRadius));

    g.setColour (look.text);
    g.setFont (font);
    g.drawText (getButtonText(), textArea (getWidth(), getHeight(), textInset), justification, true);

    const juce::PathStrokeType outlineStroke (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);

    if (darkOutline)
    {
        g.setColour (ink);
        // A stroke is centred on its path, so insetting by half its 2 px width keeps it inside the
        // bounds. A 40 x 20 button gets a 38 x 18 path at (1, 1), and the smaller radius keeps the
        // outer curve in line with the fill.
        g.strokePath (backgroundPathIn (darkOutlineShape, { 1.0f, 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f) },
                                        juce::jmax (cornerRadius - 1.0f, 0.0f)),
                      outlineStroke);
    }

    if (! look.hoverOutline.isTransparent())
    {
        g.setColour (look.hoverOutline);
        g.strokePath (backgroundPathIn (hoverOutlineShape, { 0.5f, 0.5f, juce::jmax (w - 1.0f, 0.0f), juce::jmax (h - 1.0f, 0.0f) },
                                        juce::jmax (cornerRadius - 0.5f, 0.0f)),
                      juce::PathStrokeType (1.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }
}

void BarButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    startHoverFade (1.0f);
}

void BarButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);

    if (! menuHoverLocked())
        startHoverFade (0.0f);
}

void BarButton::mouseDown (const juce::MouseEvent& e)
{
    startHoverFade (1.0f);

    if (e.mods.isRightButtonDown())
    {
        // Set before the callback, so a mouse-up delivered while it runs is already ignored.
        swallowNextMouseUp = true;

        if (onRightClick)
            onRightClick (e);

        return;
    }

    // Clears a flag left by a right press whose release never arrived, which would otherwise
    // swallow this click's mouse-up.
    swallowNextMouseUp = false;
    juce::Button::mouseDown (e);
}

void BarButton::mouseUp (const juce::MouseEvent& e)
{
    if (swallowNextMouseUp)
    {
        swallowNextMouseUp = false;
        return;
    }

    juce::Button::mouseUp (e);
}

bool BarButton::keyPressed (const juce::KeyPress&)
{
    // The base class is not called, as it would click on Return; returning false lets the key
    // travel on to the parent components.
    return false;
}
