#pragma once

/** Identity of the plug-in, shared by the processor, the preset folders, the state chunk and the
    module builds. */
namespace RyxIdentity
{
    inline constexpr const char* productName = "RYX";
    inline constexpr const char* companyName = "Nolvik";
    inline constexpr const char* versionString = "1.2.0";
    inline constexpr int versionCode = 0x10200;
}
