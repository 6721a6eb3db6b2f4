#pragma once

#include "gui/dialogs/TextInputContent.h"

namespace VeyDialog
{
/** The single-line preset-name input, 480 x 192, with a 15 px message over the field. */
class PresetNameContent : public TextInputContent
{
public:
    PresetNameContent (const juce::String& title, const juce::String& message, const juce::String& initialText);

    void resized() override;
};
}
