// The editor's preset flows over real files: load with its fallbacks and failures, the bypass
// kept across a load, save with its name checks and overwrite prompt, delete, and previous/next.
#include "PresetFlowFixture.h"

#include "PresetNameWalk.h"
#include "RegressionInputs.h"

#include <functional>

using Flows = PresetFlowFixture;

namespace
{
// A drive that none of the preset files in the load and delete tests holds, so reading it back
// shows that no file replaced the live sound.
constexpr float liveDrive = 25.0f;
}

// Each case starts from a cleared folder holding only Factory/Default at drive 11, adds its own
// files, and loads into a slot that is already named and dirty. That way both a wrong load and a
// lost edit show up.
TEST_F (Flows, LoadFallsBackOnlyForTheDefaultAndNeverPutsAnotherPresetOverTheLiveSound)
{
    const struct
    {
        const char* what;
        std::function<void (Flows&)> arrange;
        // Passed on exactly as written: the sub-folder case has spaces around the name, which the
        // load must ignore.
        const char* request;
        const char* loaded;  // null: the load fails
        // Tells which file was read: "Fat" gives 3 from the user folder and 4 from the factory
        // one. Not looked at when the load is to fail.
        float drive;
    } cases[] {
        { "user preset", [] (Flows& f) { f.writeUser ("Kick", 7.0f); }, "User/Kick", "User/Kick", 7.0f },
        { "sub-folder", [] (Flows& f) { f.writeUser ("Drums/Kick", 8.0f); }, " User/Drums/Kick ", "User/Drums/Kick", 8.0f },
        { "bare name, user first", [] (Flows& f) { f.writeUser ("Fat", 3.0f); f.writeFactory ("Fat", 4.0f); }, "Fat", "User/Fat", 3.0f },
        { "bare name, factory", [] (Flows& f) { f.writeFactory ("Fat", 4.0f); }, "Fat", "Factory/Fat", 4.0f },
        { "empty name: the default", [] (Flows&) {}, "", "Factory/Default", 11.0f },
        { "default missing: the bare Default",
          [] (Flows& f) { f.store->getFactoryFolder().getChildFile ("Default.vey").deleteFile(); f.writeUser ("Default", 6.0f); },
          "Factory/Default", "User/Default", 6.0f },
        { "empty name, no default anywhere: the first preset there is",
          [] (Flows& f) { f.store->getFactoryFolder().getChildFile ("Default.vey").deleteFile(); f.writeUser ("Alpha", 9.0f); },
          "", "User/Alpha", 9.0f },
        // The file has gone since the menu listed it: nothing else is loaded in its place.
        { "vanished file", [] (Flows&) {}, "User/Gone", nullptr, 0.0f },
        { "vanished file with a user Default", [] (Flows& f) { f.writeUser ("Default", 6.0f); }, "User/Gone", nullptr, 0.0f },
        { "damaged file", [] (Flows& f) { f.writeFile ("User/Broken.vey", "<RYXParamsV1><PARAM id=\"ryxDriveDb\""); }, "User/Broken", nullptr, 0.0f },
        { "another tree", [] (Flows& f) { f.writeFile ("User/Other.vey", presetText (2.0f).replace ("RYXParamsV1", "RYXStateV1")); }, "User/Other", nullptr, 0.0f },
        { "a folder", [] (Flows& f) { f.userFile ("Dir").createDirectory(); }, "User/Dir", nullptr, 0.0f },
        { "leaving the folder", [] (Flows& f) { f.writeFile ("evil.vey", presetText (2.0f)); }, "User/../evil", nullptr, 0.0f },
        { "no default at all", [] (Flows& f) { f.store->getFactoryFolder().getChildFile ("Default.vey").deleteFile(); },
          "Factory/Default", nullptr, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Several cases reuse names such as "Default" and "Fat", so files left by an earlier case
        // would change which preset is found.
        clearPresetsFolder();
        writeFactory ("Default", 11.0f);
        c.arrange (*this);
        // Opened after the files are in place, so the editor starts from this case's folder,
        // without a dialog or flash left from the case before.
        openEditor();

        setPlain (ParameterIds::ryxDriveDb, liveDrive);
        nameActiveSlot ("User/Before");
        // Moves the amount to the far side of 0.5, so the value changes wherever it stood: 0.5 or
        // less becomes 0.9, anything higher becomes 0.2. It comes after the slot is named, so that
        // the edit makes the slot dirty.
        setPlain (ParameterIds::ryxAmount, getPlain (ParameterIds::ryxAmount) > 0.5f ? 0.2f : 0.9f);
        // Copies the processor's dirty state by hand, as no timer tick does it here.
        editor->slotDirty[editor->activeSlot] = processor.isSlotDirty (editor->activeSlot);
        editor->updatePresetDisplay();
        // Without a dirty slot to begin with, neither the clearing on success nor the keeping on
        // failure would prove anything.
        ASSERT_TRUE (editor->slotDirty[editor->activeSlot]);
        const auto baselineBefore = processor.getSlotBaseline (editor->activeSlot);

        const auto loaded = editor->loadPresetByName (c.request);

        if (c.loaded != nullptr)
        {
            EXPECT_TRUE (loaded);
            EXPECT_FLOAT_EQ (getPlain (ParameterIds::ryxDriveDb), c.drive);
            EXPECT_EQ (activeName(), c.loaded);
            EXPECT_EQ (processorName (editor->activeSlot), c.loaded);
            EXPECT_TRUE (baselineMatchesLive());
            EXPECT_FALSE (editor->slotDirty[editor->activeSlot]);
            // The button shows the last part of the name between two spaces: "User/Drums/Kick"
            // gives " Kick ".
            EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " " + juce::String (c.loaded).fromLastOccurrenceOf ("/", false, false) + " ");
            EXPECT_TRUE (editor->presetFlashOverlay.isVisible());
            EXPECT_EQ (editor->embeddedDialogCount(), 0);
        }
        else
        {
            // Nothing changes: sound, name, baseline and dirty mark stay; a message says so.
            EXPECT_FALSE (loaded);
            EXPECT_FLOAT_EQ (getPlain (ParameterIds::ryxDriveDb), liveDrive);
            EXPECT_EQ (activeName(), "User/Before");
            EXPECT_EQ (processorName (editor->activeSlot), "User/Before");
            EXPECT_EQ (processor.getSlotBaseline (editor->activeSlot), baselineBefore);
            EXPECT_TRUE (editor->slotDirty[editor->activeSlot]);
            // The star is the dirty mark, still shown because the edit was neither saved nor
            // replaced.
            EXPECT_EQ (editor->presetDisplayButton.getButtonText(), " Before * ");
            EXPECT_FALSE (editor->presetFlashOverlay.isVisible());
            EXPECT_EQ (topMessage(), "Load Failed | Could not load the preset file.\n\nThe current settings are unchanged.");
            // The next case expects no dialog or exactly its own, so this one must not stay open.
            dismissDialogs();
        }
    }
}

TEST_F (Flows, HostilePresetFilesAreReportedAndLoadNothing)
{
    const auto inputs = RegressionInputs::forWayIn ("preset");
    // An empty or missing input folder would let the loop below pass without running; the message
    // names the folder to look in.
    ASSERT_GE (inputs.size(), 5u) << RYX_REGRESSIONS_DIR;
    const auto file = userFile ("Hostile");
    setPlain (ParameterIds::ryxDriveDb, liveDrive);
    nameActiveSlot ("User/Before");

    for (const auto& input : inputs)
    {
        SCOPED_TRACE (input.name);
        ASSERT_TRUE (file.replaceWithData (input.bytes.getData(), input.bytes.getSize()));
        // A copy of the whole tree, taken anew for each input, so a change to any parameter is
        // noticed and not only one to the drive.
        const auto before = processor.parameterState.copyState();

        // The same file goes first through the store alone and then through the editor, which has
        // to add the message and keep the slot's name.
        EXPECT_FALSE (store->loadPreset (file));
        EXPECT_FALSE (editor->loadPresetByName ("User/Hostile"));
        EXPECT_TRUE (processor.parameterState.copyState().isEquivalentTo (before));
        EXPECT_EQ (activeName(), "User/Before");
        EXPECT_EQ (topMessage(), "Load Failed | Could not load the preset file.\n\nThe current settings are unchanged.");
        dismissDialogs();
    }
}

// Runs all four pairs of live and stored bypass. The two where they differ would show a bypass
// taken from the file.
TEST_F (Flows, LoadKeepsTheBypassWhateverThePresetStores)
{
    for (const auto bypassLive : { false, true })
        for (const auto bypassInFile : { false, true })
        {
            SCOPED_TRACE (juce::String ("live ") + (bypassLive ? "on" : "off") + ", file " + (bypassInFile ? "on" : "off"));
            writeUser ("Grind", 30.0f, bypassInFile);
            setNormalised (ParameterIds::bypassOn, bypassLive ? 1.0f : 0.0f);
            // The previous round left the drive at 30; moving it away first makes the 30 below
            // proof that this load really happened.
            setPlain (ParameterIds::ryxDriveDb, 1.0f);

            ASSERT_TRUE (editor->loadPresetByName ("User/Grind"));
            EXPECT_EQ (parameter (ParameterIds::bypassOn).getValue() > 0.5f, bypassLive);
            EXPECT_FLOAT_EQ (getPlain (ParameterIds::ryxDriveDb), 30.0f);
            // The button must agree straight after the load, with no messages dispatched in
            // between.
            EXPECT_EQ (editor->bypassButton.getToggleState(), bypassLive);
        }
}

TEST_F (Flows, StepMovesThroughTheScanOrderAndWraps)
{
    // Written out of order on purpose: the stepping must follow the sorted list, not the order in
    // which the files were made.
    writeUser ("B", 2.0f);
    writeUser ("A", 1.0f);
    writeUser ("Sub/C", 3.0f);
    openEditor();
    nameActiveSlot ("User/A");

    // Scan order: Factory/Default, User/A, User/B, User/Sub/C.
    const char* forward[] = { "User/B", "User/Sub/C", "Factory/Default", "User/A" };
    // Four steps through four entries come back to the start, passing the wrap from the last entry
    // to the first on the third step.
    for (const auto* expected : forward)
    {
        editor->stepPreset (+1);
        EXPECT_EQ (activeName(), expected);
    }

    editor->stepPreset (-1);
    EXPECT_EQ (activeName(), "Factory/Default");
    // The drive shows that the step loaded the preset and did not merely rename the slot.
    EXPECT_FLOAT_EQ (getPlain (ParameterIds::ryxDriveDb), 11.0f);

    // A name the list does not hold counts as the first entry.
    nameActiveSlot ("User/Unknown");
    // Counted as entry 0, Factory/Default, one step back wraps to the last entry.
    editor->stepPreset (-1);
    EXPECT_EQ (activeName(), "User/Sub/C");
}

//==============================================================================
TEST_F (Flows, SaveChecksTheTypedNameAndNamesTheSlotAfterTheNewFile)
{
    const juce::String seventy ("A 70 character preset name that is longer than the store keeps at all!");
    // Guards the literal: it must be longer than the 64 characters the expected name keeps. Cut
    // there, the name ends in "keeps a".
    ASSERT_EQ (seventy.length(), 70);

    const struct
    {
        juce::String typed;
        juce::String saved;    // empty: refused
        juce::String message;  // the refusal
    } cases[] {
        { ".vey", {}, "Invalid Name | Preset name is invalid." },
        { "...", {}, "Invalid Name | Preset name is invalid." },
        { "   ", {}, "Invalid Name | Preset name is invalid." },
        { "con", {}, "Invalid Name | Preset name is reserved on Windows." },
        { "Bass/LPT3", {}, "Invalid Name | Preset name is reserved on Windows." },
        { "  My Preset.vey ", "User/My Preset", {} },
        { seventy, "User/" + seventy.substring (0, 64).trim(), {} },
        { "Bass/Grind", "User/Bass/Grind", {} },
        // A leading "~" is part of the name, not the home folder.
        { "~Draft", "User/~Draft", {} },
        { "~/x", "User/~/x", {} },
        // Characters XML cannot carry would spoil every host chunk naming the preset.
        { "x" + juce::String::charToString ((juce::juce_wchar) 0xffff) + "y", {}, "Invalid Name | Preset name is invalid." },
        { "Bass/" + juce::String::charToString ((juce::juce_wchar) 0xfffe), {}, "Invalid Name | Preset name is invalid." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // With the folder empty no overwrite prompt can come up, and a refused name can be shown
        // to have left nothing behind.
        clearFolder (store->getUserFolder());
        nameActiveSlot ("User/Before");
        setPlain (ParameterIds::ryxDriveDb, 14.0f);

        saveAs (c.typed);

        if (c.saved.isEmpty())
        {
            EXPECT_EQ (topMessage(), c.message);
            // Counts folders as well as files, so a "Bass" folder made before "Bass/LPT3" was
            // refused would be caught.
            EXPECT_EQ (store->getUserFolder().findChildFiles (juce::File::findFilesAndDirectories, true).size(), 0);
            EXPECT_EQ (activeName(), "User/Before");
            dismissDialogs();
            continue;
        }

        // `saved` starts with "User/", so the path is taken from the presets folder that holds
        // both the user and the factory folder.
        const auto file = store->getPresetsFolder().getChildFile (c.saved + ".vey");
        EXPECT_EQ (editor->embeddedDialogCount(), 0) << topMessage();
        EXPECT_FLOAT_EQ (fileDrive (file), 14.0f);
        EXPECT_EQ (activeName(), c.saved);
        EXPECT_EQ (processorName (editor->activeSlot), c.saved);
        EXPECT_TRUE (baselineMatchesLive());
        EXPECT_TRUE (std::any_of (editor->presetEntries.begin(), editor->presetEntries.end(),
                                  [&] (const PresetEntry& e) { return e.fullName == c.saved; })) << "the list was not scanned again";
    }
}

TEST_F (Flows, NamesFromDiskXmlCannotCarryNeverReachTheMenuTheFallbackOrASlot)
{
    // The disk's own names, byte for byte: a folder C3 (broken UTF-8), one holding U+0003, a file
    // holding U+FFFF. The factory default is gone, so the fallback looks at every entry.
    const PresetNameWalk::ScopedClearFolder clearUser { store->getUserFolder() };

    // Plain std::string keeps the bytes as written. The literal is split after \x03 because a hex
    // escape takes every hex digit that follows: in one piece, the "b" would become part of the
    // escape.
    for (const std::string bytes : { "\xc3/", "a\x03" "b/x", "x\xef\xbf\xbfy", "Good" })
        ASSERT_TRUE (PresetNameWalk::plantPreset (store->getUserFolder(), bytes)) << bytes;

    ASSERT_TRUE (store->getFactoryFolder().getChildFile ("Default.vey").deleteFile());
    openEditor();

    EXPECT_EQ (editor->findFallbackPresetName(), "User/Good");
    // The factory file was deleted above, yet the list still holds an entry of that name, after
    // the one user preset whose name is fit to use.
    ASSERT_EQ (editor->presetEntries.size(), 2u);
    EXPECT_EQ (editor->presetEntries[0].fullName, "User/Good");
    EXPECT_EQ (editor->presetEntries[1].fullName, "Factory/Default");

    // Stepping round the list and back: every slot name is one the chunk carries.
    for (int step = 0; step < 4; ++step)
    {
        // Four steps go round the two entries twice, so the slot names are tested after arriving
        // at each entry more than once.
        editor->stepPreset (+1);
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);

        // A fresh processor reads the chunk back; a name that XML could not carry would make its
        // names differ from those of the one that wrote it.
        RyxAudioProcessor other;
        other.setStateInformation (chunk.getData(), (int) chunk.getSize());
        EXPECT_EQ (PresetNameWalk::heldBy (other), PresetNameWalk::heldBy (processor)) << "step " << step;
    }

    // The steps onto Factory/Default ask for a file that is gone, which can leave failure messages
    // open.
    dismissDialogs();
}

// Guards against a save that looks at the last part of the name only: that would offer "Grind" and
// overwrite the file in "User" instead of the one in "User/Bass".
TEST_F (Flows, SavingAnExistingNameAsksFirstAndKeepsTheSubFolder)
{
    // The slot holds a preset in a sub-folder; a different preset of the same leaf name sits
    // directly in "User".
    const auto nested = writeUser ("Bass/Grind", 5.0f);
    const auto sameLeaf = writeUser ("Grind", 6.0f);
    openEditor();
    nameActiveSlot ("User/Bass/Grind");
    setPlain (ParameterIds::ryxDriveDb, 21.0f);

    editor->showSavePresetDialog();
    auto* dialog = topNameDialog();
    ASSERT_NE (dialog, nullptr);
    EXPECT_EQ (dialog->titleLabel.getText(), "Save Preset");
    // The dialog offers the name without "User/" but with its sub-folder, so accepting it
    // unchanged leads back to the same file.
    EXPECT_EQ (dialog->textEditor.getText(), "Bass/Grind");
    answerTop (true);

    EXPECT_EQ (topMessage(), "Overwrite Preset | \"Bass/Grind\" already exists. Overwrite it?");
    EXPECT_EQ (topConfirm()->confirmButton.getButtonText(), "OVERWRITE");

    // Cancel writes nothing.
    answerTop (false);
    // Cancelling the prompt ends the whole save; it does not go back to the name dialog.
    EXPECT_EQ (editor->embeddedDialogCount(), 0);
    EXPECT_FLOAT_EQ (fileDrive (nested), 5.0f);

    editor->showSavePresetDialog();
    answerTop (true);
    // The first answer accepted the name, this one accepts the overwrite.
    answerTop (true);
    EXPECT_EQ (editor->embeddedDialogCount(), 0) << topMessage();
    EXPECT_FLOAT_EQ (fileDrive (nested), 21.0f);
    EXPECT_FLOAT_EQ (fileDrive (sameLeaf), 6.0f);
    EXPECT_EQ (activeName(), "User/Bass/Grind");
    EXPECT_TRUE (baselineMatchesLive());
}

TEST_F (Flows, AFailedWriteIsReportedAndLeavesTheLiveStateAlone)
{
    const auto existing = writeUser ("Stale", 5.0f);
    // Kept as text, so any change to the old file is noticed, even one that leaves its drive
    // alone.
    const auto before = existing.loadFileAsString();

    // The three names need different writes: a new file, the replacement of an existing one, and a
    // new sub-folder with a file in it.
    for (const auto* typed : { "New One", "Stale", "Sub/New" })
    {
        SCOPED_TRACE (typed);
        nameActiveSlot ("User/Before");
        setPlain (ParameterIds::ryxDriveDb, 20.0f);

        {
            // Lasts to the end of this block, so it covers the overwrite answer too, and the
            // folder can be written to again before the next name is tried.
            const ScopedUnwritableFolder readOnly (store->getUserFolder());
            saveAs (typed);

            if (juce::String (typed) == "Stale")
            {
                EXPECT_EQ (topMessage(), "Overwrite Preset | \"Stale\" already exists. Overwrite it?");
                answerTop (true);
            }
        }

        // The old file is still there after a failed overwrite; it must not be loaded.
        EXPECT_EQ (topMessage(), "Save Failed | Could not write the preset file.\n\nPlease try a different name.");
        // The old "Stale" file holds 5, so loading it after the failed overwrite would show here.
        EXPECT_FLOAT_EQ (getPlain (ParameterIds::ryxDriveDb), 20.0f);
        EXPECT_EQ (activeName(), "User/Before");
        EXPECT_EQ (processorName (editor->activeSlot), "User/Before");
        EXPECT_EQ (existing.loadFileAsString(), before);
        // The one entry is the old "Stale" file itself.
        EXPECT_EQ (store->getUserFolder().findChildFiles (juce::File::findFilesAndDirectories, true, "*", juce::File::FollowSymlinks::no).size(), 1)
            << "a temporary file or a new folder was left behind";
        dismissDialogs();
    }
}

//==============================================================================
TEST_F (Flows, DeleteRemovesOnlyAUserFileAndResetsTheSlotOnlyWhenItDid)
{
    const struct
    {
        const char* what;
        std::function<juce::File (Flows&)> arrange;  // the file that must stay or go
        const char* slotName;
        const char* refusal;     // a message instead of the confirmation
        // Decides both the fate of the file and that of the slot: only a real deletion may reset
        // the slot to the default.
        bool deleted;
        const char* afterConfirm; // a message after confirming, or null
    } cases[] {
        { "user preset", [] (Flows& f) { return f.writeUser ("One", 3.0f); }, "User/One", nullptr, true, nullptr },
        { "user preset in a sub-folder", [] (Flows& f) { return f.writeUser ("Drums/Kick", 3.0f); }, "User/Drums/Kick", nullptr, true, nullptr },
        { "bare name of a user file", [] (Flows& f) { return f.writeUser ("Default", 3.0f); }, "Default", nullptr, true, nullptr },
        { "factory preset", [] (Flows& f) { return f.writeFactory ("Fat", 3.0f); }, "Factory/Fat", "Factory presets cannot be deleted.", false, nullptr },
        { "factory in lower case", [] (Flows& f) { return f.writeFactory ("Fat", 3.0f); }, "factory/Fat", "Factory presets cannot be deleted.", false, nullptr },
        { "bare Default of the factory", [] (Flows& f) { return f.store->getFactoryFolder().getChildFile ("Default.vey"); },
          "Default", "Factory presets cannot be deleted.", false, nullptr },
        { "no name", [] (Flows& f) { return f.writeUser ("One", 3.0f); }, "", "No preset selected. Select a preset to delete.", false, nullptr },
        { "climbing into the factory", [] (Flows& f) { return f.store->getFactoryFolder().getChildFile ("Default.vey"); },
          "User/../Factory/Default", nullptr, false, nullptr },
        { "dots", [] (Flows& f) { return f.writeFile ("x.vey", presetText (3.0f)); }, "User/../x", nullptr, false, nullptr },
        { "home", [] (Flows&) { auto file = juce::File ("~/x.vey"); file.replaceWithText (presetText (3.0f)); return file; },
          "~/x", nullptr, false, nullptr },
        { "outside the user folder", [] (Flows& f) { return f.writeFile ("Other/X.vey", presetText (3.0f)); },
          "Other/X", nullptr, false, "Delete Failed | Could not delete the preset file." },
        { "vanished", [] (Flows& f) { return f.userFile ("Gone"); }, "User/Gone", nullptr, false, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        clearPresetsFolder();
        writeFactory ("Default", 11.0f);
        const auto file = c.arrange (*this);
        // The "vanished" case hands over a file that was never there, so its absence at the end
        // must not be taken for a deletion.
        const auto existed = file.existsAsFile();
        openEditor();
        nameActiveSlot (c.slotName);
        editor->slotPresetNames[editor->activeSlot] = c.slotName; // also an empty one
        setPlain (ParameterIds::ryxDriveDb, liveDrive);

        editor->showDeletePresetDialog();

        if (c.refusal != nullptr)
        {
            EXPECT_EQ (topMessage(), juce::String ("Delete Preset | ") + c.refusal);
            // A refusal has nothing to cancel, so only one button is shown, and pressing it just
            // closes the message.
            EXPECT_FALSE (topConfirm()->cancelButton.isVisible());
            answerTop (true);
        }
        else
        {
            EXPECT_EQ (topMessage(), "Delete Preset | Are you sure you want to permanently delete\n\"" + juce::String (c.slotName) + "\"?");
            EXPECT_EQ (topConfirm()->confirmButton.getButtonText(), "DELETE");
            answerTop (true);
        }

        // A deleted user preset gives true and not true, so it must be gone; a factory preset
        // gives true and true, so it must remain; the vanished one gives false either way.
        EXPECT_EQ (file.existsAsFile(), existed && ! c.deleted);
        // Holds in every case, including the one whose slot name climbs from "User" into the
        // factory folder.
        EXPECT_TRUE (store->getFactoryFolder().getChildFile ("Default.vey").existsAsFile());

        if (c.deleted)
        {
            EXPECT_EQ (activeName(), "Factory/Default");
            // The reset also loads the default, whose file holds 11, so name and sound stay
            // together.
            EXPECT_FLOAT_EQ (getPlain (ParameterIds::ryxDriveDb), 11.0f);
        }
        else
        {
            // Nothing was deleted, so the slot and the sound stay as they were.
            EXPECT_EQ (activeName(), c.slotName);
            EXPECT_FLOAT_EQ (getPlain (ParameterIds::ryxDriveDb), liveDrive);
        }

        // An empty text means that no dialog is left open: apart from the file outside the user
        // folder, the cases end without a further message.
        EXPECT_EQ (topMessage(), c.afterConfirm != nullptr ? juce::String (c.afterConfirm) : juce::String());
        dismissDialogs();

        // This file lies in the home folder, where clearing the presets folder does not reach, so
        // it has to be removed here.
        if (juce::String (c.what) == "home")
            file.deleteFile();
    }
}

// The name is fixed when the question is asked, not when it is answered; otherwise the user could
// lose a preset the dialog never mentioned.
TEST_F (Flows, DeleteActsOnThePresetTheDialogNamed)
{
    const auto one = writeUser ("One", 1.0f);
    const auto two = writeUser ("Two", 2.0f);
    openEditor();
    nameActiveSlot ("User/One");

    editor->showDeletePresetDialog();
    ASSERT_EQ (topMessage(), "Delete Preset | Are you sure you want to permanently delete\n\"User/One\"?");

    // The active slot changes while the question is open (a slot switch, a host restore).
    nameActiveSlot ("User/Two");
    // Confirms the question about "User/One" while the slot already names "User/Two".
    answerTop (true);

    EXPECT_FALSE (one.existsAsFile());
    EXPECT_TRUE (two.existsAsFile());
    // The slot now names a preset that still exists: it is not reset.
    EXPECT_EQ (activeName(), "User/Two");
    // The menu's list must drop the deleted preset without the editor being opened again.
    EXPECT_FALSE (std::any_of (editor->presetEntries.begin(), editor->presetEntries.end(),
                               [] (const PresetEntry& e) { return e.fullName == "User/One"; }));

    // Cancelling deletes nothing.
    editor->showDeletePresetDialog();
    // This second question is about "User/Two", the slot's present name, so that is the file a
    // wrong cancel would remove.
    answerTop (false);
    EXPECT_TRUE (two.existsAsFile());
    EXPECT_EQ (editor->embeddedDialogCount(), 0);
}
