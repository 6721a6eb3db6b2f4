// The editor's timer: animations, control refresh, the slow step (audio activity, bus layout,
// meters), the button looks, the children's callbacks and paint.
#include "RyxAudioProcessorEditor.h"

#include "editor/EditorButtonLooks.h"
#include "processor/ParameterIds.h"

namespace
{
// A missing parameter counts as off. The comparison is strict on the normalised 0..1 value, so
// exactly 0.5 is also off.
bool isOn (const juce::RangedAudioParameter* p)
{
    return p != nullptr && p->getValue() > 0.5f;
}

// Writes the look straight into the button's public colour fields and repaints once at the end.
// With setText false the button keeps its own label and takes only the colours.
void applyLook (BarButton& button, const EditorButtonLooks::Look& look, bool setText = true)
{
    if (setText)
        button.setButtonText (look.text);

    button.customFillColour = juce::Colour (look.fill);
    button.customTextColour = juce::Colour (look.textColour);
    // BarButton reads the two custom colours only while this flag is set, and only in its filled
    // style.
    button.hasCustomColours = true;
    button.repaint();
}
}

//==============================================================================
void RyxAudioProcessorEditor::installWidgetCallbacks()
{
    // The meters pull their values through these lambdas. Activity comes from audioActiveShown,
    // the copy made in the slow step, so both meters see the same answer within one step even if
    // the processor's flag changes between their ticks.
    inputMeter.setSources ([this] { return audioProcessor.inputMeterPosition.load(); },
                           [this] { return audioActiveShown; });
    outputMeter.setSources ([this] { return audioProcessor.outputMeterPosition.load(); },
                            [this] { return audioActiveShown; });

    // The delay control looks its parameter up on every call, so it follows whatever the tree holds.
    auto* tree = &audioProcessor.parameterState;
    delayControl.setCallbacks (
        [tree]
        {
            auto* p = tree->getParameter (ParameterIds::msDelayForPhase);
            return p != nullptr ? p->convertFrom0to1 (p->getValue()) : 0.0f;
        },
        [tree] (float ms)
        {
            // The value is clamped in milliseconds before it is normalised, so -3 is written as 0
            // and anything above maxMs as maxMs. The next two callbacks bracket such writes as one
            // host gesture.
            if (auto* p = tree->getParameter (ParameterIds::msDelayForPhase))
                p->setValueNotifyingHost (p->convertTo0to1 (juce::jlimit (0.0f, MsDelayForPhaseControl::maxMs, ms)));
        },
        [tree]
        {
            if (auto* p = tree->getParameter (ParameterIds::msDelayForPhase))
                p->beginChangeGesture();
        },
        [tree]
        {
            if (auto* p = tree->getParameter (ParameterIds::msDelayForPhase))
                p->endChangeGesture();
        });

    for (auto pair : { std::pair { &hpfKnob, &hpfText }, std::pair { &mixKnob, &mixText }, std::pair { &lpfKnob, &lpfText } })
    {
        // Named copies: C++17 lambdas cannot capture structured bindings (clang refuses them).
        auto* knob = pair.first;
        auto* text = pair.second;
        // Each knob drives the text beside it: a drag opens an interaction, value changes rewrite
        // the text, and the drag's end passes a time from the same millisecond clock that
        // tickAnimations later hands to the text's tick.
        knob->onDragStart = [text] { text->beginInteraction(); };
        knob->onValueChange = [text] { text->refreshValueText(); };
        knob->onDragEnd = [text] { text->endInteraction (juce::Time::getMillisecondCounter()); };
    }
}

//==============================================================================
void RyxAudioProcessorEditor::visibilityChanged()
{
    if (isBeingDestroyed)
        return;

    if (isShowing())
    {
        // A change message that came while hidden was left pending (a host may hide and show the
        // same editor around a restore): apply it before the buttons and the display are seen.
        if (processorChanged.load())
        {
            cancelPendingUpdate();
            handleAsyncUpdate();
        }

        updateChannelModeButton();
        startTimer (16);
        lastSlowTickMs = juce::Time::getMillisecondCounter();
        timerCallback();
    }
    else
    {
        stopTimer();
    }
}

void RyxAudioProcessorEditor::parentHierarchyChanged()
{
    // isShowing also depends on the parents, so being attached to or detached from a window must
    // start or stop the timer even when this component's own visible flag is unchanged.
    visibilityChanged();
}

void RyxAudioProcessorEditor::timerCallback()
{
    timerTick (juce::Time::getMillisecondCounter());
}

// One time value is passed to everything in the tick, so all fades advance by the same clock
// reading.
void RyxAudioProcessorEditor::timerTick (juce::uint32 nowMs)
{
    if (isBeingDestroyed)
        return;

    tickAnimations (nowMs);
    refreshControlsFromParameters (nowMs);

    // The unsigned difference stays correct when the counter wraps. With ticks exactly 16 ms
    // apart, 16 and 32 do not pass the test and 48 does, so the slow step runs on every third
    // tick.
    if (nowMs - lastSlowTickMs <= 32)
        return;

    lastSlowTickMs = nowMs;
    // Must precede the meter ticks below, because the meters read this copy through their source
    // lambdas.
    audioActiveShown = audioProcessor.audioActive.load();

    // The main buses' counts, not a copy of the whole layout (which allocates) every slow step.
    const auto inputs = audioProcessor.getMainBusNumInputChannels(), outputs = audioProcessor.getMainBusNumOutputChannels();

    if (inputs != lastInputChannels || outputs != lastOutputChannels)
    {
        lastInputChannels = inputs;
        lastOutputChannels = outputs;
        updateChannelModeButton();
    }

    inputMeter.tick (nowMs);
    outputMeter.tick (nowMs);
}

// Runs before the parameter refresh in timerTick, so a bypass dim started by that refresh gets its
// first animation step on the following tick.
void RyxAudioProcessorEditor::tickAnimations (juce::uint32 nowMs)
{
    panelHitbox.tick (nowMs);

    bypassOverlay.tick (nowMs);
    presetFlashOverlay.tick (nowMs);
    buttonFlashOverlay.tick (nowMs);

    inputSlider.tick (nowMs);
    outputSlider.tick (nowMs);

    hpfText.tick (nowMs);
    mixText.tick (nowMs);
    lpfText.tick (nowMs);

    // Hover fade, wheel-gesture end and the parameter poll of the delay control.
    delayControl.tick (nowMs);
}

//==============================================================================
void RyxAudioProcessorEditor::refreshControlsFromParameters()
{
    refreshControlsFromParameters (juce::Time::getMillisecondCounter());
}

// Each group is compared with the state last shown, and its buttons are touched only on a
// difference. This keeps a refresh on every tick from repainting everything. The stored value is
// updated before the redraw.
void RyxAudioProcessorEditor::refreshControlsFromParameters (juce::uint32 nowMs)
{
    const auto bypassOn = isOn (bypassParameter);

    if (bypassOn != lastBypassOn)
    {
        lastBypassOn = bypassOn;
        ledImageComponent.setVisible (! bypassOn);

        // The overlay's state is tracked apart from lastBypassOn, so no second fade starts when
        // the overlay already matches the parameter. The LED and the stacking order are still
        // updated.
        if (bypassOn != bypassOverlayShown)
        {
            bypassOverlayShown = bypassOn;
            startBypassDim (bypassOn, nowMs);
        }

        restackOverlays();
    }

    const auto post = isOn (filterPlacementParameter), flipped = isOn (polarityParameter);

    if (post != lastFiltersPost || flipped != lastPolarityFlipped)
    {
        lastFiltersPost = post;
        lastPolarityFlipped = flipped;
        updateFilterAndPolarityButtons();
    }

    const auto index = EditorButtonLooks::limiterIndex (limiterParameter, limiterChoice);

    if (index != lastLimiterIndex)
    {
        lastLimiterIndex = index;
        updateLimiterButton();
    }

    const auto dual = isOn (channelModeParameter);

    if (dual != lastDualMono)
    {
        lastDualMono = dual;
        updateChannelModeButton();
    }

    // Only 0 and 1 are valid indices for slotDirty here; with any other active slot the dirty
    // check is skipped.
    if (activeSlot == 0 || activeSlot == 1)
    {
        const auto dirty = audioProcessor.isSlotDirty (activeSlot);

        if (dirty != slotDirty[activeSlot])
        {
            slotDirty[activeSlot] = dirty;
            updatePresetDisplay();
        }
    }
}

void RyxAudioProcessorEditor::startBypassDim (bool on, juce::uint32 nowMs)
{
    auto& o = bypassOverlay;

    // Off: fade from wherever the dim is (also half-way in) down to nothing, then hide.
    if (! on && ! (o.isVisible() || o.getAlpha() > 0.001f))
        return;

    // On plays a 200 ms fade up to 0.72 and holds there; off plays a 200 ms fade to nothing and
    // hides. The direction that is not played gets 1 ms.
    o.mode = on ? EphemeralOverlay::holdAtPeak : EphemeralOverlay::hideAfterFadeOut;
    o.fadeInMs = on ? 200 : 1;
    o.fadeOutMs = on ? 1 : 200;
    o.peakAlpha = on ? 0.72f : 0.0f;
    o.repeatsLeft = 1;
    o.phase = on ? EphemeralOverlay::fadingIn : EphemeralOverlay::fadingOut;
    o.phaseStartMs = nowMs;
    // Turning bypass off while the dim has only reached 0.36 fades from 0.36, without first
    // jumping to the 0.72 peak.
    o.fromAlpha = on ? 0.0f : o.getAlpha();

    // Alpha is zeroed before the overlay becomes visible, otherwise it could appear for a frame at
    // its previous alpha.
    if (on)
        o.setAlpha (0.0f);

    o.setVisible (true);
    o.repaint();
}

//==============================================================================
void RyxAudioProcessorEditor::updateFilterAndPolarityButtons()
{
    applyLook (filterPlacementButton, EditorButtonLooks::filterPlacement (isOn (filterPlacementParameter)));
    applyLook (polarityButton, EditorButtonLooks::polarity (isOn (polarityParameter)));
}

void RyxAudioProcessorEditor::updateLimiterButton()
{
    applyLook (limiterModeButton, EditorButtonLooks::limiter (EditorButtonLooks::limiterIndex (limiterParameter, limiterChoice)));
}

void RyxAudioProcessorEditor::updateShortcutsButton()
{
    const auto on = audioProcessor.uiShortcutsEnabled.load();
    // No notification is sent: this call mirrors the processor's flag, and must not set off the
    // button's click or state listeners as a user's click would.
    shortcutsButton.setToggleState (on, juce::dontSendNotification);
    applyLook (shortcutsButton, EditorButtonLooks::shortcuts (on), false);
}

void RyxAudioProcessorEditor::updateChannelModeButton()
{
    const auto layout = audioProcessor.getBusesLayout();
    // Both main buses must have two channels, so mono in with stereo out also counts as not
    // stereo.
    const auto stereo = layout.getMainInputChannels() == 2 && layout.getMainOutputChannels() == 2;
    // Without a parameter the button's own toggle state is the only record, so it is kept as it
    // is.
    const auto toggle = channelModeParameter != nullptr ? isOn (channelModeParameter) : channelModeButton.getToggleState();
    channelModeButton.setToggleState (toggle, juce::dontSendNotification);

    if (stereo)
    {
        channelModeButton.setInterceptsMouseClicks (true, true);
        channelModeButton.setClickingTogglesState (true);
        channelModeButton.hoverOutline = false;
        channelModeButton.autoContrastText = true;
    }
    else
    {
        // The parameter keeps its value in mono; the button only stops offering it.
        channelModeButton.setClickingTogglesState (false);
        // With clicks not intercepted the button gets no further mouse events, including the exit
        // that would fade its hover out. That is why resetHover follows.
        channelModeButton.setInterceptsMouseClicks (false, false);
        channelModeButton.hoverOutline = false;
        channelModeButton.resetHover();
        // Contrast text would override the text colour that applyLook sets below, so it is
        // switched off and the look's own colour is used in the filled style.
        channelModeButton.autoContrastText = false;
    }

    applyLook (channelModeButton, EditorButtonLooks::channelMode (stereo, toggle));
}

//==============================================================================
void RyxAudioProcessorEditor::paint (juce::Graphics& g)
{
    if (! backgroundImage.isValid())
        return;

    // Resampling the art is the dearest thing the editor paints and it never changes, so it is
    // done once per size and scale; a paint copies the pixels, 1:1 at the device's scale. Only
    // the part under the area being painted is handed over: the renderer would otherwise clip the
    // whole image against it, which costs more than the copy when a meter repaints.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    const auto& art = backgroundAtScale (scale);
    const auto area = (g.getClipBounds().toFloat() * scale).getSmallestIntegerContainer().getIntersection (art.getBounds());

    if (area.isEmpty())
        return;

    g.drawImageTransformed (art.getClippedImage (area),
                            juce::AffineTransform::translation ((float) area.getX(), (float) area.getY()).scaled (1.0f / scale));
}

void RyxAudioProcessorEditor::drawBackgroundArt (juce::Graphics& g) const
{
    // The art is twice the editor's size; bilinear sampling at exactly one half averages each
    // 2 x 2 block, so the downscale stays sharp without aliasing.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImage (backgroundImage, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination);
}

const juce::Image& RyxAudioProcessorEditor::backgroundAtScale (float scale)
{
    const auto width = juce::jmax (1, juce::roundToInt ((float) getWidth() * scale));
    const auto height = juce::jmax (1, juce::roundToInt ((float) getHeight() * scale));

    if (scaledBackground.isValid() && juce::exactlyEqual (scale, scaledBackgroundScale)
        && scaledBackground.getWidth() == width && scaledBackground.getHeight() == height)
        return scaledBackground;

    // Drawn onto transparent pixels, each keeps the value the direct drawing would blend, so
    // copying it later gives the same picture.
    scaledBackground = juce::Image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    scaledBackgroundScale = scale;
    juce::Graphics g (scaledBackground);
    g.addTransform (juce::AffineTransform::scale (scale));
    drawBackgroundArt (g);
    return scaledBackground;
}
