// What a window shows on Windows, read back through its device context: for the Windows editor
// test and the AAX test host's Windows build. Without JUCE (the AAX test host has none).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

/** The window's top-left width x height pixels as Windows shows them, top row first, each
    0x00RRGGBB in its low 24 bits; false when not all rows could be read. */
bool readWindowPixels (HWND window, int width, int height, std::vector<uint32_t>& pixels);
