// One RYX instance through the module, as an AAX host drives it: its parameters, host
// automation, the master bypass, both chunks, audio through the algorithm callback, and the
// ways a host lets go of it.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "AAX_Errors.h"
#include "AaxInstance.h"
#include "GuardedChunk.h"
#include "HostSession.h"

namespace
{
    using aaxhost::FieldRecord;
    using aaxhost::HostSession;
    using aaxhost::HostString;
    using aaxhost::Instance;
    using Block = std::vector<std::vector<float>>;

    // The identifiers of the two chunks, in the order the effect lists them: elck at index 0 and
    // juce at index 1.
    constexpr AAX_CTypeID elck = 0x656C636B;
    constexpr AAX_CTypeID juce = 0x6A756365;

    // The order counts, as the parameter test compares the whole list index by index. The master
    // bypass is not in it; that test appends it as the fifteenth.
    const std::vector<std::string> ryxParameterIDs { "bypassOn", "inputGain", "outputGain", "ryxDriveDb", "ryxFreq", "ryxAmount",
                                                     "limiterButton", "channelMode", "hpfHz", "lpfHz", "filterButton",
                                                     "wetPolarity", "msDelayForPhase", "globalMix" };

    // The generator starts anew from the seed, so equal arguments give equal noise and a failure
    // can be repeated. The samples lie between -0.5 and 0.5.
    Block Noise (int channels, int samples, unsigned seed = 1)
    {
        std::mt19937 random (seed);
        std::uniform_real_distribution<float> amplitude (-0.5f, 0.5f);
        Block block (static_cast<size_t> (channels), std::vector<float> (static_cast<size_t> (samples)));

        for (auto& channel : block)
            for (auto& sample : channel)
                sample = amplitude (random);

        return block;
    }

    Block Silence (int channels, int samples)
    {
        return Block (static_cast<size_t> (channels), std::vector<float> (static_cast<size_t> (samples), 0.0f));
    }

    // The largest absolute difference between samples at the same place. The loops follow the
    // shape of a, so b needs at least as many channels and samples. Exactly equal blocks give 0.0,
    // which the bypass test relies on.
    double MaxDifference (const Block& a, const Block& b)
    {
        double most = 0.0;

        for (size_t c = 0; c < a.size(); ++c)
            for (size_t i = 0; i < a[c].size(); ++i)
                most = std::max (most, static_cast<double> (std::abs (a[c][i] - b[c][i])));

        return most;
    }

    // Fixture that gives each test its own initialised stereo instance, so values set by one test
    // do not carry over to the next. The module session behind it is shared.
    class InstanceTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            instance = std::make_unique<Instance> (HostSession::Get().Effect(), HostSession::Get().Component (2));
            ASSERT_EQ (instance->Initialize(), AAX_SUCCESS);
        }

        void TearDown() override { instance.reset(); }

        /** What a host's automation playback does: it confirms a value. */
        void Automate (const char* id, double value)
        {
            // The value goes straight to the effect, with no touch or set request before it. A
            // failed assertion here ends only this helper; the calling test goes on.
            ASSERT_EQ (instance->Effect().UpdateParameterNormalizedValue (id, value, AAX_eUpdateSource_Parameter), AAX_SUCCESS);
        }

        /** Processes noise for about the given time, returning the last block's input and output. */
        std::pair<Block, Block> Run (double seconds, int blockSize = 512)
        {
            Block in, out;
            // Cutting off the fraction and adding one gives at least one block, at 48000 samples a
            // second. With 512 samples a block, 0.1 s is 9.375 and so 10 blocks, 0.5 s is 46.875
            // and so 47, and 0.01 s is a single block.
            const int blocks = static_cast<int> (seconds * 48000.0 / blockSize) + 1;

            for (int b = 0; b < blocks; ++b)
            {
                in = Noise (instance->NumChannels(), blockSize, static_cast<unsigned> (b + 1));
                // The output starts silent for each block, so nothing left from the block before
                // can pass for sound from this one.
                out = Silence (instance->NumChannels(), blockSize);
                instance->Process (in, out);
            }

            // Only the last pair is returned, so that what a parameter change sets off has had the
            // earlier blocks to settle.
            return { in, out };
        }

        std::unique_ptr<Instance> instance;
    };

    //==============================================================================
    TEST_F (InstanceTest, TheProcessorsFourteenParametersAndTheMasterBypass)
    {
        auto& effect = instance->Effect();
        int32_t count = 0;
        ASSERT_EQ (effect.GetNumberOfParameters (&count), AAX_SUCCESS);
        // The 14 parameters of the processor and the master bypass.
        ASSERT_EQ (count, 15);

        std::vector<std::string> ids;

        for (int32_t i = 0; i < count; ++i)
        {
            HostString id, name;
            ASSERT_EQ (effect.GetParameterIDFromIndex (i, &id), AAX_SUCCESS);
            // The name is looked up by the identifier just read, which shows that the effect knows
            // its own identifiers.
            effect.GetParameterName (id.Get(), &name);
            EXPECT_FALSE (name.text.empty()) << id.text;
            ids.push_back (id.text);
        }

        auto expected = ryxParameterIDs;
        expected.push_back ("MasterBypassID");
        // Compares contents and order at once: the master bypass must come last, after the
        // processor's own parameters.
        EXPECT_EQ (ids, expected);

        HostString bypass;
        effect.GetMasterBypassParameter (&bypass);
        EXPECT_EQ (bypass.text, "MasterBypassID");
    }

    TEST_F (InstanceTest, HostAutomationReachesTheProcessorAndTheSound)
    {
        auto& effect = instance->Effect();
        auto& host = instance->HostObject();

        // A control surface moves the input gain: touch, set request, release; the host then
        // confirms the value, and only the confirmation moves the host's copy.
        host.ClearRequests();
        ASSERT_EQ (effect.TouchParameter ("inputGain"), AAX_SUCCESS);
        ASSERT_EQ (effect.SetParameterNormalizedValue ("inputGain", 0.75), AAX_SUCCESS);
        ASSERT_EQ (effect.ReleaseParameter ("inputGain"), AAX_SUCCESS);

        // Requests for other parameters are left out, so that first and last below refer to the
        // input gain alone.
        std::vector<std::string> kinds;
        for (const auto& r : host.Requests())
            if (r.id == "inputGain")
                kinds.push_back (r.what);

        ASSERT_FALSE (kinds.empty());
        EXPECT_EQ (kinds.front(), "touch");
        EXPECT_EQ (kinds.back(), "release");
        // With touch first and release last, the set request found here has to lie between them.
        // Further requests in between are allowed.
        EXPECT_NE (std::find (kinds.begin(), kinds.end(), "set"), kinds.end());

        // Plays the host's part by answering the recorded requests. Until then the set request has
        // only been noted.
        instance->ConfirmRequests();
        bool postedBack = false;
        // Looks for a "current" entry with the confirmed value, allowing for rounding. It may
        // stand anywhere in the list.
        for (const auto& r : host.Requests())
            postedBack = postedBack || (r.what == "current" && r.id == "inputGain" && std::abs (r.value - 0.75) < 1e-6);

        EXPECT_TRUE (postedBack) << "the confirmed value goes back to the host";
        EXPECT_NEAR (instance->NormalizedValue ("inputGain"), 0.75, 1e-6);

        // Automation of the global mix to fully dry: after the smoothing the output is the input.
        auto [wetIn, wetOut] = Run (0.1);
        // The counterpart to the dry check below: it shows that input and output do differ before
        // the mix is moved, so that the later match means something.
        EXPECT_GT (MaxDifference (wetIn, wetOut), 1e-3) << "RYX colours the sound at its defaults";

        Automate ("globalMix", 0.0);
        auto [dryIn, dryOut] = Run (0.5);
        // Run gives back the last of 47 blocks, by which time the mix has reached fully dry. The
        // limit is a hundred times tighter than the difference asked for above.
        EXPECT_LT (MaxDifference (dryIn, dryOut), 1e-5);
    }

    TEST_F (InstanceTest, MasterBypassIsASwitchAtHalfWay)
    {
        // The field through which the bypass value reaches the algorithm. It is looked up by kind,
        // and a negative index would mean that there is none.
        const AAX_CFieldIndex bypassField = instance->FieldOf (FieldRecord::Kind::dataIn);
        ASSERT_GE (bypassField, 0);

        struct Case { double value; int32_t posted; bool bypassed; };

        // The values switch between off and on, so each bypassed case has to take effect anew and
        // each one after it has to be undone. 0.3 must post 0 and 0.7 must post 1, with nothing in
        // between.
        for (const Case& c : { Case { 0.3, 0, false }, Case { 0.7, 1, true }, Case { 0.0, 0, false }, Case { 1.0, 1, true } })
        {
            Automate ("MasterBypassID", c.value);
            // Five blocks of 512 samples, of which the last is compared.
            auto [in, out] = Run (0.05);

            EXPECT_EQ (instance->DataPortInt (bypassField), c.posted) << c.value;

            const double difference = MaxDifference (in, out);
            // The comparison is exact on purpose: in bypass the output must equal the input bit
            // for bit, and out of bypass at least one sample must differ.
            EXPECT_EQ (difference == 0.0, c.bypassed) << c.value << " gave a largest difference of " << difference;
        }
    }

    TEST_F (InstanceTest, RefusedCoefficientPostIsRetriedOnTheNextBlock)
    {
        // One block first, so that the packets of a new instance are posted and the refusal below
        // meets the bypass packet.
        Run (0.01);
        // One queued refusal, which the next post uses up; the post after that succeeds again.
        instance->HostObject().postResults = { AAX_ERROR_POST_PACKET_FAILED };
        Automate ("MasterBypassID", 1.0);
        const AAX_CFieldIndex bypassField = instance->FieldOf (FieldRecord::Kind::dataIn);

        Block in = Noise (2, 64), out = Silence (2, 64);
        // Process passes on the refusal, and the port still holds the old value 0.
        EXPECT_EQ (instance->Process (in, out), AAX_ERROR_POST_PACKET_FAILED);
        EXPECT_EQ (instance->DataPortInt (bypassField), 0);

        // Counted after the refused post, so the checks below see only the retry: one more post in
        // the second block and none in the third.
        const int posts = instance->HostObject().postCount;
        EXPECT_EQ (instance->Process (in, out), AAX_SUCCESS);
        EXPECT_EQ (instance->HostObject().postCount, posts + 1) << "the refused packet stayed dirty";
        EXPECT_EQ (instance->DataPortInt (bypassField), 1);

        instance->Process (in, out);
        EXPECT_EQ (instance->HostObject().postCount, posts + 1) << "a posted packet is not posted again until it changes";
    }

    //==============================================================================
    TEST_F (InstanceTest, TwoChunksTheControlsAndTheWholeState)
    {
        // Checks the number, order and identifiers of the chunks, then the size and beginning of
        // the controls chunk and a marker inside the state chunk.
        auto& effect = instance->Effect();
        int32_t chunks = 0;
        AAX_CTypeID first = 0, second = 0;
        ASSERT_EQ (effect.GetNumberOfChunks (&chunks), AAX_SUCCESS);
        ASSERT_EQ (chunks, 2);
        EXPECT_EQ (effect.GetChunkIDFromIndex (0, &first), AAX_SUCCESS);
        EXPECT_EQ (effect.GetChunkIDFromIndex (1, &second), AAX_SUCCESS);
        EXPECT_EQ (first, elck);
        EXPECT_EQ (second, juce);

        // 14 double entries (the master bypass is left out): 4 + the aligned identifiers + 14 * 8.
        uint32_t size = 0;
        ASSERT_EQ (effect.GetChunkSize (elck, &size), AAX_SUCCESS);
        // With 4 bytes in front and 14 * 8 = 112 bytes of values, 192 bytes are left for the
        // identifiers. Renaming, adding or removing a parameter can therefore change this number.
        EXPECT_EQ (size, 308u);

        const auto controls = instance->SaveChunk (elck);
        // The saved chunk must be exactly as long as GetChunkSize announced.
        ASSERT_EQ (controls.size(), 308u);
        EXPECT_EQ (std::vector<unsigned char> (controls.begin(), controls.begin() + 4), (std::vector<unsigned char> { 1, 1, 1, 1 }));

        const auto state = instance->SaveChunk (juce);
        // Built from iterators, the string takes in zero bytes as well, so the search covers the
        // whole chunk and does not stop at the first of them.
        const std::string text (state.begin(), state.end());
        EXPECT_NE (text.find ("RYXStateV1"), std::string::npos);
    }

    TEST_F (InstanceTest, RestoringEitherChunkBringsTheValuesBack)
    {
        Automate ("inputGain", 0.75);
        Automate ("ryxAmount", 0.25);
        // Both chunks are taken from the same values before the loop starts to change them.
        const auto controls = instance->SaveChunk (elck);
        const auto state = instance->SaveChunk (juce);

        for (AAX_CTypeID id : { elck, juce })
        {
            // Other values are set before each restore, so that a restore that does nothing fails,
            // and the second chunk cannot pass on what the first one brought back.
            Automate ("inputGain", 0.1);
            Automate ("ryxAmount", 0.9);
            ASSERT_EQ (instance->RestoreChunk (id, id == elck ? controls : state), AAX_SUCCESS);
            instance->ConfirmRequests(); // restored values travel as set requests

            EXPECT_NEAR (instance->NormalizedValue ("inputGain"), 0.75, 1e-6) << id;
            EXPECT_NEAR (instance->NormalizedValue ("ryxAmount"), 0.25, 1e-6) << id;
        }
    }

    TEST_F (InstanceTest, CompareKnowsOnlyTheControlsChunk)
    {
        // Both chunks are saved and compared with nothing changed in between, so the 0 for the
        // state chunk does not come from a real difference.
        const auto controls = instance->SaveChunk (elck);
        const auto state = instance->SaveChunk (juce);

        EXPECT_EQ (instance->CompareChunk (elck, controls), 1);
        EXPECT_EQ (instance->CompareChunk (juce, state), 0) << "the whole state (both slots) cannot be judged by the controls";

        // Moving a single parameter must be enough to make the controls chunk differ.
        Automate ("ryxDriveDb", 0.9);
        EXPECT_EQ (instance->CompareChunk (elck, controls), 0);
    }

    TEST_F (InstanceTest, DamagedControlsChunksChangeNothingAndReadNothingPastTheEnd)
    {
        using Bytes = std::vector<unsigned char>;
        auto& host = instance->HostObject();
        // A valid chunk as raw material: the cases below cut it short or declare a size that does
        // not fit its 308 bytes.
        const auto saved = instance->SaveChunk (elck);

        // Each case pairs the bytes with an optional declared size. The first is shorter than the
        // four leading bytes, the second has those but no entry, and -1 and 2 contradict complete
        // data.
        const std::vector<std::pair<Bytes, std::optional<int32_t>>> damaged = {
            { Bytes { 1, 1, 1 }, std::nullopt },
            { Bytes (saved.begin(), saved.begin() + 4), std::nullopt },
            { saved, -1 },
            { saved, 2 },
            { Bytes (saved.begin(), saved.begin() + 14), std::nullopt }, // cut inside the first identifier
            { Bytes (saved.begin(), saved.begin() + 20), std::nullopt }, // cut inside the first value
        };

        for (const auto& [data, declared] : damaged)
        {
            // Cleared for each case, so that a set request found below was caused by this chunk.
            host.ClearRequests();
            GuardedChunk chunk (data, declared);
            // Starts as 1, so the 0 expected below must have been written by the comparison.
            AAX_CBoolean equal = 1;

            // A damaged chunk is still answered with success; that it was ignored shows only in
            // the absence of set requests.
            EXPECT_EQ (instance->Effect().SetChunk (elck, chunk.get()), AAX_SUCCESS);
            EXPECT_EQ (instance->Effect().CompareActiveChunk (chunk.get(), &equal), AAX_SUCCESS);
            EXPECT_EQ (equal, 0);

            for (const auto& r : host.Requests())
            {
                EXPECT_NE (r.what, "set") << r.id;
            }
        }
    }

    //==============================================================================
    TEST (AaxInstance, ProcessesMonoAndStereoThroughTheAlgorithmCallback)
    {
        for (int channels : { 1, 2 })
        {
            // Built here and not in the fixture, which always takes the stereo component. Each
            // channel count gets its own instance, used for all block sizes in turn.
            Instance instance (HostSession::Get().Effect(), HostSession::Get().Component (channels));
            ASSERT_EQ (instance.Initialize(), AAX_SUCCESS);

            // From a single sample up to 1024, on the same running instance, so the block size
            // also changes in the middle of processing.
            for (int blockSize : { 1, 64, 512, 1024 })
            {
                for (int b = 0; b < 8; ++b)
                {
                    Block in = Noise (channels, blockSize, static_cast<unsigned> (b + 7)), out = Silence (channels, blockSize);
                    instance.Process (in, out);

                    double energy = 0.0;

                    // The sum of the squared samples is above zero as soon as one sample is not
                    // silent.
                    for (const auto& channel : out)
                    {
                        for (float sample : channel)
                        {
                            ASSERT_TRUE (std::isfinite (sample)) << channels << " channels, block " << blockSize;
                            energy += static_cast<double> (sample) * sample;
                        }
                    }

                    // The first three blocks may be silent while the processing starts up. Blocks
                    // of one sample are left out too, as eight of them make only eight samples;
                    // they are still checked for finite values.
                    if (blockSize >= 64 && b > 2)
                    {
                        EXPECT_GT (energy, 0.0) << channels << " channels, block " << blockSize;
                    }
                }
            }
        }
    }

    TEST (AaxInstance, ReleaseWithoutUninitializeLetsGoOfTheHost)
    {
        Instance instance (HostSession::Get().Effect(), HostSession::Get().Component (2));
        ASSERT_EQ (instance.Initialize(), AAX_SUCCESS);
        // Shows that the module does hold references at this point, without which the zero after
        // closing would prove nothing.
        ASSERT_GT (instance.HostObject().core.refs, 0);

        instance.Close (false); // the host releases without Uninitialize

        EXPECT_EQ (instance.HostObject().core.refs, 0) << "controller, automation or transport wrapper leaked";
        // 0 means that no object of the module is alive any more, so the effect itself is gone and
        // has not merely let go of the host.
        EXPECT_EQ (HostSession::Get().GetHost().Exports().canUnloadNow (nullptr), 0);
    }
}
