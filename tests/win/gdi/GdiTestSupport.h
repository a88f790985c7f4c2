// Test support for the drawing layer: a memory DC on a fresh bitmap, and its pixels as text.
#pragma once

#include "win/gdi/GdiInternal.h"

#include <gtest/gtest.h>

#include <string>

// A memory DC with a bitmap of its own selected; both are released at the end of the test.
struct Canvas {
    HDC dc = 0;
    HBITMAP bitmap = 0;
    HBITMAP previous = 0;

    Canvas(int width, int height, bool mono) {
        dc = CreateCompatibleDC(0);
        bitmap = CreateBitmap(width, height, 1, mono ? 1 : 32, nullptr);
        previous = static_cast<HBITMAP>(SelectObject(dc, bitmap));
        Fill(mono ? 1u : 0xFFFFFFu);
    }
    ~Canvas() {
        SelectObject(dc, previous);
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    Surface& surface() const { return *BitmapSurface(bitmap); }
    uint32_t At(int x, int y) const { return surface().Value(x, y); }
    void Set(int x, int y, uint32_t v) { surface().SetValue(x, y, v); }
    void Fill(uint32_t v) {
        Surface& s = surface();
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                s.SetValue(x, y, v);
    }
    int Count(uint32_t v) const {
        const Surface& s = surface();
        int n = 0;
        for (int y = 0; y < s.height; ++y)
            for (int x = 0; x < s.width; ++x)
                n += s.Value(x, y) == v ? 1 : 0;
        return n;
    }
    // Rows of the picture, '#' for black (0) and '.' for anything else; for failure messages
    // and for pictures small enough to compare whole.
    std::string Picture() const {
        const Surface& s = surface();
        std::string out;
        for (int y = 0; y < s.height; ++y) {
            for (int x = 0; x < s.width; ++x)
                out += At(x, y) == 0 ? '#' : '.';
            out += '\n';
        }
        return out;
    }
};
