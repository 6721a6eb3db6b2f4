// The editor's input dispatch outside the preset flows: what each bar button does, the commands of
// the keyboard shortcuts, the information and advanced panels with their fades and the
// information panel's outside-click closer, the limiter cycle, the shortcut switch, the links to
// the maker's pages and the call-out boxes' listener callbacks. The foot switch, the knobs, the
// sliders and the attached mode buttons act through their parameter attachments.
#include "RyxAudioProcessorEditor.h"

#include "editor/ChoiceParameterCycle.h"
#include "processor/ParameterIds.h"

namespace
{
/** The editor's keyboard shortcuts; it reaches the editor through a safe pointer. */
class InfoKeyListener final : public juce::KeyListener
{
public:
    explicit InfoKeyListener (RyxAudioProcessorEditor& e) : editor (&e) {}

    bool keyPressed (const juce::KeyPress& key, juce::Component*) override
    {
        auto* e = editor.getComponent();

        if (e == nullptr || textFieldHasFocus() || ! e->audioProcessor.uiShortcutsEnabled.load())
            return false;

        // While a dialog is open the keys are its own: a shortcut acting behind a confirmation
        // (switching the slot under "Delete Preset") would change what the dialog refers to.
        if (e->embeddedDialogCount() > 0)
            return false;

        const auto command = RyxAudioProcessorEditor::commandForKey (key);

        if (! command.has_value())
            return false;

        e->handleCommandMessage ((int) *command);
        return true;
    }

private:
    static bool textFieldHasFocus()
    {
        for (auto* c = juce::Component::getCurrentlyFocusedComponent(); c != nullptr; c = c->getParentComponent())
            if (dynamic_cast<juce::TextEditor*> (c) != nullptr)
                return true;

        return false;
    }

    juce::Component::SafePointer<RyxAudioProcessorEditor> editor;
};
}

std::unique_ptr<juce::KeyListener> RyxAudioProcessorEditor::makeInfoKeyListener (RyxAudioProcessorEditor& editor)
{
    return std::make_unique<InfoKeyListener> (editor);
}

std::optional<EditorCommandID> RyxAudioProcessorEditor::commandForKey (const juce::KeyPress& key)
{
    switch (juce::CharacterFunctions::toLowerCase (key.getTextCharacter()))
    {
        case 'i': return EditorCommandID::toggleAdvancedPanel;
        case 'a': return EditorCommandID::switchABSlot;
        case 'b': return EditorCommandID::toggleBypass;
        case 'c': return EditorCommandID::copySlotToOther;
        case 'p': return EditorCommandID::togglePresetMenu;
        default:  break;
    }

    if (key.getModifiers().isShiftDown())
    {
        if (key.getKeyCode() == juce::KeyPress::rightKey)
            return EditorCommandID::nextPreset;

        if (key.getKeyCode() == juce::KeyPress::leftKey)
            return EditorCommandID::previousPreset;
    }

    return std::nullopt;
}

//==============================================================================
void RyxAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    // Every bar button but the preset display confirms its click with a flash.
    if (auto* bar = dynamic_cast<BarButton*> (button); bar != nullptr && bar != &presetDisplayButton)
        flashButton (*bar, 0.4f);

    if (button == &slotAButton)
    {
        selectSlot (0);
    }
    else if (button == &slotBButton)
    {
        selectSlot (1);
    }
    else if (button == &prevPresetButton)
    {
        stepPreset (-1);
    }
    else if (button == &nextPresetButton)
    {
        stepPreset (1);
    }
    else if (button == &presetDisplayButton)
    {
        if (! isBeingDestroyed)
            togglePresetMenu();
    }
    else if (button == &manualButton || button == &websiteButton)
    {
        if (openInBrowser != nullptr)
            openInBrowser (juce::URL (button == &manualButton ? manualPageAddress : homePageAddress));
    }
    else if (button == &shortcutsButton)
    {
        audioProcessor.uiShortcutsEnabled = ! audioProcessor.uiShortcutsEnabled.load();
        updateShortcutsButton();
    }
    else if (button == &limiterModeButton)
    {
        cycleChoiceParameter (audioProcessor.parameterState, ParameterIds::limiterButton);
        updateLimiterButton();
    }
    else if (button == &channelModeButton)
    {
        // The button's attachment changes channelMode after this click has been handled.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<RyxAudioProcessorEditor> (this)]
                                         {
                                             if (safe != nullptr)
                                                 safe->updateChannelModeButton();
                                         });
    }
}

void RyxAudioProcessorEditor::handleCommandMessage (int commandId)
{
    switch (static_cast<EditorCommandID> (commandId))
    {
        case EditorCommandID::toggleAdvancedPanel:
        {
            const auto open = ! advancedButton.getToggleState();
            advancedButton.setToggleState (open, juce::dontSendNotification);
            setAdvancedPanelVisible (open);
            break;
        }

        case EditorCommandID::switchABSlot:
            switchToOtherSlot();
            break;

        case EditorCommandID::toggleBypass:
            if (bypassParameter != nullptr)
            {
                bypassParameter->beginChangeGesture();
                bypassParameter->setValueNotifyingHost (bypassParameter->getValue() < 0.5f ? 1.0f : 0.0f);
                bypassParameter->endChangeGesture();
            }
            break;

        case EditorCommandID::copySlotToOther:
            copyLiveSlotToOther();
            break;

        case EditorCommandID::togglePresetMenu:
            togglePresetMenu();
            break;

        case EditorCommandID::nextPreset:
            buttonClicked (&nextPresetButton);
            break;

        case EditorCommandID::previousPreset:
            buttonClicked (&prevPresetButton);
            break;

        default:
            break;
    }
}

//==============================================================================
void RyxAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    handlePanelMouseDown (e, false);
}

void RyxAudioProcessorEditor::NolvikGlobalMouseCloser::mouseDown (const juce::MouseEvent& e)
{
    if (auto* editor = owner.getComponent())
        editor->handlePanelMouseDown (e, true);
}

void RyxAudioProcessorEditor::handlePanelMouseDown (const juce::MouseEvent& e, bool fromCloser)
{
    const auto now = juce::Time::getMillisecondCounter();
    const auto position = e.getScreenPosition();

    // A click on the editor's background reaches both the closer and the editor.
    if (now == lastClickTimeMs && position == lastClickScreenPos)
        return;

    if (shouldCloseInfoPanelAt (position))
    {
        lastClickTimeMs = now;
        lastClickScreenPos = position;
        // Posted, so the click is handled before the panel goes; the visibility test there
        // drops a second report of the same click that came in a millisecond later.
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<RyxAudioProcessorEditor> (this)]
                                         {
                                             if (safe != nullptr && safe->infoPanel.isVisible())
                                                 safe->toggleInfoPanel();
                                         });
        return;
    }

    // A click on the editor's background (not a child) takes the keyboard focus.
    if (! fromCloser && e.eventComponent == this && e.originalComponent == this && ! hasKeyboardFocus (true))
        grabKeyboardFocus();
}

bool RyxAudioProcessorEditor::shouldCloseInfoPanelAt (juce::Point<int> screenPosition) const
{
    if (! infoPanel.isVisible() || embeddedDialogCount() > 0)
        return false;

    return ! infoPanel.getScreenBounds().contains (screenPosition)
        && ! panelHitbox.getScreenBounds().contains (screenPosition);
}

void RyxAudioProcessorEditor::setGlobalMouseCloserActive (bool active)
{
    if (active == globalMouseCloserRegistered)
        return;

    if (active)
        juce::Desktop::getInstance().addGlobalMouseListener (&globalMouseCloser);
    else
        juce::Desktop::getInstance().removeGlobalMouseListener (&globalMouseCloser);

    globalMouseCloserRegistered = active;
}

//==============================================================================
void RyxAudioProcessorEditor::toggleInfoPanel()
{
    if (infoPanel.isVisible())
    {
        // Fades a picture of the panel when it is showing, and hides the panel itself at once.
        panelAnimator.fadeOut (&infoPanel, 200);
        infoPanel.setVisible (false);
        setGlobalMouseCloserActive (false);
    }
    else
    {
        panelAnimator.fadeIn (&infoPanel, 200);
        setGlobalMouseCloserActive (true);
    }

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
        advancedPanel.setVisible (false);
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
