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

//==============================================================================
// Placeholders until the flows land; the signatures are stable.
void RyxAudioProcessorEditor::rescanPresetList() {}
PresetGroups RyxAudioProcessorEditor::groupPresetsByCategory() const { return {}; }
void RyxAudioProcessorEditor::showPresetMenu() {}
void RyxAudioProcessorEditor::togglePresetMenu() {}
void RyxAudioProcessorEditor::blockPresetMenuReopen() {}
bool RyxAudioProcessorEditor::isPresetMenuReopenBlocked() const { return false; }
bool RyxAudioProcessorEditor::loadPresetByName (const juce::String&) { return false; }
juce::String RyxAudioProcessorEditor::findFallbackPresetName() { return "Factory/Default"; }
bool RyxAudioProcessorEditor::presetFileExists (const juce::String&) const { return false; }
void RyxAudioProcessorEditor::stepPreset (int) {}
void RyxAudioProcessorEditor::showSavePresetDialog() {}
void RyxAudioProcessorEditor::handleSavePresetName (juce::Component::SafePointer<RyxAudioProcessorEditor>, int, const juce::String&) {}
bool RyxAudioProcessorEditor::writeUserPreset (const juce::String&) { return false; }
void RyxAudioProcessorEditor::showDeletePresetDialog() {}
void RyxAudioProcessorEditor::deleteCurrentPresetConfirmed (juce::Component::SafePointer<RyxAudioProcessorEditor>, int,
                                                            const juce::String&, const juce::File&) {}
