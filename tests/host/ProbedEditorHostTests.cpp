// A host that asks whether the plug-in has an editor by making one and releasing it at once,
// without ever showing it, on a GUI thread of its own while the plug-in's JUCE messages run on
// another thread (Ardour does so for every plug-in of a session it opens, before any view is
// attached, when the plug-in's messages still run on a thread of the plug-in's own). Here the
// plug-in's messages run on the host's message loop and the probe on a second thread: the same
// two threads, and whatever the editor's construction leaves queued is delivered after the
// controls' attachments exist.
#include "EditorDriver.h"
#include "HostFixture.h"

#include <thread>

namespace
{
/** The three small knobs of the advanced panel, in plain units. */
struct SmallKnobValues
{
    double hpfHz, mixPercent, lpfHz;
};

struct HostName
{
    const char* name;
    const char* id;
};

constexpr HostName smallKnobParameters[] { { "HPF", "hpfHz" }, { "Global Mix", "globalMix" }, { "LPF", "lpfHz" } };

double plainOf (const SmallKnobValues& v, int index)
{
    return index == 0 ? v.hpfHz : index == 1 ? v.mixPercent : v.lpfHz;
}

/** What the host and the saved chunk show of the small knobs and the slots' dirty flags. */
struct Seen
{
    float normalised[3] {};
    double stored[3] {};
    juce::String dirtyA, dirtyB;
};

Seen seenThroughHost (juce::AudioPluginInstance& instance)
{
    Seen seen;
    const auto chunk = HostFixture::savedChunk (instance);
    const auto stored = chunk != nullptr ? HostFixture::slotValues (*chunk, "STATE_A") : std::map<juce::String, double>();

    for (int i = 0; i < 3; ++i)
    {
        auto* p = HostFixture::findParameter (instance, smallKnobParameters[i].name);
        seen.normalised[i] = p != nullptr ? p->getValue() : -1.0f;
        const auto found = stored.find (smallKnobParameters[i].id);
        seen.stored[i] = found != stored.end() ? found->second : -1000.0;
    }

    seen.dirtyA = chunk != nullptr ? chunk->getStringAttribute ("slotDirtyA") : "<no chunk>";
    seen.dirtyB = chunk != nullptr ? chunk->getStringAttribute ("slotDirtyB") : "<no chunk>";
    return seen;
}

/** As the host probes: the editor made and released on the probing thread, without a window,
    while the host's message loop runs; then about 300 ms more of messages and one block. */
void probeForAnEditor (juce::AudioPluginInstance& instance)
{
    std::atomic<bool> finished { false }, made { false };
    std::thread probe ([&]
                       {
                           std::unique_ptr<juce::AudioProcessorEditor> editor (instance.createEditorIfNeeded());
                           made = editor != nullptr;
                           editor.reset();
                           finished = true;
                       });

    // The plug-in makes and deletes its editor under its message manager's lock, which the
    // message loop grants.
    EXPECT_TRUE (EditorDriver::pumpUntil ([&] { return finished.load(); }, 10000));
    probe.join();
    ASSERT_TRUE (made);

    EditorDriver::pump (300);
    HostFixture::processSilentBlock (instance);
}

void expectUnchanged (const Seen& before, const Seen& after, const SmallKnobValues& row)
{
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ (after.normalised[i], before.normalised[i]) << smallKnobParameters[i].name;
        EXPECT_NEAR (after.stored[i], plainOf (row, i), 0.005) << smallKnobParameters[i].name << " in the saved chunk";
    }

    EXPECT_EQ (after.dirtyA, before.dirtyA) << "slot A";
    EXPECT_EQ (after.dirtyB, before.dirtyB) << "slot B";
}
}

TEST (Vst3ProbedEditor, SmallKnobSettingsSurviveAnEditorThatIsNeverShown)
{
    // Each knob at its minimum, at a middle value, and just below its top.
    const SmallKnobValues rows[] { { 10.0, 0.0, 10.0 }, { 1000.0, 80.0, 12000.0 }, { 19999.0, 99.99, 19999.0 } };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (juce::String (row.hpfHz) + " Hz, " + juce::String (row.mixPercent) + " %, " + juce::String (row.lpfHz) + " Hz");

        // A session reopened: the host restores the saved chunk (both slots clean, slot A live).
        auto restored = HostFixture::loadRyxPlugin();
        ASSERT_NE (restored, nullptr);
        auto chunk = HostFixture::savedChunk (*restored);
        ASSERT_NE (chunk, nullptr);

        for (const auto* slot : { "STATE_A", "STATE_B" })
            for (int i = 0; i < 3; ++i)
                HostFixture::setSlotValue (*chunk, slot, smallKnobParameters[i].id, plainOf (row, i));

        for (const auto* flag : { "slotHasBaselineA", "slotHasBaselineB", "slotDirtyA", "slotDirtyB" })
            chunk->setAttribute (flag, "0");

        HostFixture::restoreChunk (*restored, HostFixture::chunkBytes (*chunk));
        HostFixture::processSilentBlock (*restored);
        const auto afterRestore = seenThroughHost (*restored);
        ASSERT_EQ (afterRestore.dirtyA, "0");
        ASSERT_EQ (afterRestore.dirtyB, "0");

        probeForAnEditor (*restored);
        expectUnchanged (afterRestore, seenThroughHost (*restored), row);

        // The same values set through the host's parameters instead.
        auto automated = HostFixture::loadRyxPlugin();
        ASSERT_NE (automated, nullptr);

        for (int i = 0; i < 3; ++i)
        {
            auto* p = HostFixture::findParameter (*automated, smallKnobParameters[i].name);
            ASSERT_NE (p, nullptr) << smallKnobParameters[i].name;
            p->setValueNotifyingHost (afterRestore.normalised[i]);
        }

        HostFixture::processSilentBlock (*automated);
        const auto afterAutomation = seenThroughHost (*automated);

        probeForAnEditor (*automated);
        expectUnchanged (afterAutomation, seenThroughHost (*automated), row);
    }
}
