#pragma once

#include "EditorFixture.h"
#include "PresetTestSupport.h"

#include "gui/dialogs/ConfirmContent.h"
#include "gui/dialogs/PresetNameContent.h"

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

/** An editor over the process's preset folder with known contents: the User folder starts empty
    and the Factory folder holds only "Default.vey" (drive 11 dB) unless a test writes more. The
    folder is put back as it was afterwards. */
class PresetFlowFixture : public EditorFixture
{
public:
    void SetUp() override
    {
        EditorFixture::SetUp();
        store = editor->presetStore;
        ASSERT_NE (store, nullptr);

        factoryBackup = juce::File::createTempFile ("ryx-factory-backup");
        ASSERT_TRUE (store->getFactoryFolder().copyDirectoryTo (factoryBackup));
        clearPresetsFolder();
        writeFactory ("Default", 11.0f);

        // A fresh editor, so nothing of the folders' earlier contents is scanned already.
        openEditor();
        nameActiveSlot ("User/Before");
    }

    void TearDown() override
    {
        EditorFixture::TearDown();

        if (store != nullptr)
        {
            clearPresetsFolder();
            factoryBackup.copyDirectoryTo (store->getFactoryFolder());
            factoryBackup.deleteRecursively();
        }
    }

    /** Empties the presets folder but for an empty "Factory" and "User". */
    void clearPresetsFolder() const
    {
        clearFolder (store->getPresetsFolder());
        store->getFactoryFolder().createDirectory();
        store->getUserFolder().createDirectory();
    }

    static void clearFolder (const juce::File& folder)
    {
        folder.deleteRecursively();
        folder.createDirectory();
    }

    /** A preset file's text with the given drive (dB) and bypass. */
    static juce::String presetText (float drive, bool bypass = false)
    {
        return juce::String (defaultPresetText())
            .replace ("id=\"ryxDriveDb\" value=\"18.0\"", "id=\"ryxDriveDb\" value=\"" + juce::String (drive, 1) + "\"")
            .replace ("id=\"bypassOn\" value=\"0.0\"", bypass ? "id=\"bypassOn\" value=\"1.0\"" : "id=\"bypassOn\" value=\"0.0\"");
    }

    juce::File writeFile (const juce::String& relativePath, const juce::String& text) const
    {
        const auto file = store->getPresetsFolder().getChildFile (relativePath);
        file.getParentDirectory().createDirectory();
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr)) << relativePath;
        return file;
    }

    juce::File writeUser (const juce::String& name, float drive, bool bypass = false) const
    {
        return writeFile ("User/" + name + ".vey", presetText (drive, bypass));
    }

    juce::File writeFactory (const juce::String& name, float drive) const
    {
        return writeFile ("Factory/" + name + ".vey", presetText (drive));
    }

    juce::File userFile (const juce::String& name) const { return store->getUserFolder().getChildFile (name + ".vey"); }

    /** The drive stored in a preset file, or NaN. */
    static float fileDrive (const juce::File& file)
    {
        if (const auto xml = juce::XmlDocument::parse (file))
            for (auto* param : xml->getChildWithTagNameIterator ("PARAM"))
                if (param->getStringAttribute ("id") == "ryxDriveDb")
                    return (float) param->getDoubleAttribute ("value");

        return std::numeric_limits<float>::quiet_NaN();
    }

    /** Names the active slot in the processor and the editor's mirror and takes its baseline, as
        a load of that preset would have. */
    void nameActiveSlot (const juce::String& name)
    {
        const auto slot = editor->activeSlot;
        processor.setSlotPresetName (slot, name);
        editor->slotPresetNames[slot] = name;
        processor.captureSlotBaseline (slot);
        editor->slotHasBaseline[slot] = false;
        editor->syncSlotFromProcessor (slot);
    }

    juce::String processorName (int slot) const
    {
        juce::String a, b;
        processor.getSlotPresetNames (a, b);
        return slot == 0 ? a : b;
    }

    juce::String activeName() const { return editor->slotPresetNames[editor->activeSlot]; }

    //==============================================================================
    // Dialogs
    template <typename Content>
    Content* topContent() const
    {
        if (auto* dialog = editor->topEmbeddedDialog())
            for (auto* child : dialog->getChildren())
                if (auto* content = dynamic_cast<Content*> (child))
                    return content;

        return nullptr;
    }

    VeyDialog::ConfirmContent* topConfirm() const       { return topContent<VeyDialog::ConfirmContent>(); }
    VeyDialog::PresetNameContent* topNameDialog() const { return topContent<VeyDialog::PresetNameContent>(); }

    /** "Title | message" of the top confirmation or message box, empty when there is none. */
    juce::String topMessage() const
    {
        if (auto* c = topConfirm())
            return c->titleLabel.getText() + " | " + c->messageLabel.getText();

        return {};
    }

    /** Clicks the top dialog's confirm or cancel button and lets the result arrive. */
    void answerTop (bool confirm)
    {
        juce::Button* button = nullptr;

        if (auto* c = topConfirm())
            button = confirm ? &c->confirmButton : &c->cancelButton;
        else if (auto* n = topNameDialog())
            button = confirm ? &n->confirmButton : &n->cancelButton;

        ASSERT_NE (button, nullptr) << "no dialog open";
        button->triggerClick();
        pump (30);
    }

    /** Opens the save dialog, types the name over the prefill and confirms. */
    void saveAs (const juce::String& typed)
    {
        editor->showSavePresetDialog();
        auto* dialog = topNameDialog();
        ASSERT_NE (dialog, nullptr);
        dialog->textEditor.setText (typed, true);
        answerTop (true);
    }

    /** Closes every dialog still open with its cancel (or only) button. */
    void dismissDialogs()
    {
        for (int i = 0; i < 8 && editor->embeddedDialogCount() > 0; ++i)
            answerTop (false);
    }

    /** The tracked parameters' values against the active slot's baseline in the processor. */
    bool baselineMatchesLive() const
    {
        const auto baseline = processor.getSlotBaseline (editor->activeSlot);

        if (baseline.size() != (size_t) RyxAudioProcessor::numTrackedParameters)
            return false;

        for (size_t i = 0; i < baseline.size(); ++i)
            if (std::abs (editor->slotBaselines[editor->activeSlot][i] - baseline[i]) > 1.0e-6f)
                return false;

        return processor.hasSlotBaseline (editor->activeSlot) && ! processor.isSlotDirty (editor->activeSlot);
    }

    PresetStore* store = nullptr;
    juce::File factoryBackup;
};

/** A folder that takes no new files while it lives: read-only, and with the process's file-size
    limit at zero as well, since root writes into read-only folders regardless. */
class ScopedUnwritableFolder
{
public:
    explicit ScopedUnwritableFolder (const juce::File& f) : folder (f)
    {
        folder.setReadOnly (true, false);
        getrlimit (RLIMIT_FSIZE, &saved);
        previousHandler = std::signal (SIGXFSZ, SIG_IGN);
        rlimit none = saved;
        none.rlim_cur = 0;
        setrlimit (RLIMIT_FSIZE, &none);
    }

    ~ScopedUnwritableFolder()
    {
        setrlimit (RLIMIT_FSIZE, &saved);
        std::signal (SIGXFSZ, previousHandler);
        folder.setReadOnly (false, false);
    }

private:
    juce::File folder;
    rlimit saved {};
    void (*previousHandler) (int) = nullptr;
};
