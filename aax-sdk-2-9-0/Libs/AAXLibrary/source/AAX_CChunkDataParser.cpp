/*
 * Turns a list of named, typed values into the flat byte block of a plug-in chunk and back. The
 * Store calls append to mDataValues, ComputeChunkSize adds up the bytes needed and GetChunkData
 * writes them; ParseChunk refills the same list, from which the Read calls fetch values by name. A
 * block is a four-byte marker followed by entries: a two-character type tag, the name with its
 * NUL, padding to a multiple of four, then the value. Storing and parsing share one list, so Reset
 * must come before a fresh set of values is stored.
 */
#include "AAX_CChunkDataParser.h"

#include <cstring>
#include <exception>
#include <stdexcept>

#include "AAX_Assert.h"
#include "AAX_Enums.h"
#include "AAX_Errors.h"

namespace
{
    constexpr int32_t markerSize = 4;
    constexpr unsigned char marker[markerSize] = { 1, 1, 1, 1 };
    // Counts the two tag characters too, so the parser takes at most 253 characters as a name.
    constexpr int32_t maxEntryTextLength = 255;

    // Rounds up to a multiple of four: 5 becomes 8, and 8 stays 8.
    int32_t alignedTo4 (int32_t n) { return (n + 3) & ~3; }
    int64_t alignedTo4 (int64_t n) { return (n + 3) & ~int64_t (3); }

    // Null means the type has no written form; GetChunkData then leaves the entry out.
    const char* typeTag (int32_t type)
    {
        switch (type)
        {
            case AAX_CChunkDataParser::kType_Double: return "d_";
            case AAX_CChunkDataParser::kType_Float:  return "f_";
            case AAX_CChunkDataParser::kType_Int32:  return "l_";
            case AAX_CChunkDataParser::kType_Int16:  return "s_";
            case AAX_CChunkDataParser::kType_String: return "r_";
            default:                                 return nullptr;
        }
    }

    // Gives the padded size. A 16-bit integer takes four bytes although two carry data, and text
    // counts its NUL before rounding: "abc" takes 4 bytes, "abcd" takes 8.
    int32_t valueSize (const AAX_CChunkDataParser::ChunkEntry& entry)
    {
        switch (entry.mDataType)
        {
            case AAX_CChunkDataParser::kType_Double: return 8;
            case AAX_CChunkDataParser::kType_Float:
            case AAX_CChunkDataParser::kType_Int32:
            case AAX_CChunkDataParser::kType_Int16:  return 4;
            case AAX_CChunkDataParser::kType_String: return alignedTo4 (static_cast<int32_t> (entry.mStringValue.Length()) + 1);
            default:                                 return 0;
        }
    }

    // Shifting puts the highest byte first whatever the machine's own byte order is: 0x01020304 in
    // four bytes becomes 01 02 03 04.
    void writeBigEndian (unsigned char* out, uint64_t bits, int numBytes)
    {
        for (int i = 0; i < numBytes; ++i)
            out[i] = static_cast<unsigned char> (bits >> (8 * (numBytes - 1 - i)));
    }

    // Mirror of writeBigEndian: each step moves the earlier bytes up by eight bits and adds the
    // next one at the bottom.
    uint64_t readBigEndian (const unsigned char* in, int numBytes)
    {
        uint64_t bits = 0;

        for (int i = 0; i < numBytes; ++i)
            bits = (bits << 8) | in[i];

        return bits;
    }

    template <typename T, typename Bits>
    T fromBits (Bits bits)
    {
        // Copying the bytes keeps the exact bit pattern without breaking aliasing rules; the size
        // check stops a mismatched pair of types at compile time.
        static_assert (sizeof (T) == sizeof (Bits));
        T value;
        std::memcpy (&value, &bits, sizeof (T));
        return value;
    }

    template <typename Bits, typename T>
    Bits toBits (T value)
    {
        static_assert (sizeof (T) == sizeof (Bits));
        Bits bits;
        std::memcpy (&bits, &value, sizeof (T));
        return bits;
    }

    /** Length of the NUL-terminated text at data[offset], looking at no byte at or past end and
        at most limit bytes; found tells whether a NUL ended it. */
    int64_t boundedLength (const unsigned char* data, int64_t offset, int64_t end, int64_t limit, bool& found)
    {
        int64_t length = 0;
        found = false;

        while (offset + length < end && length < limit)
        {
            if (data[offset + length] == 0)
            {
                found = true;
                break;
            }

            ++length;
        }

        return length;
    }
}

void AAX_CChunkDataParser::Reset()
{
    // Emptying the list also requires the search position to go back to -1, so that the next
    // lookup starts at entry 0.
    mDataValues.clear();
    mLastFoundIndex = -1;
    mChunkVersion = -1;
}

// Does not look for an entry of the same name, so storing one identifier twice leaves two entries,
// and both are written.
void AAX_CChunkDataParser::Append (AAX_CParamID identifier, int32_t type, ChunkEntry entry)
{
    entry.mDataType = type;
    entry.mDataName.Set (identifier);
    mDataValues.push_back (std::move (entry));
}

void AAX_CChunkDataParser::StoreInt32 (AAX_CParamID identifier, int32_t value)
{
    ChunkEntry entry;
    entry.mValue.mInt32 = value;
    Append (identifier, kType_Int32, std::move (entry));
}

void AAX_CChunkDataParser::StoreDouble (AAX_CParamID identifier, double value)
{
    ChunkEntry entry;
    entry.mValue.mDouble = value;
    Append (identifier, kType_Double, std::move (entry));
}

void AAX_CChunkDataParser::StoreString (AAX_CParamID identifier, const AAX_IString& value)
{
    ChunkEntry entry;
    entry.mStringValue.Set (value.Get());
    Append (identifier, kType_String, std::move (entry));
}

bool AAX_CChunkDataParser::ReadInt32 (AAX_CParamID identifier, int32_t* value)
{
    const int32_t index = FindEntryIndex (identifier);

    // The stored type must match exactly, with no conversion. On false the caller's value is
    // untouched, but a name that was found has still moved the search position.
    if (index < 0 || mDataValues[static_cast<size_t> (index)].mDataType != kType_Int32 || value == nullptr)
        return false;

    *value = mDataValues[static_cast<size_t> (index)].mValue.mInt32;
    return true;
}

bool AAX_CChunkDataParser::ReadDouble (AAX_CParamID identifier, double* value)
{
    const int32_t index = FindEntryIndex (identifier);

    // An entry read as kType_Float is refused here too, since only kType_Double matches.
    if (index < 0 || mDataValues[static_cast<size_t> (index)].mDataType != kType_Double || value == nullptr)
        return false;

    *value = mDataValues[static_cast<size_t> (index)].mValue.mDouble;
    return true;
}

bool AAX_CChunkDataParser::ReadString (AAX_CParamID identifier, AAX_IString* value)
{
    const int32_t index = FindEntryIndex (identifier);

    if (index < 0 || mDataValues[static_cast<size_t> (index)].mDataType != kType_String || value == nullptr)
        return false;

    value->Set (mDataValues[static_cast<size_t> (index)].mStringValue.Get());
    return true;
}

// Searches from the entry after the last hit and wraps round, so reading names in stored order
// finds each one at the first comparison. After a hit at index 0, for instance, the next search
// begins at index 1. A miss returns -1 and leaves the position ready for the following name.
int32_t AAX_CChunkDataParser::FindEntryIndex (AAX_CParamID identifier)
{
    const char* wanted = identifier != nullptr ? identifier : "";
    const int32_t count = static_cast<int32_t> (mDataValues.size());

    // When the last hit was the final entry, or the list has become shorter, the search starts
    // over from the front.
    if (mLastFoundIndex >= count - 1)
        mLastFoundIndex = -1;

    if (mLastFoundIndex < -1)
        return -1;

    const int32_t previous = mLastFoundIndex;

    auto matches = [&] (int32_t i) { return std::strcmp (mDataValues[static_cast<size_t> (i)].mDataName.Get(), wanted) == 0; };

    for (int32_t i = previous + 1; i < count; ++i)
        if (matches (i))
            return mLastFoundIndex = i;

    // Covers the part before the starting point, including the last hit itself, so asking for the
    // same name again still succeeds.
    for (int32_t i = 0; i <= previous; ++i)
        if (matches (i))
            return mLastFoundIndex = i;

    return -1;
}

// Must count exactly what GetChunkData writes, padding included. One 32-bit entry named "Gain"
// needs 2 + 4 + 1 = 7 bytes, rounded to 8, plus 4 for the value; with the marker that makes 16. An
// empty list gives 4.
int32_t AAX_CChunkDataParser::ComputeChunkSize() const
{
    int32_t size = markerSize;

    for (const auto& entry : mDataValues)
    {
        if (entry.mDataType == kType_None)
            continue;

        size += alignedTo4 (2 + static_cast<int32_t> (entry.mDataName.Length()) + 1) + valueSize (entry);
    }

    return size;
}

// The caller must have provided room at fData for ComputeChunkSize bytes, because the capacity is
// not passed in. A null chunk or an exception answers kWriteFailed.
AAX_Result AAX_CChunkDataParser::GetChunkData (AAX_SPlugInChunk* chunk) const
{
    try
    {
        const int32_t size = ComputeChunkSize();

        if (size < markerSize || chunk == nullptr)
            return kWriteFailed;

        auto* data = reinterpret_cast<unsigned char*> (chunk->fData);
        // Clearing first makes the padding bytes zero, so equal values give equal blocks.
        std::memset (data, 0, static_cast<size_t> (size));
        std::memcpy (data, marker, markerSize);
        int32_t offset = markerSize;

        for (const auto& entry : mDataValues)
        {
            const char* tag = typeTag (entry.mDataType);

            if (tag == nullptr)
                continue;

            const auto nameLength = static_cast<int32_t> (entry.mDataName.Length());
            // The unpadded text length is needed here, because that many bytes are copied from the
            // string; copying the padded size would read past its end.
            const int32_t rawValueSize = entry.mDataType == kType_String ? static_cast<int32_t> (entry.mStringValue.Length()) + 1
                                                                         : valueSize (entry);

            // Checked before the entry's first byte is written. With "Gain" as the one 32-bit
            // entry, 4 + 2 + 4 + 1 + 4 = 15 fits in 16. The exception ends in the handler below,
            // which traces it.
            if (offset + 2 + nameLength + 1 + rawValueSize > size)
                throw std::out_of_range ("aborting: chunk data will overflow buffer");

            std::memcpy (data + offset, tag, 2);
            std::memcpy (data + offset + 2, entry.mDataName.Get(), static_cast<size_t> (nameLength) + 1);
            offset = alignedTo4 (offset + 2 + nameLength + 1);

            switch (entry.mDataType)
            {
                case kType_Double: writeBigEndian (data + offset, toBits<uint64_t> (entry.mValue.mDouble), 8); offset += 8; break;
                case kType_Float:  writeBigEndian (data + offset, toBits<uint32_t> (entry.mValue.mFloat), 4);  offset += 4; break;
                case kType_Int32:  writeBigEndian (data + offset, toBits<uint32_t> (entry.mValue.mInt32), 4);  offset += 4; break;
                // Two bytes are written but the offset moves by four, which keeps the next entry
                // aligned.
                case kType_Int16:  writeBigEndian (data + offset, toBits<uint16_t> (entry.mValue.mInt16), 2);  offset += 4; break;
                case kType_String:
                    std::memcpy (data + offset, entry.mStringValue.Get(), static_cast<size_t> (rawValueSize));
                    offset = alignedTo4 (offset + rawValueSize);
                    break;
                default: break;
            }
        }

        // Set after the last entry, so a failed write leaves the earlier size in place.
        chunk->fSize = size;
        return AAX_SUCCESS;
    }
    catch (const std::exception& e)
    {
        AAX_HostTrace (AAX_eTracePriorityHost_High, "AAX_CChunkDataParser::GetChunkData ERROR: %s", e.what());
    }
    catch (...)
    {
    }

    return kWriteFailed;
}

// Replaces the current list with the chunk's entries. A null chunk, a missing marker or a block
// with nothing after the marker leaves the list empty; data cut off in the middle keeps the
// entries read before the cut.
void AAX_CChunkDataParser::ParseChunk (const AAX_SPlugInChunk* chunk)
{
    Reset();

    if (chunk == nullptr)
        return;

    mChunkVersion = chunk->fVersion;

    // Offsets are 64-bit so that no arithmetic near a huge declared size can wrap; a negative
    // size from a host reads as no data.
    const int64_t end = chunk->fSize;
    const auto* data = reinterpret_cast<const unsigned char*> (chunk->fData);

    // The size test comes first, so the comparison reads no marker bytes that the chunk does not
    // declare.
    if (end <= markerSize || std::memcmp (data, marker, markerSize) != 0)
        return;

    int64_t offset = markerSize;

    // Even an empty text moves the offset on by four, so the loop comes to an end on any input.
    while (offset < end)
    {
        bool terminated = false;
        const int64_t textLength = boundedLength (data, offset, end, maxEntryTextLength, terminated);
        const auto* text = reinterpret_cast<const char*> (data + offset);

        ChunkEntry entry;
        // The name starts after the two tag characters; a text of two characters or fewer gives an
        // empty name.
        entry.mDataName.Set (std::string (text + (textLength > 2 ? 2 : textLength), text + textLength).c_str());

        const char typeChar = textLength > 0 ? text[0] : '\0';
        // For "l_Gain" at offset 4 the text is 6 long, so 4 + 6 + 1 = 11 rounds up to 12, where
        // the value begins.
        offset = alignedTo4 (offset + textLength + 1);

        // A value that would run past the data end ends the reading; the entry is dropped.
        auto fits = [&] (int64_t bytes) { return offset <= end && bytes <= end - offset; };

        switch (typeChar)
        {
            case 'd':
                if (! fits (8)) return;
                entry.mDataType = kType_Double;
                entry.mValue.mDouble = fromBits<double> (readBigEndian (data + offset, 8));
                offset += 8;
                break;

            case 'f':
                if (! fits (4)) return;
                entry.mDataType = kType_Float;
                entry.mValue.mFloat = fromBits<float> (static_cast<uint32_t> (readBigEndian (data + offset, 4)));
                offset += 4;
                break;

            case 'l':
                if (! fits (4)) return;
                entry.mDataType = kType_Int32;
                entry.mValue.mInt32 = fromBits<int32_t> (static_cast<uint32_t> (readBigEndian (data + offset, 4)));
                offset += 4;
                break;

            case 's':
                // Asks for the two data bytes and not for the padding, so a final entry without
                // padding is still read; the step of four then ends the loop.
                if (! fits (2)) return;
                entry.mDataType = kType_Int16;
                entry.mValue.mInt16 = fromBits<int16_t> (static_cast<uint16_t> (readBigEndian (data + offset, 2)));
                offset += 4;
                break;

            case 'r':
            {
                // Rounding may have carried the offset past the end, which would make the length
                // limit on the next call negative.
                if (! fits (0)) return;
                bool valueTerminated = false;
                const int64_t valueLength = boundedLength (data, offset, end, end - offset, valueTerminated);

                // Text without its NUL has been cut off, so the entry is dropped and reading
                // stops.
                if (! valueTerminated)
                    return;

                entry.mDataType = kType_String;
                entry.mStringValue.Set (std::string (reinterpret_cast<const char*> (data + offset), static_cast<size_t> (valueLength)).c_str());
                offset = alignedTo4 (offset + valueLength + 1);
                break;
            }

            default:
                break; // an unknown or empty tag: an entry without a value
        }

        mDataValues.push_back (std::move (entry));
    }
}
