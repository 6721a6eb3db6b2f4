// Enumerations shared with the host: stem formats, properties, notifications and parameter traits.
#pragma once

#include "AAX.h"

/** A four-character code, first character in the most significant byte. */
#define AAX_FOURCC(a, b, c, d) \
    ((AAX_CTypeID) ((((uint32_t) (a)) << 24) | (((uint32_t) (b)) << 16) | (((uint32_t) (c)) << 8) | ((uint32_t) (d))))

/** A stem format packs its index (upper 16 bits, signed) and its channel count (lower 16 bits). */
#define AAX_STEM_FORMAT(index, channels) \
    ((int32_t) ((((uint32_t) (index)) << 16) | (((uint32_t) (channels)) & 0xFFFFu)))
// The channel count can be read from the format itself without a table: 0x00010002 gives 2.
#define AAX_STEM_FORMAT_CHANNEL_COUNT(format) ((uint16_t) (((uint32_t) (format)) & 0xFFFFu))
// The cast to int16_t restores the sign, so 0xFFFF0000 gives index -1 and not 65535.
#define AAX_STEM_FORMAT_INDEX(format) ((int16_t) ((((uint32_t) (format)) >> 16) & 0xFFFFu))

// The index, not the channel count, tells formats apart: 5_1 and 6_0 both have 6 channels but are
// 0x00060006 and 0x00070006. Compare whole values, and keep existing indices as they are because
// the host uses the same numbers.
enum AAX_EStemFormat : int32_t
{
    // Indices 0 to 12 are the formats every host knows.
    AAX_eStemFormat_Mono        = AAX_STEM_FORMAT (0, 1),
    AAX_eStemFormat_Stereo      = AAX_STEM_FORMAT (1, 2),
    AAX_eStemFormat_LCR         = AAX_STEM_FORMAT (2, 3),
    AAX_eStemFormat_LCRS        = AAX_STEM_FORMAT (3, 4),
    AAX_eStemFormat_Quad        = AAX_STEM_FORMAT (4, 4),
    AAX_eStemFormat_5_0         = AAX_STEM_FORMAT (5, 5),
    AAX_eStemFormat_5_1         = AAX_STEM_FORMAT (6, 6),
    AAX_eStemFormat_6_0         = AAX_STEM_FORMAT (7, 6),
    AAX_eStemFormat_6_1         = AAX_STEM_FORMAT (8, 7),
    // The SDDS and DTS forms have equal channel counts, 7 or 8, and differ only in their index.
    AAX_eStemFormat_7_0_SDDS    = AAX_STEM_FORMAT (9, 7),
    AAX_eStemFormat_7_1_SDDS    = AAX_STEM_FORMAT (10, 8),
    AAX_eStemFormat_7_0_DTS     = AAX_STEM_FORMAT (11, 7),
    AAX_eStemFormat_7_1_DTS     = AAX_STEM_FORMAT (12, 8),
    // In the names with three numbers the numbers add up to the channel count: 7_1_2 has 7 + 1 + 2
    // = 10.
    AAX_eStemFormat_7_0_2       = AAX_STEM_FORMAT (13, 9),
    AAX_eStemFormat_7_1_2       = AAX_STEM_FORMAT (14, 10),
    // A full ambisonic order n has (n + 1) squared channels: 4, 9 and 16 for orders 1 to 3. Orders
    // 4 to 7 follow at indices 30 to 33, so the ambisonic indices are not one continuous range.
    AAX_eStemFormat_Ambi_1_ACN  = AAX_STEM_FORMAT (15, 4),
    AAX_eStemFormat_Ambi_2_ACN  = AAX_STEM_FORMAT (16, 9),
    AAX_eStemFormat_Ambi_3_ACN  = AAX_STEM_FORMAT (17, 16),
    AAX_eStemFormat_5_0_2       = AAX_STEM_FORMAT (18, 7),
    AAX_eStemFormat_5_1_2       = AAX_STEM_FORMAT (19, 8),
    AAX_eStemFormat_5_0_4       = AAX_STEM_FORMAT (20, 9),
    AAX_eStemFormat_5_1_4       = AAX_STEM_FORMAT (21, 10),
    AAX_eStemFormat_7_0_4       = AAX_STEM_FORMAT (22, 11),
    AAX_eStemFormat_7_1_4       = AAX_STEM_FORMAT (23, 12),
    AAX_eStemFormat_7_0_6       = AAX_STEM_FORMAT (24, 13),
    AAX_eStemFormat_7_1_6       = AAX_STEM_FORMAT (25, 14),
    AAX_eStemFormat_9_0_4       = AAX_STEM_FORMAT (26, 13),
    AAX_eStemFormat_9_1_4       = AAX_STEM_FORMAT (27, 14),
    AAX_eStemFormat_9_0_6       = AAX_STEM_FORMAT (28, 15),
    AAX_eStemFormat_9_1_6       = AAX_STEM_FORMAT (29, 16),
    AAX_eStemFormat_Ambi_4_ACN  = AAX_STEM_FORMAT (30, 25),
    AAX_eStemFormat_Ambi_5_ACN  = AAX_STEM_FORMAT (31, 36),
    AAX_eStemFormat_Ambi_6_ACN  = AAX_STEM_FORMAT (32, 49),
    AAX_eStemFormat_Ambi_7_ACN  = AAX_STEM_FORMAT (33, 64),

    // Counts the indices 0 to 33 and is not itself a packed format. It has to grow with each index
    // added.
    AAX_eStemFormatNum          = 34,
    // None and Any have negative indices and a channel count of 0, so a channel count taken from
    // them must not be used to size buffers.
    AAX_eStemFormat_None        = AAX_STEM_FORMAT (-1, 0),   // 0xFFFF0000
    AAX_eStemFormat_Any         = AAX_STEM_FORMAT (-100, 0), // 0xFF9C0000
    // Not a usable format: the macros would read it as index 32767 with 65535 channels.
    AAX_eStemFormat_INT32_MAX   = 0x7FFFFFFF
};

/** Properties of a property map. */
enum AAX_EProperty : int32_t
{
    // Lies below AAX_eProperty_MinID, so 0 can stand for no property.
    AAX_eProperty_NoID                          = 0,
    AAX_eProperty_ManufacturerID                = 10,
    AAX_eProperty_ProductID                     = 11,
    AAX_eProperty_PlugInID_Native               = 13,
    AAX_eProperty_PlugInID_AudioSuite           = 14,
    AAX_eProperty_PlugInID_TI                   = 15,
    AAX_eProperty_CanBypass                     = 20,
    AAX_eProperty_UsesClientGUI                 = 21,
    AAX_eProperty_SupportsSaveRestore           = 22,
    AAX_eProperty_ObservesTransportState        = 23,
    AAX_eProperty_SupportsSideChainInput        = 24,
    // The native callbacks and the TI callbacks have separate identifiers, so setting one family
    // does not set the other.
    AAX_eProperty_NativeProcessProc             = 36,
    AAX_eProperty_NativeInstanceInitProc        = 37,
    AAX_eProperty_NativeBackgroundProc          = 38,
    AAX_eProperty_TIDLLFileName                 = 39,
    AAX_eProperty_TIProcessProc                 = 40,
    AAX_eProperty_TIInstanceInitProc            = 41,
    AAX_eProperty_TIBackgroundProc              = 42,
    AAX_eProperty_InputStemFormat               = 51,
    AAX_eProperty_OutputStemFormat              = 52,
    AAX_eProperty_NativeAudioBufferLength       = 54,
    AAX_eProperty_Constraint_AlwaysProcess      = 60,
    AAX_eProperty_Constraint_MultiMonoSupport   = 61,
    AAX_eProperty_Constraint_DoNotApplyDefaultSettings = 62,
    AAX_eProperty_Meter_Type                    = 70,
    AAX_eProperty_Meter_Orientation             = 71,
    // Shares the value 10 with AAX_eProperty_ManufacturerID, so the two cannot both be case labels
    // in one switch.
    AAX_eProperty_MinID                         = 10,
    // An upper bound for the identifiers, not a count: the numbers between MinID and MaxID have
    // gaps.
    AAX_eProperty_MaxID                         = 401,
    // Lies above AAX_eProperty_MaxID, so a range check against MinID and MaxID excludes it and it
    // has to be handled separately.
    AAX_eProperty_StemFormat                    = 10001 ///< sets the input and the output stem format at once
};

/** Plug-in categories (bits). */
enum AAX_EPlugInCategory : uint32_t
{
    // Categories combine with a bitwise or: EQ and Dynamics together give 0x00000003. The result
    // is a plain integer, which needs a cast to become this enum type again.
    AAX_ePlugInCategory_None          = 0x00000000,
    AAX_ePlugInCategory_EQ            = 0x00000001,
    AAX_ePlugInCategory_Dynamics      = 0x00000002,
    AAX_ePlugInCategory_PitchShift    = 0x00000004,
    AAX_ePlugInCategory_Reverb        = 0x00000008,
    AAX_ePlugInCategory_Delay         = 0x00000010,
    AAX_ePlugInCategory_Modulation    = 0x00000020,
    AAX_ePlugInCategory_Harmonic      = 0x00000040,
    AAX_ePlugInCategory_NoiseReduction = 0x00000080,
    AAX_ePlugInCategory_Dither        = 0x00000100,
    AAX_ePlugInCategory_SoundField    = 0x00000200,
    AAX_ePlugInCategory_HWGenerators  = 0x00000400,
    AAX_ePlugInCategory_SWGenerators  = 0x00000800,
    AAX_ePlugInCategory_WrappedPlugin = 0x00001000,
    AAX_ePlugInCategory_Effect        = 0x00002000,
    // Leaves out the bits 0x4000 and 0x8000, so the next category value cannot be found by
    // doubling the one before.
    AAX_ePlugInCategory_MIDIEffect    = 0x00010000
};

// AAX_CParameter's constructor takes its starting step count from the type: 2 for discrete and 128
// for continuous.
enum AAX_EParameterType : int32_t
{
    AAX_eParameterType_Discrete   = 0,
    AAX_eParameterType_Continuous = 1
};

/** Orientation bits; the zero values are the defaults of each group. */
enum AAX_EParameterOrientationBits : int32_t
{
    // A default cannot be tested with a bitwise and, as it has no bit. Test for the bit of its
    // opposite instead: left-to-right means that RightMinLeftMax is not set.
    AAX_eParameterOrientation_Default               = 0,
    AAX_eParameterOrientation_LeftMinRightMax       = 0,
    AAX_eParameterOrientation_RightMinLeftMax       = 1,
    AAX_eParameterOrientation_BottomMinTopMax       = 0,
    AAX_eParameterOrientation_TopMinBottomMax       = 2,
    AAX_eParameterOrientation_RotarySingleDotMode   = 0,
    AAX_eParameterOrientation_RotaryBoostCutMode    = 4,
    AAX_eParameterOrientation_RotaryWrapMode        = 8,
    AAX_eParameterOrientation_RotaryLeftMinRightMax = 0,
    AAX_eParameterOrientation_RotaryRightMinLeftMax = 16
};

// A plain integer, because a combination such as TopMinBottomMax with RotaryBoostCutMode is 6,
// which is no enumerator.
typedef int32_t AAX_EParameterOrientation;

enum AAX_EUpdateSource : int32_t
{
    AAX_eUpdateSource_Unspecified = 0,
    AAX_eUpdateSource_Parameter   = 1,
    AAX_eUpdateSource_Chunk       = 2,
    AAX_eUpdateSource_Delay       = 3
};

/** Notifications the host sends (four-character codes). */
enum AAX_ENotificationEvent : AAX_CTypeID
{
    // The characters are packed first to last from the top byte, so 'AXip' is 0x41586970. Upper
    // and lower case give different codes.
    AAX_eNotificationEvent_InsertPositionChanged       = AAX_FOURCC ('A', 'X', 'i', 'p'),
    AAX_eNotificationEvent_TrackNameChanged            = AAX_FOURCC ('A', 'X', 't', 'n'),
    AAX_eNotificationEvent_ASPreviewState              = AAX_FOURCC ('A', 'S', 'P', 'v'),
    AAX_eNotificationEvent_ASProcessingState           = AAX_FOURCC ('A', 'S', 'P', 'c'),
    AAX_eNotificationEvent_SideChainBeingConnected     = AAX_FOURCC ('A', 'X', 's', 'c'),
    AAX_eNotificationEvent_SideChainBeingDisconnected  = AAX_FOURCC ('A', 'X', 's', 'd'),
    AAX_eNotificationEvent_EnteringOfflineMode         = AAX_FOURCC ('A', 'X', 'o', 'f'),
    AAX_eNotificationEvent_ExitingOfflineMode          = AAX_FOURCC ('A', 'X', 'o', 'x'),
    AAX_eNotificationEvent_TransportStateChanged       = AAX_FOURCC ('A', 'X', 't', 's'),
    AAX_eNotificationEvent_ParameterNameChanged        = AAX_FOURCC ('A', 'X', 'p', 'n')
};

// Plain states, not bits, and not numbered as nested steps: the pass pair is 1 and 2, the group
// pair 3 and 4. Compare for equality.
enum AAX_EProcessingState : int32_t
{
    AAX_eProcessingState_Stop           = 0,
    AAX_eProcessingState_StartPass      = 1,
    AAX_eProcessingState_EndPass        = 2,
    AAX_eProcessingState_BeginPassGroup = 3,
    AAX_eProcessingState_EndPassGroup   = 4
};

// These are numbers and not flags: LocalOutput combined with Global would give 3, which is
// Transport.
enum AAX_EMIDINodeType : int32_t
{
    AAX_eMIDINodeType_LocalInput  = 0,
    AAX_eMIDINodeType_LocalOutput = 1,
    AAX_eMIDINodeType_Global      = 2,
    AAX_eMIDINodeType_Transport   = 3
};

enum AAX_EMeterType : int32_t
{
    AAX_eMeterType_Input    = 0,
    AAX_eMeterType_Output   = 1,
    AAX_eMeterType_CLGain   = 2,
    AAX_eMeterType_EGGain   = 3,
    AAX_eMeterType_Analysis = 4,
    AAX_eMeterType_Other    = 5
};

enum AAX_EMeterOrientation : int32_t
{
    // Default and BottomLeft are the same value, so code cannot tell whether an orientation was
    // chosen or left at its default.
    AAX_eMeterOrientation_Default     = 0,
    AAX_eMeterOrientation_BottomLeft  = 0,
    AAX_eMeterOrientation_TopRight    = 1,
    AAX_eMeterOrientation_Center      = 2
};

enum AAX_EHighlightColor : int32_t
{
    AAX_eHighlightColor_Red    = 0,
    AAX_eHighlightColor_Blue   = 1,
    AAX_eHighlightColor_Green  = 2,
    AAX_eHighlightColor_Yellow = 3,
    // Takes the value 4 from its place in the list, so it stays the number of colours only while
    // it is last and the colours run from 0 without gaps.
    AAX_eHighlightColor_Num
};

enum AAX_ECurveType : AAX_CTypeID
{
    // Plain 0 and not a four-character code, so it cannot equal one of the codes below.
    AAX_eCurveType_None      = 0,
    AAX_eCurveType_EQ        = AAX_FOURCC ('A', 'X', 'e', 'q'),
    AAX_eCurveType_Dynamics  = AAX_FOURCC ('A', 'X', 'd', 'y'),
    AAX_eCurveType_Reduction = AAX_FOURCC ('A', 'X', 'd', 'r')
};

enum AAX_EResourceType : int32_t
{
    AAX_eResourceType_None         = 0,
    AAX_eResourceType_PageTable    = 1,
    AAX_eResourceType_PageTableDir = 2
};

// One bit for each key, so held keys combine: Shift with Command is 1 + 8 = 9.
enum AAX_EModifiers : uint32_t
{
    AAX_eModifiers_None    = 0,
    AAX_eModifiers_Shift   = 1u << 0,
    AAX_eModifiers_Control = 1u << 1,
    AAX_eModifiers_Option  = 1u << 2,
    // The same bit as Option, so a test for either name answers for both.
    AAX_eModifiers_Alt     = AAX_eModifiers_Option,
    AAX_eModifiers_Command = 1u << 3
};

enum AAX_EViewContainer_Type : int32_t
{
    AAX_eViewContainer_Type_NULL   = 0,
    AAX_eViewContainer_Type_NSView = 1,
    AAX_eViewContainer_Type_UIView = 2,
    AAX_eViewContainer_Type_HWND   = 3
};

// The values are powers of two and not lengths: 1 << 5 is 32 samples and 1 << 10 is 1024.
// Undefined is -1 because 0 already means a single sample.
enum AAX_EAudioBufferLength : int32_t
{
    AAX_eAudioBufferLength_Undefined = -1,
    AAX_eAudioBufferLength_1    = 0,
    AAX_eAudioBufferLength_32   = 5,
    AAX_eAudioBufferLength_1024 = 10,
    AAX_eAudioBufferLength_Max  = AAX_eAudioBufferLength_1024
};

// Not interchangeable with AAX_EFeetFramesRate: 1 and 2 mean 24 and 25 in both, but 0 is
// undeclared here and 23976 there.
enum AAX_EFrameRate : int32_t
{
    AAX_eFrameRate_Undeclared = 0,
    AAX_eFrameRate_24Frame    = 1,
    AAX_eFrameRate_25Frame    = 2
};

enum AAX_EFeetFramesRate : int32_t
{
    AAX_eFeetFramesRate_23976 = 0,
    AAX_eFeetFramesRate_24    = 1,
    AAX_eFeetFramesRate_25    = 2
};

// Do not test this as a boolean: Unsupported is 1 and Disabled is 3, so a nonzero level does not
// mean supported.
enum AAX_ESupportLevel : int32_t
{
    AAX_eSupportLevel_Uninitialized = 0,
    AAX_eSupportLevel_Unsupported   = 1,
    AAX_eSupportLevel_Supported     = 2,
    AAX_eSupportLevel_Disabled      = 3,
    AAX_eSupportLevel_ByProperty    = 4
};

enum AAX_EComponentInstanceInitAction : int32_t
{
    // Adding is 0, so a zeroed action reads as a new instance and not as no action.
    AAX_eComponentInstanceInitAction_AddingNewInstance = 0,
    AAX_eComponentInstanceInitAction_RemovingInstance  = 1,
    AAX_eComponentInstanceInitAction_ResetInstance     = 2
};

enum AAX_EAssertFlags : int32_t
{
    AAX_eAssertFlags_Default = 0,
    AAX_eAssertFlags_Log     = 1
};

/** Trace priorities used by the library. */
enum AAX_ETracePriorityHost : int32_t
{
    AAX_eTracePriorityHost_Lowest   = 0x01000000,
    AAX_eTracePriorityHost_Low      = 0x02000000,
    AAX_eTracePriorityHost_Normal   = 0x04000000,
    AAX_eTracePriorityHost_High     = 0x08000000,
    AAX_eTracePriorityHost_Critical = 0x10000000
};

enum AAX_EPlugInStrings : int32_t
{
    AAX_ePlugInStrings_Analysis = 0,
    AAX_ePlugInStrings_MoreSettings = 1,
    AAX_ePlugInStrings_ClipIndicator = 2
};
