# What the Windows cross-build links besides JUCE's sources (target RyxWindowsLibraries): the
# system libraries that JUCE asks for through MSVC's #pragma comment(lib), which MinGW ignores,
# and the static image libraries that Debian's JUCE leaves out of its tree, from the cache that
# tools/fetch-windows-deps.sh fills (zlib comes through juce_core itself).

find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)

add_library(RyxWindowsLibraries INTERFACE)
target_link_libraries(RyxWindowsLibraries INTERFACE
    PNG::PNG
    JPEG::JPEG
    d2d1 dwrite dxgi d3d11 dcomp dxguid dwmapi
    imm32 comctl32 comdlg32 vfw32 winmm version wininet ws2_32 shlwapi dbghelp
    sapi ole32 oleaut32 uuid shell32 advapi32 gdi32 user32 kernel32)
