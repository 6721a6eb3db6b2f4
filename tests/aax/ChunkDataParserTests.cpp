/*
 * Checks the byte format that AAX_CChunkDataParser writes and reads: a four-byte marker, then
 * entries made of a type letter, an underscore, a NUL-terminated identifier and a value with its
 * most significant byte first. Written() turns stored entries into bytes, while Text() and
 * Concat() build expected or input bytes by hand, and GuardedChunk presents such bytes to
 * ParseChunk. After parsing, the tests look at Entries() or call the typed Read methods, which
 * match identifier and type together. The last table pairs malformed chunks with the number of
 * entries that must still come out of them.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "AAX_CChunkDataParser.h"
#include "AAX_CString.h"
#include "AAX_Errors.h"
#include "GuardedChunk.h"

namespace
{
    using Bytes = std::vector<unsigned char>;

    /** The data bytes the parser writes for its entries. */
    Bytes Written (const AAX_CChunkDataParser& parser)
    {
        const int32_t size = parser.ComputeChunkSize();
        // The 0xEE fill makes a byte that the parser leaves unwritten, such as padding, differ
        // from the expected zeros instead of passing by chance.
        std::vector<unsigned char> record (sizeof (AAX_SPlugInChunkHeader) + static_cast<size_t> (size), 0xEE);
        auto* chunk = reinterpret_cast<AAX_SPlugInChunk*> (record.data());

        EXPECT_EQ (parser.GetChunkData (chunk), AAX_SUCCESS);
        EXPECT_EQ (chunk->fSize, size);

        const auto* data = record.data() + sizeof (AAX_SPlugInChunkHeader);
        return Bytes (data, data + size);
    }

    Bytes Text (const std::string& s) { return Bytes (s.begin(), s.end()); }

    Bytes Concat (std::initializer_list<Bytes> parts)
    {
        Bytes all;

        for (const auto& p : parts)
            all.insert (all.end(), p.begin(), p.end());

        return all;
    }

    // The four bytes written ahead of the entries. A chunk that starts with other bytes gives no
    // entries, as the "wrong marker" case shows.
    const Bytes marker { 1, 1, 1, 1 };

    TEST (ChunkDataParser, SingleDoubleEntryByteForByte)
    {
        AAX_CChunkDataParser parser;
        parser.StoreDouble ("inputGain", 0.5);

        // 24 is 4 bytes of marker, 12 for "d_inputGain" with its NUL and 8 for the double; 12 is
        // already a multiple of four, so there is no padding.
        EXPECT_EQ (parser.ComputeChunkSize(), 24);
        // The value bytes 0x3FE0000000000000 are 0.5 as an IEEE double, most significant byte
        // first.
        EXPECT_EQ (Written (parser), (Bytes { 0x01, 0x01, 0x01, 0x01,
                                              'd', '_', 'i', 'n', 'p', 'u', 't', 'G', 'a', 'i', 'n', 0x00,
                                              0x3F, 0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00 }));
    }

    TEST (ChunkDataParser, EntriesStartOnMultiplesOfFourWithZeroPadding)
    {
        struct Case { std::string identifier; size_t padding; };

        // The tag and the NUL add three bytes to the identifier: "ab" takes 5 and needs 3 more to
        // reach 8, "abcdefghijk" takes 14 and needs 2, and "abcdefghi" takes 12 and needs none.
        for (const Case& c : { Case { "a", 0 }, Case { "ab", 3 }, Case { "abcdefghi", 0 }, Case { "abcdefghij", 3 }, Case { "abcdefghijk", 2 } })
        {
            AAX_CChunkDataParser parser;
            parser.StoreInt32 (c.identifier.c_str(), 1);

            const auto expected = Concat ({ marker, Text ("l_" + c.identifier), Bytes (1 + c.padding, 0), { 0, 0, 0, 1 } });
            EXPECT_EQ (Written (parser), expected) << c.identifier;
            EXPECT_EQ (parser.ComputeChunkSize(), static_cast<int32_t> (expected.size()));
        }
    }

    TEST (ChunkDataParser, TextValueIsPaddedAndTheNextEntryFollowsDirectly)
    {
        AAX_CChunkDataParser parser;
        parser.StoreString ("t", AAX_CString ("ab"));
        parser.StoreInt32 ("n", -2);

        const auto bytes = Written (parser);
        // "ab" and its NUL take 3 bytes, so one zero pads the text to 4 and "l_n" follows at once.
        // -2 is 0xFFFFFFFE in two's complement.
        EXPECT_EQ (bytes, Concat ({ marker, Text ("r_t"), { 0 }, { 'a', 'b', 0, 0 }, Text ("l_n"), { 0 }, { 0xFF, 0xFF, 0xFF, 0xFE } }));

        GuardedChunk chunk (bytes);
        AAX_CChunkDataParser reader;
        reader.ParseChunk (chunk.get());

        AAX_CString text;
        int32_t number = 0;
        ASSERT_EQ (reader.Entries().size(), 2u);
        EXPECT_TRUE (reader.ReadString ("t", &text));
        EXPECT_STREQ (text.Get(), "ab");
        EXPECT_TRUE (reader.ReadInt32 ("n", &number));
        EXPECT_EQ (number, -2);
        EXPECT_EQ (reader.GetChunkVersion(), 1);
    }

    TEST (ChunkDataParser, ReadsOnlyTheTypeAnEntryHas)
    {
        AAX_CChunkDataParser parser;
        parser.StoreDouble ("d", 0.25);

        double value = 7.0;
        // 7 and "untouched" occur in no entry, so a refused read that still wrote to its output
        // would show in the last two checks.
        int32_t number = 7;
        AAX_CString text ("untouched");
        EXPECT_TRUE (parser.ReadDouble ("d", &value));
        EXPECT_EQ (value, 0.25);
        EXPECT_FALSE (parser.ReadInt32 ("d", &number));
        EXPECT_FALSE (parser.ReadString ("d", &text));
        EXPECT_FALSE (parser.ReadDouble ("missing", &value));
        EXPECT_EQ (number, 7);
        EXPECT_STREQ (text.Get(), "untouched");
    }

    TEST (ChunkDataParser, FloatAndShortEntriesAreReadButNotReturned)
    {
        // f_ and s_ entries from another writer: read and skipped correctly, never returned.
        const auto bytes = Concat ({ marker, Text ("f_a"), { 0 }, { 0x3F, 0x80, 0, 0 },
                                     Text ("s_b"), { 0 }, { 0x00, 0x05, 0, 0 },
                                     Text ("l_c"), { 0 }, { 0, 0, 0, 9 } });
        GuardedChunk chunk (bytes);
        AAX_CChunkDataParser parser;
        parser.ParseChunk (chunk.get());

        ASSERT_EQ (parser.Entries().size(), 3u);
        EXPECT_EQ (parser.Entries()[0].mDataType, AAX_CChunkDataParser::kType_Float);
        // 0x3F800000 is 1.0f.
        EXPECT_EQ (parser.Entries()[0].mValue.mFloat, 1.0f);
        EXPECT_EQ (parser.Entries()[1].mDataType, AAX_CChunkDataParser::kType_Int16);
        // The value is taken from the first two of the four bytes, 0x0005; the two zeros behind it
        // are padding up to the next entry.
        EXPECT_EQ (parser.Entries()[1].mValue.mInt16, 5);

        double d = 0.0;
        int32_t n = 0;
        // There is no widening: a float entry is not returned as a double, nor a 16-bit entry as a
        // 32-bit number.
        EXPECT_FALSE (parser.ReadDouble ("a", &d));
        EXPECT_FALSE (parser.ReadInt32 ("b", &n));
        EXPECT_TRUE (parser.ReadInt32 ("c", &n));
        EXPECT_EQ (n, 9);
    }

    TEST (ChunkDataParser, UnknownTagGivesAnEntryWithoutValueAndReadingGoesOn)
    {
        // "x_odd" with its NUL takes 6 bytes and is padded to 8. An unknown tag says nothing about
        // the size of a value, so the reader skips just the identifier and its padding and expects
        // the next tag there.
        const auto bytes = Concat ({ marker, Text ("x_odd"), { 0, 0, 0 }, Text ("l_n"), { 0 }, { 0, 0, 0, 3 } });
        GuardedChunk chunk (bytes);
        AAX_CChunkDataParser parser;
        parser.ParseChunk (chunk.get());

        ASSERT_EQ (parser.Entries().size(), 2u);
        EXPECT_EQ (parser.Entries()[0].mDataType, AAX_CChunkDataParser::kType_None);
        EXPECT_STREQ (parser.Entries()[0].mDataName.Get(), "odd");

        int32_t n = 0;
        EXPECT_FALSE (parser.ReadInt32 ("odd", &n));
        EXPECT_TRUE (parser.ReadInt32 ("n", &n));
        EXPECT_EQ (n, 3);
    }

    TEST (ChunkDataParser, LookupResumesAfterThePreviousHit)
    {
        // With a repeated identifier the resumed search is visible: after a hit on B the next A
        // is the one after B, and a search past the end starts again from the first entry.
        AAX_CChunkDataParser parser;
        parser.StoreInt32 ("A", 0);
        parser.StoreInt32 ("B", 1);
        parser.StoreInt32 ("A", 2);

        EXPECT_EQ (parser.FindEntryIndex ("B"), 1);
        // The hit on index 1 makes this search start at 2, where it finds A. The next one starts
        // past the end, wraps round and finds 0; the third starts at 1, passes B and finds 2
        // again.
        EXPECT_EQ (parser.FindEntryIndex ("A"), 2);
        EXPECT_EQ (parser.FindEntryIndex ("A"), 0);
        EXPECT_EQ (parser.FindEntryIndex ("A"), 2);
        EXPECT_EQ (parser.FindEntryIndex ("B"), 1);
        EXPECT_EQ (parser.FindEntryIndex ("C"), -1);
        EXPECT_EQ (parser.FindEntryIndex (nullptr), -1) << "null is looked up as the empty text";
    }

    TEST (ChunkDataParser, ResetForgetsEntriesAndVersion)
    {
        GuardedChunk chunk (Concat ({ marker, Text ("l_n"), { 0 }, { 0, 0, 0, 3 } }));
        AAX_CChunkDataParser parser;
        parser.ParseChunk (chunk.get());
        parser.Reset();

        EXPECT_TRUE (parser.Entries().empty());
        // A reset parser reports version -1, whereas a parsed chunk gave 1 in the round trip
        // above. The size of 4 is the marker alone, which is counted even without entries.
        EXPECT_EQ (parser.GetChunkVersion(), -1);
        EXPECT_EQ (parser.ComputeChunkSize(), 4);
    }

    //==============================================================================
    // Chunks from a host are hostile: whatever the declared size and the bytes, the reader
    // looks at no byte past the declared data (the guard faults on the first one).
    TEST (ChunkDataParser, MalformedChunksReadNothingPastTheEnd)
    {
        // This entry takes 16 bytes: 8 for the padded identifier and 8 for the double 0.5. Cases
        // that shorten the declared size count from these numbers.
        const Bytes goodEntry = Concat ({ Text ("d_gain"), { 0, 0 }, { 0x3F, 0xE0, 0, 0, 0, 0, 0, 0 } });
        const std::string longText (300, 'q');

        struct Case
        {
            const char* what;
            Bytes data;
            // Set just in the cases where the declared size, and not the bytes themselves, is what
            // is being tested.
            std::optional<int32_t> declared;
            // Entries that were complete before parsing stopped; one whose value is cut off is not
            // counted.
            size_t entries;
        };

        // With the marker, a whole good entry ends at byte 20. A declared size of 4 + 8 + 7 = 19
        // stops one byte short of the end of the double, and 4 + 4 = 8 stops inside the
        // identifier, so both give no entry although the bytes are there. "zz" at the very end
        // does count, because an entry with an unknown tag carries no value that could be missing.
        const Case cases[] = {
            { "no data at all", {}, std::nullopt, 0 },
            { "declared size 0", marker, 0, 0 },
            { "declared size 3", marker, 3, 0 },
            { "declared size -1", marker, -1, 0 },
            { "declared size INT32_MIN", marker, INT32_MIN, 0 },
            { "only the marker", marker, std::nullopt, 0 },
            { "wrong marker", Concat ({ { 1, 1, 1, 2 }, goodEntry }), std::nullopt, 0 },
            { "a whole entry", Concat ({ marker, goodEntry }), std::nullopt, 1 },
            { "declared size cuts the value", Concat ({ marker, goodEntry }), 4 + 8 + 7, 0 },
            { "declared size cuts the identifier", Concat ({ marker, goodEntry }), 4 + 4, 0 },
            { "identifier without NUL to the end", Concat ({ marker, Text ("d_gain") }), std::nullopt, 0 },
            { "tag only, no NUL", Concat ({ marker, Text ("d") }), std::nullopt, 0 },
            { "entry text cut at 255 characters", Concat ({ marker, Text ("l_" + longText) }), std::nullopt, 2 },
            { "text value without NUL", Concat ({ marker, Text ("r_t"), { 0 }, Text ("abcdefg") }), std::nullopt, 0 },
            { "text value ends on the last byte", Concat ({ marker, Text ("r_t"), { 0 }, Text ("abc"), { 0 } }), std::nullopt, 1 },
            { "32-bit value cut", Concat ({ marker, Text ("l_n"), { 0 }, { 0, 0, 1 } }), std::nullopt, 0 },
            { "16-bit value in its last two bytes", Concat ({ marker, Text ("s_n"), { 0 }, { 0, 1 } }), std::nullopt, 1 },
            { "second entry cut", Concat ({ marker, goodEntry, Text ("d_next"), { 0, 0 }, { 0x3F } }), std::nullopt, 1 },
            { "unknown tag at the very end", Concat ({ marker, Text ("zz") }), std::nullopt, 1 },
        };

        for (const auto& c : cases)
        {
            // Chunk and parser are new for each case, so entries of an earlier case cannot be
            // counted.
            GuardedChunk chunk (c.data, c.declared);
            AAX_CChunkDataParser parser;
            parser.ParseChunk (chunk.get());
            EXPECT_EQ (parser.Entries().size(), c.entries) << c.what;
        }
    }
}
