// The host state chunk through the built RYX.vst3: a host saves and restores it as the
// component state, with JUCE's trailer after it.
#include "HostFixture.h"

#include "RegressionInputs.h"

#include <random>

namespace
{
// Tests compare this exactly with EXPECT_EQ, which works because the helpers hand it back without
// computing on it. It has to stay a number that no stored parameter can take.
constexpr double missing = -1000.0;

using HostFixture::chunkBytes;
using HostFixture::restoreChunk;
using HostFixture::savedChunk;
using HostFixture::setSlotValue;

/** A PARAM value stored in a slot's text; -1000 when the slot or the PARAM is missing. */
double slotValue (const juce::XmlElement& state, const char* tag, const char* id)
{
    const auto values = HostFixture::slotValues (state, tag);
    const auto found = values.find (id);
    return found != values.end() ? found->second : missing;
}

// Gives the host's normalised value from 0 to 1, not decibels: 6 dB of drive on the 36 dB range
// reads as about 0.1667. A parameter that is not found gives -1, outside that range.
float plainOf (juce::AudioPluginInstance& instance, const char* name)
{
    auto* p = HostFixture::findParameter (instance, name);
    return p == nullptr ? -1.0f : p->getValue();
}
}

TEST (Vst3StateChunk, BothSlotsNamesFlagsAndActiveSlotSurviveTheHost)
{
    auto first = HostFixture::loadRyxPlugin();
    ASSERT_NE (first, nullptr);

    auto state = savedChunk (*first);
    ASSERT_NE (state, nullptr);
    ASSERT_EQ (state->getTagName(), "RYXStateV1");
    ASSERT_EQ (slotValue (*state, "STATE_A", "bypassOn"), missing);   // bypass is never stored

    // Slot B differs from A; B is live; A is marked dirty; B gets its baseline on restore.
    setSlotValue (*state, "STATE_A", "ryxDriveDb", 30.0);
    setSlotValue (*state, "STATE_B", "ryxDriveDb", 6.0);
    state->setAttribute ("isStateA", "0");
    state->setAttribute ("uiShortcutsEnabled", "0");
    state->setAttribute ("slotPresetA", "User/Alpha");
    state->setAttribute ("slotPresetB", "Factory/Fat Snare");
    state->setAttribute ("slotDirtyA", "1");
    state->setAttribute ("slotHasBaselineA", "1");
    state->setAttribute ("slotHasBaselineB", "0");

    auto second = HostFixture::loadRyxPlugin();
    ASSERT_NE (second, nullptr);
    auto* bypass = HostFixture::findParameter (*second, "Bypass");
    ASSERT_NE (bypass, nullptr);
    bypass->setValueNotifyingHost (1.0f);
    HostFixture::processSilentBlock (*second);

    restoreChunk (*second, chunkBytes (*state));

    EXPECT_NEAR (plainOf (*second, "RYX Drive"), 6.0f / 36.0f, 1.0e-4f);   // slot B is live
    EXPECT_EQ (bypass->getValue(), 1.0f);                                  // and the bypass kept

    const auto restored = savedChunk (*second);
    ASSERT_NE (restored, nullptr);
    EXPECT_EQ (restored->getStringAttribute ("isStateA"), "0");
    EXPECT_EQ (restored->getStringAttribute ("uiShortcutsEnabled"), "0");
    EXPECT_EQ (restored->getStringAttribute ("slotPresetA"), "User/Alpha");
    EXPECT_EQ (restored->getStringAttribute ("slotPresetB"), "Factory/Fat Snare");
    EXPECT_EQ (restored->getStringAttribute ("slotDirtyA"), "1");
    EXPECT_EQ (restored->getStringAttribute ("slotDirtyB"), "0");
    EXPECT_EQ (restored->getStringAttribute ("slotHasBaselineB"), "1");
    EXPECT_EQ (restored->getStringAttribute ("slotBaselineA01"), state->getStringAttribute ("slotBaselineA01"));
    EXPECT_DOUBLE_EQ (slotValue (*restored, "STATE_A", "ryxDriveDb"), 30.0);
    EXPECT_NEAR (slotValue (*restored, "STATE_B", "ryxDriveDb"), 6.0, 1.0e-4);
    EXPECT_EQ (slotValue (*restored, "STATE_B", "bypassOn"), missing);

    // The host's own save and restore of that instance reproduces it in a third one.
    juce::MemoryBlock hostState;
    second->getStateInformation (hostState);
    auto third = HostFixture::loadRyxPlugin();
    ASSERT_NE (third, nullptr);
    third->setStateInformation (hostState.getData(), (int) hostState.getSize());

    const auto again = savedChunk (*third);
    ASSERT_NE (again, nullptr);
    EXPECT_TRUE (again->isEquivalentTo (restored.get(), false));
    EXPECT_NEAR (plainOf (*third, "RYX Drive"), 6.0f / 36.0f, 1.0e-4f);
    EXPECT_EQ (plainOf (*third, "Bypass"), 0.0f);   // not part of the chunk: the new instance's own
}

TEST (Vst3StateChunk, BadChunksThroughTheHostChangeNothing)
{
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);

    auto* drive = HostFixture::findParameter (*instance, "RYX Drive");
    ASSERT_NE (drive, nullptr);
    drive->setValueNotifyingHost (0.25f);
    HostFixture::processSilentBlock (*instance);
    const auto before = savedChunk (*instance);
    ASSERT_NE (before, nullptr);

    std::mt19937 rng (5);
    juce::MemoryBlock randomBytes (2048);

    for (size_t i = 0; i < randomBytes.getSize(); ++i)
        randomBytes[i] = (char) rng();

    const auto good = chunkBytes (*before);
    juce::XmlElement wrongRoot ("RYXParamsV1");

    for (const auto& chunk : { randomBytes, juce::MemoryBlock (good.getData(), good.getSize() / 2), chunkBytes (wrongRoot) })
    {
        restoreChunk (*instance, chunk);
        const auto after = savedChunk (*instance);
        ASSERT_NE (after, nullptr);
        EXPECT_TRUE (after->isEquivalentTo (before.get(), false));
        EXPECT_NEAR (drive->getValue(), 0.25f, 1.0e-4f);
    }

    // A slot text asking for SIZE_MAX bytes: refused without an exception reaching the host.
    auto hostile = std::make_unique<juce::XmlElement> (*before);
    hostile->getChildByName ("STATE_B")->deleteAllChildElements();
    hostile->getChildByName ("STATE_B")->addTextElement ("-1.");
    restoreChunk (*instance, chunkBytes (*hostile));
    EXPECT_NEAR (drive->getValue(), 0.25f, 1.0e-4f);
    const auto after = savedChunk (*instance);
    ASSERT_NE (after, nullptr);
    EXPECT_EQ (after->getChildByName ("STATE_B")->getAllSubText(), "0.");
}

TEST (Vst3StateChunk, HostileChunksLeaveTheInstanceSound)
{
    // Every chunk that once crashed or hung the reader, as the host's component state.
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);

    auto* drive = HostFixture::findParameter (*instance, "RYX Drive");
    ASSERT_NE (drive, nullptr);
    drive->setValueNotifyingHost (0.75f);
    HostFixture::processSilentBlock (*instance);
    const auto before = savedChunk (*instance);
    ASSERT_NE (before, nullptr);
    const auto good = chunkBytes (*before);

    const auto inputs = RegressionInputs::forWayIn ("state");
    ASSERT_GE (inputs.size(), 5u);

    for (const auto& input : inputs)
    {
        restoreChunk (*instance, input.bytes);

        EXPECT_NEAR (drive->getValue(), 0.75f, 1.0e-4f) << input.name;
        const auto check = HostFixture::processNoise (*instance, 2, 512, 8);
        EXPECT_EQ (check.nonFinite, 0) << input.name;
        EXPECT_GT (check.peak, 0.01f) << input.name;

        const auto after = savedChunk (*instance);
        ASSERT_NE (after, nullptr) << input.name;

        if (! RegressionInputs::isChunkReadButNoSlotApplies (input.name))
            EXPECT_TRUE (after->isEquivalentTo (before.get(), false)) << input.name;

        // What the restore kept goes through the host's own save and restore without harm.
        restoreChunk (*instance, chunkBytes (*after));
        EXPECT_NEAR (drive->getValue(), 0.75f, 1.0e-4f) << input.name;
        const auto again = savedChunk (*instance);
        ASSERT_NE (again, nullptr) << input.name;
        EXPECT_EQ (HostFixture::slotValues (*again, "STATE_A"), HostFixture::slotValues (*after, "STATE_A")) << input.name;

        restoreChunk (*instance, good);
    }
}

TEST (Vst3StateChunk, AHostileStoredSlotInASessionLeavesTheLiveSlotSound)
{
    // A session whose stored slot B holds a snapshot that once broke the readers: slot A applies,
    // slot B never does, and the session saves and restores again as it is.
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    auto* drive = HostFixture::findParameter (*instance, "RYX Drive");
    ASSERT_NE (drive, nullptr);
    drive->setValueNotifyingHost (0.75f);
    HostFixture::processSilentBlock (*instance);
    const auto before = savedChunk (*instance);
    ASSERT_NE (before, nullptr);

    const auto inputs = RegressionInputs::forWayIn ("slot");
    ASSERT_GE (inputs.size(), 5u);

    for (const auto& input : inputs)
    {
        auto session = std::make_unique<juce::XmlElement> (*before);
        session->getChildByName ("STATE_B")->deleteAllChildElements();
        session->getChildByName ("STATE_B")->addTextElement (input.bytes.toBase64Encoding());

        auto fresh = HostFixture::loadRyxPlugin();
        ASSERT_NE (fresh, nullptr);
        restoreChunk (*fresh, chunkBytes (*session));
        auto* freshDrive = HostFixture::findParameter (*fresh, "RYX Drive");
        EXPECT_NEAR (freshDrive->getValue(), 0.75f, 1.0e-4f) << input.name;

        const auto check = HostFixture::processNoise (*fresh, 2, 512, 8);
        EXPECT_EQ (check.nonFinite, 0) << input.name;
        EXPECT_GT (check.peak, 0.01f) << input.name;

        const auto saved = savedChunk (*fresh);
        ASSERT_NE (saved, nullptr) << input.name;
        EXPECT_EQ (saved->getStringAttribute ("isStateA"), "1") << input.name;
        EXPECT_EQ (HostFixture::slotValues (*saved, "STATE_A"), HostFixture::slotValues (*before, "STATE_A")) << input.name;

        restoreChunk (*instance, chunkBytes (*saved));
        EXPECT_NEAR (drive->getValue(), 0.75f, 1.0e-4f) << input.name;
        ASSERT_NE (savedChunk (*instance), nullptr) << input.name;
    }
}
