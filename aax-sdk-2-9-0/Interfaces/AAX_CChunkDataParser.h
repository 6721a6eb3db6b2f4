// Typed entries keyed by identifier and their controls-chunk bytes.
#pragma once

#include <vector>

#include "AAX.h"
#include "AAX_CString.h"

/** Chunk data: the marker 01 01 01 01, then one entry per value, each starting on a multiple of
    4 bytes: a type tag ("d_", "f_", "l_", "s_", "r_"), the identifier and a NUL, zero bytes to
    the next multiple of 4, then the value, big-endian (a text with its NUL, padded to 4). */
class AAX_CChunkDataParser
{
public:
    enum EntryType : int32_t
    {
        kType_None   = 0,
        kType_Float  = 1,
        kType_Int32  = 2,
        kType_Double = 3,
        kType_Int16  = 4,
        kType_String = 5
    };

    /** One stored value; the numeric member that matches the type holds it. */
    struct ChunkEntry
    {
        int32_t mDataType = kType_None;
        AAX_CString mDataName;
        union
        {
            double mDouble;
            float mFloat;
            int32_t mInt32;
            int16_t mInt16;
        } mValue { 0.0 };
        AAX_CString mStringValue;
    };

    AAX_CChunkDataParser() = default;
    virtual ~AAX_CChunkDataParser() = default;

    /** Empties the list; no entry found, no version read. */
    void Reset();

    void StoreInt32 (AAX_CParamID identifier, int32_t value);
    void StoreDouble (AAX_CParamID identifier, double value);
    void StoreString (AAX_CParamID identifier, const AAX_IString& value);

    /** True and the value when an entry of the identifier has the matching type; otherwise
        false and the out value untouched. A null identifier is looked up as the empty text. */
    bool ReadInt32 (AAX_CParamID identifier, int32_t* value);
    bool ReadDouble (AAX_CParamID identifier, double* value);
    bool ReadString (AAX_CParamID identifier, AAX_IString* value);

    /** The entry's index or -1. The search resumes after the previous hit, so entries read in
        the order they were written cost one comparison each. */
    int32_t FindEntryIndex (AAX_CParamID identifier);

    /** Bytes of chunk data the entries take, the marker included. */
    int32_t ComputeChunkSize() const;
    /** Writes the entries into the record's data and its size; -333 when that cannot be done.
        The record must have room for ComputeChunkSize() bytes. */
    AAX_Result GetChunkData (AAX_SPlugInChunk* chunk) const;
    /** Replaces the entries with those of the record's data, reading no byte at or beyond its
        declared size. */
    void ParseChunk (const AAX_SPlugInChunk* chunk);

    /** The version of the record last read, -1 before. */
    int32_t GetChunkVersion() const                { return mChunkVersion; }
    const std::vector<ChunkEntry>& Entries() const { return mDataValues; }

    /** GetChunkData's result when it fails. */
    static constexpr AAX_Result kWriteFailed = -333;

private:
    void Append (AAX_CParamID identifier, int32_t type, ChunkEntry entry);

    int32_t mLastFoundIndex = -1;
    int32_t mChunkVersion = -1;
    std::vector<ChunkEntry> mDataValues;
};
