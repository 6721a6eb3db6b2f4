/*
 * Passes mouse enter, exit and press to the base button and starts a hover fade from each, which
 * the owner's `tick` then advances, repainting whenever `advanceHoverFade` returns true.
 */
#include "NolvikPanelToggleHitboxButton.h"

void NolvikPanelToggleHitboxButton::startHoverFade (float target)
{
    startHoverFadeAt (target, juce::Time::getMillisecondCounter());
}

void NolvikPanelToggleHitboxButton::tick (juce::uint32 nowMs)
{
    if (advanceHoverFade (nowMs))
        repaint();
}

void NolvikPanelToggleHitboxButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    startHoverFade (1.0f);
}

void NolvikPanelToggleHitboxButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);
    startHoverFade (0.0f);
}

void NolvikPanelToggleHitboxButton::mouseDown (const juce::MouseEvent& e)
{
    juce::Button::mouseDown (e);
    startHoverFade (1.0f);
}
