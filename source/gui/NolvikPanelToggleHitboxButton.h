#pragma once

#include "HoverFade.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** An invisible text button over the logo area whose hover amount fades in and out; its
    look-and-feel draws the shade from `hoverLevel`. The owner's timer calls `tick`. */
class NolvikPanelToggleHitboxButton : public juce::TextButton,
                                      public HoverFadeState
{
public:
    NolvikPanelToggleHitboxButton() = default;

    /** Starts the hover fade towards `target` now. */
    void startHoverFade (float target);

    /** Advances the hover fade to `nowMs`, repainting while it runs. */
    void tick (juce::uint32 nowMs);

    /** @internal */
    void mouseEnter (const juce::MouseEvent&) override;
    /** @internal */
    void mouseExit (const juce::MouseEvent&) override;
    /** @internal */
    void mouseDown (const juce::MouseEvent&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NolvikPanelToggleHitboxButton)
};
