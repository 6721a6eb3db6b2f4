// The Windows RYX.aaxplugin as a host first meets it: the module loads, hands out the seven ACF
// functions, starts and shuts down the framework on the host's thread (the Windows way: JUCE's
// own initialiser, no message thread of the module's) and unloads again.

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include <windows.h>

#include <cstdint>

namespace
{
using Result = std::int32_t;
struct Iid { std::uint32_t a; std::uint16_t b, c; std::uint8_t d[8]; };

/** A host that offers no interface at all: the module must start and stop without any. */
struct SilentHost
{
    virtual Result QueryInterface (const Iid&, void** out) { *out = nullptr; return (Result) 0x80004002; }
    virtual std::uint32_t AddRef() { return 1; }
    virtual std::uint32_t Release() { return 1; }
};

using Startup = Result (*) (void*);
using CanUnloadNow = Result (*) (void*);
using GetSdkVersion = Result (*) (std::uint64_t*);

template <typename Function>
Function find (HMODULE module, const char* name)
{
    return reinterpret_cast<Function> (reinterpret_cast<void*> (GetProcAddress (module, name)));
}
}

TEST (AaxModuleWine, LoadsStartsShutsDownAndUnloads)
{
    const juce::File file (RYX_AAX_MODULE);
    auto* module = LoadLibraryW (file.getFullPathName().toWideCharPointer());
    ASSERT_NE (module, nullptr) << file.getFullPathName();

    for (auto* name : { "ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory", "ACFCanUnloadNow",
                        "ACFStartup", "ACFShutdown", "ACFGetSDKVersion" })
        EXPECT_NE (GetProcAddress (module, name), nullptr) << name;

    std::uint64_t version = 0;
    EXPECT_EQ (find<GetSdkVersion> (module, "ACFGetSDKVersion") (&version), 0);
    EXPECT_NE (version, 0u);

    SilentHost host;
    EXPECT_EQ (find<Startup> (module, "ACFStartup") (&host), 0);
    EXPECT_EQ (find<Startup> (module, "ACFShutdown") (&host), 0);
    EXPECT_EQ (find<CanUnloadNow> (module, "ACFCanUnloadNow") (&host), 0);

    EXPECT_TRUE (FreeLibrary (module));
}
