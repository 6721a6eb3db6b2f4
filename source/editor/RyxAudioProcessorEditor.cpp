// The editor's construction, layout, z-order and destruction.
#include "RyxAudioProcessorEditor.h"

#include "editor/NolvikWhiteSmallKnobVectorLNF.h"
#include "gui/UiFonts.h"
#include "processor/ParameterIds.h"
#include "processor/RyxIdentity.h"

#include <BinaryData.h>

namespace
{
// The cache finds a decoded image by the address of its data, so editors opened while it is still
// cached share one copy.
juce::Image loadImage (const void* data, int size)
{
    return juce::ImageCache::getFromMemory (data, size);
}

// A missing parameter reads as off. The value is the normalised one, so 0.5 is the middle whatever
// the parameter's own range.
bool isOn (const juce::RangedAudioParameter* p)
{
    return p != nullptr && p->getValue() > 0.5f;
}
}

//==============================================================================
bool RyxAudioProcessorEditor::mayTouchComponents()
{
    // True on the message thread and on a thread that holds the message manager's lock; false once
    // the manager is gone.
    return juce::MessageManager::existsAndIsLockedByCurrentThread();
}

// Builds the controls first, then the slot mirror, and only then sets the size, refreshes from the
// parameters and starts the timer. The last three steps reach controls made earlier, so new
// controls belong before setSize.
RyxAudioProcessorEditor::RyxAudioProcessorEditor (RyxAudioProcessor& p)
    : juce::AudioProcessorEditor (p),
      VeyDialog::EmbeddedDialogStack (static_cast<juce::Component&> (*this)),
      audioProcessor (p),
      presetStore (p.presetStore.get()),
      calloutLookAndFeel (getSharedTransparentCalloutLookAndFeel())
{
    namespace Ids = ParameterIds;
    auto& tree = audioProcessor.parameterState;

    setLookAndFeel (&davoLookAndFeel);
    UiFonts::preloadTypefaces();
    cacheParameterPointers();

    audioProcessor.addChangeListener (this);

    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (true);
    // The component stores only a raw pointer to the listener, so the editor owns it and must
    // remove it before freeing it.
    keyListener = makeInfoKeyListener (*this);
    addKeyListener (keyListener.get());

    backgroundImage = loadImage (BinaryData::PEDALS_BG_png, BinaryData::PEDALS_BG_pngSize);
    ledImage = loadImage (BinaryData::ELE_PEDALS_OD_LED_png, BinaryData::ELE_PEDALS_OD_LED_pngSize);
    toggleImage = loadImage (BinaryData::KON_PEDALS_CMP_TOGGLE_png, BinaryData::KON_PEDALS_CMP_TOGGLE_pngSize);

    // Main knobs, each completely before the next.
    setUpMainKnob (driveKnob, 18.0f);
    // The attachment sets the knob's range, value and its own double-click value, so the call that
    // sets the double-click default has to follow it.
    driveAttachment = std::make_unique<SliderAttachment> (tree, Ids::ryxDriveDb, driveKnob);
    setDoubleClickToParameterDefault (driveKnob, Ids::ryxDriveDb);
    setUpMainKnob (amountKnob, 18.0f);
    amountAttachment = std::make_unique<SliderAttachment> (tree, Ids::ryxAmount, amountKnob);
    setDoubleClickToParameterDefault (amountKnob, Ids::ryxAmount);
    setUpMainKnob (freqKnob, 18.0f);
    freqAttachment = std::make_unique<SliderAttachment> (tree, Ids::ryxFreq, freqKnob);
    setDoubleClickToParameterDefault (freqKnob, Ids::ryxFreq);

    addAndMakeVisible (inputSlider);
    inputSlider.resetThumbHeight();
    inputGainAttachment = std::make_unique<SliderAttachment> (tree, Ids::inputGain, inputSlider);
    addAndMakeVisible (outputSlider);
    outputSlider.resetThumbHeight();
    outputGainAttachment = std::make_unique<SliderAttachment> (tree, Ids::outputGain, outputSlider);

    addAndMakeVisible (inputMeter);
    // The meter lies inside the slider's bounds; behind it, the slider is drawn over the meter and
    // gets the mouse.
    inputMeter.toBehind (&inputSlider);
    addAndMakeVisible (outputMeter);
    outputMeter.toBehind (&outputSlider);

    addAndMakeVisible (ledImageComponent);
    ledImageComponent.setImage (ledImage);
    ledImageComponent.setInterceptsMouseClicks (false, false);

    addAndMakeVisible (bypassButton);
    bypassButton.onImage = toggleImage;
    if (! bypassButton.offImage.isValid())
        bypassButton.offImage = toggleImage;
    bypassButton.drawOnlyWhenDown = true;
    bypassAttachment = std::make_unique<ButtonAttachment> (tree, Ids::bypassOn, bypassButton);

    for (auto* panel : { &advancedPanel, &infoPanel })
    {
        addAndMakeVisible (*panel);
        panel->setOpaque (false);
        panel->setVisible (false);
    }

    addAndMakeVisible (panelHitbox);
    panelHitbox.setButtonText ({});
    // All four colours have zero alpha, which leaves a button that can be clicked but shows no
    // fill or text.
    for (auto colourId : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                           juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        panelHitbox.setColour (colourId, juce::Colour (0x00000000));
    panelHitbox.setWantsKeyboardFocus (false);
    hitboxLookAndFeel = std::make_unique<NolvikHitboxLNF>();
    // The button does not own its look-and-feel, so the destructor detaches it before the object
    // is freed.
    panelHitbox.setLookAndFeel (hitboxLookAndFeel.get());
    panelHitbox.onClick = [this] { toggleInfoPanel(); };

    // Information panel buttons.
    for (auto* button : { &manualButton, &websiteButton, &shortcutsButton })
    {
        infoPanel.addAndMakeVisible (*button);
        button->addListener (this);
        button->darkOutline = false;
        button->forceLightText = false;
        button->filledStyle = true;
        button->accentHover = true;
        button->autoContrastText = true;
        button->repaint();
    }
    shortcutsButton.getProperties().set ("role", "shortcut");
    shortcutsButton.setButtonText ("SHORTCUTS");
    updateShortcutsButton();

    // Advanced panel controls.
    const auto setUpPanelButton = [this] (BarButton& button)
    {
        advancedPanel.addAndMakeVisible (button);
        button.addListener (this);
        button.darkOutline = false;
        button.forceLightText = false;
        button.filledStyle = true;
    };

    setUpPanelButton (channelModeButton);
    // Without this a click would not change the toggle state, and the attachment would have
    // nothing to pass to the parameter.
    channelModeButton.setClickingTogglesState (true);
    channelModeButton.justification = juce::Justification::centred;
    channelModeButton.cornerRadius = 12.0f;
    channelModeButton.setRoundedCorners (true, true, true, true);
    channelModeButton.disableHoverOutline();
    channelModeAttachment = std::make_unique<ButtonAttachment> (tree, Ids::channelMode, channelModeButton);

    // Gets neither click toggling nor an attachment, unlike the two-state buttons around it; its
    // clicks arrive through the listener added in setUpPanelButton.
    setUpPanelButton (limiterModeButton);
    limiterModeButton.setAutoContrastText (true);

    setUpPanelButton (polarityButton);
    polarityButton.setClickingTogglesState (true);
    polarityButton.setAutoContrastText (true);
    polarityAttachment = std::make_unique<ButtonAttachment> (tree, Ids::wetPolarity, polarityButton);

    advancedPanel.addAndMakeVisible (delayControl);

    setUpPanelButton (filterPlacementButton);
    filterPlacementButton.setClickingTogglesState (true);
    filterPlacementButton.setAutoContrastText (true);
    filterPlacementAttachment = std::make_unique<ButtonAttachment> (tree, Ids::filterButton, filterPlacementButton);

    // Small knobs, each completely before the next.
    const struct
    {
        // The knob, text and attachment are references, so the loop configures the editor's own
        // members and fills their attachment pointers.
        InteractiveSlider& knob;
        SmallKnobTextOverlay& text;
        const char* parameterId;
        std::unique_ptr<SliderAttachment>& attachment;
        double minimum, maximum, interval, initial;
        bool skewed;
        const char* suffix;
        const char* name;
        int unitMode;
    } smallKnobs[] {
        { hpfKnob, hpfText, Ids::hpfHz, hpfAttachment, 10.0, 20000.0, 1.0, 10.0, true, "Hz", "hpf", 0 },
        { mixKnob, mixText, Ids::globalMix, mixAttachment, 0.0, 100.0, 0.01, 100.0, false, "%", "mix", 1 },
        { lpfKnob, lpfText, Ids::lpfHz, lpfAttachment, 10.0, 20000.0, 1.0, 20000.0, true, "Hz", "lpf", 0 },
    };

    for (const auto& k : smallKnobs)
    {
        setUpSmallKnob (k.knob, "white", 16.0f);
        if (&k.knob.getLookAndFeel() != &NolvikWhiteSmallKnobVectorLNF::shared())
            k.knob.setLookAndFeel (&NolvikWhiteSmallKnobVectorLNF::shared());
        // The range comes before the value, because setValue clips to the range in force and a new
        // slider's range ends at 10. The skew then puts 1000 at mid travel, where a linear range
        // from 10 to 20000 would have 10005.
        k.knob.setRange (k.minimum, k.maximum, k.interval);
        if (k.skewed)
            k.knob.setSkewFactorFromMidPoint (1000.0);
        // No notification: one still queued when the attachment below exists would be delivered
        // to it and written into the parameter, over a value the host restored (the attachment
        // defers its own first update when the editor is built off the message thread).
        k.knob.setValue (k.initial, juce::dontSendNotification);
        k.knob.setTextValueSuffix (k.suffix);
        k.knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xff000000));
        // The attachment replaces the range set above with the parameter's own, and from here on
        // the parameter drives the knob.
        k.attachment = std::make_unique<SliderAttachment> (tree, k.parameterId, k.knob);
        setDoubleClickToParameterDefault (k.knob, k.parameterId);
        advancedPanel.addAndMakeVisible (k.knob);
        attachKnobTextOverlay (k.text, k.knob, k.name, k.unitMode);
    }

    installWidgetCallbacks();

    advancedPanel.addAndMakeVisible (versionLabel);
    versionLabel.setText (juce::String ("RYX v") + RyxIdentity::versionString, juce::dontSendNotification);
    versionLabel.setFont (UiFonts::bold (16.0f));
    versionLabel.setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
    versionLabel.setJustificationType (juce::Justification::centred);
    versionLabel.setInterceptsMouseClicks (false, false);

    // Preset bar.
    addPresetBarButton (prevPresetButton, false);
    addPresetBarButton (nextPresetButton, false);
    for (auto* button : { &prevPresetButton, &nextPresetButton })
    {
        button->forceLightText = true;
        button->setWantsKeyboardFocus (false);
    }

    addPresetBarButton (presetDisplayButton, false);
    presetDisplayButton.justification = juce::Justification::centred;
    presetDisplayButton.forceLightText = true;
    // The click fires when the mouse goes down, not when it is released.
    presetDisplayButton.setTriggeredOnMouseDown (true);
    presetDisplayButton.getProperties().set ("isPresetDisplay", true);

    addPresetBarButton (slotAButton, false);
    addPresetBarButton (slotBButton, false);
    // Slot A is index 0 and slot B index 1 throughout the editor; exactly one of the two buttons
    // starts active.
    const auto slotALive = audioProcessor.isStateA.load();
    slotAButton.setActive (slotALive);
    slotBButton.setActive (! slotALive);
    activeSlot = slotALive ? 0 : 1;
    slotAButton.onRightClick = [this] (const juce::MouseEvent&) { showStateMenu (0, slotAButton); };
    slotBButton.onRightClick = [this] (const juce::MouseEvent&) { showStateMenu (1, slotBButton); };

    addPresetBarButton (advancedButton, true);
    // JUCE flips the toggle state before it calls onClick, so this reads the new state. It relies
    // on the clicking toggle switched on in the line above.
    advancedButton.onClick = [this] { setAdvancedPanelVisible (advancedButton.getToggleState()); };

    for (auto* button : { &prevPresetButton, &nextPresetButton, &presetDisplayButton, &slotAButton, &slotBButton, &advancedButton })
    {
        button->darkOutline = false;
        button->hoverFill = true;
        button->repaint();
        button->cornerRadius = 12.0f;
        button->setRoundedCorners (true, true, true, true);
        button->repaint();
    }

    // Overrides the rounding the loop has just applied, so it must stay after it. The three
    // buttons touch at x = 168 and x = 344; with a square middle and outer buttons rounded on two
    // corners each, they read as one bar.
    presetDisplayButton.cornerRadius = 0.0f;
    presetDisplayButton.setRoundedCorners (false, false, false, false);
    prevPresetButton.cornerRadius = 12.0f;
    prevPresetButton.setRoundedCorners (true, false, false, true);
    nextPresetButton.cornerRadius = 12.0f;
    nextPresetButton.setRoundedCorners (false, true, true, false);

    // Overlays, hidden until used.
    addChildComponent (bypassOverlay);
    // Lets clicks through, so the controls beneath stay usable while it is shown.
    bypassOverlay.setInterceptsMouseClicks (false, false);
    bypassOverlay.fillColour = juce::Colour (0xff000000);
    bypassOverlay.cornerRadius = 0.0f;

    addChildComponent (presetFlashOverlay);
    presetFlashOverlay.fillColour = juce::Colour (0xffffffff);
    presetFlashOverlay.cornerRadius = 0.0f;
    presetFlashOverlay.roundTopLeft = presetFlashOverlay.roundTopRight = false;
    presetFlashOverlay.roundBottomRight = presetFlashOverlay.roundBottomLeft = false;

    addChildComponent (buttonFlashOverlay);

    // Slot mirror.
    for (int slot = 0; slot < 2; ++slot)
    {
        slotHasBaseline[slot] = false;
        slotDirty[slot] = false;
        std::fill (std::begin (slotBaselines[slot]), std::end (slotBaselines[slot]), 0.0f);
    }
    loadSlotMetaFromProcessor (0);
    loadSlotMetaFromProcessor (1);
    // Only the active slot is filled in when the processor supplied no baseline for it; the other
    // slot may stay without one.
    if (! slotHasBaseline[activeSlot])
    {
        refreshSlotPresetName (activeSlot);
        syncSlotFromProcessor (activeSlot);
    }

    updatePresetDisplay();

    const auto layout = audioProcessor.getBusesLayout();
    lastInputChannels = layout.getMainInputChannels();
    lastOutputChannels = layout.getMainOutputChannels();
    updateChannelModeButton();

    // Calls resized() at once, which places every control and restacks the overlays, so all of
    // them must exist by now.
    setSize (editorWidth, editorHeight);

    refreshControlsFromParameters();
    // Taken before the first tick, so that the slow-tick interval counts from now.
    lastSlowTickMs = juce::Time::getMillisecondCounter();
    startTimer (16);
    // Runs one tick directly instead of waiting 16 ms for the first one, so the editor opens up to
    // date.
    timerCallback();
}

// Silences callbacks first, then drops dialogs, attachments and listeners, and detaches the
// look-and-feels last. The members are destroyed after this body, so nothing may still call into
// the editor when it ends.
RyxAudioProcessorEditor::~RyxAudioProcessorEditor()
{
    const auto touchable = mayTouchComponents();

    if (globalMouseCloserRegistered)
    {
        juce::Desktop::getInstance().removeGlobalMouseListener (&globalMouseCloser);
        globalMouseCloserRegistered = false;
    }

    // From here restackOverlays returns at once, so closing menus and dialogs cannot set off a
    // restack of a half-dismantled editor.
    isBeingDestroyed = true;

    // Done here for both paths, since releaseWidgetCallbacks clears them only when the components
    // may be touched.
    inputMeter.clearSources();
    outputMeter.clearSources();

    // A host may delete the editor on a thread of its own. JUCE's Linux VST3 wrapper does so under
    // the message manager's lock, where the components may (and must) be shut down properly, or an
    // open call-out box would stay modal with this editor as its listener.
    if (touchable)
    {
        cancelPendingUpdate();
        panelAnimator.cancelAllAnimations (true);
        closePresetMenu();
        closeStateMenu();
        releaseWidgetCallbacks();
    }
    else
    {
        // Only forgets the boxes; closing them would touch components without the lock.
        presetMenu = nullptr;
        stateMenu = nullptr;
    }

    // Deletes every dialog without a result; off the message thread only forgets them.
    clearEmbeddedDialogs();

    // No attachment may outlive its control.
    driveAttachment.reset();
    amountAttachment.reset();
    freqAttachment.reset();
    inputGainAttachment.reset();
    outputGainAttachment.reset();
    hpfAttachment.reset();
    lpfAttachment.reset();
    mixAttachment.reset();
    bypassAttachment.reset();
    filterPlacementAttachment.reset();
    polarityAttachment.reset();
    channelModeAttachment.reset();

    // Both callbacks capture this, so they are cleared while the editor is still whole.
    advancedButton.onClick = nullptr;
    panelHitbox.onClick = nullptr;

    for (auto* button : { &prevPresetButton, &nextPresetButton, &presetDisplayButton, &slotAButton, &slotBButton,
                          &advancedButton, &manualButton, &websiteButton, &shortcutsButton, &channelModeButton,
                          &limiterModeButton, &polarityButton, &filterPlacementButton })
        button->removeListener (this);

    audioProcessor.removeChangeListener (this);

    if (keyListener != nullptr)
    {
        removeKeyListener (keyListener.get());
        keyListener.reset();
    }

    // A look-and-feel must not be freed while a component uses it. The editor's own is detached as
    // well, because its members are destroyed before its Component base.
    panelHitbox.setLookAndFeel (nullptr);
    hitboxLookAndFeel.reset();
    setLookAndFeel (nullptr);
}

// Detaches the box from the editor before asking it to close. JUCE's dismiss only posts a message,
// so the box can outlive this call and even the editor; with the listener and look-and-feel
// removed, it no longer refers back to either. A null box is ignored.
void RyxAudioProcessorEditor::shutCallOutBox (juce::CallOutBox* box)
{
    if (box == nullptr)
        return;

    juce::Desktop::getInstance().getAnimator().cancelAnimation (box, true);
    box->removeComponentListener (this);
    box->setLookAndFeel (nullptr);
    box->dismiss();
}

//==============================================================================
void RyxAudioProcessorEditor::addPresetBarButton (BarButton& button, bool clickingToggles)
{
    addAndMakeVisible (button);
    button.addListener (this);

    if (clickingToggles)
        button.setClickingTogglesState (true);
}

// The shared rotary set-up plus what only the main knobs need: the editor itself as parent, and
// white text.
void RyxAudioProcessorEditor::setUpMainKnob (InteractiveSlider& knob, float textHeight)
{
    addAndMakeVisible (knob);
    setUpSmallKnob (knob, "od", textHeight);
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colour (0xffffffff));
}

// Does not add the knob to a parent, because the main knobs go into the editor and the small ones
// into the advanced panel.
void RyxAudioProcessorEditor::setUpSmallKnob (InteractiveSlider& knob, const juce::String& knobType, float textHeight)
{
    knob.setWantsKeyboardFocus (false);
    knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    knob.getProperties().set ("knob_type", knobType);
    knob.textHeight = textHeight;
    knob.repaint();
}

void RyxAudioProcessorEditor::setDoubleClickToParameterDefault (InteractiveSlider& knob, const juce::String& parameterId)
{
    // The fallback when the id is unknown: a double click then returns to the value the knob has
    // now.
    auto value = knob.getValue();

    // The default is stored normalised, while the slider works in real units: on a linear 0 to 100
    // range, 0.5 becomes 50.
    if (auto* p = audioProcessor.parameterState.getParameter (parameterId))
        value = (double) p->convertFrom0to1 (p->getDefaultValue());

    // The last argument makes a single click with Alt held reset the knob too.
    knob.setDoubleClickReturnValue (true, value, juce::ModifierKeys::altModifier);
}

void RyxAudioProcessorEditor::attachKnobTextOverlay (SmallKnobTextOverlay& overlay, InteractiveSlider& knob,
                                                     const juce::String& name, int unitMode)
{
    advancedPanel.addAndMakeVisible (overlay);
    overlay.labelText = name;
    overlay.unitMode = unitMode;
    overlay.repaint();
    // A plain pointer, so the knob must live as long as the overlay uses it.
    overlay.knob = &knob;
}

void RyxAudioProcessorEditor::cacheParameterPointers()
{
    namespace Ids = ParameterIds;
    auto& tree = audioProcessor.parameterState;

    bypassParameter = tree.getParameter (Ids::bypassOn);
    filterPlacementParameter = tree.getParameter (Ids::filterButton);
    polarityParameter = tree.getParameter (Ids::wetPolarity);
    channelModeParameter = tree.getParameter (Ids::channelMode);
    limiterParameter = tree.getParameter (Ids::limiterButton);
    // Null when the parameter is missing or is not a choice, so users of this pointer must check
    // it.
    limiterChoice = dynamic_cast<juce::AudioParameterChoice*> (limiterParameter);

    // Ties the id list to the processor's count: an id added on one side alone stops the build.
    static_assert (std::size (Ids::slotTracked) == RyxAudioProcessor::numTrackedParameters);

    for (size_t i = 0; i < std::size (Ids::slotTracked); ++i)
        trackedParameters[i] = tree.getParameter (Ids::slotTracked[i]);

    // The opposite of the present states, so that the first refresh applies every one of them.
    lastBypassOn = ! isOn (bypassParameter);
    lastFiltersPost = ! isOn (filterPlacementParameter);
    lastPolarityFlipped = ! isOn (polarityParameter);
    lastDualMono = ! isOn (channelModeParameter);
    // No choice has index -1, so the first comparison with a real index finds a change.
    lastLimiterIndex = -1;
}

// Does nothing without the message manager's lock, since each step below touches components.
void RyxAudioProcessorEditor::releaseWidgetCallbacks()
{
    if (! mayTouchComponents())
        return;

    // First, so that no further tick is scheduled while the widgets are being released.
    stopTimer();
    inputMeter.clearSources();
    outputMeter.clearSources();

    // All six knobs can have a value editor open, but only the three in the advanced panel have
    // the callbacks and text overlays reset below.
    for (auto* knob : { &driveKnob, &amountKnob, &freqKnob, &hpfKnob, &mixKnob, &lpfKnob })
        knob->closeValueEditor();

    for (auto* knob : { &hpfKnob, &mixKnob, &lpfKnob })
    {
        knob->onDragStart = nullptr;
        knob->onDragEnd = nullptr;
        knob->onValueChange = nullptr;
    }

    for (auto* text : { &hpfText, &mixText, &lpfText })
    {
        text->state = SmallKnobTextOverlay::idle;
        text->valueAlpha = 0.0f;
        text->repaint();
    }
}

//==============================================================================
void RyxAudioProcessorEditor::resized()
{
    // Fixed pixel positions; only the bypass overlay at the end follows the editor's actual size.
    prevPresetButton.setBounds (136, 15, 32, 34);
    nextPresetButton.setBounds (344, 15, 32, 34);
    presetDisplayButton.setBounds (168, 15, 176, 34);
    slotAButton.setBounds (382, 15, 34, 34);
    slotBButton.setBounds (422, 15, 34, 34);
    advancedButton.setBounds (462, 15, 34, 34);

    driveKnob.setBounds (152, 104, 80, 80);
    amountKnob.setBounds (280, 104, 80, 80);
    freqKnob.setBounds (216, 184, 80, 80);
    ledImageComponent.setBounds (216, 280, 80, 80);
    bypassButton.setBounds (232, 344, 48, 48);

    inputMeter.setBounds (64, 176, 8, 176);
    outputMeter.setBounds (440, 176, 8, 176);
    // Each slider is centred on its meter: 38 to 98 and 64 to 72 share the centre x = 68, as 414
    // to 474 and 440 to 448 share 444. Move them together.
    inputSlider.setBounds (38, 162, 60, 266);
    outputSlider.setBounds (414, 162, 60, 266);
    inputMeter.toBehind (&inputSlider);
    outputMeter.toBehind (&outputSlider);

    // Reaches x = 144 and so overlaps the first 8 pixels of prevPresetButton. restackOverlays
    // raises that button, which therefore gets the clicks there.
    panelHitbox.setBounds (16, 0, 128, 64);

    infoPanel.setBounds (8, 72, 240, 288);
    // Positions inside a panel are relative to it: with infoPanel at (8, 72), this button appears
    // at (64, 224) in the editor.
    manualButton.setBounds (56, 152, 128, 32);
    websiteButton.setBounds (56, 192, 128, 32);
    shortcutsButton.setBounds (56, 232, 128, 32);

    advancedPanel.setBounds (256, 72, 240, 344);
    channelModeButton.setBounds (56, 24, 128, 32);
    limiterModeButton.setBounds (56, 64, 128, 32);
    polarityButton.setBounds (56, 104, 60, 32);
    delayControl.setBounds (124, 104, 60, 32);
    filterPlacementButton.setBounds (56, 144, 128, 32);
    hpfKnob.setBounds (16, 200, 64, 64);
    mixKnob.setBounds (88, 200, 64, 64);
    lpfKnob.setBounds (160, 200, 64, 64);
    hpfText.setBounds (16, 272, 64, 16);
    mixText.setBounds (88, 272, 64, 16);
    lpfText.setBounds (160, 272, 64, 16);
    versionLabel.setBounds (16, 304, 208, 16);

    // Starts below the top bar, so the preset buttons are not covered; the lower limit of 0
    // prevents a negative height in a very short editor.
    bypassOverlay.setBounds (0, topBarHeight, getWidth(), juce::jmax (0, getHeight() - topBarHeight));

    // Setting bounds does not change the z-order, so the stacking is established separately here.
    restackOverlays();
}

// Whatever is raised last ends on top: infoPanel above advancedPanel, and an open dialog above
// both. Passing false leaves the keyboard focus where it is.
void RyxAudioProcessorEditor::restackPanels()
{
    if (advancedPanel.isVisible())
        advancedPanel.toFront (false);

    if (infoPanel.isVisible())
        infoPanel.toFront (false);

    bringTopEmbeddedDialogToFront();
}

void RyxAudioProcessorEditor::restackOverlays()
{
    if (isBeingDestroyed)
        return;

    restackPanels();

    // Listed from bottom to top, since each call goes above the one before: bypass overlay,
    // panels, top bar buttons, flash overlays. This leaves advancedPanel above infoPanel, the
    // reverse of restackPanels, but at 8 to 248 and 256 to 496 the two do not overlap. Raising a
    // hidden component changes only its order.
    for (auto* c : std::initializer_list<juce::Component*> { &bypassOverlay, &infoPanel, &advancedPanel,
                                                             &prevPresetButton, &nextPresetButton, &presetDisplayButton,
                                                             &slotAButton, &slotBButton, &advancedButton,
                                                             &presetFlashOverlay, &buttonFlashOverlay })
        c->toFront (false);

    // Menus go above everything raised so far; a pointer is null when no such box is open.
    for (auto* box : { presetMenu.getComponent(), stateMenu.getComponent() })
    {
        if (box == nullptr || ! box->isVisible())
            continue;

        // A box with its own window counts as showing unless that window is minimised; one placed
        // inside a parent counts only while the parent is on screen.
        const auto showing = box->isOnDesktop() ? ! (box->getPeer() != nullptr && box->getPeer()->isMinimised())
                                                : (box->getParentComponent() != nullptr && box->getParentComponent()->isShowing());
        // Passing true also takes the keyboard focus, which only a box on screen can hold.
        if (showing)
            box->toFront (true);
    }

    // The top dialog covers the editor again; it takes the focus only when nothing inside it
    // holds it, so a focused name field keeps its keys.
    bringTopEmbeddedDialogToFront();
}
