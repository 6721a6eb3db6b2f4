// A session moves between computers: the component state one system's RYX.vst3 saved restores
// in the other system's and back. tools/test-windows.sh runs the live round trips, with
// RYX_SESSION_EXCHANGE naming a folder both test hosts see, in this order: the Linux host saves a
// session; the Windows host saves one and restores the Linux one, which it saves back with one
// change of its own; the Linux host restores the Windows session and saves it back, and restores
// what the Windows host saved back; the Windows host restores what the Linux host saved back.
// Without RYX_SESSION_EXCHANGE those steps are skipped. Sessions saved once by each system are
// kept in sessions/ and restore on both systems in every run.
#include "HostFixture.h"

namespace
{
#if JUCE_WINDOWS
constexpr const char* thisSystem = "windows";
constexpr const char* otherSystem = "linux";
#else
constexpr const char* thisSystem = "linux";
constexpr const char* otherSystem = "windows";
#endif

/** What the session holds, in plain values: both slots apart, slot B live, names (one not ASCII),
    flags and baselines. */
const std::map<juce::String, double> slotAValues { { "inputGain", 4.5 }, { "ryxDriveDb", 30.0 }, { "ryxAmount", 0.8 },
                                                   { "hpfHz", 120.0 }, { "wetPolarity", 1.0 }, { "msDelayForPhase", 2.5 },
                                                   { "limiterButton", 2.0 } };
const std::map<juce::String, double> slotBValues { { "ryxDriveDb", 6.0 }, { "ryxFreq", 2500.0 }, { "globalMix", 60.0 } };
const std::map<juce::String, juce::String> sessionAttributes {
    { "isStateA", "0" },
    { "uiShortcutsEnabled", "0" },
    { "slotPresetA", juce::CharPointer_UTF8 ("User/B\xc3\xa4sse/Kick") },
    { "slotPresetB", "Factory/Fat Snare" },
    { "slotDirtyA", "1" },
    { "slotHasBaselineA", "1" },
    { "slotHasBaselineB", "1" },
    { "slotBaselineA01", "0.500000000,0.250000000,0.750000000,0.125000000,0.375000000,0.625000000,0.875000000,"
                         "0.062500000,0.187500000,0.312500000,0.437500000,0.562500000,0.687500000" },
    { "slotBaselineB01", "1.000000000,0.000000000,0.500000000,0.500000000,0.500000000,0.500000000,0.500000000,"
                         "0.500000000,0.500000000,0.500000000,0.500000000,0.500000000,0.500000000" },
};

/** The change the receiving system makes before it saves the session back: the live slot's
    amount, through the host. */
constexpr float amountSavedBack = 0.25f;
constexpr float amountOfTheDefault = 0.5f;

juce::File exchangeFile (const juce::String& name)
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("RYX_SESSION_EXCHANGE", {})).getChildFile (name + ".vst3state");
}

#define RYX_NEEDS_EXCHANGE()                                                                      \
    if (juce::SystemStats::getEnvironmentVariable ("RYX_SESSION_EXCHANGE", {}).isEmpty())         \
        GTEST_SKIP() << "a step of the round trip between the systems (tools/test-windows.sh runs it)";

/** Makes the session in the instance, which then holds it as its own: the module writes it. */
void makeTheSession (juce::AudioPluginInstance& instance)
{
    auto chunk = HostFixture::savedChunk (instance);
    ASSERT_NE (chunk, nullptr);

    for (const auto& [id, value] : slotAValues)
        HostFixture::setSlotValue (*chunk, "STATE_A", id.toRawUTF8(), value);

    for (const auto& [id, value] : slotBValues)
        HostFixture::setSlotValue (*chunk, "STATE_B", id.toRawUTF8(), value);

    for (const auto& [name, value] : sessionAttributes)
        chunk->setAttribute (name, value);

    HostFixture::restoreChunk (instance, HostFixture::chunkBytes (*chunk));
}

/** The session as this instance holds it now, with slot B's amount as the receiving side left it. */
void expectTheSession (juce::AudioPluginInstance& instance, float amountB, const juce::String& from)
{
    SCOPED_TRACE (from.toStdString());
    const auto chunk = HostFixture::savedChunk (instance);
    ASSERT_NE (chunk, nullptr) << "the session did not restore";

    for (const auto& [name, value] : sessionAttributes)
        EXPECT_EQ (chunk->getStringAttribute (name), value) << name;

    const auto a = HostFixture::slotValues (*chunk, "STATE_A");
    const auto b = HostFixture::slotValues (*chunk, "STATE_B");
    EXPECT_EQ (a.size(), 13u);
    EXPECT_EQ (b.size(), 13u);

    for (const auto& [id, value] : slotAValues)
        EXPECT_EQ (a.count (id) != 0 ? a.at (id) : -1.0, value) << "slot A " << id;

    for (const auto& [id, value] : slotBValues)
        EXPECT_EQ (b.count (id) != 0 ? b.at (id) : -1.0, value) << "slot B " << id;

    EXPECT_EQ (b.count ("ryxAmount") != 0 ? b.at ("ryxAmount") : -1.0, (double) amountB);

    // Slot B is live: the host sees its values.
    const std::pair<const char*, juce::String> live[] = { { "RYX Drive", "6.0 dB" }, { "RYX Frequency", "2.50 kHz" },
                                                          { "Global Mix", "60.00" }, { "Input", "0.00" },
                                                          { "RYX Amount", juce::String (juce::roundToInt (amountB * 100.0f)) + " %" } };

    for (const auto& [name, text] : live)
    {
        auto* parameter = HostFixture::findParameter (instance, name);
        ASSERT_NE (parameter, nullptr) << name;
        EXPECT_EQ (parameter->getCurrentValueAsText(), text) << name;
    }
}

juce::MemoryBlock load (const juce::File& file)
{
    juce::MemoryBlock bytes;
    EXPECT_TRUE (file.loadFileAsData (bytes)) << file.getFullPathName();
    EXPECT_GT (bytes.getSize(), 0u) << file.getFullPathName();
    return bytes;
}

void save (const juce::MemoryBlock& bytes, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getSize())) << file.getFullPathName();
}
}

TEST (Vst3SessionAcrossSystems, SavesASession)
{
    RYX_NEEDS_EXCHANGE();
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    makeTheSession (*instance);
    expectTheSession (*instance, amountOfTheDefault, "this system");
    save (HostFixture::savedComponentState (*instance), exchangeFile (juce::String ("saved-by-") + thisSystem));
}

TEST (Vst3SessionAcrossSystems, RestoresTheOtherSystemsSessionAndSavesItBack)
{
    RYX_NEEDS_EXCHANGE();
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    HostFixture::restoreChunk (*instance, load (exchangeFile (juce::String ("saved-by-") + otherSystem)));
    expectTheSession (*instance, amountOfTheDefault, juce::String ("saved by ") + otherSystem);

    auto* amount = HostFixture::findParameter (*instance, "RYX Amount");
    ASSERT_NE (amount, nullptr);
    amount->setValueNotifyingHost (amountSavedBack);
    HostFixture::processSilentBlock (*instance);
    expectTheSession (*instance, amountSavedBack, "changed here");
    save (HostFixture::savedComponentState (*instance), exchangeFile (juce::String ("saved-back-by-") + thisSystem));
}

TEST (Vst3SessionAcrossSystems, RestoresWhatTheOtherSystemSavedBack)
{
    RYX_NEEDS_EXCHANGE();
    auto instance = HostFixture::loadRyxPlugin();
    ASSERT_NE (instance, nullptr);
    HostFixture::restoreChunk (*instance, load (exchangeFile (juce::String ("saved-back-by-") + otherSystem)));
    expectTheSession (*instance, amountSavedBack, juce::String ("saved back by ") + otherSystem);
}

TEST (Vst3SessionAcrossSystems, SessionsSavedOnceByEachSystemRestore)
{
    struct Saved
    {
        const char* file;
        float amountB;
    };

    for (const auto& saved : { Saved { "saved-by-linux", amountOfTheDefault }, Saved { "saved-by-windows", amountOfTheDefault },
                               Saved { "saved-back-by-linux", amountSavedBack }, Saved { "saved-back-by-windows", amountSavedBack } })
    {
        auto instance = HostFixture::loadRyxPlugin();
        ASSERT_NE (instance, nullptr);
        HostFixture::restoreChunk (*instance, load (juce::File (RYX_SESSIONS_DIR).getChildFile (saved.file + juce::String (".vst3state"))));
        expectTheSession (*instance, saved.amountB, saved.file);
    }
}
