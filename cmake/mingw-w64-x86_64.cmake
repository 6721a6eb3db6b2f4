# Cross-builds for Windows x64 with Debian's MinGW-w64 GCC (posix threads), against the newer
# MinGW headers and the static third-party libraries that tools/fetch-windows-deps.sh puts into the
# cache. Programs the build runs (the VST3 manifest helper) run under Wine, in a Wine prefix of
# the build folder's own.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
set(CMAKE_SYSTEM_VERSION 10.0)

set(ryx_mingw_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ryx_mingw_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ryx_mingw_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${ryx_mingw_triple}-windres)
set(CMAKE_AR ${ryx_mingw_triple}-gcc-ar-posix)
set(CMAKE_RANLIB ${ryx_mingw_triple}-gcc-ranlib-posix)

get_filename_component(ryx_source_root "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(RYX_WINDOWS_CACHE "${ryx_source_root}/.cache/windows"
    CACHE PATH "The MinGW headers and static libraries that tools/fetch-windows-deps.sh fetched and built")
set(ryx_mingw_headers "${RYX_WINDOWS_CACHE}/mingw-w64-headers/usr/${ryx_mingw_triple}/include")
set(ryx_windows_prefix "${RYX_WINDOWS_CACHE}/prefix")

if(NOT EXISTS "${ryx_mingw_headers}/d2d1_3.h")
    message(FATAL_ERROR "MinGW headers not found in ${ryx_mingw_headers}; run tools/fetch-windows-deps.sh first")
endif()

# The compiler's own header folders in its own order, with the newer MinGW headers in place of the
# installed ones, so that libstdc++'s #include_next reaches the same MinGW headers as everything
# else does.
set(ryx_gcc_dir "/usr/lib/gcc/${ryx_mingw_triple}/12-posix")
set(ryx_system_includes
    "${ryx_gcc_dir}/include/c++"
    "${ryx_gcc_dir}/include/c++/${ryx_mingw_triple}"
    "${ryx_gcc_dir}/include/c++/backward"
    "${ryx_gcc_dir}/include"
    "${ryx_gcc_dir}/include-fixed"
    "${ryx_mingw_headers}")
set(ryx_c_includes "-nostdinc")
foreach(dir IN ITEMS "${ryx_gcc_dir}/include" "${ryx_gcc_dir}/include-fixed" "${ryx_mingw_headers}")
    string(APPEND ryx_c_includes " -isystem ${dir}")
endforeach()
set(ryx_cxx_includes "-nostdinc")
foreach(dir IN LISTS ryx_system_includes)
    string(APPEND ryx_cxx_includes " -isystem ${dir}")
endforeach()
set(CMAKE_C_FLAGS_INIT "${ryx_c_includes}")
set(CMAKE_CXX_FLAGS_INIT "${ryx_cxx_includes}")
set(CMAKE_RC_FLAGS_INIT "-I ${ryx_mingw_headers}")

# Nothing of GCC's or MinGW's runtime as a DLL: every module and program links them in.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

set(CMAKE_FIND_ROOT_PATH "${ryx_windows_prefix}" "/usr/${ryx_mingw_triple}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Static archives only, so that zlib (which Debian ships both ways) is linked in.
set(CMAKE_FIND_LIBRARY_SUFFIXES ".a")

# Wine's first start in a prefix asks for Mono and Gecko; the build needs neither.
set(CMAKE_CROSSCOMPILING_EMULATOR
    env "WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix" WINEDEBUG=-all "WINEDLLOVERRIDES=mscoree,mshtml=" wine)
