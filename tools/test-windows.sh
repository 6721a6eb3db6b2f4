#!/usr/bin/env bash
# Cross-builds the Windows x64 modules and their test hosts into build-windows-tests/ and tests
# them: each module's exports, the DLLs it imports and its version resource, then the test hosts
# under Wine, in a Wine prefix of the run's own, on an X display of their own (Xvfb).
# tools/test.sh runs it; the Windows modules are tested under Wine only.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
export CMAKE_BUILD_PARALLEL_LEVEL="$jobs"

"$root/tools/fetch-windows-deps.sh"

build="$root/build-windows-tests"
cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=Release -DRYX_LTO=OFF -DRYX_BUILD_TESTS=ON
cmake --build "$build" --parallel "$jobs"

artefacts="$build/builds/vst3/RYX_artefacts/Release"
vst3_bundle="$artefacts/VST3/RYX.vst3"
vst3="$vst3_bundle/Contents/x86_64-win/RYX.vst3"
aax="$artefacts/AAX/RYX.aaxplugin/Contents/x64/RYX.aaxplugin"

# DLLs that every Windows 10 and 11 installation has; a module must import nothing else (no
# runtime of GCC's, no zlib, libpng, libjpeg or expat DLL).
system_dlls="advapi32 comctl32 comdlg32 d2d1 d3d11 dbghelp dcomp dwmapi dwrite dxgi gdi32 imm32
kernel32 msvcrt ole32 oleaut32 shell32 shlwapi user32 uxtheme version wininet winmm ws2_32"

passed=0
failed=0
check() {
    local what="$1"
    shift
    if "$@"; then
        passed=$((passed + 1))
        echo "ok: $what"
    else
        failed=$((failed + 1))
        echo "FAILED: $what" >&2
    fi
}

exports_of() {
    x86_64-w64-mingw32-objdump -p "$1" |
        awk '/^\[Ordinal\/Name Pointer\] Table/ { table = 1; next } table && /^\t\[/ { print $NF; next } table { table = 0 }' |
        sort | tr '\n' ' '
}

exports_are() {
    local got want
    got="$(exports_of "$1")"
    want="$(printf '%s\n' "${@:2}" | sort | tr '\n' ' ')"
    [ "$got" = "$want" ] || { echo "$(basename "$1") exports: $got" >&2; return 1; }
}

imports_only_system_dlls() {
    local dll bad=""
    for dll in $(x86_64-w64-mingw32-objdump -p "$1" | awk '/DLL Name:/ { print tolower($3) }'); do
        case " $(echo $system_dlls) " in
            *" ${dll%.dll} "*) ;;
            *) bad="$bad $dll" ;;
        esac
    done
    [ -z "$bad" ] || { echo "$(basename "$1") imports:$bad" >&2; return 1; }
}

# The version resource's strings: each key is followed by its value.
version_resource_is() {
    local strings
    strings="$(strings -el -n 3 "$1")"
    grep -A1 -x CompanyName <<< "$strings" | grep -qx Nolvik &&
        grep -A1 -x ProductName <<< "$strings" | grep -qx RYX &&
        grep -A1 -x FileVersion <<< "$strings" | grep -qx 1.2.0 &&
        grep -A1 -x ProductVersion <<< "$strings" | grep -qx 1.2.0
}

check "RYX.vst3 exports GetPluginFactory, InitDll and ExitDll" exports_are "$vst3" GetPluginFactory InitDll ExitDll
check "RYX.vst3 imports only system DLLs" imports_only_system_dlls "$vst3"
check "RYX.vst3 has its version resource" version_resource_is "$vst3"
check "RYX.vst3 has its moduleinfo.json" test -s "$vst3_bundle/Contents/Resources/moduleinfo.json"
check "RYX.aaxplugin exports the seven ACF functions" exports_are "$aax" \
    ACFRegisterPlugin ACFRegisterComponent ACFGetClassFactory ACFCanUnloadNow ACFStartup ACFShutdown ACFGetSDKVersion
check "RYX.aaxplugin imports only system DLLs" imports_only_system_dlls "$aax"
check "RYX.aaxplugin has its version resource" version_resource_is "$aax"

# The Linux test host, for the sessions that travel between the two systems: tools/test.sh has
# built it; built here when this script runs on its own.
linux_build="${RYX_LINUX_BUILD:-$root/build-tests}"
if [ ! -f "$linux_build/CMakeCache.txt" ]; then
    cmake -S "$root" -B "$linux_build" -DCMAKE_BUILD_TYPE=Release -DRYX_LTO=OFF -DRYX_BUILD_TESTS=ON
fi
cmake --build "$linux_build" --parallel "$jobs" --target RyxVst3HostTests
linux_host="$linux_build/tests/RyxVst3HostTests_artefacts/Release/RyxVst3HostTests"

# The test hosts under Wine. A fresh prefix per run: the plug-in writes its presets into the
# prefix's user application-data folder, and Wine's first start in it sets the prefix up.
export WINEPREFIX="$build/wine-prefix-tests"
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export RYX_SCREENSHOT_DIR="Z:$build/screenshots" # Wine's drive Z: is the Linux root
rm -rf "$WINEPREFIX"
# A hung program is stopped after ten minutes; wineserver -k then ends whatever it left running in
# the prefix.
run_under_wine() {
    xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" \
        sh -c '"$@"; status=$?; wineserver -k; exit $status' sh timeout 600 wine "$@"
}
vst3_host="$build/tests/windows/RyxVst3HostTests_artefacts/Release/RyxVst3HostTests.exe"

# Sessions between the systems, both ways round (tests/host/SessionAcrossSystemsTests.cpp): each
# host saves a session, restores the other's and saves it back changed, then restores what the
# other saved back. The Windows host's whole suite runs in its second step.
exchange="$build/session-exchange"
rm -rf "$exchange"
mkdir -p "$exchange"
linux_session_step() {
    RYX_SESSION_EXCHANGE="$exchange" "$linux_host" --gtest_brief=1 --gtest_filter="$1"
}
windows_session_step() {
    RYX_SESSION_EXCHANGE="Z:$exchange" run_under_wine "$vst3_host" --gtest_filter="$1"
}
check "the Linux RYX.vst3 saves a session" linux_session_step "Vst3SessionAcrossSystems.SavesASession"
check "RyxVst3HostTests under Wine (the Windows RYX.vst3 saves a session, restores the Linux one and saves it back)" \
    windows_session_step "-Vst3SessionAcrossSystems.RestoresWhatTheOtherSystemSavedBack"
check "the Linux RYX.vst3 restores the Windows session and saves it back, and what the Windows one saved back" \
    linux_session_step "Vst3SessionAcrossSystems.Restores*"
check "the Windows RYX.vst3 restores what the Linux one saved back" \
    windows_session_step "Vst3SessionAcrossSystems.RestoresWhatTheOtherSystemSavedBack"

# The AAX test host with the Windows RYX.aaxplugin: one module session for the whole suite.
aax_host_under_wine() {
    mkdir -p "$build/screenshots"
    RYX_AAX_EDITOR_SNAPSHOT="Z:$build/screenshots/aax-editor.ppm" \
        run_under_wine "$build/tests/windows/aaxhost/RyxAaxHostTests.exe" --gtest_brief=1
}
check "RyxAaxHostTests under Wine" aax_host_under_wine

# The shared code's preset store on Windows paths: the names a user types or a session brings.
check "RyxPresetStoreWineTests under Wine" run_under_wine "$build/tests/windows/RyxPresetStoreWineTests.exe" --gtest_brief=1

echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
