/*
 * Blurs 8-bit images in place by running a one-dimensional blur along every row and then along
 * every column of the result. Each output pixel is a weighted mean in which the centre weighs most
 * and the weights fall by one per pixel on either side. Running sums and a ring of recent pixels
 * update that mean step by step, so the work per pixel does not grow with the radius. The public
 * functions differ only in how many channels they treat.
 */
#include "StackBlur.h"

#include <array>
#include <cstdint>

namespace StackBlur
{
const unsigned short multiplierTable[255] = {
    512, 512, 456, 512, 328, 456, 335, 512, 405, 328, 271, 456, 388, 335, 292, 512,
    454, 405, 364, 328, 298, 271, 496, 456, 420, 388, 360, 335, 312, 292, 273, 512,
    482, 454, 428, 405, 383, 364, 345, 328, 312, 298, 284, 271, 259, 496, 475, 456,
    437, 420, 404, 388, 374, 360, 347, 335, 323, 312, 302, 292, 282, 273, 265, 512,
    497, 482, 468, 454, 441, 428, 417, 405, 394, 383, 373, 364, 354, 345, 337, 328,
    320, 312, 305, 298, 291, 284, 278, 271, 265, 259, 507, 496, 485, 475, 465, 456,
    446, 437, 428, 420, 412, 404, 396, 388, 381, 374, 367, 360, 354, 347, 341, 335,
    329, 323, 318, 312, 307, 302, 297, 292, 287, 282, 278, 273, 269, 265, 261, 512,
    505, 497, 489, 482, 475, 468, 461, 454, 447, 441, 435, 428, 422, 417, 411, 405,
    399, 394, 389, 383, 378, 373, 368, 364, 359, 354, 350, 345, 341, 337, 332, 328,
    324, 320, 316, 312, 309, 305, 301, 298, 294, 291, 287, 284, 281, 278, 274, 271,
    268, 265, 262, 259, 257, 507, 501, 496, 491, 485, 480, 475, 470, 465, 460, 456,
    451, 446, 442, 437, 433, 428, 424, 420, 416, 412, 408, 404, 400, 396, 392, 388,
    385, 381, 377, 374, 370, 367, 363, 360, 357, 354, 350, 347, 344, 341, 338, 335,
    332, 329, 326, 323, 320, 318, 315, 312, 310, 307, 304, 302, 299, 297, 294, 292,
    289, 287, 285, 282, 280, 278, 275, 273, 271, 269, 267, 265, 263, 261, 259
};

const unsigned char shiftTable[255] = {
     9, 11, 12, 13, 13, 14, 14, 15, 15, 15, 15, 16, 16, 16, 16, 17,
    17, 17, 17, 17, 17, 17, 18, 18, 18, 18, 18, 18, 18, 18, 18, 19,
    19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 20, 20, 20,
    20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 21,
    21, 21, 21, 21, 21, 21, 21, 21, 21, 21, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22,
    22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 22, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23,
    23, 23, 23, 23, 23, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24,
    24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24, 24
};
}

namespace
{
// The ring needs 2r + 1 slots, so this size fits the largest radius without a heap allocation.
constexpr size_t maxStackPixels = 2 * StackBlur::maxRadius + 1;

// One row or column of `count` pixels, `step` bytes apart, blurred in place. The stack holds the
// 2r + 1 pixels around the one being written; sums are per channel: the weighted total, the
// pixels entering (right of centre) and leaving (centre and left).
template <int channels>
void blurLine (juce::uint8* first, int count, int step, unsigned radius, juce::uint8* stack)
{
    const auto r = (int) radius;
    const auto div = 2 * r + 1;
    const auto last = count - 1;
    const auto multiplier = (std::uint64_t) StackBlur::multiplierTable[radius];
    const auto shift = StackBlur::shiftTable[radius];

    // At radius 254 the weights add up to 255 squared, so a sum reaches 16,581,375 at most and
    // fits in 32 bits.
    std::array<std::uint32_t, (size_t) channels> sum {}, sumIn {}, sumOut {};

    auto pixel = [&] (int index) { return first + (ptrdiff_t) index * step; };

    // The centre and the r places to its left start as copies of the first pixel, because nothing
    // lies before it. Weights rise from 1 to r + 1; with radius 2, slots 0 to 2 weigh 1, 2 and 3.
    for (int i = 0; i <= r; ++i)
    {
        auto* s = stack + i * channels;
        for (int c = 0; c < channels; ++c)
        {
            s[c] = first[c];
            sum[(size_t) c] += (std::uint32_t) first[c] * (std::uint32_t) (i + 1);
            sumOut[(size_t) c] += first[c];
        }
    }

    for (int i = 1; i <= r; ++i)
    {
        // The right half weighs r down to 1. On a line shorter than the radius the last pixel is
        // repeated.
        const auto* p = pixel (juce::jmin (i, last));
        auto* s = stack + (i + r) * channels;
        for (int c = 0; c < channels; ++c)
        {
            s[c] = p[c];
            sum[(size_t) c] += (std::uint32_t) p[c] * (std::uint32_t) (r + 1 - i);
            sumIn[(size_t) c] += p[c];
        }
    }

    int stackIndex = r;
    // Index of the newest pixel in the ring; it stops at the end of the line, which repeats the
    // edge.
    int sourceIndex = juce::jmin (r, last);

    for (int x = 0; x < count; ++x)
    {
        auto* out = pixel (x);
        // The multiply and shift stand in for a division by the weight total, (r + 1) squared. For
        // radius 2 and a flat 255 the sum is 255 × 9 = 2295, and 2295 × 456 >> 12 gives 255 again.
        // Overwriting the pixel is possible because the ring still holds its original value.
        for (int c = 0; c < channels; ++c)
            out[c] = (juce::uint8) (((std::uint64_t) sum[(size_t) c] * multiplier) >> shift);

        // The oldest pixel (r left of centre) leaves; its slot takes the pixel r + 1 to the right.
        auto oldest = stackIndex + div - r;
        if (oldest >= div)
            oldest -= div;

        if (sourceIndex < last)
            ++sourceIndex;

        auto* s = stack + oldest * channels;
        const auto* incoming = pixel (sourceIndex);

        for (int c = 0; c < channels; ++c)
        {
            // The order matters. Taking off `sumOut` while it still includes the oldest pixel
            // lowers the centre and left weights by one, which brings the oldest from 1 to 0.
            // Adding `sumIn` once it includes the new pixel raises the right side by one. With
            // radius 2 the weights 1, 2, 3, 2, 1 become 0, 1, 2, 3, 2 and 1 for the newcomer.
            sum[(size_t) c] -= sumOut[(size_t) c];
            sumOut[(size_t) c] -= s[c];
            s[c] = incoming[c];
            sumIn[(size_t) c] += incoming[c];
            sum[(size_t) c] += sumIn[(size_t) c];
        }

        if (++stackIndex >= div)
            stackIndex = 0;

        // The pixel that is now the centre has reached its highest weight and loses one from the
        // next step on, so it changes from the entering to the leaving sum.
        const auto* centre = stack + stackIndex * channels;
        for (int c = 0; c < channels; ++c)
        {
            sumOut[(size_t) c] += centre[c];
            sumIn[(size_t) c] -= centre[c];
        }
    }
}

template <int channels>
void stackBlur (juce::Image& image, unsigned radius)
{
    // The radius indexes both tables and sets how much of the ring is used, so it is limited
    // before either happens.
    radius = juce::jmin (radius, StackBlur::maxRadius);

    if (radius == 0 || ! image.isValid())
        return;

    juce::Image::BitmapData data (image, juce::Image::BitmapData::readWrite);

    // With a stride below the channel count, the blur would run into the neighbouring pixel's
    // bytes.
    if (data.pixelStride < channels || data.width <= 0 || data.height <= 0)
        return;

    // Four bytes per slot cover the widest format. All lines can share the buffer because
    // `blurLine` refills every slot it uses before reading it.
    std::array<juce::uint8, maxStackPixels * 4> stack {};

    for (int y = 0; y < data.height; ++y)
        blurLine<channels> (data.getLinePointer (y), data.width, data.pixelStride, radius, stack.data());

    // For a column, the step from one pixel to the next is a whole line.
    for (int x = 0; x < data.width; ++x)
        blurLine<channels> (data.getPixelPointer (x, 0), data.height, data.lineStride, radius, stack.data());
}
}

// Alpha is averaged like the colour bytes. JUCE stores ARGB premultiplied, so fully transparent
// pixels add no colour of their own.
void stackBlurARGB (juce::Image& image, unsigned radius)          { stackBlur<4> (image, radius); }
void stackBlurRGB (juce::Image& image, unsigned radius)           { stackBlur<3> (image, radius); }
void stackBlurSingleChannel (juce::Image& image, unsigned radius) { stackBlur<1> (image, radius); }
