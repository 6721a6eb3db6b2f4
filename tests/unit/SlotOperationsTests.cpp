// A/B slots on a real processor: switch, copy, reset, store, names, metadata and dirty tracking.
#include "SlotFixture.h"

#include "AllocationGuard.h"

namespace
{
namespace Ids = ParameterIds;

class SlotOperations : public SlotFixture
{
protected:
    // The first prepare copies the live values into slots that are still empty. Values set
    // afterwards belong to the live slot alone, which is how the tests make A and B differ.
    void prepareSlots() { prepare (48000.0, 512); }

    // The bypass is set apart from the other parameters because slot operations neither store it
    // nor change it.
    void setBypass (bool on) { setPlain (Ids::bypassOn, on ? 1.0f : 0.0f); }
};
}

//==============================================================================
TEST_F (SlotOperations, SwitchingRestoresEveryParameterButTheBypass)
{
    prepareSlots();   // fills both slots with the live (default) state
    setPlain (Ids::ryxDriveDb, 30.0f);
    setPlain (Ids::hpfHz, 250.0f);
    setPlain (Ids::channelMode, 1.0f);
    // Taken while the bypass is still as it was at the start. The loop after the return to A
    // therefore leaves the bypass out, as it is switched on in between.
    const auto slotA = allPlainValues();

    processor.switchToStateB();
    EXPECT_EQ (processor.getActiveSlot(), 1);
    EXPECT_FALSE (processor.isStateA.load());
    // Slot B was filled before the edits above, so it brings back the default drive of 18 and not
    // the 30 set in A.
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 18.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::channelMode), 0.0f);

    // Changed only while B is live. The last switch of this test finds -6 again only if leaving B
    // has stored its live values first.
    setPlain (Ids::outputGain, -6.0f);
    setBypass (true);

    processor.switchToStateA();
    EXPECT_EQ (processor.getActiveSlot(), 0);

    for (const auto& [id, value] : slotA)
        if (id != Ids::bypassOn)
            EXPECT_FLOAT_EQ (getPlain (id.toRawUTF8()), value) << id;

    EXPECT_FLOAT_EQ (getPlain (Ids::bypassOn), 1.0f);   // kept through the switch

    processor.switchToStateB();
    EXPECT_FLOAT_EQ (getPlain (Ids::outputGain), -6.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::bypassOn), 1.0f);
}

TEST_F (SlotOperations, SwitchingToTheLiveSlotIsSilentAndChangesNothing)
{
    prepareSlots();
    setPlain (Ids::ryxDriveDb, 30.0f);
    // Delivers whatever the drive change posted, so that the zero below speaks for the switch
    // alone.
    pumpMessages();

    processor.switchToStateA();
    EXPECT_EQ (pumpMessages(), 0);
    EXPECT_EQ (processor.getActiveSlot(), 0);
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 30.0f);
}

TEST_F (SlotOperations, SwitchToAnEmptySlotKeepsTheLiveSlot)
{
    // Before the first prepareToPlay slot B is empty: the switch fails but still refreshes A and
    // announces it.
    setPlain (Ids::ryxDriveDb, 30.0f);
    pumpMessages();

    processor.switchToStateB();

    EXPECT_EQ (processor.getActiveSlot(), 0);
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 30.0f);
    EXPECT_GE (pumpMessages(), 1);

    juce::MemoryBlock blob;
    EXPECT_FALSE (processor.getSlotBlob (1, blob));
    // An empty slot cannot be a copy source either: the call returns false and the live drive
    // stays at 30.
    EXPECT_FALSE (processor.copySlot (1, 0));
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 30.0f);
}

TEST_F (SlotOperations, FirstPrepareFillsOnlyEmptySlots)
{
    // A host restore before the first prepare must survive it.
    setPlain (Ids::ryxDriveDb, 30.0f);
    // The live state with a drive of 30 plays the part of the restored slot B.
    juce::MemoryBlock live;
    processor.captureStateBlob (live);
    ASSERT_TRUE (processor.storeSlotBlob (1, live));
    // Moves the live drive away from the stored one. If the prepare overwrote slot B, the value
    // read below would be 5 and not 30.
    setPlain (Ids::ryxDriveDb, 5.0f);

    prepareSlots();

    juce::ValueTree b;
    ASSERT_TRUE (processor.getSlotState (1, b));
    EXPECT_EQ ((float) b.getChildWithProperty ("id", Ids::ryxDriveDb).getProperty ("value"), 30.0f);
}

//==============================================================================
TEST_F (SlotOperations, CopyCasesClampAndCarryTheMetadata)
{
    prepareSlots();
    setPlain (Ids::ryxDriveDb, 24.0f);   // changed a moment before the copy
    processor.setSlotPresetName (0, "User/Lead");
    // A slot without a baseline is never dirty, so this also shows that slot A has one here
    // although the test took none.
    ASSERT_TRUE (processor.isSlotDirty (0));
    const auto baselineA = processor.getSlotBaseline (0);

    pumpMessages();
    EXPECT_TRUE (processor.copySlot (0, 0));   // same slot: nothing happens
    EXPECT_EQ (pumpMessages(), 0);

    EXPECT_TRUE (processor.copySlot (-5, 7));  // clamps to A -> B
    juce::ValueTree b;
    ASSERT_TRUE (processor.getSlotState (1, b));
    EXPECT_EQ ((float) b.getChildWithProperty ("id", Ids::ryxDriveDb).getProperty ("value"), 24.0f);

    juce::String nameA, nameB;
    processor.getSlotPresetNames (nameA, nameB);
    EXPECT_EQ (nameB, "User/Lead");
    // B takes over the dirty flag and the baseline together with the values. It is thus dirty
    // against A's old baseline, not clean against a new one taken at the copy.
    EXPECT_TRUE (processor.isSlotDirty (1));
    EXPECT_TRUE (processor.hasSlotBaseline (1));
    EXPECT_EQ (processor.getSlotBaseline (1), baselineA);
    EXPECT_EQ (processor.getActiveSlot(), 0);

    // Into the live slot: applied at once, bypass kept.
    setBypass (true);
    // From here the drive is 2 in A and still 24 in B from the copy above. B is then changed to
    // 11, A comes back with 2, and copying B into the live A has to bring 11 to the parameter at
    // once.
    setPlain (Ids::ryxDriveDb, 2.0f);
    processor.switchToStateB();
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 24.0f);
    setPlain (Ids::ryxDriveDb, 11.0f);
    processor.switchToStateA();
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 2.0f);
    EXPECT_TRUE (processor.copySlot (1, 0));
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 11.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::bypassOn), 1.0f);
}

TEST_F (SlotOperations, ResetGivesDefaultsNameAndCleanBaseline)
{
    prepareSlots();
    setPlain (Ids::ryxDriveDb, 33.0f);
    setPlain (Ids::lpfHz, 900.0f);
    setPlain (Ids::limiterButton, 2.0f);
    setBypass (true);
    processor.setSlotPresetName (0, "User/Thing");

    // Slot A is live, so the reset reaches the parameters directly. The bypass is the one value it
    // must leave alone, which is why it was switched on before.
    ASSERT_TRUE (processor.resetSlotToDefault (0));

    for (auto* p : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p);

        if (ranged->getParameterID() == Ids::bypassOn)
            EXPECT_FLOAT_EQ (ranged->getValue(), 1.0f);
        else
            EXPECT_FLOAT_EQ (ranged->getValue(), ranged->getDefaultValue()) << ranged->getParameterID();
    }

    juce::String nameA, nameB;
    processor.getSlotPresetNames (nameA, nameB);
    EXPECT_EQ (nameA, "Factory/Default");
    EXPECT_TRUE (processor.hasSlotBaseline (0));
    EXPECT_FALSE (processor.isSlotDirty (0));

    const auto baseline = processor.getSlotBaseline (0);
    // The loop pairs baseline[i] with tracked[i], so this list has to follow the baseline's own
    // order. A parameter added to the baseline needs its place here and a higher count in the
    // loop, or it goes unchecked.
    const char* tracked[] = { Ids::inputGain, Ids::outputGain, Ids::ryxDriveDb, Ids::ryxAmount, Ids::ryxFreq,
                              Ids::limiterButton, Ids::filterButton, Ids::hpfHz, Ids::lpfHz, Ids::wetPolarity,
                              Ids::msDelayForPhase, Ids::globalMix, Ids::channelMode };

    for (size_t i = 0; i < 13; ++i)
        EXPECT_FLOAT_EQ (baseline[i], processor.parameterState.getParameter (tracked[i])->getDefaultValue()) << tracked[i];

    // The inactive slot: stored, not applied.
    setPlain (Ids::ryxDriveDb, 7.0f);
    ASSERT_TRUE (processor.resetSlotToDefault (1));
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 7.0f);
    // The live drive stayed at 7 through the reset of B. Only the switch brings in the stored
    // default of 18.
    processor.switchToStateB();
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 18.0f);
}

//==============================================================================
TEST_F (SlotOperations, StoredSnapshotsAreCleanedAndCheckedBeforeUse)
{
    // copyState returns a separate copy, so the edits below do not reach the live parameters. The
    // two root properties are slot metadata that a stored snapshot must not carry.
    auto tree = processor.parameterState.copyState();
    tree.setProperty ("isStateA", 1, nullptr);
    tree.setProperty ("presetName", "User/Sneaky", nullptr);
    tree.getChildWithProperty ("id", Ids::ryxDriveDb).setProperty ("value", 3.0, nullptr);

    ASSERT_TRUE (processor.storeSlotBlob (1, blobOf (tree)));

    juce::ValueTree stored;
    ASSERT_TRUE (processor.getSlotState (1, stored));
    EXPECT_FALSE (stored.hasProperty ("isStateA"));
    EXPECT_FALSE (stored.hasProperty ("presetName"));
    // Storing also removes the bypass entry, so a snapshot has no bypass value to apply later. The
    // edited drive of 3 passes through unchanged.
    EXPECT_FALSE (stored.getChildWithProperty ("id", Ids::bypassOn).isValid());
    EXPECT_EQ ((float) stored.getChildWithProperty ("id", Ids::ryxDriveDb).getProperty ("value"), 3.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 18.0f);   // B is not live

    // Refused: empty, foreign type, garbage. Slot B keeps what it had.
    juce::XmlElement foreign ("Other");
    // The second blob is well-formed binary XML with the wrong root type, while the third cannot
    // be decoded at all. Its 15 bytes are the text without the terminating zero.
    const juce::MemoryBlock refused[] = { {}, blobOf (foreign), juce::MemoryBlock ("garbage!garbage", 15) };

    for (const auto& blob : refused)
    {
        EXPECT_FALSE (processor.isValidStateBlob (blob));
        EXPECT_FALSE (processor.storeSlotBlob (1, blob));
        EXPECT_FALSE (processor.applyStateBlob (blob));
    }

    // Reads the slot again after the three refusals: a failed store must not clear or partly
    // replace the earlier snapshot.
    ASSERT_TRUE (processor.getSlotState (1, stored));
    EXPECT_EQ ((float) stored.getChildWithProperty ("id", Ids::ryxDriveDb).getProperty ("value"), 3.0f);

    // Into the live slot it is applied, keeping the live bypass.
    setBypass (true);
    ASSERT_TRUE (processor.storeSlotBlob (0, blobOf (tree)));
    EXPECT_FLOAT_EQ (getPlain (Ids::ryxDriveDb), 3.0f);
    EXPECT_FLOAT_EQ (getPlain (Ids::bypassOn), 1.0f);
}

TEST_F (SlotOperations, ApplyNotifiesAndClearsItsFlagsEvenWhenItFails)
{
    pumpMessages();
    // An empty blob is refused, yet listeners still get one message.
    EXPECT_FALSE (processor.applyStateBlob ({}));
    EXPECT_EQ (pumpMessages(), 1);

    // The flags are down again: a change is tracked.
    processor.captureSlotBaseline (0);
    // The baseline holds the default drive of 18, so 20 makes the slot dirty, provided that
    // tracking is active again after the failed apply.
    setPlain (Ids::ryxDriveDb, 20.0f);
    EXPECT_TRUE (processor.isSlotDirty (0));
}

//==============================================================================
TEST_F (SlotOperations, PresetNamesAreTrimmedAndNeverEmpty)
{
    struct Case { const char* given; const char* stored; };
    // Trimming takes spaces and tabs from both ends but keeps inner spaces, so "  User/My Bass \t"
    // becomes "User/My Bass". A name with nothing left after trimming becomes the default name.
    const Case cases[] = { { "   ", "Factory/Default" }, { "", "Factory/Default" },
                           { "  User/My Bass \t", "User/My Bass" }, { "Factory/Fat Snare", "Factory/Fat Snare" } };

    for (const auto& c : cases)
    {
        juce::String a, b;
        processor.setSlotPresetName (1, c.given);
        processor.getSlotPresetNames (a, b);
        EXPECT_EQ (b, c.stored) << "'" << c.given << "'";

        // The same names go through the setter for both slots, this time into A. The fixed "x"
        // shows that B gets its own argument.
        processor.setSlotPresetNames (c.given, "x");
        processor.getSlotPresetNames (a, b);
        EXPECT_EQ (a, c.stored);
        EXPECT_EQ (b, "x");
    }

    processor.setSlotPresetName (99, "User/High");   // clamped to B
    juce::String a, b;
    processor.getSlotPresetNames (a, b);
    EXPECT_EQ (b, "User/High");
}

TEST_F (SlotOperations, SlotMetaFillsClampsAndNeedsABaselineToBeDirty)
{
    // Five values are given for a baseline of 13. The missing eight become 0, and each given one
    // is clamped to the range 0 to 1: -0.5 becomes 0 and 1.5 becomes 1.
    processor.setSlotMeta (1, " User/Meta ", true, true, { 0.1f, -0.5f, 1.5f, 0.4f, 0.5f });
    const auto baseline = processor.getSlotBaseline (1);
    const std::vector<float> expected { 0.1f, 0.0f, 1.0f, 0.4f, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ (baseline, expected);
    EXPECT_TRUE (processor.isSlotDirty (1));
    EXPECT_TRUE (processor.hasSlotBaseline (1));

    // With no values and only one of the two flags set, the slot ends up neither dirty nor with a
    // baseline, although it had both a moment ago.
    processor.setSlotMeta (1, "", true, false, {});
    EXPECT_FALSE (processor.isSlotDirty (1));
    EXPECT_FALSE (processor.hasSlotBaseline (1));

    juce::String a, b;
    processor.getSlotPresetNames (a, b);
    EXPECT_EQ (b, "Factory/Default");
}

//==============================================================================
TEST_F (SlotOperations, DirtyTestComparesRoundedTexts)
{
    // Each row: baseline taken at `from`, then the parameter moves to `to`.
    struct Case { const char* id; float from, to; bool dirty; };
    // The high-pass frequency and the mix compare as whole numbers: 10.4 still reads as 10 but
    // 10.6 reads as 11, and 99.6 reads as 100 but 99.4 as 99. The drive is finer, so a step of
    // 0.01 counts. The bypass is not tracked, so even a full change leaves the slot clean.
    const Case cases[] = {
        { Ids::hpfHz, 10.0f, 10.4f, false },          { Ids::hpfHz, 10.0f, 10.6f, true },
        { Ids::ryxDriveDb, 18.0f, 18.01f, true },     { Ids::ryxDriveDb, 18.0f, 18.0f, false },
        { Ids::channelMode, 0.0f, 1.0f, true },       { Ids::globalMix, 100.0f, 99.6f, false },
        { Ids::globalMix, 100.0f, 99.4f, true },      { Ids::ryxFreq, 1000.0f, 1001.0f, true },
        { Ids::bypassOn, 0.0f, 1.0f, false },
    };

    for (const auto& c : cases)
    {
        // A new processor for each row keeps the values and the baseline of one case out of the
        // next.
        RyxAudioProcessor fresh;
        auto* p = fresh.parameterState.getParameter (c.id);
        p->setValueNotifyingHost (p->convertTo0to1 (c.from));
        // The baseline has to be taken after the move to the start value. Otherwise that move
        // itself could make the slot dirty.
        fresh.captureSlotBaseline (0);
        ASSERT_FALSE (fresh.isSlotDirty (0));

        p->setValueNotifyingHost (p->convertTo0to1 (c.to));
        EXPECT_EQ (fresh.isSlotDirty (0), c.dirty) << c.id << " " << c.from << " -> " << c.to;
    }
}

TEST_F (SlotOperations, DirtyFlagFollowsThereAndBackAndIgnoresTheBypass)
{
    processor.captureSlotBaseline (0);
    pumpMessages();

    setPlain (Ids::channelMode, 1.0f);
    EXPECT_TRUE (processor.isSlotDirty (0));
    // One message for the change from clean to dirty. The way back to clean below gives one more.
    EXPECT_EQ (pumpMessages(), 1);

    setBypass (true);   // never changes the flag, in either state
    EXPECT_TRUE (processor.isSlotDirty (0));

    setPlain (Ids::channelMode, 0.0f);
    EXPECT_FALSE (processor.isSlotDirty (0));
    EXPECT_EQ (pumpMessages(), 1);

    // Nothing else is pending at this point, so the zero below shows that a bypass change posts no
    // message of its own.
    setBypass (false);
    EXPECT_FALSE (processor.isSlotDirty (0));
    EXPECT_EQ (pumpMessages(), 0);
}

TEST_F (SlotOperations, SlotWithoutBaselineIsNeverDirty)
{
    processor.setSlotMeta (0, "User/X", false, false, {});

    for (const auto* id : { Ids::ryxDriveDb, Ids::hpfHz, Ids::channelMode, Ids::globalMix })
    {
        setPlain (id, 3.0f);
        EXPECT_FALSE (processor.isSlotDirty (0)) << id;
    }

    // Asks for the comparison directly as well, not only through a parameter change. Without a
    // baseline the answer stays clean.
    processor.updateSlotDirty (0);
    EXPECT_FALSE (processor.isSlotDirty (0));
}

TEST_F (SlotOperations, SwitchTakesAMissingBaselineForTheIncomingSlot)
{
    prepareSlots();
    // The prepare gave slot B its values but no baseline.
    EXPECT_FALSE (processor.hasSlotBaseline (1));

    processor.switchToStateB();
    // The switch takes the baseline from the values it has just loaded, so B starts out clean and
    // later edits are measured from there.
    EXPECT_TRUE (processor.hasSlotBaseline (1));
    EXPECT_FALSE (processor.isSlotDirty (1));

    setPlain (Ids::msDelayForPhase, 1.0f);
    EXPECT_TRUE (processor.isSlotDirty (1));
    // Only the live slot follows parameter changes; A keeps the state it had when it was left.
    EXPECT_FALSE (processor.isSlotDirty (0));
}

//==============================================================================
TEST_F (SlotOperations, AutomationDoesNotAllocateInTheDirtyTest)
{
    // Warm up every path once (JUCE's listener lists, the first change message), then automate all
    // tracked parameters as a host's audio thread would. While the flag keeps its value nothing is
    // posted, so any allocation would be ours.
    processor.captureSlotBaseline (0);
    // Moves the drive off its baseline and leaves it there. The slot then stays dirty whatever the
    // other parameters do, so the flag never changes during the measured loop and no message is
    // posted.
    setPlain (Ids::ryxDriveDb, 20.0f);
    ASSERT_TRUE (processor.isSlotDirty (0));
    pumpMessages();

    // Collected before the guard exists, because growing the vector allocates.
    std::vector<juce::RangedAudioParameter*> tracked;

    for (auto* p : processor.getParameters())
        if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (p); ranged->getParameterID() != Ids::bypassOn)
            tracked.push_back (ranged);

    ASSERT_EQ (tracked.size(), 13u);

    for (auto* p : tracked)
        p->setValueNotifyingHost (p->getValue());

    {
        ScopedAllocationGuard guard;

        // Dividing by 19 makes the 20 steps run from exactly 0 to exactly 1, so each automated
        // parameter crosses its whole range.
        for (int step = 0; step < 20; ++step)
            for (auto* p : tracked)
                if (p->getParameterID() != Ids::ryxDriveDb)
                    p->setValueNotifyingHost ((float) step / 19.0f);

        EXPECT_EQ (guard.getCount(), 0u);
    }

    // The clean case formats all 26 texts on every call.
    processor.captureSlotBaseline (0);
    // The new baseline matches the values the automation ended on, so the slot is clean without
    // moving anything back.
    ASSERT_FALSE (processor.isSlotDirty (0));
    {
        ScopedAllocationGuard guard;

        for (int i = 0; i < 100; ++i)
            processor.updateSlotDirty (0);

        // Writes each parameter's present value again. This takes the route of host automation,
        // but the slot stays clean.
        for (auto* p : tracked)
            p->setValueNotifyingHost (p->getValue());

        EXPECT_EQ (guard.getCount(), 0u);
    }
    // Confirms that the flag did not flip during the measurement.
    EXPECT_FALSE (processor.isSlotDirty (0));
}
