#pragma once

// Preset names as a user's disk and the save dialog present them, taken the whole way a name
// goes: listing, resolving, loading or saving, the slot, the host chunk and a restore in another
// instance. Shared by the preset-name fuzz harness and the unit tests, so that both hold a name
// to the same checks. Each walk returns the first check that failed, or an empty text.

#include "editor/PresetMenuRules.h"
#include "processor/RyxAudioProcessor.h"
#include "processor/XmlText.h"

#include <BinaryData.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

namespace PresetNameWalk
{
/** What an instance holds that a chunk carries and a name can spoil. */
struct Held
{
    juce::String nameA, nameB;
    int activeSlot = -1;
    std::vector<float> values;

    bool operator== (const Held& other) const
    {
        return nameA == other.nameA && nameB == other.nameB && activeSlot == other.activeSlot && values == other.values;
    }
};

inline Held heldBy (RyxAudioProcessor& p)
{
    Held held;
    p.getSlotPresetNames (held.nameA, held.nameB);
    held.activeSlot = p.getActiveSlot();

    for (auto* parameter : p.getParameters())
        held.values.push_back (parameter->getValue());

    return held;
}

/** Gives a chunk to an instance that did not write it and returns what it then holds. */
using RestoreElsewhere = std::function<Held (const juce::MemoryBlock& chunk)>;

/** The factory "Default" with another drive, so that a load shows. */
inline juce::String plantedPresetText()
{
    return juce::String::fromUTF8 (BinaryData::Default_vey, BinaryData::Default_veySize)
        .replace ("id=\"ryxDriveDb\" value=\"18.0\"", "id=\"ryxDriveDb\" value=\"27.5\"");
}

/** The bytes up to the first zero byte (no path or text can hold one). */
inline std::string bytesBeforeZero (const void* data, size_t size)
{
    const auto* b = static_cast<const char*> (data);
    return std::string (b, std::find (b, b + size, '\0'));
}

/** The text exactly as the bytes are, broken UTF-8 and all: what a paste into the name field can
    hand over. */
inline juce::String rawText (const std::string& bytes)
{
    if (bytes.empty())
        return {};

    return juce::String (juce::CharPointer_UTF8 (bytes.data()), juce::CharPointer_UTF8 (bytes.data() + bytes.size()));
}

inline std::filesystem::path pathOf (const juce::File& folder)
{
    return std::filesystem::path (folder.getFullPathName().toStdString());
}

/** Removes everything inside the folder by the raw bytes of its entries' names: the framework's
    own recursive delete goes through the path code that broken names derail. */
inline void clearFolder (const juce::File& folder)
{
    std::error_code error;

    for (const auto& entry : std::filesystem::directory_iterator (pathOf (folder), error))
        std::filesystem::remove_all (entry.path(), error);
}

/** Empties the folder when it goes, also when a test stops early: the framework's own clean-up
    must not meet the names planted in it. */
struct ScopedClearFolder
{
    juce::File folder;
    ~ScopedClearFolder() { clearFolder (folder); }
};

/** Plants a preset below the folder at the path the bytes spell, byte for byte: every part
    before a '/' is a folder; the last part is the preset's name, or "Preset" when the bytes end
    with '/'. Empty, "." and ".." parts are left out. False when the disk refused a name. */
inline bool plantPreset (const juce::File& folder, const std::string& bytes)
{
    auto path = pathOf (folder);
    std::string part;
    std::vector<std::string> parts;

    for (const auto c : bytes + "/")
    {
        if (c != '/')
        {
            part += c;
            continue;
        }

        if (! part.empty() && part != "." && part != "..")
            parts.push_back (part);

        part.clear();
    }

    const auto endsWithFolder = bytes.empty() || bytes.back() == '/';
    std::error_code error;

    for (size_t i = 0; i + (endsWithFolder ? 0 : 1) < parts.size(); ++i)
    {
        path /= parts[i];
        std::filesystem::create_directory (path, error);

        if (error || ! std::filesystem::is_directory (path, error))
            return false;
    }

    path /= (endsWithFolder || parts.empty() ? std::string ("Preset") : parts.back()) + ".vey";
    std::ofstream out (path, std::ios::binary);
    out << plantedPresetText().toStdString();
    return out.good();
}

/** A chunk of the instance, restored elsewhere, must give back what the instance holds. */
inline juce::String checkRoundTrip (RyxAudioProcessor& p, const RestoreElsewhere& restoreElsewhere, const juce::String& what)
{
    juce::MemoryBlock chunk;
    p.getStateInformation (chunk);

    if (! (restoreElsewhere (chunk) == heldBy (p)))
        return what + ": another instance restored from the chunk holds something else";

    return {};
}

/** Every name the store lists must be one XML can carry; every listed user preset that exists
    loads, names the live slot after its file, and survives the chunk. */
inline juce::String walkListedNames (RyxAudioProcessor& p, const RestoreElsewhere& restoreElsewhere)
{
    auto& store = *p.presetStore;

    for (const auto& name : store.listPresetNames())
    {
        if (! XmlText::canCarry (name))
            return "the store listed a name XML cannot carry";

        if (! name.startsWithIgnoreCase ("User/"))
            continue;

        // As the editor's menu hands a row's name over.
        const auto file = store.resolvePresetFile (name.trim());

        if (file == juce::File() || ! file.existsAsFile())
            continue;

        if (! file.isAChildOf (store.getPresetsFolder()))
            return "a listed name resolved outside the presets folder";

        if (! store.loadPreset (file))
            return "a listed preset did not load";

        juce::String a, b;
        p.getSlotPresetNames (a, b);
        const auto expected = PresetStore::presetNameForFile (file, store.getPresetsFolder()).trim();

        if ((p.getActiveSlot() == 0 ? a : b) != (expected.isEmpty() ? juce::String ("Factory/Default") : expected))
            return "the live slot was not named after the loaded preset";

        if (auto failure = checkRoundTrip (p, restoreElsewhere, "after loading a listed preset"); failure.isNotEmpty())
            return failure;
    }

    return {};
}

/** A name typed into the save dialog: refused with one of the store's reasons, or saved where the
    look-up finds it, named into the live slot as the save flow does, and carried by the chunk. */
inline juce::String walkTypedName (RyxAudioProcessor& p, const juce::String& typed, const RestoreElsewhere& restoreElsewhere)
{
    auto& store = *p.presetStore;
    juce::String reason;
    const auto name = PresetMenuRules::cleanUserPresetPath (typed, reason);

    if (name.isEmpty())
        return reason == PresetStore::invalidNameReason || reason == PresetStore::reservedNameReason
                   ? juce::String()
                   : "a typed name was refused without a reason";

    if (! XmlText::canCarry (name))
        return "the name cleaner let through a name XML cannot carry";

    const auto file = store.getUserPresetFile (name);

    if (file == juce::File())
        return "the user-file look-up refused a name the cleaner let through";

    if (! file.isAChildOf (store.getUserFolder()))
        return "a cleaned name left the user folder";

    file.getParentDirectory().createDirectory();
    juce::String error;

    if (! store.savePreset (file, error))
        return "a cleaned name could not be saved: " + error;

    if (store.resolvePresetFile ("User/" + name) != file)
        return "the saved preset's name resolves to another file";

    // As the save flow names the slot.
    const auto savedName = PresetStore::presetNameForFile (file, store.getPresetsFolder());
    p.setSlotPresetName (p.getActiveSlot(), savedName);

    juce::String a, b;
    p.getSlotPresetNames (a, b);

    if ((p.getActiveSlot() == 0 ? a : b) != "User/" + name)
        return "the live slot was not named after the saved preset";

    return checkRoundTrip (p, restoreElsewhere, "after saving a typed name");
}

/** One input both ways: its bytes as a path below "User" on disk, then (with "User" empty again)
    as a typed name. */
inline juce::String walkBoth (RyxAudioProcessor& p, const void* data, size_t size, const RestoreElsewhere& restoreElsewhere)
{
    const auto bytes = bytesBeforeZero (data, size);
    const auto& user = p.presetStore->getUserFolder();

    clearFolder (user);
    plantPreset (user, bytes);
    auto failure = walkListedNames (p, restoreElsewhere);
    clearFolder (user);

    if (failure.isEmpty())
        failure = walkTypedName (p, rawText (bytes), restoreElsewhere);

    clearFolder (user);
    return failure;
}
}
