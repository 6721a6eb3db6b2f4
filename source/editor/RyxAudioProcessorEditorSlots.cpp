// The editor's side of the A/B slots: selection, the switch and copy keys, the state menu and its
// rows, the state clipboard between instances, the flashes that confirm an action, the mirror of
// the processor's slot names, flags and baselines, and the processor's change messages.
#include "RyxAudioProcessorEditor.h"

#include "editor/StateClipboard.h"

#include <array>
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

/** A clipboard name or a mirrored name as a slot name: trimmed, "Factory/Default" when empty. */
juce::String nameOrDefault (const juce::String& name)
{
    const auto trimmed = name.trim();
    return trimmed.isNotEmpty() ? trimmed : juce::String ("Factory/Default");
}

//==============================================================================
/** The A/B state menu: four rows (copy across, "Copy state", "Paste state", "Reset to default")
    in a call-out box that draws nothing of its own. A click runs the row's action, then closes
    the box. */
class VeyStateMenu final : public juce::Component
{
public:
    static constexpr int width = 160, height = 128, rowHeight = 32;

    VeyStateMenu (const juce::String& copyAcrossText, bool canPaste, std::array<std::function<void()>, 4> actions)
        : copyAcrossRow (copyAcrossText, UiFonts::regular (18.0f)),
          copyRow ("Copy state", UiFonts::regular (18.0f)),
          pasteRow ("Paste state", UiFonts::regular (18.0f)),
          resetRow ("Reset to default", UiFonts::regular (18.0f))
    {
        setOpaque (false);
        const auto rows = allRows();

        for (size_t i = 0; i < rows.size(); ++i)
        {
            auto& row = *rows[i];
            addAndMakeVisible (row);
            row.darkOutline = false;
            row.forceLightText = true;
            row.justification = juce::Justification::centredLeft;
            row.textInset = 16;
            row.hoverFill = true;
            row.cornerRadius = 12.0f;
            const auto first = i == 0, last = i + 1 == rows.size();
            row.setRoundedCorners (first, first, last, last);
            row.onClick = [this, action = actions[i]] { runRow (action); };
        }

        pasteRow.setEnabled (canPaste);
    }

    ~VeyStateMenu() override = default;

    void paint (juce::Graphics&) override {}

    void resized() override
    {
        auto area = getLocalBounds();

        for (auto* row : allRows())
            row->setBounds (area.removeFromTop (juce::jmin (area.getHeight(), rowHeight)));
    }

    std::array<BarButton*, 4> allRows() noexcept { return { &copyAcrossRow, &copyRow, &pasteRow, &resetRow }; }

private:
    void runRow (std::function<void()> action)
    {
        const juce::Component::SafePointer<VeyStateMenu> self (this);

        if (action != nullptr)
            action();

        if (self != nullptr)
            if (auto* box = findParentComponentOfClass<juce::CallOutBox>())
                box->dismiss();
    }

    BarButton copyAcrossRow, copyRow, pasteRow, resetRow;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VeyStateMenu)
};

/** The gap between a slot button and the state menu below it (the preset menu's gap); the box
    places itself below its target area, since the bar leaves no room above. It keeps the bar's
    side margins, so the menu of "B" ends where the bar does. */
constexpr int stateMenuGap = 6, stateMenuSideMargin = 16;

/** Runs a slot operation; an exception inside (an allocation failing on a snapshot copy)
    counts as a failure. */
template <typename Operation>
bool succeeds (Operation&& operation)
{
    try
    {
        return operation();
    }
    catch (const std::exception&)
    {
        return false;
    }
}

BarButton& slotButtonOf (RyxAudioProcessorEditor& editor, int slot)
{
    return slot == 0 ? editor.slotAButton : editor.slotBButton;
}

/** The processor's baseline of a slot into a row of the mirror. */
void copyBaseline (const RyxAudioProcessor& processor, int slot, float (&out)[RyxAudioProcessor::numTrackedParameters])
{
    const auto baseline = processor.getSlotBaseline (slot);

    for (size_t i = 0; i < std::size (out); ++i)
        out[i] = i < baseline.size() ? baseline[i] : 0.0f;
}

/** The editor's button flash: the overlay goes into the button's parent, takes its bounds and
    corners, and fades in and out over it; an open dialog stays on top. */
void flashOver (RyxAudioProcessorEditor& editor, juce::Component& button, juce::Colour colour, float peakAlpha, int repeats)
{
    auto& overlay = editor.buttonFlashOverlay;
    overlay.fillColour = colour;

    if (auto* bar = dynamic_cast<BarButton*> (&button))
    {
        overlay.cornerRadius = bar->cornerRadius;
        overlay.roundTopLeft = bar->roundTopLeft;
        overlay.roundTopRight = bar->roundTopRight;
        overlay.roundBottomRight = bar->roundBottomRight;
        overlay.roundBottomLeft = bar->roundBottomLeft;
    }
    else
    {
        overlay.cornerRadius = 12.0f;
        overlay.roundTopLeft = overlay.roundTopRight = overlay.roundBottomRight = overlay.roundBottomLeft = true;
    }

    auto* parent = button.getParentComponent() != nullptr ? button.getParentComponent() : &editor;

    if (overlay.getParentComponent() != parent)
        parent->addChildComponent (overlay);

    overlay.setVisible (true);
    overlay.setBounds (button.getBounds());
    overlay.toFront (false);
    overlay.flash (60, 260, peakAlpha, repeats);
    overlay.repaint();
    editor.bringTopEmbeddedDialogToFront();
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

    slotPresetNames[slot] = nameOrDefault (slotName (audioProcessor, slot));

    if (audioProcessor.hasSlotBaseline (slot))
    {
        copyBaseline (audioProcessor, slot, slotBaselines[slot]);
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

        copyFlagsAndBaselineFromProcessor (slot);
    }

    updatePresetDisplay();
}

//==============================================================================
void RyxAudioProcessorEditor::showActiveSlotFromProcessor()
{
    // The processor decides which slot is live (it stays where it is when the other slot holds no
    // usable snapshot yet), so the buttons and the mirror follow it, never the click.
    const auto slotALive = audioProcessor.isStateA.load();
    activeSlot = slotALive ? 0 : 1;
    slotAButton.setActive (slotALive);
    slotBButton.setActive (! slotALive);
}

void RyxAudioProcessorEditor::selectSlot (int slot)
{
    if (juce::jlimit (0, 1, slot) == 0)
        audioProcessor.switchToStateA();
    else
        audioProcessor.switchToStateB();

    showSlotSwitch();
}

void RyxAudioProcessorEditor::switchToOtherSlot()
{
    if (audioProcessor.isStateA.load())
        audioProcessor.switchToStateB();
    else
        audioProcessor.switchToStateA();

    showSlotSwitch();
}

void RyxAudioProcessorEditor::showSlotSwitch()
{
    showActiveSlotFromProcessor();
    refreshSlotPresetName (activeSlot);
    syncSlotFromProcessor (activeSlot);
    updatePresetDisplay();
}

bool RyxAudioProcessorEditor::copyLiveSlotToOther()
{
    // From the processor's live slot, whatever the mirror last showed.
    const auto live = audioProcessor.getActiveSlot();
    const auto target = 1 - live;

    // A failed copy shows nothing: the red flash confirms a copy that was made.
    if (! succeeds ([&] { return audioProcessor.copySlot (live, target); }))
        return false;

    refreshSlotFromProcessor (target);
    flashSlotButton (target);
    return true;
}

//==============================================================================
void RyxAudioProcessorEditor::showStateMenu (int slot, juce::Component& anchor)
{
    if (isBeingDestroyed)
        return;

    slot = juce::jlimit (0, 1, slot);
    const auto other = 1 - slot;

    // One state menu at a time, also when the last one is hidden but not yet deleted.
    closeStateMenu();

    closePresetMenu();

    // The clipboard is outside data: "Paste state" is offered only for a snapshot this processor
    // accepts (the paste checks it again, since another instance may replace it meanwhile).
    const auto canPaste = audioProcessor.isValidStateBlob (StateClipboard::getInstance().readStateData());

    const juce::Component::SafePointer<RyxAudioProcessorEditor> safe (this);
    std::array<std::function<void()>, 4> actions {
        [safe, slot, other]
        {
            if (auto* e = safe.getComponent(); e != nullptr && succeeds ([&] { return e->audioProcessor.copySlot (slot, other); }))
            {
                e->refreshSlotFromProcessor (other);
                e->flashSlotButton (other);
            }
        },
        [safe, slot]
        {
            if (auto* e = safe.getComponent(); e != nullptr && succeeds ([&] { return e->copyStateToClipboard (slot); }))
                e->flashButton (slotButtonOf (*e, slot), 0.3f);
        },
        [safe, slot]
        {
            if (auto* e = safe.getComponent(); e != nullptr && succeeds ([&] { return e->pasteStateFromClipboard (slot); }))
                e->flashButton (slotButtonOf (*e, slot), 0.35f);
        },
        [safe, slot]
        {
            if (auto* e = safe.getComponent(); e != nullptr && succeeds ([&] { return e->audioProcessor.resetSlotToDefault (slot); }))
            {
                e->refreshSlotFromProcessor (slot);
                e->flashButton (slotButtonOf (*e, slot), 0.3f);
            }
        }
    };

    auto menu = std::make_unique<VeyStateMenu> (slot == 0 ? "Copy A to B" : "Copy B to A", canPaste, std::move (actions));
    menu->setSize (VeyStateMenu::width, VeyStateMenu::height);

    const auto target = getLocalArea (&anchor, anchor.getLocalBounds()).translated (0, stateMenuGap);
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (menu), target, this);
    box.setLookAndFeel (calloutLookAndFeel.get());
    box.setArrowSize (0.0f);
    // The box placed itself with the default look's border and arrow; place it again without them.
    box.updatePosition (target, getLocalBounds().reduced (stateMenuSideMargin, 0));
    box.addComponentListener (this);
    box.setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (&box, 150);

    stateMenu = &box;
    restackOverlays();
}

void RyxAudioProcessorEditor::closeStateMenu()
{
    if (mayTouchComponents())
        shutCallOutBox (stateMenu.getComponent());

    stateMenu = nullptr;
}

//==============================================================================
bool RyxAudioProcessorEditor::copyStateToClipboard (int slot)
{
    slot = juce::jlimit (0, 1, slot);
    StateClipboard::Contents contents;

    if (! audioProcessor.getSlotBlob (slot, contents.stateData))
        return false;

    contents.presetName = nameOrDefault (slotPresetNames[slot]);
    contents.dirty = slotDirty[slot];
    contents.hasBaseline = slotHasBaseline[slot];
    contents.baseline.assign (std::begin (slotBaselines[slot]), std::end (slotBaselines[slot]));
    StateClipboard::getInstance().store (contents);
    return true;
}

bool RyxAudioProcessorEditor::pasteStateFromClipboard (int slot)
{
    slot = juce::jlimit (0, 1, slot);
    const auto contents = StateClipboard::getInstance().read();

    if (! audioProcessor.isValidStateBlob (contents.stateData))
        return false;

    if (! audioProcessor.storeSlotBlob (slot, contents.stateData))
        return false;

    audioProcessor.setSlotMeta (slot, nameOrDefault (contents.presetName), contents.dirty, contents.hasBaseline,
                                contents.baseline);
    refreshSlotFromProcessor (slot);
    return true;
}

//==============================================================================
void RyxAudioProcessorEditor::flashButton (juce::Component& button, float peakAlpha)
{
    flashOver (*this, button, juce::Colour (0xffffffff), peakAlpha, 1);
}

void RyxAudioProcessorEditor::flashSlotButton (int slot)
{
    // A slot outside 0..1 stands for the slot that is not live in the processor.
    if (slot < 0 || slot > 1)
        slot = audioProcessor.isStateA.load() ? 1 : 0;

    flashOver (*this, slotButtonOf (*this, slot), juce::Colour (0xffb84444), 0.4f, 2);
}

//==============================================================================
void RyxAudioProcessorEditor::refreshSlotFromProcessor (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    if (! loadSlotMetaFromProcessor (slot))
    {
        refreshSlotPresetName (slot);
        copyFlagsAndBaselineFromProcessor (slot);
    }

    updatePresetDisplay();
    repaint();
}

void RyxAudioProcessorEditor::retakeSlotBaseline (int slot)
{
    if (slot < 0 || slot > 1)
        return;

    slotHasBaseline[slot] = false;
    audioProcessor.captureSlotBaseline (slot);
    copyFlagsAndBaselineFromProcessor (slot);
    updatePresetDisplay();
}

void RyxAudioProcessorEditor::copyFlagsAndBaselineFromProcessor (int slot)
{
    slotDirty[slot] = audioProcessor.isSlotDirty (slot);
    slotHasBaseline[slot] = audioProcessor.hasSlotBaseline (slot);

    if (slotHasBaseline[slot])
        copyBaseline (audioProcessor, slot, slotBaselines[slot]);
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
    // While hidden the flag stays set; becoming visible applies it (visibilityChanged).
    if (isBeingDestroyed || ! isShowing())
        return;

    if (! processorChanged.exchange (false))
        return;

    // The processor also changes on its own: a host restore makes the saved slot live and brings
    // both slots' baselines. The mirror follows the live slot, the flags and the baselines too, so
    // that the buttons, the preset display and later copies show the restored state.
    showActiveSlotFromProcessor();

    juce::String names[2];
    audioProcessor.getSlotPresetNames (names[0], names[1]);

    for (int slot = 0; slot < 2; ++slot)
    {
        if (names[slot].isNotEmpty())
            slotPresetNames[slot] = names[slot];

        copyFlagsAndBaselineFromProcessor (slot);
    }

    updatePresetDisplay();
    repaint();
}
