#pragma once

#include "processor/RyxAudioProcessor.h"

#include "editor/NolvikHitboxLNF.h"
#include "editor/PresetMenuRules.h"
#include "editor/PresetNameRules.h"
#include "gui/BarButton.h"
#include "gui/DavoLookAndFeel.h"
#include "gui/EphemeralOverlay.h"
#include "gui/IOVerticalSlider.h"
#include "gui/InfoPanel.h"
#include "gui/InteractiveSlider.h"
#include "gui/MsDelayForPhaseControl.h"
#include "gui/NolvikPanelToggleHitboxButton.h"
#include "gui/SimpleVUMeter.h"
#include "gui/SmallKnobTextOverlay.h"
#include "gui/ToggleImageButton.h"
#include "gui/UiFonts.h"
#include "gui/dialogs/EmbeddedDialogStack.h"
#include "gui/dialogs/TransparentCalloutLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

/** The editor's command-message codes, one per keyboard shortcut (handleCommandMessage takes
    them as int). */
enum class EditorCommandID : int
{
    toggleAdvancedPanel = 0x52590001,
    switchABSlot,
    toggleBypass,
    copySlotToOther,
    togglePresetMenu,
    nextPreset,
    previousPreset
};

/** The plug-in's editor: a fixed 512 x 528 window built from the GUI toolkit's widgets, attached
    to the processor's parameters by ID, animated from its own 16 ms timer.

    The implementation is split by concern:
    - RyxAudioProcessorEditor.cpp: construction, layout, z-order, destruction;
    - RyxAudioProcessorEditorTimer.cpp: the timer, control refresh, animations, button looks, paint;
    - RyxAudioProcessorEditorPresets.cpp: the preset list, menu and flows, the preset display;
    - RyxAudioProcessorEditorSlots.cpp: the A/B slot mirror, state menu and clipboard, change messages;
    - RyxAudioProcessorEditorCommands.cpp: button clicks, commands, keys, the two panels.

    The editor is the dialog stack of its embedded dialogs: pass it (`this`) wherever a VeyDialog
    show function asks for a stack. Every restack ends with the top dialog back in front.

    Everything runs on the message thread, except that the host may delete the editor from another
    thread; the destructor then touches components only while that thread holds the message
    manager's lock.

    Members are public so that tests and the host-side walkthroughs can reach every child; they are
    declared in construction order. */
class RyxAudioProcessorEditor : public juce::AudioProcessorEditor,
                                public juce::Button::Listener,
                                public juce::ChangeListener,
                                public juce::AsyncUpdater,
                                public juce::Timer,
                                public juce::ComponentListener,
                                public VeyDialog::EmbeddedDialogStack
{
public:
    /** Builds, configures and attaches every child from the processor's current state. */
    explicit RyxAudioProcessorEditor (RyxAudioProcessor&);
    ~RyxAudioProcessorEditor() override;

    //==============================================================================
    // juce::Component
    /** A click on the editor's background: takes the keyboard focus. */
    void mouseDown (const juce::MouseEvent&) override;
    /** Starts the timer while showing (applying a change message that came while hidden first),
        stops it otherwise. */
    void visibilityChanged() override;
    /** The same as visibilityChanged. */
    void parentHierarchyChanged() override;
    /** The background art, scaled to the editor (resampled once per size and scale). */
    void paint (juce::Graphics&) override;
    /** The fixed layout, then restackOverlays. */
    void resized() override;
    /** The keyboard shortcuts' commands (EditorCommandID). */
    void handleCommandMessage (int commandId) override;

    // juce::Button::Listener
    /** What a click on one of the editor's bar buttons does. */
    void buttonClicked (juce::Button*) override;

    // juce::ChangeListener
    /** A change message from the processor: handled asynchronously. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // juce::AsyncUpdater
    /** Copies the processor's slot names and dirty flags into the mirror while showing. */
    void handleAsyncUpdate() override;

    // juce::Timer
    /** One tick at the millisecond counter's present time (timerTick). */
    void timerCallback() override;

    // juce::ComponentListener (the editor's own call-out boxes)
    /** Releases the preset bar's hover lock shortly after a call-out box shows or hides. */
    void componentVisibilityChanged (juce::Component&) override;
    /** Forgets a call-out box that is being deleted. */
    void componentBeingDeleted (juce::Component&) override;

    //==============================================================================
    // Layout and z-order
    /** Brings the visible panels, then the top dialog, to the front. */
    void restackPanels();
    /** Restores the z-order: main controls, bypass dim, panels, preset bar, flashes, call-outs,
        the top dialog covering the editor. Does nothing once destruction has begun. */
    void restackOverlays();

    //==============================================================================
    // Timer, refresh and animations
    /** One tick at `nowMs`: animations, refresh, and every 33 ms or more the slow step
        (audio-active flag, bus-layout watch, meters). */
    void timerTick (juce::uint32 nowMs);
    /** Advances the children's time-based animations to `nowMs`. */
    void tickAnimations (juce::uint32 nowMs);
    /** Brings the controls that no attachment drives in line with the parameters, at the
        millisecond counter's present time. */
    void refreshControlsFromParameters();
    /** The same at `nowMs` (the start time of a bypass fade). */
    void refreshControlsFromParameters (juce::uint32 nowMs);
    /** The background art drawn into the editor's bounds with its resampling (the drawing that
        paint keeps at each size and scale). */
    void drawBackgroundArt (juce::Graphics&) const;
    /** scaledBackground for this pixel scale, made when it is missing or of another size. */
    const juce::Image& backgroundAtScale (float scale);
    /** Text and colours of the channel-mode button from the bus layout and the parameter. */
    void updateChannelModeButton();
    /** Texts and colours of the filter-placement and polarity buttons. */
    void updateFilterAndPolarityButtons();
    /** Text and colours of the limiter button. */
    void updateLimiterButton();
    /** Toggle state and colours of the shortcut button from the processor's switch. */
    void updateShortcutsButton();

    //==============================================================================
    // Preset list, menu and flows (RyxAudioProcessorEditorPresets.cpp). All on the message thread.
    /** Rebuilds presetEntries from the store's listing (natural order ignoring case, with
        "Factory/Default" appended when the store has none). Nothing without a store. */
    void rescanPresetList();
    /** presetEntries grouped by their top folder (sub-folders fold into it). */
    PresetGroups groupPresetsByCategory() const;
    /** Opens the preset menu in a call-out box under the preset display (scanning first when
        the list was never scanned). */
    void showPresetMenu();
    /** Closes the preset menu when it is open (on the message thread; elsewhere only forgets it). */
    void closePresetMenu();
    /** A click on the preset display or the key P: closes an open menu (and blocks reopening for
        presetMenuReopenBlockMs), otherwise opens it unless the block holds. */
    void togglePresetMenu();
    /** Blocks opening through the toggle for presetMenuReopenBlockMs from now. */
    void blockPresetMenuReopen();
    /** The toggle's reopen block holds now. */
    bool isPresetMenuReopenBlocked() const;
    /** Drops the preset bar's hover lock unless the preset menu is showing. */
    void releaseMenuHoverLocks();
    /** Loads a preset into the active slot, keeping the bypass; an empty name loads the fallback.
        Returns false, changing nothing and showing "Load Failed", when no file loads. */
    bool loadPresetByName (const juce::String& name);
    /** "Factory/Default", else "Default", else the first listed preset whose file exists, else
        "Factory/Default". */
    juce::String findFallbackPresetName();
    /** A store exists, the name is not empty and its file exists. */
    bool presetFileExists (const juce::String& name) const;
    /** Loads the previous (-1) or next (+1) preset of the scan order, wrapping at both ends. */
    void stepPreset (int direction);
    /** The "Save Preset" name dialog, prefilled from the active slot's user preset name. */
    void showSavePresetDialog();
    /** The name dialog's result: checks the name, asks before overwriting, writes. */
    static void handleSavePresetName (juce::Component::SafePointer<RyxAudioProcessorEditor> editor,
                                      int result, const juce::String& text);
    /** Writes the live state as "User/<name>" (name checked already, '/' for sub-folders); on
        success names the active slot after it and retakes its baseline, else "Save Failed". */
    bool writeUserPreset (const juce::String& name);
    /** The "Delete Preset" confirmation (or message) for the active slot's preset. */
    void showDeletePresetDialog();
    /** The confirmation's result. Acts on the name and file bound when the dialog opened, not
        on whatever the active slot holds at confirmation. */
    static void deleteCurrentPresetConfirmed (juce::Component::SafePointer<RyxAudioProcessorEditor> editor,
                                              int result, const juce::String& name, const juce::File& file);
    /** Shows the active slot's preset name, with " *" while the slot is dirty. */
    void updatePresetDisplay();
    /** The preset menu's box resized by its content (a folder opened or closed): ends the box's
        fade-in at once, since the animator would otherwise put back the size it started with. */
    void componentMovedOrResized (juce::Component&, bool wasMoved, bool wasResized) override;

    /** How long a close through the toggle blocks reopening through it. */
    static constexpr juce::uint32 presetMenuReopenBlockMs = 220;

    //==============================================================================
    // A/B slot mirror and state menu
    /** Reads a slot's name, baseline and dirty flag from the processor into the mirror. */
    bool loadSlotMetaFromProcessor (int slot);
    /** The mirrored name of a slot from the processor (or the tree's "presetName"). */
    void refreshSlotPresetName (int slot);
    /** Gives a slot without a mirrored baseline the processor's (taking one when it has none). */
    void syncSlotFromProcessor (int slot);
    /** The state menu of a slot, above its button. */
    void showStateMenu (int slot, juce::Component& anchor);
    /** Closes the state menu when it is open (on the message thread; elsewhere only forgets it). */
    void closeStateMenu();

    //==============================================================================
    // A/B selection, copy, state clipboard and flashes (RyxAudioProcessorEditorSlots.cpp); panels,
    // outside-click closer, shortcuts and browser links (RyxAudioProcessorEditorCommands.cpp).

    /** A click on "A" (0) or "B" (1): asks the processor to switch, then shows the slot that is
        live in the processor (the other slot may hold nothing to switch to yet). */
    void selectSlot (int slot);
    /** The A/B key: switches to the slot that is not live in the processor. */
    void switchToOtherSlot();
    /** The copy key: copies the processor's live slot into the other and flashes the other's
        button red twice; a failed copy changes nothing and flashes nothing. */
    bool copyLiveSlotToOther();
    /** Puts a slot's snapshot with its mirrored name, flags and baseline on the state clipboard. */
    bool copyStateToClipboard (int slot);
    /** Stores the clipboard's snapshot (after checking it) and metadata into a slot; applied at
        once when the slot is live. */
    bool pasteStateFromClipboard (int slot);
    /** Re-reads a slot's name, flags and baseline from the processor, then the display. */
    void refreshSlotFromProcessor (int slot);
    /** Takes a slot's baseline again from the live parameters (after a preset load). */
    void retakeSlotBaseline (int slot);
    /** A white flash over a button (in the button's parent), peak alpha clamped to 0..1. */
    void flashButton (juce::Component& button, float peakAlpha);
    /** The red double flash over "A" (0) or "B" (1); any other slot: the one not live. */
    void flashSlotButton (int slot);
    /** The buttons' lit state and activeSlot from the processor's isStateA. */
    void showActiveSlotFromProcessor();
    /** After a switch request: the live slot's buttons, name, baseline and the display. */
    void showSlotSwitch();
    /** A slot's dirty and has-baseline flags, and its baseline when it has one, from the processor. */
    void copyFlagsAndBaselineFromProcessor (int slot);

    /** Whether a mouse-down at this screen position closes the information panel: the panel is
        open, no dialog is, and the click is neither on the panel nor on the logo's hit box. */
    bool shouldCloseInfoPanelAt (juce::Point<int> screenPosition) const;
    /** Registers or unregisters the outside-click closer with the desktop. */
    void setGlobalMouseCloserActive (bool active);
    /** A mouse-down reported by the closer (fromCloser) or to the editor's background. */
    void handlePanelMouseDown (const juce::MouseEvent&, bool fromCloser);

    /** The command of a shortcut key, by its text character (either case) or Shift+arrow; none
        for any other key. Whether shortcuts apply at all is the key listener's business. */
    static std::optional<EditorCommandID> commandForKey (const juce::KeyPress&);

    /** The maker's manual page and home page ("MANUAL", "WEBSITE"). */
    static constexpr const char* manualPageAddress = "https://nolvik.com/ryx/manual";
    static constexpr const char* homePageAddress = "https://nolvik.com";
    /** Opens an address in the default web browser; tests replace it so no browser starts. */
    std::function<void (const juce::URL&)> openInBrowser = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };

    //==============================================================================
    // Panels
    /** Shows or hides the information panel, with a fade. */
    void toggleInfoPanel();
    /** Shows or hides the advanced panel, with a fade; "+" reads "-" while it is open. */
    void setAdvancedPanelVisible (bool open);

    //==============================================================================
    // Set-up helpers of the construction
    void addPresetBarButton (BarButton&, bool clickingToggles);
    void setUpMainKnob (InteractiveSlider&, float textHeight);
    void setUpSmallKnob (InteractiveSlider&, const juce::String& knobType, float textHeight);
    void setDoubleClickToParameterDefault (InteractiveSlider&, const juce::String& parameterId);
    void attachKnobTextOverlay (SmallKnobTextOverlay&, InteractiveSlider&, const juce::String& name, int unitMode);
    void cacheParameterPointers();
    /** Stops the timer and drops every callback the editor's children hold into it (message
        thread, or a thread holding the message manager's lock, only). */
    void releaseWidgetCallbacks();

    /** True where the editor may touch its components: the message thread, or a thread that holds
        the message manager's lock (JUCE's Linux VST3 wrapper deletes editors under it). */
    static bool mayTouchComponents();

    //==============================================================================
    /** Closes the information panel on a click outside it (registered while the panel is open). */
    class NolvikGlobalMouseCloser : public juce::MouseListener
    {
    public:
        explicit NolvikGlobalMouseCloser (RyxAudioProcessorEditor& editor) : owner (&editor) {}

        void mouseDown (const juce::MouseEvent&) override;

        juce::Component::SafePointer<RyxAudioProcessorEditor> owner;
    };

    //==============================================================================
    // Slot mirror (the editor's copy of the processor's slot names, flags and baselines)
    juce::String slotPresetNames[2] { "Factory/Default", "Factory/Default" };
    int activeSlot = 0;
    bool slotDirty[2] { false, false };
    float slotBaselines[2][RyxAudioProcessor::numTrackedParameters] {};
    bool slotHasBaseline[2] { false, false };

    // Cached parameters: the 13 tracked ones in the editor's order (inputGain, outputGain,
    // ryxDriveDb, ryxAmount, ryxFreq, limiterButton, filterButton, hpfHz, lpfHz, wetPolarity,
    // msDelayForPhase, globalMix, channelMode), and those the refresh reads. Null when missing.
    juce::RangedAudioParameter* trackedParameters[RyxAudioProcessor::numTrackedParameters] {};
    juce::RangedAudioParameter* bypassParameter = nullptr;
    juce::RangedAudioParameter* filterPlacementParameter = nullptr;
    juce::RangedAudioParameter* polarityParameter = nullptr;
    juce::RangedAudioParameter* channelModeParameter = nullptr;
    juce::RangedAudioParameter* limiterParameter = nullptr;
    juce::AudioParameterChoice* limiterChoice = nullptr;

    // States last applied to the controls by refreshControlsFromParameters.
    bool lastBypassOn = false, lastFiltersPost = false, lastPolarityFlipped = false, lastDualMono = false;
    int lastLimiterIndex = -1;

    RyxAudioProcessor& audioProcessor;
    DavoLookAndFeel davoLookAndFeel;
    juce::Image backgroundImage;
    /** backgroundImage resampled to the editor's size at the pixel scale of the last paint; made
        again when the size or the scale changes. */
    juce::Image scaledBackground;
    float scaledBackgroundScale = 0.0f;
    PresetStore* presetStore = nullptr;

    // Preset list (the preset flows)
    std::vector<PresetEntry> presetEntries;
    bool presetListScanned = false;
    std::map<juce::String, bool> expandedCategories;

    std::atomic<bool> processorChanged { false };
    int lastInputChannels = -1, lastOutputChannels = -1;
    juce::uint32 lastSlowTickMs = 0;

    juce::Image ledImage;
    juce::Image toggleImage;
    juce::ImageComponent ledImageComponent;

    InteractiveSlider driveKnob, amountKnob, freqKnob;
    bool audioActiveShown = true;
    IOVerticalSlider inputSlider { "IN" }, outputSlider { "OUT" };
    SimpleVUMeter inputMeter, outputMeter;
    ToggleImageButton bypassButton { "bypassOn" };

    BarButton presetDisplayButton { "Default", UiFonts::regular (17.0f) };
    BarButton prevPresetButton { "<", UiFonts::regular (18.0f) };
    BarButton nextPresetButton { ">", UiFonts::regular (18.0f) };
    BarButton slotAButton { "A", UiFonts::regular (18.0f) };
    BarButton slotBButton { "B", UiFonts::regular (18.0f) };
    BarButton advancedButton { "+", UiFonts::regular (23.0f) };
    BarButton channelModeButton { "STEREO", UiFonts::regular (15.0f) };
    BarButton limiterModeButton { "SAFE", UiFonts::regular (15.0f) };
    BarButton polarityButton { "PH 0", UiFonts::regular (15.0f) };
    MsDelayForPhaseControl delayControl;
    BarButton filterPlacementButton { "FILTERS: POST", UiFonts::regular (15.0f) };

    using SliderAttachment = juce::AudioProcessorValueTreeState::SliderAttachment;
    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    std::unique_ptr<SliderAttachment> driveAttachment, amountAttachment, freqAttachment, inputGainAttachment,
                                      outputGainAttachment, hpfAttachment, lpfAttachment, mixAttachment;
    std::unique_ptr<ButtonAttachment> bypassAttachment, polarityAttachment, filterPlacementAttachment,
                                      channelModeAttachment;

    juce::Component::SafePointer<juce::CallOutBox> presetMenu, stateMenu;
    juce::uint32 presetMenuReopenGuardMs = 0;

    /** The keyboard shortcuts (an InfoKeyListener, made by makeInfoKeyListener). */
    std::unique_ptr<juce::KeyListener> keyListener;
    std::shared_ptr<TransparentCalloutLookAndFeel> calloutLookAndFeel;
    std::unique_ptr<NolvikHitboxLNF> hitboxLookAndFeel;
    bool isBeingDestroyed = false;

    InfoPanel infoPanel;
    NolvikPanelToggleHitboxButton panelHitbox;
    InfoPanel advancedPanel;
    BarButton manualButton { "MANUAL", UiFonts::regular (15.0f) };
    BarButton websiteButton { "WEBSITE", UiFonts::regular (15.0f) };
    BarButton shortcutsButton { "SHORTCUTS", UiFonts::regular (15.0f) };
    NolvikGlobalMouseCloser globalMouseCloser { *this };
    juce::uint32 lastClickTimeMs = 0;
    juce::Point<int> lastClickScreenPos;
    bool globalMouseCloserRegistered = false;

    InteractiveSlider hpfKnob, mixKnob, lpfKnob;
    SmallKnobTextOverlay hpfText, mixText, lpfText;

    EphemeralOverlay bypassOverlay, presetFlashOverlay, buttonFlashOverlay;
    bool bypassOverlayShown = false;

    juce::Label versionLabel;
    juce::ComponentAnimator panelAnimator;

    /** The editor's fixed size. */
    static constexpr int editorWidth = 512, editorHeight = 528;
    /** Height of the preset bar that the bypass dim never covers. */
    static constexpr int topBarHeight = 64;

private:
    /** The keyboard shortcut listener (RyxAudioProcessorEditorCommands.cpp). */
    static std::unique_ptr<juce::KeyListener> makeInfoKeyListener (RyxAudioProcessorEditor&);
    /** The callbacks of the meters, the delay control and the small knobs' texts. */
    void installWidgetCallbacks();
    void startBypassDim (bool on, juce::uint32 nowMs);
    /** Stops a call-out box's fade, stops listening to it, drops its look-and-feel, dismisses it. */
    void shutCallOutBox (juce::CallOutBox*);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RyxAudioProcessorEditor)
};
