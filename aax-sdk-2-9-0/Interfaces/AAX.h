// Basic types shared by the whole AAX interface.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ACFBaseTypes.h"

#define AAX_CALLBACK
#define AAX_PREPROCESSOR_CONCAT_HELPER(a, b) a##b

/** Signed 32-bit result code; 0 is success (see AAX_Errors.h). */
typedef int32_t AAX_Result;

typedef const char* AAX_CParamID;
typedef uint32_t    AAX_CTypeID;
typedef uint8_t     AAX_CBoolean;
typedef int32_t     AAX_CFieldIndex;
typedef uint32_t    AAX_CSelector;
typedef int32_t     AAX_CPropertyValue;
typedef int32_t     AAX_CProcPtrID;
typedef float       AAX_CSampleRate;
typedef int64_t     AAX_CTimestamp;
typedef int64_t     AAX_CTransportCounter;
typedef int64_t     AAX_CTimeOfDay;
typedef int32_t     AAX_CTargetPlatform;
typedef acfUID      AAX_Feature_UID;

/** Bytes of a parameter identifier buffer, terminating zero included. */
constexpr int32_t eParameterDefaultMaxIdentifierSize = 32;
#define kAAX_ParameterIdentifierMaxSize eParameterDefaultMaxIdentifierSize

/** Identifier of the master-bypass parameter; it is left out of the controls chunk. */
inline constexpr char cDefaultMasterBypassID[] = "MasterBypassID";

/** Procedure identifiers of the two creation functions an effect registers. */
constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectParameters = 0;
constexpr AAX_CProcPtrID kAAX_ProcPtrID_Create_EffectGUI        = 1;

/** Index of a field of an algorithm context (the context is an array of pointer-sized fields). */
#define AAX_FIELD_INDEX(aContextType, aMember) \
    ((AAX_CFieldIndex) (offsetof (aContextType, aMember) / sizeof (void*)))

/** A size or position in the host's view coordinates. */
struct AAX_Point
{
    AAX_Point() = default;
    AAX_Point (float v, float h) : vert (v), horz (h) {}

    float vert = 0.0f;
    float horz = 0.0f;
};

/** A rectangle in the host's view coordinates. */
struct AAX_Rect
{
    float top = 0.0f;
    float left = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
};

/** Render information of a hybrid (DSP plus native) algorithm; not used by this system. */
struct AAX_SHybridRenderInfo;

/** Header of a state chunk exchanged with the host. */
struct AAX_SPlugInChunkHeader
{
    int32_t       fSize;
    int32_t       fVersion;
    AAX_CTypeID   fManufacturerID;
    AAX_CTypeID   fProductID;
    AAX_CTypeID   fPlugInID;
    AAX_CTypeID   fChunkID;
    unsigned char fName[32];
};

/** A state chunk: the header followed by fSize bytes of data. */
struct AAX_SPlugInChunk : AAX_SPlugInChunkHeader
{
    char fData[1];
};

/** One MIDI message. */
struct AAX_CMidiPacket
{
    uint32_t      mTimestamp = 0;
    uint32_t      mLength = 0;
    unsigned char mData[4] = {};
    AAX_CBoolean  mIsImmediate = 0;
};

/** The MIDI messages of one processing block. */
struct AAX_CMidiStream
{
    uint32_t         mBufferSize = 0;
    AAX_CMidiPacket* mBuffer = nullptr;
};

/** Procedure types an algorithm registers. */
typedef void    (AAX_CALLBACK *AAX_CProcessProc) (void* const inInstancesBegin[], const void* inInstancesEnd);
typedef int32_t (AAX_CALLBACK *AAX_CInstanceInitProc) (const void* inInstanceContext, int32_t inAction);
typedef int32_t (AAX_CALLBACK *AAX_CBackgroundProc) ();
