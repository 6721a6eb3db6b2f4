// The editor's side of presets: the preset display and the preset menu's lifetime. The preset list,
// the menu's rows and the load, step, save and delete flows build on these.
#include "RyxAudioProcessorEditor.h"

void RyxAudioProcessorEditor::updatePresetDisplay()
{
    const auto slot = juce::jlimit (0, 1, activeSlot);
    presetDisplayButton.setButtonText (presetDisplayText (slotPresetNames[slot], slotDirty[slot]));
}

void RyxAudioProcessorEditor::closePresetMenu()
{
    if (! mayTouchComponents())
    {
        presetMenu = nullptr;
        return;
    }

    shutCallOutBox (presetMenu.getComponent());
    presetMenu = nullptr;
    releaseMenuHoverLocks();
}

void RyxAudioProcessorEditor::releaseMenuHoverLocks()
{
    if (auto* box = presetMenu.getComponent(); box != nullptr && box->isShowing())
        return;

    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();

    for (auto* button : { &prevPresetButton, &presetDisplayButton, &nextPresetButton })
    {
        button->getProperties().set ("menuHoverLock", false);

        if (! button->getScreenBounds().contains (mouse))
            button->startHoverFade (0.0f);
    }
}
