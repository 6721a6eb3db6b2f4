#pragma once

#include "editor/PresetNameRules.h"
#include "gui/dialogs/PresetCalloutContent.h"

#include <juce_core/juce_core.h>

#include <map>
#include <vector>

/** The editor's preset list grouped by top folder: keys compare case-sensitively, so "User" and
    "user" are two folders; names without a folder go to uncategorised. */
struct PresetGroups
{
    std::map<juce::String, std::vector<PresetEntry>> categories;
    std::vector<PresetEntry> uncategorised;
};

/** The rules of the editor's preset list, menu and name handling, kept pure for tests. */
namespace PresetMenuRules
{
    using Row = VeyDialog::PresetCalloutContent::Row;

    /** The preset menu's width; its height follows the visible rows. */
    constexpr int menuWidth = 406;

    /** The list from the store's names: trimmed, empty ones skipped, sorted naturally ignoring
        case by full name, then "Factory/Default" appended (not sorted in) when none equals it. */
    std::vector<PresetEntry> buildPresetEntries (const juce::StringArray& storeNames);

    /** Entries grouped by the text before their first '/', each listed under its last part and
        sorted naturally by it, lower-cased; an empty list gives the one uncategorised entry
        "Factory/Default". */
    PresetGroups groupPresetEntries (const std::vector<PresetEntry>& entries);

    /** The menu's rows: folders in natural order with "Factory" (any case) first, each with its
        presets; then "USER PRESETS" with the uncategorised ones; then separator, save, delete.
        A preset is current when its full name equals the trimmed active name ignoring case. */
    std::vector<Row> buildMenuRows (const PresetGroups& groups, const juce::String& activeName);

    /** Rows the menu shows with the folder states of the map (a missing folder counts as open). */
    int countVisibleRows (const std::vector<Row>& rows, const std::map<juce::String, bool>& expanded);

    /** The index stepPreset loads: from the entry equal to the current name ignoring case (the
        first entry when the name is empty or not listed), one step in the direction, wrapping.
        -1 for an empty list. */
    int steppedIndex (const std::vector<PresetEntry>& entries, const juce::String& currentName, int direction);

    /** The save dialog's initial text: a user preset's path below "User" (its sub-folders kept),
        another non-factory name's last part, else "My Preset". */
    juce::String savePrefill (const juce::String& activeName);

    /** Cleans a name typed into the save dialog: each '/'-separated part through the store's
        name rules, empty parts dropped. Empty with the first failing part's reason when the
        name or any part is invalid ("Preset name is invalid." for broken UTF-8). Every name it
        returns is one PresetStore::getUserPresetFile accepts. */
    juce::String cleanUserPresetPath (const juce::String& typed, juce::String& reason);

    /** The toggle's reopen block holds at nowMs: the guard time lies 1 to blockMs ahead, by a
        signed difference, so the millisecond counter's wrap does not matter. */
    bool isReopenBlocked (juce::uint32 nowMs, juce::uint32 guardMs, juce::uint32 blockMs);
}
