#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>

/** The plug-in's presets as ".vey" XML files below the per-user application data folder
    (company / product / "Presets", with "Factory" and "User" inside).

    The store creates the folders, installs the embedded factory presets once per process, lists,
    resolves, loads and saves presets, and checks names typed by the user. A preset name is the
    file's path relative to the "Presets" folder with "/" separators and without ".vey", e.g.
    "Factory/Default" or "User/Drums/Kick"; a name without "/" is a short user name.

    No name, from the editor or from a host state chunk, ever resolves to a file outside the
    "Presets" folder (or, for a user name, outside "User"): such names give an invalid file.

    Names come from the disk and from the user, so they may be broken UTF-8 or hold characters
    that XML cannot carry (XmlText::canCarry). Such a name derails the framework's path code and,
    in a slot, makes the host chunk unreadable: the store never lists it, resolves it, loads or
    saves a file of it, or lets the name cleaner pass it. */
class PresetStore
{
public:
    /** Creates the preset folders, installs the factory presets (first store of the process only)
        and writes "Factory/Default.vey" from the current tree when that file is missing.

        The two flags belong to the processor; both are raised while a load replaces the tree so
        that its parameter listener and audio thread leave the change alone. The callback gets the
        preset name after each successful load. */
    PresetStore (juce::AudioProcessorValueTreeState& parameterState,
                 const juce::String& companyName, const juce::String& productName,
                 std::atomic<bool>* isLoadingState, std::atomic<bool>* ignoreParameterChanges,
                 std::function<void (const juce::String& presetName)> onPresetLoaded);

    /** Replaces the parameter tree with the preset in the file and calls the loaded-callback.
        A file whose preset name XML cannot carry, a missing file, a folder, a file over
        maxPresetFileBytes, text that CheckedXmlReader refuses, a tree of another type or a value
        that is not a number changes nothing and calls nothing. Returns whether the preset was
        loaded. */
    bool loadPreset (const juce::File& file);

    /** Loads "Factory/Default.vey" when it exists; returns whether it did. */
    bool loadDefaultPreset();

    /** Writes the current parameter tree into the file (CRLF lines). On failure returns false
        with a fixed reason text in error: an invalid (empty) file or one whose preset name XML
        cannot carry gives "Preset name is invalid.", the two write failures their own texts. */
    bool savePreset (const juce::File& file, juce::String& error);

    /** The names of all non-hidden ".vey" files below the "Presets" folder, sorted ignoring case.
        Entries whose names XML cannot carry are skipped, folders with everything in them; a
        folder already on the way down (a link back up) is not entered again. */
    juce::StringArray listPresetNames() const;

    /** "User" / (name + ".vey"), or an invalid file when the name would leave "User" or XML
        cannot carry it, and on Windows when a segment of it names a device. */
    juce::File getUserPresetFile (const juce::String& name) const;

    /** The file a preset name stands for: a short name finds the user file, else the factory
        file, else names the user file; a name with "/" is relative to the "Presets" folder.
        An invalid file when the name would leave its folder or XML cannot carry it, and on
        Windows when a segment of it names a device (isPathToAWindowsDevice). */
    juce::File resolvePresetFile (const juce::String& name) const;

    /** Cleans a name typed by the user for saving. Returns the cleaned name, or an empty name with
        "Preset name is invalid." or "Preset name is reserved on Windows." in reason (the latter
        also for a device name with an extension, isWindowsDeviceFileName). A name that is broken
        UTF-8 or holds a character XML cannot carry (once control characters have become spaces)
        is invalid. Leading dots go like trailing ones (a file beginning with a dot is hidden,
        and the listing skips hidden files). The rules are applied until they change nothing, so
        that no ".vey" is left at the end. Every name it returns is one getUserPresetFile accepts
        and that resolvePresetFile, with "User/" before it, turns into the same file. */
    static juce::String sanitisePresetName (const juce::String& name, juce::String& reason);

    /** True for the Windows device names CON, PRN, AUX, NUL and COM1..COM9, LPT1..LPT9 (the digit
        read the way atoi reads it). Expects upper case. */
    static bool isReservedDeviceName (const juce::String& upperCaseName);

    /** True when Windows takes a file of this name (one path segment) for a device, not a file:
        the part before its first dot, with trailing spaces dropped and in any case, is a reserved
        device name (isReservedDeviceName), or COM or LPT with a superscript digit 1 to 3 of
        Latin-1. "con.txt.vey" and "COM1 .vey" are such names. */
    static bool isWindowsDeviceFileName (const juce::String& fileName);

    /** True when any segment of the relative path ("/" or "\" separated) is a name
        isWindowsDeviceFileName accepts. */
    static bool isPathToAWindowsDevice (const juce::String& relativePath);

    /** True when the relative path cannot climb out of the folder it is appended to with
        childFile: not rooted, no drive or stream colon, and no segment made only of dots and
        spaces ("." and ".." and what Windows trims to them). Both "/" and "\" count as
        separators. A leading "~" is an ordinary character here (childFile does not read it as the
        home folder). */
    static bool isContainedRelativePath (const juce::String& relativePath);

    /** The file at a contained relative path below the folder. Unlike juce::File::getChildFile,
        a path starting with "~" stays below the folder. */
    static juce::File childFile (const juce::File& folder, const juce::String& relativePath);

    /** The preset name of a file: its path relative to the presets folder with "/" separators,
        cut before the last ".vey". */
    static juce::String presetNameForFile (const juce::File& file, const juce::File& presetsFolder);

    /** True when a preset name made of this file could travel: the part of its path below the
        folder (its whole path when it lies elsewhere) is well-formed UTF-8 of characters XML can
        carry. Reads the path's bytes only, so it is safe on any name the disk gives. */
    static bool hasCarriableName (const juce::File& file, const juce::File& folder);

    /** Writes the text's UTF-8 bytes without carriage returns, stopping at the first byte that
        fails, and flushes. True only when every byte was accepted and a file stream reports no
        error; the caller must still check the size that reached the disk. */
    static bool writeWithoutCarriageReturns (juce::OutputStream& stream, const juce::String& text);

    /** Replaces target with the text (carriage returns left out) through a hidden temporary file
        in the same folder. The target is left untouched unless every byte reached the disk.
        Returns whether the target was replaced. */
    static bool replaceFileWithText (const juce::File& target, const juce::String& text);

    /** The embedded resource's original file name, or null for a null name or an unknown one. */
    static const char* getResourceFileName (const char* resourceName);

    /** The presets folder (company / product / "Presets") and its two branches. */
    const juce::File& getPresetsFolder() const noexcept { return presetsFolder; }
    const juce::File& getFactoryFolder() const noexcept { return factoryFolder; }
    const juce::File& getUserFolder() const noexcept    { return userFolder; }

    static constexpr const char* fileExtension = ".vey";
    /** Largest preset file read; presets are well under a kilobyte. */
    static constexpr size_t maxPresetFileBytes = 1048576;
    static constexpr const char* invalidNameReason = "Preset name is invalid.";
    static constexpr const char* reservedNameReason = "Preset name is reserved on Windows.";

private:
    void installFactoryPresets();
    juce::StringArray getFactoryPresetFileNames() const;
    juce::String getFactoryPresetText (const juce::String& fileName) const;
    bool isValidPresetText (const juce::String& text) const;
    juce::ValueTree parsePresetText (const void* data, size_t numBytes) const;
    juce::ValueTree readPresetText (const juce::File& file) const;
    void writeDefaultPreset();
    void clearLoadingFlags() noexcept;

    juce::AudioProcessorValueTreeState& parameterState;
    std::atomic<bool>* isLoadingState = nullptr;
    std::atomic<bool>* ignoreParameterChanges = nullptr;
    std::function<void (const juce::String&)> onPresetLoaded;
    juce::File presetsFolder, factoryFolder, userFolder;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetStore)
};
