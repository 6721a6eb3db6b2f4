#include "gui/dialogs/VeyDialogTextEditor.h"

namespace VeyDialog
{
void VeyDialogTextEditor::returnPressed()
{
    if (! onReturnPressed)
    {
        juce::TextEditor::returnPressed();
        return;
    }

    // Posted, not called: the handler may close the dialog, which deletes this field while
    // juce::TextEditor::keyPressed is still running on it (it reads a member after this returns).
    juce::MessageManager::callAsync ([field = juce::Component::SafePointer<VeyDialogTextEditor> (this)]
                                     {
                                         if (field != nullptr && field->onReturnPressed)
                                         {
                                             const auto handler = field->onReturnPressed;
                                             handler();
                                         }
                                     });
}
}
