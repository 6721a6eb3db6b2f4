#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace VeyDialog
{
/** The dialogs' text field: Return in a single-line field goes to onReturnPressed. */
class VeyDialogTextEditor : public juce::TextEditor
{
public:
    /** Runs one message after Return in a single-line field, while the field still exists. */
    std::function<void()> onReturnPressed;

    /** Posts onReturnPressed when it is set; otherwise JUCE's return-key command. */
    void returnPressed() override;
};
}
