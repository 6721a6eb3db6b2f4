// The editor's input dispatch: button clicks, command messages, keys, the two panels and the
// call-out boxes' listener callbacks. The click actions of the preset bar, the A/B buttons and the
// panels' buttons, the shortcuts and the information panel's outside-click closer build on these;
// the foot switch, the knobs, the sliders and the attached mode buttons act through their
// parameter attachments.
#include "RyxAudioProcessorEditor.h"

namespace
{
/** The editor's keyboard shortcut listener; it reaches the editor through a safe pointer. */
class InfoKeyListener final : public juce::KeyListener
{
public:
    explicit InfoKeyListener (RyxAudioProcessorEditor& e) : editor (&e) {}

    bool keyPressed (const juce::KeyPress&, juce::Component*) override
    {
        // No shortcut is bound yet: every key goes on to the host.
        return false;
    }

private:
    juce::Component::SafePointer<RyxAudioProcessorEditor> editor;
};
}

std::unique_ptr<juce::KeyListener> RyxAudioProcessorEditor::makeInfoKeyListener (RyxAudioProcessorEditor& editor)
{
    return std::make_unique<InfoKeyListener> (editor);
}

//==============================================================================
void RyxAudioProcessorEditor::buttonClicked (juce::Button*)
{
    // The bar buttons' own actions come with the preset, slot and panel flows; "+" acts through
    // its click callback, the mode buttons through their attachments.
}

void RyxAudioProcessorEditor::handleCommandMessage (int)
{
}

void RyxAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // A click on the editor's background (not a child) takes the keyboard focus.
    if (e.eventComponent == this && e.originalComponent == this && ! hasKeyboardFocus (true))
        grabKeyboardFocus();
}

//==============================================================================
void RyxAudioProcessorEditor::toggleInfoPanel()
{
    if (infoPanel.isVisible())
        panelAnimator.fadeOut (&infoPanel, 200);
    else
        panelAnimator.fadeIn (&infoPanel, 200);

    restackOverlays();
}

void RyxAudioProcessorEditor::setAdvancedPanelVisible (bool open)
{
    advancedButton.setButtonText (open ? "-" : "+");

    if (open)
    {
        refreshControlsFromParameters();
        panelAnimator.fadeIn (&advancedPanel, 200);
    }
    else
    {
        panelAnimator.fadeOut (&advancedPanel, 200);
    }

    restackOverlays();
}

//==============================================================================
void RyxAudioProcessorEditor::componentVisibilityChanged (juce::Component& component)
{
    if (isBeingDestroyed || dynamic_cast<juce::CallOutBox*> (&component) == nullptr)
        return;

    juce::Timer::callAfterDelay (1, [safe = juce::Component::SafePointer<RyxAudioProcessorEditor> (this)]
                                 {
                                     if (safe != nullptr)
                                         safe->releaseMenuHoverLocks();
                                 });
}

void RyxAudioProcessorEditor::componentBeingDeleted (juce::Component& component)
{
    if (isBeingDestroyed)
        return;

    // A box in its base destructor no longer casts to a CallOutBox, so its safe pointer reads
    // null already; either way the box is forgotten.
    for (auto* menu : { &presetMenu, &stateMenu })
        if (menu->getComponent() == nullptr || menu->getComponent() == &component)
            *menu = nullptr;

    releaseMenuHoverLocks();
}
