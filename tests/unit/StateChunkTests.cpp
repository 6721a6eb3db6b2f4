// The host state chunk "RYXStateV1": format, round trip, limits, fallbacks and bad input.
#include "SlotFixture.h"

#include "processor/StateChunkRules.h"

#include <random>

namespace
{
namespace Ids = ParameterIds;

// Covers the saved chunk at two levels. The StateChunkRules tests pass texts straight to the
// parsing rules, while the StateChunk tests drive a whole processor: they save, alter the XML,
// restore, and then look at the active slot, live values and slot blobs. editedChunk starts from
// the instance's own output, so whatever an edit leaves alone still matches that instance.
// snapshotWith makes a slot snapshot with one recognisable value, which later tells whether the
// slot was really loaded. A literal chunk at the end pins the format, since a round trip alone
// would not notice save and restore changing together.
class StateChunk : public SlotFixture
{
protected:
    /** The instance's own chunk with one attribute or child text changed. */
    juce::MemoryBlock editedChunk (const std::function<void (juce::XmlElement&)>& edit)
    {
        auto xml = chunkXml (save());
        edit (*xml);
        return chunkFrom (*xml);
    }

    // The tag must exist, because the child is used without a null check. JUCE keeps text as child
    // elements, so the old ones are deleted first; otherwise getAllSubText would return the old
    // and new text joined together.
    static void setChildText (juce::XmlElement& xml, const char* tag, const juce::String& text)
    {
        auto* child = xml.getChildByName (tag);
        child->deleteAllChildElements();
        child->addTextElement (text);
    }

    // Works on the deep copy that copyState returns, so the live parameter does not move. plain is
    // in the parameter's own units, not normalised, and id must name a node in the tree.
    juce::MemoryBlock snapshotWith (const char* id, float plain)
    {
        auto tree = processor.parameterState.copyState();
        tree.getChildWithProperty ("id", id).setProperty ("value", plain, nullptr);
        return blobOf (tree);
    }
};

// Copies the fixed-size baseline into a vector so that it compares directly with the expected
// lists.
std::vector<float> baselineOf (const StateChunkRules::Baseline& values)
{
    return { values.begin(), values.end() };
}
}

//==============================================================================
TEST (StateChunkRules, BaselineTextsParseAsWritten)
{
    struct Case { const char* text; std::vector<float> expected; };
    // A baseline has 13 places. An empty or non-numeric field reads as 0 but keeps its position,
    // so "0.5,,0.25" puts 0.25 at index 2. Missing fields become 0, and fields after the
    // thirteenth, here 14 and 15, are dropped.
    const Case cases[] = {
        { "0.5,,0.25", { 0.5f, 0, 0.25f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "1.7", { 1.7f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },                    // not clamped
        { "abc,0.3,x1", { 0, 0.3f, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { "", std::vector<float> (13, 0.0f) },
        { "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15", { 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 } },
        { ",,,,,,,,,,,,0.75", { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.75f } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (baselineOf (StateChunkRules::parseBaseline (c.text)), c.expected) << "'" << c.text << "'";

    StateChunkRules::Baseline values {};
    values[0] = 0.5f;
    values[12] = 1.0f;
    // The text has nine decimals per value and no spaces. 0.5 and 1.0 are exact both in binary and
    // in nine decimals, so the round trip below can demand strict equality.
    const auto text = StateChunkRules::formatBaseline (values);
    EXPECT_EQ (text, "0.500000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,"
                     "0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,1.000000000");
    EXPECT_EQ (baselineOf (StateChunkRules::parseBaseline (text)), baselineOf (values));
}

TEST (StateChunkRules, IsStateASpellings)
{
    struct Case { bool present; const char* value; bool slotA; };
    // A missing attribute means slot A, but a present and empty one means slot B. In the other
    // cases the first non-blank character decides: "10" and "  t" select A, while "2" and " 0"
    // select B.
    const Case cases[] = {
        { false, "", true },     { true, "1", true },      { true, "true", true },  { true, "True", true },
        { true, "yes", true },   { true, "Y", true },      { true, "  t", true },   { true, "10", true },
        { true, "0", false },    { true, "false", false }, { true, "no", false },   { true, "N", false },
        { true, "", false },     { true, "2", false },     { true, "x", false },    { true, " 0", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (StateChunkRules::wantsSlotA (c.present, c.value), c.slotA) << c.present << " '" << c.value << "'";
}

TEST (StateChunkRules, Base64SizeIsCheckedBeforeDecoding)
{
    const auto valid = juce::MemoryBlock ("snapshot", 8).toBase64Encoding();   // "8.<11 chars>"

    struct Case { juce::String text; int size; };
    // The count before the dot must agree with the number of characters after it, at six bits per
    // character. For 1048577 bytes that is 8388616 / 6, rounded up to 1398103, so that row has a
    // consistent length and fails only because its count is one over the limit. "0.", the text
    // saved for an empty slot, is not accepted as a snapshot either.
    const Case cases[] = {
        { valid, 8 },
        { "-1.", -1 },                                   // fromBase64Encoding would ask for SIZE_MAX bytes
        { "2000000000.AAAA", -1 },                       // a 2 GB block from 15 characters
        { "1048577." + juce::String::repeatedString ("A", 1398103), -1 },
        { "0.", -1 },
        { "+8." + valid.fromFirstOccurrenceOf (".", false, false), -1 },
        { " 8." + valid.fromFirstOccurrenceOf (".", false, false), -1 },
        { "8" + valid.fromFirstOccurrenceOf (".", false, false), -1 },   // no dot
        { valid.dropLastCharacters (1), -1 },            // too short for its count
        { valid + "A", -1 },                             // too long for its count
        { valid.replaceCharacter ('.', '.').replaceSection (4, 1, "*"), -1 },   // outside the alphabet
        { "00000008." + valid.fromFirstOccurrenceOf (".", false, false), -1 },   // more than seven digits
    };

    for (const auto& c : cases)
        EXPECT_EQ (StateChunkRules::checkedBase64Size (c.text), c.size) << c.text.substring (0, 40);

    juce::MemoryBlock decoded;
    EXPECT_TRUE (StateChunkRules::decodeSlotBlobText (valid, decoded));
    EXPECT_EQ (decoded, juce::MemoryBlock ("snapshot", 8));

    // Exactly one mebibyte is accepted; the text limit is checked first.
    juce::MemoryBlock big (1048576, true);
    // One mebibyte takes 1398102 characters plus the "1048576." prefix, 1398110 in all, which is
    // well inside the text limit of 2097152.
    EXPECT_TRUE (StateChunkRules::decodeSlotBlobText (big.toBase64Encoding(), decoded));
    EXPECT_EQ (decoded.getSize(), 1048576u);
    EXPECT_FALSE (StateChunkRules::decodeSlotBlobText (juce::String::repeatedString ("A", 2097153), decoded));
    // decoded still held the mebibyte from the previous call, so this shows that a failed decode
    // clears its output rather than leaving old data behind.
    EXPECT_TRUE (decoded.isEmpty());
}

//==============================================================================
TEST_F (StateChunk, SavedElementHasItsAttributesInOrder)
{
    // Preparing fills both slots; the loop at the end needs a stored blob for each, and slot B
    // would otherwise be empty.
    prepare (48000.0, 512);
    // Only two baseline values are given; the remaining eleven are zero, but are still written out
    // as fields.
    processor.setSlotMeta (1, "User/B", true, true, { 0.5f, 0.25f });
    processor.uiShortcutsEnabled = false;

    const auto xml = chunkXml (save());
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "RYXStateV1");

    const juce::StringArray expected { "isStateA", "uiShortcutsEnabled", "slotPresetA", "slotPresetB", "slotDirtyA",
                                       "slotDirtyB", "slotHasBaselineA", "slotHasBaselineB", "slotBaselineA01",
                                       "slotBaselineB01", "pluginVersion" };
    juce::StringArray names;

    for (int i = 0; i < xml->getNumAttributes(); ++i)
        names.add (xml->getAttributeName (i));

    // Compares the whole list, so an added, missing, renamed or reordered attribute fails the
    // test.
    EXPECT_EQ (names, expected);
    EXPECT_EQ (xml->getStringAttribute ("isStateA"), "1");
    EXPECT_EQ (xml->getStringAttribute ("uiShortcutsEnabled"), "0");
    EXPECT_EQ (xml->getStringAttribute ("slotPresetA"), "Factory/Default");
    EXPECT_EQ (xml->getStringAttribute ("slotPresetB"), "User/B");
    EXPECT_EQ (xml->getStringAttribute ("slotDirtyB"), "1");
    EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), "1.2.0");
    EXPECT_TRUE (xml->getStringAttribute ("slotBaselineB01").startsWith ("0.500000000,0.250000000,0.000000000,"));

    for (const auto* name : { "slotBaselineA01", "slotBaselineB01" })
    {
        juce::StringArray values;
        values.addTokens (xml->getStringAttribute (name), ",", "");
        ASSERT_EQ (values.size(), 13) << name;

        // Counts the digits after the decimal point, so a value written in a shorter form would
        // fail even though it parses to the same number.
        for (const auto& v : values)
            EXPECT_EQ (v.fromFirstOccurrenceOf (".", false, false).length(), 9) << v;
    }

    ASSERT_EQ (xml->getNumChildElements(), 2);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "STATE_A");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "STATE_B");

    for (int slot = 0; slot < 2; ++slot)
    {
        juce::MemoryBlock decoded, stored;
        ASSERT_TRUE (decoded.fromBase64Encoding (xml->getChildElement (slot)->getAllSubText()));
        ASSERT_TRUE (processor.getSlotBlob (slot, stored));
        // The element text must decode to the very bytes the slot holds, with no second conversion
        // in between.
        EXPECT_EQ (decoded, stored) << slot;
        EXPECT_EQ (decoded.toString().indexOf ("bypassOn"), -1);
    }
}

TEST_F (StateChunk, EmptySlotIsWrittenAsZeroDot)
{
    const auto xml = chunkXml (save());   // not prepared: slot B is empty
    // The text is a byte count of zero, the dot, and no characters.
    EXPECT_EQ (xml->getChildByName ("STATE_B")->getAllSubText(), "0.");
}

TEST_F (StateChunk, RoundTripRestoresSlotsNamesFlagsAndKeepsTheBypass)
{
    prepare (48000.0, 512);
    // Set while slot A is active, so the value has to survive the switch to B, the save, the
    // restore and a switch back before it is read at the end.
    setPlain (Ids::ryxDriveDb, 27.0f);
    processor.setSlotPresetName (0, "User/A side");
    processor.switchToStateB();
    // Changed after the switch, so it belongs to slot B and makes that slot dirty, as the
    // assertion below requires.
    setPlain (Ids::hpfHz, 400.0f);
    processor.setSlotPresetName (1, "Factory/Fat Snare");
    processor.uiShortcutsEnabled = false;
    ASSERT_TRUE (processor.isSlotDirty (1));
    const auto liveB = allPlainValues();
    const auto baselineA = processor.getSlotBaseline (0);
    const auto chunk = save();

    RyxAudioProcessor other;
    // The saving instance has its bypass off. Turning it on here makes the two differ, so a
    // restore that overwrote the bypass would be noticed.
    other.parameterState.getParameter (Ids::bypassOn)->setValueNotifyingHost (1.0f);
    other.setStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (other.getActiveSlot(), 1);
    EXPECT_FALSE (other.uiShortcutsEnabled.load());
    EXPECT_TRUE (other.isSlotDirty (1));
    EXPECT_EQ (other.isSlotDirty (0), processor.isSlotDirty (0));
    EXPECT_EQ (other.getSlotBaseline (0), baselineA);

    juce::String a, b;
    other.getSlotPresetNames (a, b);
    EXPECT_EQ (a, "User/A side");
    EXPECT_EQ (b, "Factory/Fat Snare");

    for (const auto& [id, value] : liveB)
    {
        auto* p = other.parameterState.getParameter (id);
        // getValue returns the normalised 0 to 1 value, while liveB holds plain units, so it is
        // converted before the comparison.
        const auto restored = p->convertFrom0to1 (p->getValue());
        EXPECT_FLOAT_EQ (restored, id == Ids::bypassOn ? 1.0f : value) << id;
    }

    // Switching replaces the live values, so it has to come after the checks on slot B.
    other.switchToStateA();
    auto* drive = other.parameterState.getParameter (Ids::ryxDriveDb);
    EXPECT_FLOAT_EQ (drive->convertFrom0to1 (drive->getValue()), 27.0f);
}

TEST_F (StateChunk, SaveKeepsTheStoredSnapshotWhenTheCaptureIsEmpty)
{
    // A capture comes out empty when the tree cannot be written (here: no tree at all).
    prepare (48000.0, 512);
    setPlain (Ids::ryxDriveDb, 31.0f);
    juce::MemoryBlock before;
    ASSERT_TRUE (processor.getSlotBlob (0, before));
    save();   // stores the live slot

    // Copying a ValueTree shares the node instead of cloning it, so liveTree keeps the real
    // parameter tree alive while the state is empty.
    const auto liveTree = processor.parameterState.state;
    processor.parameterState.state = juce::ValueTree();
    const auto xml = chunkXml (save());
    // Put back before the ASSERT below, which would leave the test early on failure with the
    // processor still without a tree.
    processor.parameterState.state = liveTree;

    juce::MemoryBlock written;
    ASSERT_TRUE (written.fromBase64Encoding (xml->getChildByName ("STATE_A")->getAllSubText()));
    EXPECT_EQ (written, before);
}

//==============================================================================
TEST_F (StateChunk, DamagedStateAFallsBackToStateB)
{
    prepare (48000.0, 512);
    const auto chunk = editedChunk ([this] (juce::XmlElement& xml)
    {
        xml.setAttribute ("isStateA", "1");
        // 40 bytes would need 54 characters, but only seven follow the dot, so the text is refused
        // although the chunk names A as the active slot.
        setChildText (xml, "STATE_A", "40.garbage");
        setChildText (xml, "STATE_B", snapshotWith (Ids::ryxDriveDb, 9.0f).toBase64Encoding());
    });

    restore (chunk);

    // The fallback changes the active slot as well as the values: B is now live, in spite of the
    // isStateA attribute.
    EXPECT_EQ (processor.getActiveSlot(), 1);
    EXPECT_FALSE (processor.isStateA.load());
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 9.0f);
    juce::MemoryBlock blob;
    // The slot does not keep the snapshot it had before the restore; damaged text leaves it empty.
    EXPECT_FALSE (processor.getSlotBlob (0, blob));
}

TEST_F (StateChunk, MissingStateBLeavesItEmptyAndLowerCaseRootIsAccepted)
{
    prepare (48000.0, 512);
    const auto chunk = editedChunk ([this] (juce::XmlElement& xml)
    {
        xml.setTagName ("ryxstatev1");
        // With the attribute missing the choice defaults to slot A, which is the only slot text
        // left in this chunk.
        xml.removeAttribute ("isStateA");
        xml.removeChildElement (xml.getChildByName ("STATE_B"), true);
        setChildText (xml, "STATE_A", snapshotWith (Ids::ryxDriveDb, 4.0f).toBase64Encoding());
    });

    restore (chunk);
    EXPECT_EQ (processor.getActiveSlot(), 0);
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 4.0f);

    // Switching to an empty slot is refused: the active slot and the live values both stay as they
    // were.
    processor.switchToStateB();
    EXPECT_EQ (processor.getActiveSlot(), 0);
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 4.0f);
}

TEST_F (StateChunk, ChunkSizeLimitIsExact)
{
    // A valid chunk padded past its XML: the reader ignores the padding, only the size decides.
    prepare (48000.0, 512);
    auto chunk = editedChunk ([this] (juce::XmlElement& xml)
    {
        // 13 differs from the live drive value of 18, so the drive alone tells whether a chunk was
        // accepted.
        setChildText (xml, "STATE_A", snapshotWith (Ids::ryxDriveDb, 13.0f).toBase64Encoding());
    });

    // 4194305 is four mebibytes plus one. The later call shrinks the same block by a single byte,
    // so the XML and its header are identical in both attempts.
    chunk.setSize (4194305, true);
    restore (chunk);
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 18.0f);

    chunk.setSize (4194304, true);
    restore (chunk);
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 13.0f);
}

TEST_F (StateChunk, BadChunksLeaveTheInstanceUnchanged)
{
    prepare (48000.0, 512);
    setPlain (Ids::ryxDriveDb, 22.0f);
    processor.setSlotPresetName (0, "User/Keep");
    const auto good = save();

    // The fixed seed gives the same bytes in every run, so a failure can be reproduced.
    std::mt19937 rng (7);
    juce::MemoryBlock randomBytes (4096);

    for (size_t i = 0; i < randomBytes.getSize(); ++i)
        randomBytes[i] = (char) rng();

    auto magicThenRandom = randomBytes;
    // The first eight bytes are the magic number and the text length. Taking them from a good
    // chunk gets this case past the header, leaving the XML parsing to refuse it.
    std::memcpy (magicThenRandom.getData(), good.getData(), 8);

    juce::XmlElement wrongRoot ("RYXParamsV1");
    juce::String deep ("<RYXStateV1>");
    // 12 + 1,000,000 * 3 is 3,000,012 bytes, below the 4,194,304 chunk limit, so the nesting has
    // to be refused and not the size.
    deep << juce::String::repeatedString ("<a>", 1000000);

    const std::pair<const char*, juce::MemoryBlock> cases[] = {
        { "random bytes", randomBytes },
        { "header then random bytes", magicThenRandom },
        { "truncated", juce::MemoryBlock (good.getData(), good.getSize() / 2) },
        { "header only", juce::MemoryBlock (good.getData(), 8) },
        { "wrong root", chunkFrom (wrongRoot) },
        { "deeply nested", [&] { juce::MemoryBlock b; juce::MemoryOutputStream o (b, false);
                                 // The flush must come before the return: b is returned while the
                                 // stream still exists, and until then the block may be longer
                                 // than the written data.
                                 o.writeInt (0x21324356); o.writeInt ((int) deep.getNumBytesAsUTF8()); o << deep; o.writeByte (0); o.flush(); return b; }() },
        { "one byte", juce::MemoryBlock ("V", 1) },
    };

    for (const auto& [name, chunk] : cases)
    {
        EXPECT_NO_THROW (restore (chunk)) << name;
        // Comparing complete chunks covers parameters, names, flags, baselines and both slots at
        // once. It runs after each case, so the failing one is named.
        EXPECT_EQ (save(), good) << name;
    }

    // Calls the host entry point directly, because a null pointer or a negative size cannot be
    // expressed as a memory block.
    EXPECT_NO_THROW (processor.setStateInformation (nullptr, 100));
    EXPECT_NO_THROW (processor.setStateInformation (good.getData(), 0));
    EXPECT_NO_THROW (processor.setStateInformation (good.getData(), -5));
    EXPECT_EQ (save(), good);
}

TEST_F (StateChunk, BadSlotTextsEmptyTheSlotAndNeverThrow)
{
    // Names, flags and baselines stay as the instance's own; only the slot texts are bad. The
    // live parameters and active slot stay, and each bad slot is left empty.
    prepare (48000.0, 512);
    // Set away from the default of 18, so a restore that quietly reset the parameters would show
    // up in the comparison.
    setPlain (Ids::ryxDriveDb, 22.0f);
    const auto live = allPlainValues();

    // The texts cover a negative count, a huge one, 2^32 - 1, a number beyond 64 bits, a count
    // without data, a count that is no number and a text without a dot.
    for (const juce::String text : { "-1.", "2000000000.AAAA", "4294967295.", "99999999999999999999.", "1.",
                                     "x.abc", "12" })
    {
        // Each round saves the same processor again, after the previous round's bad restore, so a
        // live value that had drifted would carry over and be caught.
        const auto chunk = editedChunk ([&] (juce::XmlElement& xml)
        {
            setChildText (xml, "STATE_A", text);
            setChildText (xml, "STATE_B", text);
        });

        EXPECT_NO_THROW (restore (chunk)) << text;
        EXPECT_EQ (allPlainValues(), live) << text;
        EXPECT_EQ (processor.getActiveSlot(), 0);

        juce::MemoryBlock blob;
        EXPECT_FALSE (processor.getSlotBlob (1, blob)) << text;
    }
}

TEST_F (StateChunk, NonNumericBaselinesReadAsZero)
{
    prepare (48000.0, 512);
    const auto chunk = editedChunk ([] (juce::XmlElement& xml)
    {
        // Gives five fields for thirteen places. Finding 0.5 at index 3 shows that the unreadable
        // and empty fields before it still take up their positions.
        xml.setAttribute ("slotBaselineA01", "abc,def,,0.5,nan?");
        xml.setAttribute ("slotHasBaselineA", "1");
        xml.setAttribute ("slotDirtyA", "yes");   // integer value 0: clean
    });

    EXPECT_NO_THROW (restore (chunk));
    const auto baseline = processor.getSlotBaseline (0);
    EXPECT_EQ (baseline[0], 0.0f);
    EXPECT_EQ (baseline[3], 0.5f);
    EXPECT_TRUE (processor.hasSlotBaseline (0));
    // The dirty test after the restore compares the live values against these zeros.
    EXPECT_TRUE (processor.isSlotDirty (0));
}

//==============================================================================
namespace
{
/** A chunk as this version writes it (the XML text inside the copyXmlToBinary frame), kept as a
    literal so that a change of the format or of the base-64 form breaks this test. Slot B is live
    and has no baseline; slot A is dirty. */
const char* const frozenChunkText =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><RYXStateV1 isStateA=\"0\" uiShortcutsEnabled=\"0\" "
        "slotPresetA=\"User/Frozen A\" slotPresetB=\"Factory/Fat Snare\" slotDirtyA=\"1\" slotDirtyB=\"0\" "
        "slotHasBaselineA=\"1\" slotHasBaselineB=\"0\" "
        "slotBaselineA01=\"0.500000000,0.450000000,0.350000000,0.500000000,0.424234000,0.000000000,0.000000000,0.000000000,1.000000000,0.000000000,0.000000000,1.000000000,0.000000000\" "
        "slotBaselineB01=\"0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000,0.000000000\" "
        "pluginVersion=\"1.2.0\"><STATE_A>"
        "549.VMjLgvg....O+fWarAhckI2bo8la8HRLt.iHfTlai8FYo41Y8HRUTYTK3HxO9viTYgETgIWXsMmUw3COPEjTA0DHoQVOhHWd"
        "3QjboYWYDIlHfXWXrUWY8HRLx3RMh7hO7.UPRETSfjFY8HBZvYFR5IBH1EFa0UVOhfCLt.iHu3COPEjTA0DHoQVOhjlavUGcGEVZ"
        "tIBH1EFa0UVOh.iKvHxK9vCTAIUPMARZj0iHuUGcvUGcGEVZtIBH1EFa0UVOhzxLtTiHu3COPEjTA0DHoQVOhHWd3ETauUmazIBH"
        "1EFa0UVOh.iKxTiHu3COPEjTA0DHoQVOhHWd3YjbkEmHfXWXrUWY8HBMz.iKvHxK9vCTAIUPMARZj0iHrkVaoQWYxITczQ2atIBH"
        "1EFa0UVOhDiKvHxK9vCTAIUPMARZj0iHlkFazUlbBUGcz8lah.hcgwVck0iHw3BLh7hO7.UPRETSfjFY8HBavYFR5IBH1EFa0UVO"
        "hDiLv.CLt.iHu3COPEjTA0DHoQVOhbWYzA0arElboQWdh.hcgwVck0iHw3BLh7hO7.UPRETSfjFY8HRayQTYrEVdF8lbPgVXyUlH"
        "fXWXrUWY8HRLtTiHu3COPEjTA0DHoQVOhbFauIVXr0TZ3IBH1EFa0UVOhfCLt.iHu3COPEjTA0DHoQVOhLFZg4lakwVSuQVYh.hc"
        "gwVck0iHw3BLh7hO77hTYgETgIWXsMmUw3C."
        "</STATE_A><STATE_B>"
        "548.VMjLgrg....O+fWarAhckI2bo8la8HRLt.iHfTlai8FYo41Y8HRUTYTK3HxO9viTYgETgIWXsMmUw3COPEjTA0DHoQVOhHWd"
        "3QjboYWYDIlHfXWXrUWY8HxLt.iHu3COPEjTA0DHoQVOhfFblgjdh.hcgwVck0iHw.iKvHxK9vCTAIUPMARZj0iHo4Fb0Q2Qgkla"
        "h.hcgwVck0iHv3BLh7hO7.UPRETSfjFY8Hxa0QGb0Q2Qgklah.hcgwVck0iHsLiK0HxK9vCTAIUPMARZj0iHxkGdA01a04Fch.hc"
        "gwVck0iHv3hL0HxK9vCTAIUPMARZj0iHxkGdFIWYwIBH1EFa0UVOhPCMv3BLh7hO7.UPRETSfjFY8HBao0VZzUlbBUGcz8lah.hc"
        "gwVck0iHw3BLh7hO7.UPRETSfjFY8HhYowFckImP0QGcu4lHfXWXrUWY8HRLt.iHu3COPEjTA0DHoQVOhvFblgjdh.hcgwVck0iH"
        "wHCLv.iKvHxK9vCTAIUPMARZj0iH2UFcP8FagIWZzkmHfXWXrUWY8HRLt.iHu3COPEjTA0DHoQVOhz1bDUFagkmQuIGTnE1bkIBH"
        "1EFa0UVOhDiK0HxK9vCTAIUPMARZj0iHmw1ahEFaMkFdh.hcgwVck0iH3.iKvHxK9vCTAIUPMARZj0iHigVXt4VYr0zajUlHfXWX"
        "rUWY8HRLt.iHu3COuHUVXAUXxEVayYUL9.."
        "</STATE_B></RYXStateV1>";
}

TEST_F (StateChunk, FrozenChunkOfThisVersionRestores)
{
    const juce::String text (frozenChunkText);
    juce::MemoryBlock chunk;
    juce::MemoryOutputStream out (chunk, false);
    // The frame is written by hand around the literal, so the test feeds in exactly these
    // characters and does not depend on the XML writer.
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    out.flush();

    // Set before the restore, so the two later checks show that neither restoring nor switching
    // slots changes the bypass.
    setPlain (Ids::bypassOn, 1.0f);
    restore (chunk);

    // The literal has isStateA="0", so slot B becomes live and the values that follow come from
    // its snapshot.
    EXPECT_EQ (processor.getActiveSlot(), 1);
    EXPECT_FALSE (processor.uiShortcutsEnabled.load());
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 3.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::outputGain), -3.5f);
    EXPECT_FLOAT_EQ (getPlain (Ids::globalMix), 80.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::channelMode), 1.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::bypassOn), 1.0f);

    juce::String a, b;
    processor.getSlotPresetNames (a, b);
    EXPECT_EQ (a, "User/Frozen A");
    EXPECT_EQ (b, "Factory/Fat Snare");
    EXPECT_TRUE (processor.isSlotDirty (0));
    EXPECT_TRUE (processor.hasSlotBaseline (1));   // taken on restore
    // A baseline taken from the values just restored equals them, so the slot starts out clean.
    EXPECT_FALSE (processor.isSlotDirty (1));
    // Index 1 is the second field of slotBaselineA01, 0.450000000, so slot A keeps the baseline
    // from the chunk while B gets a new one.
    EXPECT_FLOAT_EQ (processor.getSlotBaseline (0)[1], 0.45f);

    // Loads slot A's snapshot over the live values, so everything about slot B has to be checked
    // before this.
    processor.switchToStateA();
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 12.5f);
    EXPECT_FLOAT_EQ (getPlain (Ids::hpfHz), 80.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::bypassOn), 1.0f);
    EXPECT_TRUE (processor.isSlotDirty (0));   // its own baseline still applies
}
