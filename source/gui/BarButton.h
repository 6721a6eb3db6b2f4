#pragma once

#include "RoundedPathCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The toolkit's rounded text button (editor bar, dialog buttons, state-menu rows).

    Two styles: plain (grey fill, ink or cream text, a white hover outline) and filled (dark or
    custom fill that blends towards a hover colour). A 150 ms linear hover fade runs on the
    button's own 33 ms timer. A right-button press calls onRightClick instead of pressing the
    button, and key presses never click it. Owners configure it through the public members.
    Component properties read: "menuHoverLock" (bool: hold the hover fully on) and "role"
    ("shortcut": the shortcut colouring of an accent-hover filled button). Message thread only. */
class BarButton : public juce::Button,
                  public juce::Timer
{
public:
    /** Named and labelled with the text, drawn in the font; the timer is not running. */
    BarButton (const juce::String& text, const juce::Font& font);
    ~BarButton() override;

    /** Called on a right-button press instead of the button's own press handling. */
    std::function<void (const juce::MouseEvent&)> onRightClick;
    /** Font of the text. */
    juce::Font font;
    /** Lit state: light text in the plain style (use setActive). */
    bool active = false;
    /** A 2 px dark outline inside the edge. */
    bool darkOutline = false;
    /** Light text: cream in the plain style while enabled, white in the filled style. */
    bool forceLightText = false;
    /** Corner radius of the background and both outlines. */
    float cornerRadius = 12.0f;
    bool roundTopLeft = true, roundTopRight = true, roundBottomRight = true, roundBottomLeft = true;
    /** Filled style instead of the plain style. */
    bool filledStyle = false;
    /** Filled style: the hover blends towards UiColours::accent. */
    bool accentHover = false;
    /** Filled style: use customFillColour and customTextColour. */
    bool hasCustomColours = false;
    juce::Colour customFillColour;
    juce::Colour customTextColour;
    /** Text (filled style) and hover outline (plain style) black or white by the fill's brightness. */
    bool autoContrastText = false;
    /** Set by a right-button press: the next mouse-up is ignored. */
    bool swallowNextMouseUp = false;
    /** Plain style: the fill fades from UiColours::panel to panelLight instead of an outline. */
    bool hoverFill = false;
    /** Plain style: draw the hover outline. */
    bool hoverOutline = true;
    /** Current hover amount, 0..1, and the running fade. */
    float hoverLevel = 0.0f;
    float hoverFrom = 0.0f;
    float hoverTarget = 0.0f;
    juce::uint32 hoverStartMs = 0;
    bool hoverAnimating = false;
    /** Text placement, and the pixels kept free left and right of the text. */
    juce::Justification justification { juce::Justification::centred };
    int textInset = 0;

    /** Starts a fade from the current level to the target (clamped to 0..1; 1 while
        "menuHoverLock" is set), at the millisecond counter's present value. */
    void startHoverFade (float target);
    /** The same at a given millisecond time. */
    void startHoverFade (float target, juce::uint32 nowMs);
    /** One fade step at a given millisecond time, as the timer makes it: stops when the button
        is not showing (keeping the level), otherwise moves the level and repaints. */
    void stepHoverFade (juce::uint32 nowMs, bool showing);

    void setActive (bool shouldBeActive);
    /** Note the order: bottom-right before bottom-left. */
    void setRoundedCorners (bool topLeft, bool topRight, bool bottomRight, bool bottomLeft);
    void disableHoverOutline();
    void setAutoContrastText (bool shouldContrast);
    void setCustomColours (juce::Colour fill, juce::Colour text);
    void setAccentHover();
    void setFilledStyle();
    void setCornerRadius (float radius);
    void hideOutline();
    void fadeHoverIn();
    void fadeHoverOut();
    /** Stops any fade and drops the hover to 0. */
    void resetHover();
    /** The background shape for a rectangle: rounded on the flagged corners, or a plain
        rectangle when no corner is flagged or the radius is 0. */
    juce::Path makeBackgroundPath (juce::Rectangle<float> area) const;
    /** The same with another corner radius (the outlines use slightly smaller ones). */
    juce::Path makeBackgroundPath (juce::Rectangle<float> area, float radius) const;

    /** What paintButton draws for the present state. */
    struct Look
    {
        juce::Colour fill;
        juce::Colour text;
        /** Transparent when no hover outline is drawn. */
        juce::Colour hoverOutline;
    };
    Look currentLook() const;

    /** √(0.241 R² + 0.691 G² + 0.068 B²) with channels in 0..1. */
    static float brightness (juce::Colour c) noexcept;
    /** Brightness above 0.65. */
    static bool isBright (juce::Colour c) noexcept;
    /** The text rectangle: textInset kept free on both sides, never negative. */
    static juce::Rectangle<int> textArea (int width, int height, int inset) noexcept;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    /** Never consumes a key: a key press does not click a bar button. */
    bool keyPressed (const juce::KeyPress&) override;
    void paintButton (juce::Graphics&, bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    /** The fade step at the millisecond counter's present value. */
    void timerCallback() override;

private:
    bool menuHoverLocked() const;
    /** makeBackgroundPath's outline, kept in `cache` while the area, radius and corners stay. */
    const juce::Path& backgroundPathIn (RoundedPathCache& cache, juce::Rectangle<float> area, float radius);

    // The fill's and the two outlines' shapes, kept between paints (a hover fade repaints the
    // button 30 times a second, always in the same shape).
    RoundedPathCache fillShape, darkOutlineShape, hoverOutlineShape;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarButton)
};
