// The editor's side of presets: the scanned list, the preset menu in its call-out box, and the
// load, step, save and delete flows with their dialogs. Message thread only.
#include "RyxAudioProcessorEditor.h"

#include "gui/dialogs/VeyDialog.h"

namespace
{
using SafeEditor = juce::Component::SafePointer<RyxAudioProcessorEditor>;

const char* const fallbackPresetName = "Factory/Default";

juce::uint32 nowMs()
{
    return juce::Time::getMillisecondCounter();
}

/** A message box with one "OK" button and no result handling. */
void showMessage (RyxAudioProcessorEditor& editor, const juce::String& title, const juce::String& message)
{
    VeyDialog::showConfirm (&editor, title, message, "OK", {}, [] (int) {});
}

/** A point in the editor's coordinates, in those of the box's parent (the screen for a box on
    the desktop). */
juce::Point<int> inBoxParent (RyxAudioProcessorEditor& editor, const juce::CallOutBox& box, juce::Point<int> p)
{
    if (auto* parent = box.getParentComponent())
        return parent->getLocalPoint (&editor, p);

    return editor.localPointToGlobal (p);
}

/** The short white flash over the preset display that acknowledges a load or a save. */
void flashPresetDisplay (RyxAudioProcessorEditor& editor)
{
    auto& overlay = editor.presetFlashOverlay;
    overlay.setBounds (editor.presetDisplayButton.getBounds());
    overlay.setVisible (true);
    overlay.toFront (false);
    overlay.flash (50, 300, 0.4f, 1);
    editor.bringTopEmbeddedDialogToFront();
}

/** The editor when it still exists and the dialog was confirmed; a cancelled dialog only
    repaints it. */
RyxAudioProcessorEditor* editorIfConfirmed (const SafeEditor& safe, int result)
{
    if (safe == nullptr)
        return nullptr;

    if (result != 1)
    {
        safe->repaint();
        return nullptr;
    }

    return safe.getComponent();
}

/** Creates the missing folders above a file; returns the highest one it created (or none), so
    that a failed write can take them away again. */
juce::File createParentFolders (const juce::File& file)
{
    auto highestMissing = juce::File();

    for (auto folder = file.getParentDirectory(); ! folder.exists(); folder = folder.getParentDirectory())
    {
        highestMissing = folder;

        if (folder == folder.getParentDirectory())
            break;
    }

    if (highestMissing != juce::File())
        file.getParentDirectory().createDirectory();

    return highestMissing;
}
} // namespace

//==============================================================================
void RyxAudioProcessorEditor::rescanPresetList()
{
    if (presetStore == nullptr)
        return;

    presetEntries = PresetMenuRules::buildPresetEntries (presetStore->listPresetNames());
    presetListScanned = true;
}

PresetGroups RyxAudioProcessorEditor::groupPresetsByCategory() const
{
    return PresetMenuRules::groupPresetEntries (presetEntries);
}

//==============================================================================
void RyxAudioProcessorEditor::showPresetMenu()
{
    if (isBeingDestroyed)
        return;

    closeStateMenu();

    if (! presetListScanned)
        rescanPresetList();

    const auto slot = juce::jlimit (0, 1, activeSlot);
    auto rows = PresetMenuRules::buildMenuRows (groupPresetsByCategory(), slotPresetNames[slot]);
    const auto canDeleteCurrent = ! isFactoryPresetName (slotPresetNames[slot]);
    const auto height = VeyDialog::PresetCalloutContent::menuHeightFor (PresetMenuRules::countVisibleRows (rows, expandedCategories));
    const auto width = PresetMenuRules::menuWidth;

    const SafeEditor safe (this);
    const auto dismissMenu = [] (RyxAudioProcessorEditor& e)
    {
        if (auto* box = e.presetMenu.getComponent())
            box->dismiss();
    };

    auto content = std::make_unique<VeyDialog::PresetCalloutContent> (
        std::move (rows),
        [safe] (const juce::String& name)
        {
            if (safe != nullptr)
                safe->loadPresetByName (name);
        },
        [safe, dismissMenu]
        {
            if (safe == nullptr)
                return;

            dismissMenu (*safe);
            safe->showSavePresetDialog();
        },
        [safe, dismissMenu]
        {
            if (safe == nullptr)
                return;

            dismissMenu (*safe);
            safe->showDeletePresetDialog();
        },
        canDeleteCurrent, &expandedCategories);

    for (auto* button : { &prevPresetButton, &presetDisplayButton, &nextPresetButton })
    {
        button->getProperties().set ("menuHoverLock", true);
        button->startHoverFade (1.0f);
    }

    // The box hangs 6 px below the preset display, its left edge 80 px left of "<".
    const auto x = prevPresetButton.getX() - 80;
    const auto bottom = presetDisplayButton.getBottom();
    const juce::Point<int> topLeft (x, bottom + 6);

    content->setSize (width, height);
    const juce::Component::SafePointer<VeyDialog::PresetCalloutContent> safeContent (content.get());

    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), { x, bottom, width, 1 }, this);

    if (&box.getLookAndFeel() != calloutLookAndFeel.get())
        box.setLookAndFeel (calloutLookAndFeel.get());

    box.setArrowSize (0.0f);
    box.addComponentListener (this);
    box.setSize (width, height);
    box.setTopLeftPosition (inBoxParent (*this, box, topLeft));

    if (safeContent != nullptr)
    {
        safeContent->anchorPosition = inBoxParent (*this, box, topLeft);
        safeContent->hasAnchorPosition = true;
    }

    // The box places itself again once it has laid out; put it back where it belongs.
    const juce::Component::SafePointer<juce::CallOutBox> safeBox (&box);

    for (const int delayMs : { 1, 16 })
        juce::Timer::callAfterDelay (delayMs, [safe, safeBox, safeContent, topLeft]
                                     {
                                         if (safe == nullptr || safeBox == nullptr)
                                             return;

                                         const auto at = inBoxParent (*safe, *safeBox, topLeft);
                                         safeBox->setTopLeftPosition (at);

                                         if (safeContent != nullptr)
                                         {
                                             safeContent->anchorPosition = at;
                                             safeContent->hasAnchorPosition = true;
                                         }
                                     });

    box.setAlpha (0.0f);
    juce::Desktop::getInstance().getAnimator().fadeIn (&box, 150);

    presetMenu = &box;
    restackOverlays();
}

void RyxAudioProcessorEditor::closePresetMenu()
{
    if (! mayTouchComponents())
    {
        presetMenu = nullptr;
        return;
    }

    shutCallOutBox (presetMenu.getComponent());
    presetMenu = nullptr;
    releaseMenuHoverLocks();
}

void RyxAudioProcessorEditor::togglePresetMenu()
{
    if (isBeingDestroyed)
        return;

    if (presetMenu != nullptr)
    {
        closePresetMenu();
        blockPresetMenuReopen();
        return;
    }

    if (! isPresetMenuReopenBlocked())
        showPresetMenu();
}

void RyxAudioProcessorEditor::blockPresetMenuReopen()
{
    presetMenuReopenGuardMs = nowMs() + presetMenuReopenBlockMs;
}

bool RyxAudioProcessorEditor::isPresetMenuReopenBlocked() const
{
    return PresetMenuRules::isReopenBlocked (nowMs(), presetMenuReopenGuardMs, presetMenuReopenBlockMs);
}

void RyxAudioProcessorEditor::releaseMenuHoverLocks()
{
    if (auto* box = presetMenu.getComponent(); box != nullptr && box->isShowing())
        return;

    const auto mouse = juce::Desktop::getInstance().getMainMouseSource().getScreenPosition().roundToInt();

    for (auto* button : { &prevPresetButton, &presetDisplayButton, &nextPresetButton })
    {
        button->getProperties().set ("menuHoverLock", false);

        if (! button->getScreenBounds().contains (mouse))
            button->startHoverFade (0.0f);
    }
}

void RyxAudioProcessorEditor::componentMovedOrResized (juce::Component& component, bool, bool wasResized)
{
    auto& animator = juce::Desktop::getInstance().getAnimator();

    if (! wasResized || isBeingDestroyed || &component != presetMenu.getComponent() || ! animator.isAnimating (&component))
        return;

    // Stopped where it is (the content's new size), not moved to where the fade began.
    animator.cancelAnimation (&component, false);
    component.setAlpha (1.0f);
}

//==============================================================================
bool RyxAudioProcessorEditor::presetFileExists (const juce::String& name) const
{
    return presetStore != nullptr && name.isNotEmpty() && presetStore->resolvePresetFile (name).existsAsFile();
}

juce::String RyxAudioProcessorEditor::findFallbackPresetName()
{
    if (! presetListScanned)
        rescanPresetList();

    for (const auto* candidate : { fallbackPresetName, "Default" })
        if (presetFileExists (candidate))
            return candidate;

    for (const auto& entry : presetEntries)
        if (presetFileExists (entry.fullName))
            return entry.fullName;

    return fallbackPresetName;
}

bool RyxAudioProcessorEditor::loadPresetByName (const juce::String& requestedName)
{
    if (presetStore == nullptr)
        return false;

    closePresetMenu();

    auto name = requestedName.trim();

    if (name.isEmpty())
        name = findFallbackPresetName();

    auto file = presetStore->resolvePresetFile (name);

    // Only the reset target falls back (to the bare "Default"); a named preset whose file has
    // gone must not put another preset over the live sound.
    if (! file.existsAsFile() && name.equalsIgnoreCase (fallbackPresetName))
        file = presetStore->resolvePresetFile ("Default");

    auto* bypass = bypassParameter;
    const auto bypassTarget = bypass != nullptr && bypass->getValue() > 0.5f ? 1.0f : 0.0f;

    if (! presetStore->loadPreset (file))
    {
        showMessage (*this, "Load Failed", "Could not load the preset file.\n\nThe current settings are unchanged.");
        return false;
    }

    // A preset never changes the bypass: put back the value it had (no gesture, as a host
    // would not expect one from a preset load).
    if (bypass != nullptr && ! juce::exactlyEqual (bypass->getValue(), bypassTarget))
        bypass->setValueNotifyingHost (bypassTarget);

    // The name the file stands for, so that the menu's tick and a later delete find this file.
    const auto loadedName = PresetStore::presetNameForFile (file, presetStore->getPresetsFolder());
    const auto slot = juce::jlimit (0, 1, activeSlot);
    slotPresetNames[slot] = loadedName;
    audioProcessor.setSlotPresetName (slot, loadedName);

    refreshControlsFromParameters();
    updateLimiterButton();
    updateFilterAndPolarityButtons();
    updateChannelModeButton();
    flashPresetDisplay (*this);
    retakeSlotBaseline (slot);
    updatePresetDisplay();
    return true;
}

void RyxAudioProcessorEditor::stepPreset (int direction)
{
    if (! presetListScanned)
        rescanPresetList();

    if (presetStore == nullptr)
        return;

    const auto index = PresetMenuRules::steppedIndex (presetEntries, slotPresetNames[juce::jlimit (0, 1, activeSlot)], direction);

    if (index >= 0)
        loadPresetByName (presetEntries[(size_t) index].fullName);
}

//==============================================================================
void RyxAudioProcessorEditor::showSavePresetDialog()
{
    if (! presetListScanned)
        rescanPresetList();

    const SafeEditor safe (this);
    VeyDialog::showPresetName (this, "Save Preset", "Enter a name for the new preset",
                               PresetMenuRules::savePrefill (slotPresetNames[juce::jlimit (0, 1, activeSlot)]),
                               [safe] (int result, juce::String text) { handleSavePresetName (safe, result, text); });
}

void RyxAudioProcessorEditor::handleSavePresetName (SafeEditor safe, int result, const juce::String& text)
{
    auto* confirmed = editorIfConfirmed (safe, result);

    if (confirmed == nullptr)
        return;

    auto& editor = *confirmed;

    juce::String reason;
    const auto name = PresetMenuRules::cleanUserPresetPath (text, reason);

    if (name.isEmpty())
    {
        showMessage (editor, "Invalid Name", reason.isNotEmpty() ? reason : juce::String ("Enter a preset name to continue."));
        editor.repaint();
        return;
    }

    if (editor.presetStore != nullptr && editor.presetStore->getUserPresetFile (name).existsAsFile())
    {
        VeyDialog::showConfirm (&editor, "Overwrite Preset", "\"" + name + "\" already exists. Overwrite it?",
                                "Overwrite", "Cancel",
                                [safe, name] (int answer)
                                {
                                    if (safe == nullptr)
                                        return;

                                    if (answer == 1)
                                        safe->writeUserPreset (name);

                                    safe->repaint();
                                });
        return;
    }

    editor.writeUserPreset (name);
    editor.repaint();
}

bool RyxAudioProcessorEditor::writeUserPreset (const juce::String& name)
{
    if (presetStore == nullptr)
        return false;

    const auto file = presetStore->getUserPresetFile (name);
    juce::String error;
    auto saved = false;

    if (file != juce::File())
    {
        // A name with '/' saves into a sub-folder of "User", made here when it is new.
        const auto createdFolder = createParentFolders (file);
        saved = presetStore->savePreset (file, error);

        if (! saved && createdFolder != juce::File())
            createdFolder.deleteRecursively();
    }

    // Only the write's own result counts: after a failed overwrite the old file is still there.
    if (! saved)
    {
        showMessage (*this, "Save Failed", "Could not write the preset file.\n\nPlease try a different name.");
        return false;
    }

    rescanPresetList();

    // The file holds the live state: name the slot after it and take the live state as its
    // baseline, rather than loading the file back over the live parameters.
    const auto savedName = PresetStore::presetNameForFile (file, presetStore->getPresetsFolder());
    const auto slot = juce::jlimit (0, 1, activeSlot);
    slotPresetNames[slot] = savedName;
    audioProcessor.setSlotPresetName (slot, savedName);
    flashPresetDisplay (*this);
    retakeSlotBaseline (slot);
    updatePresetDisplay();
    return true;
}

//==============================================================================
void RyxAudioProcessorEditor::showDeletePresetDialog()
{
    if (! presetListScanned)
        rescanPresetList();

    const auto current = slotPresetNames[juce::jlimit (0, 1, activeSlot)];

    if (current.trim().isEmpty())
    {
        showMessage (*this, "Delete Preset", "No preset selected. Select a preset to delete.");
        return;
    }

    // The name and the file are bound now: what the dialog names is what a confirmation deletes,
    // whatever the active slot holds by then.
    const auto file = presetStore != nullptr ? presetStore->resolvePresetFile (current) : juce::File();

    // A bare name such as "Default" may stand for a factory file too.
    if (isFactoryPresetName (current) || (presetStore != nullptr && file.isAChildOf (presetStore->getFactoryFolder())))
    {
        showMessage (*this, "Delete Preset", "Factory presets cannot be deleted.");
        return;
    }
    const SafeEditor safe (this);

    VeyDialog::showConfirm (this, "Delete Preset",
                            "Are you sure you want to permanently delete\n\"" + current + "\"?",
                            "Delete", "Cancel",
                            [safe, current, file] (int result) { deleteCurrentPresetConfirmed (safe, result, current, file); });
}

void RyxAudioProcessorEditor::deleteCurrentPresetConfirmed (SafeEditor safe, int result, const juce::String& name,
                                                            const juce::File& file)
{
    auto* confirmed = editorIfConfirmed (safe, result);

    if (confirmed == nullptr)
        return;

    auto& editor = *confirmed;

    auto* store = editor.presetStore;
    const auto deletable = store != nullptr && file != juce::File() && file.existsAsFile()
                           && ! file.isAChildOf (store->getFactoryFolder()) && file.isAChildOf (store->getUserFolder());
    const auto deleted = deletable && file.deleteFile();

    editor.rescanPresetList();

    if (deleted)
    {
        // The slot that still names the deleted preset starts again from the default.
        if (editor.slotPresetNames[juce::jlimit (0, 1, editor.activeSlot)].trim().equalsIgnoreCase (name.trim()))
            editor.loadPresetByName (fallbackPresetName);
    }
    else if (file != juce::File() && file.existsAsFile())
    {
        showMessage (editor, "Delete Failed", "Could not delete the preset file.");
    }

    editor.repaint();
}

//==============================================================================
void RyxAudioProcessorEditor::updatePresetDisplay()
{
    const auto slot = juce::jlimit (0, 1, activeSlot);
    presetDisplayButton.setButtonText (presetDisplayText (slotPresetNames[slot], slotDirty[slot]));
}
