#pragma once

// Designs and grid members measure in twips; the screen works in pixels, 15 twips to the pixel.
namespace twips {

inline constexpr int PerPixel = 15;

inline int ToPixels(int twips) { return (twips + PerPixel / 2) / PerPixel; }
inline int FromPixels(int pixels) { return pixels * PerPixel; }
// Grid members take a negative size to mean the default one.
inline int ToPixelsOrDefault(int twips, int defaultPixels) { return twips < 0 ? defaultPixels : ToPixels(twips); }

} // namespace twips
