/*
 * Reads a parameter as an index from 0 to 2 and steps it round to the next one, notifying the
 * host.
 */
#include "ChoiceParameterCycle.h"

#include "editor/EditorButtonLooks.h"

int getChoiceParameterIndex (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId)
{
    // A missing parameter gives null here and through the cast, which limiterIndex turns into 0.
    auto* parameter = tree.getParameter (parameterId);
    return EditorButtonLooks::limiterIndex (parameter, dynamic_cast<juce::AudioParameterChoice*> (parameter));
}

int nextChoiceIndex (int index) noexcept
{
    // Clamping first keeps the remainder in range: 2 gives 0, -5 counts as 0 and gives 1, and 7
    // counts as 2 and gives 0.
    return (juce::jlimit (0, 2, index) + 1) % 3;
}

int cycleChoiceParameter (juce::AudioProcessorValueTreeState& tree, const juce::String& parameterId)
{
    const auto next = nextChoiceIndex (getChoiceParameterIndex (tree, parameterId));

    if (auto* parameter = tree.getParameter (parameterId))
    {
        parameter->beginChangeGesture();
        // The host takes normalised values: on a three-choice parameter, index 1 is sent as 0.5.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) next));
        parameter->endChangeGesture();
    }

    return next;
}
