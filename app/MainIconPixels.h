// SPDX-FileCopyrightText: 2026 The gleichung developers
// SPDX-License-Identifier: MIT

// The icon MAINICON in the sizes the window carries, as pixels painted at
// build time (gleichung_render_icon --pixels writes MainIconPixels.cpp).
#pragma once

#include <cstdint>
#include <span>

struct MainIconImage {
  int size;                    // width and height in pixels
  const std::uint32_t *pixels; // size × size, 0xAARRGGBB premultiplied, row by row
};

// The images, smallest first.
std::span<const MainIconImage> MainIconImages();
