// Interface version and revision numbers.
#pragma once

#define AAX_SDK_VERSION              (0x0209)
#define AAX_SDK_2p6p1_REVISION       (20206001)
#define AAX_SDK_2p9p0_REVISION       (20209000)
#define AAX_SDK_CURRENT_REVISION     AAX_SDK_2p9p0_REVISION

/** What ACFGetSDKVersion reports: version in the upper 32 bits, revision in the lower. */
#define AAX_SDK_VERSION_AND_REVISION ((static_cast<unsigned long long> (AAX_SDK_VERSION) << 32) \
                                      | static_cast<unsigned long long> (AAX_SDK_CURRENT_REVISION))
