/*
 * Copies the window into a memory bitmap with BitBlt, then lets GetDIBits convert that bitmap to
 * 32-bit pixels in the caller's vector, which is resized to width times height and zeroed first.
 */
#include "WindowPixels.h"

bool readWindowPixels (HWND window, int width, int height, std::vector<uint32_t>& pixels)
{
    pixels.assign (static_cast<size_t> (width) * static_cast<size_t> (height), 0);
    HDC source = GetDC (window);
    HDC memory = CreateCompatibleDC (source);
    HBITMAP bitmap = CreateCompatibleBitmap (source, width, height);
    HGDIOBJ old = SelectObject (memory, bitmap);
    BitBlt (memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // GetDIBits needs a bitmap that is not selected into a device context, so the old one goes
    // back first.
    SelectObject (memory, old);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const int rows = GetDIBits (memory, bitmap, 0, static_cast<UINT> (height), pixels.data(), &info, DIB_RGB_COLORS);

    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (window, source);
    return rows == height;
}
