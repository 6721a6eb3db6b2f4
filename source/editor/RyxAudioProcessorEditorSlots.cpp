// The editor's mirror of the processor's A/B slots (names, dirty flags, baselines), the state menu's
// lifetime and the processor's change messages. The A/B selection, the state menu's rows and the
// state clipboard build on these.
#include "RyxAudioProcessorEditor.h"

#include <cmath>

namespace
{
/** The tree's own property of that name, else the first match among its children, depth first. */
bool findPropertyInTree (const juce::ValueTree& tree, const juce::Identifier& name, juce::var& out)
{
    if (tree.hasProperty (name))
    {
        out = tree.getProperty (name);
        return true;
    }

    for (const auto& child : tree)
        if (findPropertyInTree (child, name, out))
            return true;

    return false;
}

/** A property found by findPropertyInTree as a finite float: a number, or text read as a decimal. */
bool findFloatPropertyInTree (const juce::ValueTree& tree, const juce::Identifier& name, float& out)
{
    juce::var value;

    if (! findPropertyInTree (tree, name, value))
        return false;

    float f = 0.0f;

    if (value.isString())
    {
        const auto text = value.toString().trim();

        if (text.isEmpty())
            return false;

        f = text.getFloatValue();
    }
    else if (value.isInt() || value.isInt64() || value.isDouble() || value.isBool())
    {
        f = (float) (double) value;
    }
    else
    {
        return false;
    }

    if (! std::isfinite (f))
        return false;

    out = f;
    return true;
}

juce::String slotName (const RyxAudioProcessor& processor, int slot)
{
    juce::String a, b;
    processor.getSlotPresetNames (a, b);
    return slot == 0 ? a : b;
}
}

//==============================================================================
bool RyxAudioProcessorEditor::loadSlotMetaFromProcessor (int slot)
{
    if (slot < 0 || slot > 1)
        return false;

    juce::ValueTree state;

    if (! audioProcessor.getSlotState (slot, state))
        return false;

    const auto name = slotName (audioProcessor, slot).trim();
    slotPresetNames[slot] = name.isNotEmpty() ? name : juce::String ("Factory/Default");

    if (audioProcessor.hasSlotBaseline (slot))
    {
        const auto baseline = audioProcessor.getSlotBaseline (slot);

        for (size_t i = 0; i < (size_t) RyxAudioProcessor::numTrackedParameters; ++i)
            slotBaselines[slot][i] = i < baseline.size() ? baseline[i] : 0.0f;
    }
    else
    {
        // No baseline stored: the slot's own values stand in for it.
        for (size_t i = 0; i < (size_t) RyxAudioProcessor::numTrackedParameters; ++i)
        {
            auto* p = trackedParameters[i];
            float value = 0.0f;

            if (p != nullptr)
            {
                float plain = 0.0f;

                if (findFloatPropertyInTree (state, p->getParameterID(), plain))
                {
                    value = p->convertTo0to1 (plain);

                    if (! std::isfinite (value) || value < 0.0f || std::abs (value) < 1.0e-12f)
                        value = 0.0f;

                    value = juce::jmin (value, 1.0f);
                }
                else
                {
                    value = p->getValue();
                }
            }

            slotBaselines[slot][i] = value;
        }
    }

    slotHasBaseline[slot] = true;
    slotDirty[slot] = audioProcessor.isSlotDirty (slot);
    return true;
}

void RyxAudioProcessorEditor::refreshSlotPresetName (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    const auto name = slotName (audioProcessor, slot).trim();

    if (name.isNotEmpty())
    {
        slotPresetNames[slot] = name;
        return;
    }

    const auto fromTree = audioProcessor.parameterState.state.getProperty ("presetName").toString().trim();

    if (fromTree.isNotEmpty())
        slotPresetNames[slot] = fromTree;
}

void RyxAudioProcessorEditor::syncSlotFromProcessor (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    if (! slotHasBaseline[slot])
    {
        if (slotPresetNames[slot].trim().isEmpty())
            slotPresetNames[slot] = "Factory/Default";

        if (! audioProcessor.hasSlotBaseline (slot))
            audioProcessor.captureSlotBaseline (slot);

        const auto baseline = audioProcessor.getSlotBaseline (slot);

        for (size_t i = 0; i < (size_t) RyxAudioProcessor::numTrackedParameters; ++i)
            slotBaselines[slot][i] = i < baseline.size() ? baseline[i] : 0.0f;

        slotDirty[slot] = audioProcessor.isSlotDirty (slot);
        slotHasBaseline[slot] = audioProcessor.hasSlotBaseline (slot);
    }

    updatePresetDisplay();
}

//==============================================================================
void RyxAudioProcessorEditor::showStateMenu (int, juce::Component&)
{
    // The state menu (copy across, copy, paste, reset) comes with the A/B flows; until then a
    // right-click on A or B opens nothing.
}

void RyxAudioProcessorEditor::closeStateMenu()
{
    if (mayTouchComponents())
        shutCallOutBox (stateMenu.getComponent());

    stateMenu = nullptr;
}

//==============================================================================
void RyxAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (isBeingDestroyed)
        return;

    if (source == static_cast<juce::ChangeBroadcaster*> (&audioProcessor) && juce::MessageManager::getInstanceWithoutCreating() != nullptr)
    {
        processorChanged = true;
        triggerAsyncUpdate();
    }
}

void RyxAudioProcessorEditor::handleAsyncUpdate()
{
    // While hidden the flag stays set, so the next message after showing again applies it.
    if (isBeingDestroyed || ! isShowing())
        return;

    if (! processorChanged.exchange (false))
        return;

    juce::String names[2];
    audioProcessor.getSlotPresetNames (names[0], names[1]);

    for (int slot = 0; slot < 2; ++slot)
    {
        if (names[slot].isNotEmpty())
            slotPresetNames[slot] = names[slot];

        slotDirty[slot] = audioProcessor.isSlotDirty (slot);
    }

    updatePresetDisplay();
    repaint();
}
