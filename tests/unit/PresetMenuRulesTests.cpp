// The pure rules of the editor's preset list and menu: scan order, grouping, the menu's rows and
// height, previous/next, the save dialog's prefill and name cleaning, and the reopen guard.
#include "editor/PresetMenuRules.h"
#include "processor/PresetStore.h"

#include <gtest/gtest.h>

namespace
{
using Kind = VeyDialog::PresetCalloutContent::RowKind;
using PresetMenuRules::Row;

juce::String fullNames (const std::vector<PresetEntry>& entries)
{
    juce::StringArray s;
    for (const auto& e : entries)
        s.add (e.fullName);
    return s.joinIntoString (" | ");
}

/** "[KEY]" for a folder (its label), the label with "*" when current for a preset, "-", "save",
    "delete" for the rest. */
juce::String describe (const std::vector<Row>& rows)
{
    juce::StringArray s;
    for (const auto& r : rows)
    {
        switch (r.kind)
        {
            case Kind::folderHeader: s.add ("[" + r.label + "]"); break;
            case Kind::preset:       s.add (r.label + (r.isCurrent ? "*" : "")); break;
            case Kind::separator:    s.add ("-"); break;
            case Kind::saveAction:   s.add ("save"); break;
            case Kind::deleteAction: s.add ("delete"); break;
            default:                 s.add ("?"); break;
        }
    }
    return s.joinIntoString (" ");
}

std::vector<Row> rowsFor (const juce::StringArray& storeNames, const juce::String& active = {})
{
    return PresetMenuRules::buildMenuRows (PresetMenuRules::groupPresetEntries (PresetMenuRules::buildPresetEntries (storeNames)), active);
}
} // namespace

TEST (PresetListRules, ScanOrderIsNaturalIgnoringCaseWithTheFallbackAppended)
{
    const struct
    {
        juce::StringArray store;
        const char* expected;
    } cases[] {
        { {}, "Factory/Default" },
        { { "  ", "" }, "Factory/Default" },
        // Digits compare as numbers, case is ignored, and "Factory/Default" goes last when missing.
        { { "User/Preset 10", "User/preset 2", "Factory/Zed" }, "Factory/Zed | User/preset 2 | User/Preset 10 | Factory/Default" },
        { { "User/beta", "User/Alpha", "User/gamma" }, "User/Alpha | User/beta | User/gamma | Factory/Default" },
        // Present in any case: sorted in, not appended again.
        { { "User/A", "factory/default" }, "factory/default | User/A" },
        // Names are trimmed; a name without a folder stays whole.
        { { "  User/Kick  ", "Loose" }, "Loose | User/Kick | Factory/Default" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (fullNames (PresetMenuRules::buildPresetEntries (c.store)), juce::String (c.expected)) << c.store.joinIntoString (",");

    const auto entries = PresetMenuRules::buildPresetEntries ({ "User/Bass/Grind", "Factory/Fat Snare", "Loose" });
    ASSERT_EQ (entries.size(), 4u);
    EXPECT_EQ (entries[0].displayName, "Fat Snare");
    EXPECT_TRUE (entries[0].isFactory);
    EXPECT_EQ (entries[1].displayName, "Loose");
    EXPECT_EQ (entries[2].displayName, "Grind");
    EXPECT_FALSE (entries[2].isFactory);
    EXPECT_EQ (entries[3].displayName, "Default");
    EXPECT_TRUE (entries[3].isFactory);
}

TEST (PresetListRules, MenuRowsGroupByTopFolderWithFactoryFirst)
{
    const struct
    {
        juce::StringArray store;
        const char* active;
        const char* expected;
    } cases[] {
        // The store lists nothing: one folder with the fallback, then the three fixed rows.
        { {}, "", "[FACTORY] Default - save delete" },
        // Sub-folders fold into their top folder, listed by their last part; the tick ignores case.
        { { "User/Bass/Grind", "User/Amp", "Factory/Default" }, "user/bass/GRIND",
          "[FACTORY] Default [USER] Amp Grind* - save delete" },
        // Factory in any case comes first; other folders in natural order; "User" and "user" are two.
        { { "Zeta/A", "user/B", "User/C", "factory/D", "Alpha/E", "factory/default" }, "",
          "[FACTORY] D default [ALPHA] E [USER] C [USER] B [ZETA] A - save delete" },
        // Names without a folder go below under "USER PRESETS", ordered by name.
        { { "loose 10", "Loose 9", "Factory/Default" }, "Loose 9",
          "[FACTORY] Default [USER PRESETS] Loose 9* loose 10 - save delete" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (describe (rowsFor (c.store, c.active)), juce::String (c.expected)) << c.store.joinIntoString (",");

    // Folder rows carry the key the content collapses by; presets their full name for loading.
    const auto rows = rowsFor ({ "User/Bass/Grind" });
    EXPECT_EQ (rows[0].name, "Factory");
    EXPECT_EQ (rows[2].name, "User");
    EXPECT_EQ (rows[3].name, "User/Bass/Grind");

    // Grouping on its own: an empty list still yields the fallback entry.
    const auto empty = PresetMenuRules::groupPresetEntries ({});
    EXPECT_TRUE (empty.categories.empty());
    ASSERT_EQ (empty.uncategorised.size(), 1u);
    EXPECT_EQ (empty.uncategorised[0].fullName, "Factory/Default");
}

TEST (PresetListRules, MenuHeightFollowsTheVisibleRows)
{
    // Factory, Default, User, 14 presets and the three fixed rows: 20 rows.
    juce::StringArray twenty;
    for (int i = 1; i <= 14; ++i)
        twenty.add ("User/P" + juce::String (i));

    const struct
    {
        juce::StringArray store;
        std::map<juce::String, bool> expanded;
        int visible, height;
    } cases[] {
        { {}, {}, 5, 148 },
        { { "Factory/Default", "User/A", "User/B" }, {}, 8, 232 },
        // 20 visible rows: the box stops at 14 rows and the list scrolls.
        { twenty, {}, 20, 400 },
        // The same list with "User" collapsed: Factory, Default, User, three fixed rows.
        { twenty, { { "User", false } }, 6, 176 },
        { twenty, { { "User", true }, { "Factory", false } }, 19, 400 },
    };

    for (const auto& c : cases)
    {
        const auto visible = PresetMenuRules::countVisibleRows (rowsFor (c.store), c.expanded);
        EXPECT_EQ (visible, c.visible) << c.store.size();
        EXPECT_EQ (VeyDialog::PresetCalloutContent::menuHeightFor (visible), c.height) << c.store.size();
    }
}

TEST (PresetListRules, StepWrapsInScanOrder)
{
    // Scan order: User/A, User/B, User/C, Factory/Default (appended).
    const auto entries = PresetMenuRules::buildPresetEntries ({ "User/C", "User/A", "User/b" });
    const auto single = PresetMenuRules::buildPresetEntries ({});

    const struct
    {
        const std::vector<PresetEntry>& list;
        const char* current;
        int direction;
        int expected;
    } cases[] {
        { entries, "User/A", +1, 1 },
        { entries, "user/B", +1, 2 },
        { entries, "User/C", +1, 3 },            // the last user preset steps to the appended default
        { entries, "Factory/Default", +1, 0 },   // and the default wraps to the first entry
        { entries, "User/A", -1, 3 },
        { entries, "  User/C  ", -1, 1 },
        { entries, "User/Gone", +1, 1 },         // not listed: as if on the first entry
        { entries, "User/Gone", -1, 3 },
        { entries, "", +1, 1 },
        { single, "Factory/Default", +1, 0 },
        { single, "Factory/Default", -1, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetMenuRules::steppedIndex (c.list, c.current, c.direction), c.expected) << c.current << " " << c.direction;

    EXPECT_EQ (PresetMenuRules::steppedIndex ({}, "User/A", +1), -1);
}

TEST (PresetSaveRules, PrefillKeepsTheSubFoldersOfAUserPreset)
{
    const struct
    {
        const char* active;
        const char* prefill;
    } cases[] {
        { "User/Bass/Grind", "Bass/Grind" },
        { "user/Kick", "Kick" },
        { "  User/Deep/Er/Still  ", "Deep/Er/Still" },
        { "Factory/Default", "My Preset" },
        { "factory/Fat Snare", "My Preset" },
        { "", "My Preset" },
        { "User/", "My Preset" },
        { "Loose", "Loose" },
        { "Other/Sub/Name", "Name" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetMenuRules::savePrefill (c.active), juce::String (c.prefill)) << c.active;
}

TEST (PresetSaveRules, TypedNamesAreCleanedPartByPart)
{
    const juce::String seventy ("1234567890123456789012345678901234567890123456789012345678901234567890");
    const auto invalid = juce::String (PresetStore::invalidNameReason);
    const auto reserved = juce::String (PresetStore::reservedNameReason);

    const struct
    {
        juce::String typed, name, reason;
    } cases[] {
        { "My Preset", "My Preset", {} },
        { "  Bass/Grind  ", "Bass/Grind", {} },
        { "Bass//Grind/", "Bass/Grind", {} },
        { "Bass\\Grind", "Bass Grind", {} },          // a backslash is no separator
        { "a: b?.vey", "a b", {} },
        { ".vey", {}, invalid },
        { "...", {}, invalid },
        { "", {}, invalid },
        { " / ", {}, invalid },
        { "Bass/..", {}, invalid },                   // no part may climb out
        { "../Factory/Default", {}, invalid },
        { "con", {}, reserved },
        { "Bass/COM1", {}, reserved },
        { seventy, seventy.substring (0, 64), {} },
        { "Bass/" + seventy, "Bass/" + seventy.substring (0, 64), {} },
    };

    for (const auto& c : cases)
    {
        juce::String reason ("stale");
        EXPECT_EQ (PresetMenuRules::cleanUserPresetPath (c.typed, reason), c.name) << c.typed;
        EXPECT_EQ (reason, c.reason) << c.typed;
    }
}

TEST (PresetMenuReopenGuard, HoldsForItsLengthAcrossTheCounterWrap)
{
    constexpr juce::uint32 block = 220;
    constexpr juce::uint32 nearWrap = 0xffffffffu - 100u;

    const struct
    {
        juce::uint32 guard, now;
        bool blocked;
    } cases[] {
        { 1000 + block, 1000, true },
        { 1000 + block, 1000 + block - 1, true },
        { 1000 + block, 1000 + block, false },
        { 1000 + block, 5000, false },
        // Set 100 ms before the wrap: the guard time has wrapped past zero, the counter not yet.
        { nearWrap + block, nearWrap, true },
        { nearWrap + block, nearWrap + 150, true },   // the counter has wrapped too
        { nearWrap + block, nearWrap + block, false },
        // Never set: no block, early or late in the counter's range.
        { 0, 5, false },
        { 0, 0x90000000u, false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetMenuRules::isReopenBlocked (c.now, c.guard, block), c.blocked) << c.guard << " at " << c.now;
}
