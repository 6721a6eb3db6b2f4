/*
 * Turns the store's flat list of preset names into sorted entries, groups those by top folder and
 * flattens the groups into the rows of the preset menu. Building the list and grouping it both
 * fall back on "Factory/Default", so the menu and the step buttons have something to offer when
 * the store lists nothing. The name functions are a separate pair around the save dialog: one
 * proposes its first text, the other turns what was typed into a path for the store. Nothing here
 * keeps state between calls, so a result depends on the arguments and the store's name rules.
 */
#include "PresetMenuRules.h"

#include "processor/PresetStore.h"
#include "processor/XmlText.h"

#include <algorithm>
#include <cstring>

namespace PresetMenuRules
{
namespace
{
const char* const fallbackName = "Factory/Default";

// Runs of digits compare as numbers, so "Lead 2" comes before "Lead 10". Equal names give false
// both ways, which the sorts need.
bool naturalLess (const juce::String& a, const juce::String& b)
{
    return a.compareNatural (b, false) < 0;
}

PresetEntry fallbackEntry()
{
    return { fallbackName, "Default", true };
}

// Compares the active name as it stands, so the caller must trim it first.
Row presetRow (const PresetEntry& entry, const juce::String& activeName)
{
    return { VeyDialog::PresetCalloutContent::preset, entry.fullName, entry.displayName,
             entry.fullName.equalsIgnoreCase (activeName) };
}
} // namespace

std::vector<PresetEntry> buildPresetEntries (const juce::StringArray& storeNames)
{
    std::vector<PresetEntry> entries;
    // One place more than the names need, for the fallback entry.
    entries.reserve ((size_t) storeNames.size() + 1);

    for (const auto& storeName : storeNames)
    {
        const auto name = storeName.trim();

        if (name.isEmpty())
            continue;

        juce::String category, leaf;
        const auto splits = splitPresetName (name, category, leaf);
        // "User/Bass/Grind" is displayed as "Grind"; a name that does not split, such as "Lead",
        // is displayed whole.
        entries.push_back ({ name, splits ? leaf : name, isFactoryPresetName (name) });
    }

    // Stable, so names equal but for case keep the store's order from one scan to the next.
    std::stable_sort (entries.begin(), entries.end(),
                      [] (const PresetEntry& a, const PresetEntry& b) { return naturalLess (a.fullName, b.fullName); });

    // A stored "factory/default" counts as the fallback too, so the list never shows the two side
    // by side.
    const auto hasFallback = std::any_of (entries.begin(), entries.end(),
                                          [] (const PresetEntry& e) { return e.fullName.equalsIgnoreCase (fallbackName); });

    if (! hasFallback)
        entries.push_back (fallbackEntry());

    return entries;
}

PresetGroups groupPresetEntries (const std::vector<PresetEntry>& entries)
{
    PresetGroups groups;

    for (const auto& entry : entries)
    {
        juce::String category, leaf;

        // Splits the full name again because the key is needed here. "User/Bass/Grind" and
        // "User/Lead/Grind" both land under "User" as "Grind", and only fullName still tells them
        // apart.
        if (splitPresetName (entry.fullName, category, leaf))
            groups.categories[category].push_back ({ entry.fullName, leaf, entry.isFactory });
        else
            groups.uncategorised.push_back (entry);
    }

    // Stable, so presets with the same last part keep the order they had in the incoming list.
    for (auto& [category, list] : groups.categories)
        std::stable_sort (list.begin(), list.end(), [] (const PresetEntry& a, const PresetEntry& b)
                          { return naturalLess (a.displayName.toLowerCase(), b.displayName.toLowerCase()); });

    if (groups.categories.empty() && groups.uncategorised.empty())
        groups.uncategorised.push_back (fallbackEntry());

    return groups;
}

std::vector<Row> buildMenuRows (const PresetGroups& groups, const juce::String& activeName)
{
    using Kind = VeyDialog::PresetCalloutContent::RowKind;

    // The map iterates in case-sensitive order, which would put "Zed" before "amp", so the keys
    // are copied out and sorted again.
    std::vector<juce::String> order;

    for (const auto& [category, list] : groups.categories)
        order.push_back (category);

    std::stable_sort (order.begin(), order.end(), [] (const juce::String& a, const juce::String& b)
                      { return naturalLess (a.toLowerCase(), b.toLowerCase()); });

    const auto factory = std::find_if (order.begin(), order.end(),
                                       [] (const juce::String& c) { return c.equalsIgnoreCase ("Factory"); });

    // Moves one folder to the front and keeps the order of the rest: Bass, Factory, User becomes
    // Factory, Bass, User.
    if (factory != order.end())
        std::rotate (order.begin(), factory, factory + 1);

    auto uncategorised = groups.uncategorised;
    std::stable_sort (uncategorised.begin(), uncategorised.end(), [] (const PresetEntry& a, const PresetEntry& b)
                      { return naturalLess (a.fullName.toLowerCase(), b.fullName.toLowerCase()); });

    const auto active = activeName.trim();
    std::vector<Row> rows;
    rows.reserve (256);

    for (const auto& category : order)
    {
        rows.push_back ({ Kind::folderHeader, category, category.toUpperCase(), false });

        // at() cannot throw here, since each name in order was taken from this same map.
        for (const auto& entry : groups.categories.at (category))
            rows.push_back (presetRow (entry, active));
    }

    if (! uncategorised.empty())
    {
        const juce::String header ("User Presets");
        rows.push_back ({ Kind::folderHeader, header, header.toUpperCase(), false });

        for (const auto& entry : uncategorised)
            rows.push_back (presetRow (entry, active));
    }

    rows.push_back ({ Kind::separator, {}, {}, false });
    rows.push_back ({ Kind::saveAction, {}, {}, false });
    rows.push_back ({ Kind::deleteAction, {}, {}, false });
    return rows;
}

int countVisibleRows (const std::vector<Row>& rows, const std::map<juce::String, bool>& expanded)
{
    // Asks the menu's own filter instead of counting here, so the count cannot drift from the rows
    // it lists.
    return (int) VeyDialog::PresetCalloutContent::visibleRowsFor (rows, expanded).size();
}

int steppedIndex (const std::vector<PresetEntry>& entries, const juce::String& currentName, int direction)
{
    // Must come first: front() and the remainder below are both undefined for an empty list.
    if (entries.empty())
        return -1;

    auto current = currentName.trim();

    if (current.isEmpty())
        current = entries.front().fullName;

    const auto found = std::find_if (entries.begin(), entries.end(),
                                     [&] (const PresetEntry& e) { return e.fullName.equalsIgnoreCase (current); });
    // An unlisted name counts as index 0, so a step forward from it lands on the second entry, not
    // the first.
    const auto index = found == entries.end() ? 0 : (int) std::distance (entries.begin(), found);
    const auto count = (int) entries.size();

    // The remainder takes the sign of its left side in C++, hence the added count. With 5 entries,
    // one step back from 0 gives (-1 + 5) % 5 = 4, and one step on from 4 gives 0.
    return ((index + direction) % count + count) % count;
}

juce::String savePrefill (const juce::String& activeName)
{
    const juce::String fallback ("My Preset");
    const auto name = activeName.trim();

    if (name.isEmpty() || isFactoryPresetName (name))
        return fallback;

    juce::String text;

    // A user preset keeps its sub-folders, so that saving it again targets the same file.
    if (name.startsWithIgnoreCase ("User/"))
    {
        // Drops the five characters of "User/", so "User/Bass/Grind" gives "Bass/Grind". A bare
        // "User/" leaves nothing and ends in the fallback below.
        text = name.substring (5).trim();
    }
    else
    {
        juce::String category;

        // A failed split leaves text empty, so the whole name has to be put back.
        if (! splitPresetName (name, category, text))
            text = name;
    }

    text = text.trim();
    return text.isNotEmpty() ? text : fallback;
}

juce::String cleanUserPresetPath (const juce::String& typed, juce::String& reason)
{
    reason.clear();

    // Refused whole before it is split: the framework's text code misreads broken UTF-8 (a paste
    // can hand it over), and such a name must not reach the path code.
    if (const auto* bytes = typed.toRawUTF8(); ! XmlText::isWellFormedUtf8 (bytes, std::strlen (bytes)))
    {
        reason = PresetStore::invalidNameReason;
        return {};
    }

    juce::StringArray parts;

    // "Bass//Grind" yields an empty middle token, which is skipped, and the result is
    // "Bass/Grind".
    for (const auto& part : juce::StringArray::fromTokens (typed, "/", ""))
    {
        if (part.trim().isEmpty())
            continue;

        const auto clean = PresetStore::sanitisePresetName (part, reason);

        // One bad part refuses the whole path, and the loop stops so that no later part replaces
        // its reason.
        if (clean.isEmpty())
            return {};

        parts.add (clean);
    }

    // Nothing but separators and blanks: the store's own verdict on the whole text.
    if (parts.isEmpty())
        return PresetStore::sanitisePresetName (typed, reason);

    return parts.joinIntoString ("/");
}

bool isReopenBlocked (juce::uint32 nowMs, juce::uint32 guardMs, juce::uint32 blockMs)
{
    // Signed and bounded by the block's length: a guard set just before the counter wraps still
    // holds after it, and a stale or never-set guard (0) never blocks for long.
    const auto remaining = (juce::int64) (juce::int32) (guardMs - nowMs);
    // With nowMs 0xFFFFFFF0 and guardMs 0x10 the difference is 32, so a block of 32 ms or more
    // still holds across the wrap. At the guard time itself it is 0 and the block has ended.
    return remaining > 0 && remaining <= (juce::int64) blockMs;
}
} // namespace PresetMenuRules
