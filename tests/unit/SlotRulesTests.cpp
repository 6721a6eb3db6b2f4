// The pure rules behind the slots: compare texts, the suppression window, tree helpers and
// snapshot acceptance.
#include <gtest/gtest.h>

#include "processor/ParameterIds.h"
#include "processor/RyxAudioProcessor.h"
#include "processor/SlotRules.h"
#include "processor/SlotTrees.h"

namespace
{
namespace Ids = ParameterIds;

// Exercises the SlotRules and SlotTrees functions mostly on hand-made input; only the range sweep
// creates a processor, to borrow its parameter ranges. paramTree turns id and value pairs into a
// tree, and paramIds reads the ids back in child order, so one comparison covers presence, order
// and duplicates. snapshotOfSize supplies blobs of an exact byte count for the limit in
// parseSnapshot. Formatted values are held against JUCE's own output, and the deadline cases
// against results worked out for a 32-bit counter that wraps. The tests share no state, so their
// order does not matter.
juce::ValueTree paramTree (std::initializer_list<std::pair<const char*, double>> params)
{
    juce::ValueTree tree ("RYXParamsV1");

    for (auto& [id, value] : params)
    {
        juce::ValueTree param ("PARAM");
        param.setProperty ("id", id, nullptr);
        param.setProperty ("value", value, nullptr);
        tree.appendChild (param, nullptr);
    }

    return tree;
}

juce::StringArray paramIds (const juce::ValueTree& tree)
{
    juce::StringArray ids;

    for (const auto& child : tree)
        ids.add (child.getProperty ("id").toString());

    return ids;
}

/** A snapshot of exactly the given size: a "RYXParamsV1" root padded by an attribute. */
juce::MemoryBlock snapshotOfSize (size_t wanted)
{
    juce::XmlElement xml ("RYXParamsV1");
    xml.setAttribute ("pad", juce::String());
    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (xml, blob);

    // The empty pad measured the fixed overhead, and each "x" adds one byte, so the second pass
    // lands exactly on wanted. wanted must be at least that overhead, because the subtraction is
    // unsigned.
    xml.setAttribute ("pad", juce::String::repeatedString ("x", (int) (wanted - blob.getSize())));
    juce::AudioProcessor::copyXmlToBinary (xml, blob);
    return blob;
}
}

//==============================================================================
TEST (SlotRules, CompareTextsMatchJuceFormatting)
{
    // The integer IDs round (halves to even, as juce::roundToInt does); the others keep two decimals.
    struct Case { const char* id; double value; const char* expected; };
    // 2.5 gives "2" but 3.5 gives "4", as a half goes to the even neighbour. With two decimals
    // 0.004 gives "0.00", so so small a change does not count as a difference.
    const Case cases[] = {
        { Ids::hpfHz, 10.0, "10" },          { Ids::hpfHz, 10.4, "10" },         { Ids::hpfHz, 10.6, "11" },
        { Ids::lpfHz, 19999.5, "20000" },    { Ids::globalMix, 2.5, "2" },       { Ids::globalMix, 3.5, "4" },
        { Ids::channelMode, 1.0, "1" },      { Ids::wetPolarity, 0.0, "0" },     { Ids::limiterButton, 2.0, "2" },
        { Ids::filterButton, 0.49, "0" },    { Ids::ryxDriveDb, 18.0, "18.00" }, { Ids::ryxDriveDb, 18.01, "18.01" },
        { Ids::inputGain, -30.0, "-30.00" }, { Ids::outputGain, 0.004, "0.00" }, { Ids::ryxAmount, 0.5, "0.50" },
        { Ids::ryxFreq, 5000.0, "5000.00" }, { Ids::msDelayForPhase, 5.999, "6.00" },
    };

    for (const auto& c : cases)
    {
        const auto text = SlotRules::formatValueForCompare (c.id, c.value).toString();
        EXPECT_EQ (text, c.expected) << c.id << " " << c.value;

        // This branch follows comparesAsInteger, so an id put in the wrong group could still agree
        // here; the literal texts in the table catch that.
        const auto viaJuce = SlotRules::comparesAsInteger (c.id) ? juce::String (juce::roundToInt (c.value))
                                                                 : juce::String (c.value, 2);
        EXPECT_EQ (text, viaJuce) << c.id << " " << c.value;
    }
}

TEST (SlotRules, CompareTextsAgreeWithJuceOverEveryRange)
{
    // Sweep each tracked parameter's range as the dirty test converts it, including float values
    // that sit on a rounding edge once promoted to double.
    RyxAudioProcessor processor;

    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);
        ASSERT_NE (ranged, nullptr);
        const auto id = ranged->getParameterID();

        // Steps through 2001 positions, from 0/2000 to 2000/2000, so both ends of the range are
        // included.
        for (int i = 0; i <= 2000; ++i)
        {
            const auto plain = ranged->getNormalisableRange().convertFrom0to1 ((float) i / 2000.0f);
            // plain stays a float until it is formatted, so both sides promote the same value to
            // double and meet the same rounding edge.
            const auto expected = SlotRules::comparesAsInteger (id) ? juce::String (juce::roundToInt (plain))
                                                                    : juce::String ((double) plain, 2);
            ASSERT_EQ (SlotRules::formatValueForCompare (id, plain).toString(), expected) << id << " " << plain;
        }
    }
}

TEST (SlotRules, NoDeadlineNeverSuppressesWhateverTheCounter)
{
    // The counter spends 2^31 .. 2^32 (day 25 to 50 after boot, repeating) in the range where the
    // signed difference (0 - now) is positive; a deadline of 0 must still mean none.
    constexpr juce::uint32 lateCounter = 0x80000000u + 5u;

    struct Case { juce::uint32 deadline, now; bool suppressed; };
    // With unsigned wrap-around, 150 - 0xffffff00 is 406, which is positive, so tracking is
    // suppressed; the reverse is -406 and it is not. A deadline equal to now gives 0: the window
    // is already over.
    const Case cases[] = {
        { 0, lateCounter, false },           { 0, 5, false },                 { 0, 0xffffffffu, false },
        { lateCounter + 100, lateCounter, true }, { lateCounter, lateCounter, false },
        { lateCounter - 1, lateCounter, false },
        { 150, 0xffffff00u, true },          // deadline past the wrap, counter just before it
        { 0xffffff00u, 150, false },         // deadline just before the wrap, counter past it
    };

    for (const auto& c : cases)
        EXPECT_EQ (SlotRules::isDirtyTrackingSuppressed (c.deadline, c.now), c.suppressed)
            << c.deadline << " at " << c.now;
}

TEST (SlotRules, DeadlinesAreNeverZeroAndOnlyRise)
{
    // A deadline lies 200 after the given time. 0xffffffff - 199 plus 200 wraps to 0, the value
    // for no deadline, so 1 is returned instead; 0xffffffff - 100 wraps to 99 and needs no
    // adjustment.
    EXPECT_EQ (SlotRules::makeSuppressDeadline (1000), 1200u);
    EXPECT_EQ (SlotRules::makeSuppressDeadline (0xffffffffu - 199u), 1u);   // would wrap to exactly 0
    EXPECT_EQ (SlotRules::makeSuppressDeadline (0xffffffffu - 100u), 99u);

    EXPECT_TRUE (SlotRules::shouldRaiseDeadline (0, 500));
    EXPECT_TRUE (SlotRules::shouldRaiseDeadline (400, 500));
    EXPECT_FALSE (SlotRules::shouldRaiseDeadline (500, 500));
    EXPECT_FALSE (SlotRules::shouldRaiseDeadline (600, 500));
    // From 0xfffffff0 to 100 is 116 steps forward, so 100 is the later deadline although its
    // number is smaller.
    EXPECT_TRUE (SlotRules::shouldRaiseDeadline (0xfffffff0u, 100));        // across the wrap
}

//==============================================================================
TEST (SlotTrees, ParamNodesAreRemovedAndCopiedAtTheTopLevelOnly)
{
    // Two bypassOn nodes prove that removal goes on after the first match, and "BypassOn" that ids
    // are case-sensitive.
    auto tree = paramTree ({ { "a", 1 }, { "bypassOn", 1 }, { "b", 2 }, { "bypassOn", 0 }, { "BypassOn", 3 } });
    auto nested = paramTree ({ { "bypassOn", 1 } });
    // A ValueTree node can have only one parent, so a copy is attached rather than the node that
    // nested owns.
    tree.getChild (0).appendChild (nested.getChild (0).createCopy(), nullptr);
    tree.setProperty ("isStateA", true, nullptr);
    tree.setProperty ("presetName", "User/X", nullptr);
    tree.setProperty ("other", 7, nullptr);

    SlotTrees::stripSlotMeta (tree);

    EXPECT_EQ (paramIds (tree), juce::StringArray ({ "a", "b", "BypassOn" }));
    EXPECT_EQ (tree.getChild (0).getNumChildren(), 1);   // deeper levels are not searched
    EXPECT_FALSE (tree.hasProperty ("isStateA"));
    EXPECT_FALSE (tree.hasProperty ("presetName"));
    EXPECT_TRUE (tree.hasProperty ("other"));

    const auto source = paramTree ({ { "x", 1 }, { "b", 9 }, { "b", 10 } });
    // The old "b" is removed and the first matching source node, value 9 rather than 10, is
    // appended, which moves "b" to the end.
    EXPECT_TRUE (SlotTrees::copyParamNode (source, tree, "b"));
    EXPECT_EQ (paramIds (tree), juce::StringArray ({ "a", "BypassOn", "b" }));
    EXPECT_EQ ((double) tree.getChild (2).getProperty ("value"), 9.0);

    // The source has no "a", so the result is false, yet the target's own "a" is gone: false does
    // not mean the tree is unchanged.
    EXPECT_FALSE (SlotTrees::copyParamNode (source, tree, "a"));
    EXPECT_EQ (paramIds (tree), juce::StringArray ({ "BypassOn", "b" }));
}

TEST (SlotTrees, SnapshotAcceptanceLimits)
{
    const juce::Identifier type ("RYXParamsV1");

    // Both blobs hold well-formed XML with the right root, so one byte alone separates acceptance
    // from refusal.
    EXPECT_TRUE (SlotTrees::parseSnapshot (snapshotOfSize (1048576), type).isValid());
    EXPECT_FALSE (SlotTrees::parseSnapshot (snapshotOfSize (1048577), type).isValid());
    EXPECT_FALSE (SlotTrees::parseSnapshot ({}, type).isValid());
    EXPECT_FALSE (SlotTrees::parseSnapshot (juce::MemoryBlock ("VC2!", 4), type).isValid());

    juce::XmlElement other ("SomethingElse");
    juce::MemoryBlock otherBlob;
    juce::AudioProcessor::copyXmlToBinary (other, otherBlob);
    EXPECT_FALSE (SlotTrees::parseSnapshot (otherBlob, type).isValid());
    // The same blob passes under its own type, which shows that the root name caused the refusal
    // before.
    EXPECT_TRUE (SlotTrees::parseSnapshot (otherBlob, "SomethingElse").isValid());
}

TEST (SlotTrees, DeeplyNestedSnapshotIsRefused)
{
    // JUCE's parser recurses per level: 300,000 levels would overflow the stack.
    juce::String text ("<RYXParamsV1>");
    // 13 + 300,000 * 3 is 900,013 bytes, below the 1,048,576 limit, so the size rule cannot be
    // what refuses this blob.
    text << juce::String::repeatedString ("<a>", 300000);

    juce::MemoryBlock blob;
    juce::MemoryOutputStream out (blob, false);
    // Builds the copyXmlToBinary frame by hand: the magic number, the text length in bytes, the
    // text and a closing zero byte.
    out.writeInt (0x21324356);
    out.writeInt ((int) text.getNumBytesAsUTF8());
    out << text;
    out.writeByte (0);
    // The stream may have grown the block beyond what was written; flush trims it, and is needed
    // here because out is still alive when blob is read.
    out.flush();

    EXPECT_FALSE (SlotTrees::parseSnapshot (blob, "RYXParamsV1").isValid());
}
