// Retained composition: every window keeps a backing surface of its whole size (frame and
// client area; its rows are made as they are first drawn on, so a window covered by its
// children, or not yet painted, holds little), and the screen is composed from those surfaces in
// z-order, each child clipped to its parent's client area. Nothing is ever asked to repaint because
// another window moved over it or away from it: a child that moves uncovers its parent's last
// painted pixels.
//
// Composition is lazy. Changes only mark screen areas dirty, and the screen is composed when
// it is shown or read. The dirty boxes are gathered first into a few (DirtyBands.h): boxes
// that meet become one, and when there are many, the boxes of the same rows become a band,
// so that moving a thousand small icons composes and shows a few bands, not two thousand
// boxes, and the backend is handed the same few areas to show.
#include <algorithm>
#include <cstring>

#include "win/Gdi.h"
#include "win/gdi/GdiInternal.h"
#include "win/gdi/PlainPaths.h"
#include "win/user/DirtyBands.h"
#include "win/user/WindowCore.h"

namespace {

// More dirty rectangles than this are merged into their bounding box (the plain paths).
constexpr size_t kMaxDirtyBoxes = 160;
// The boxes composed and shown at once, at most; and the dirty boxes gathered as they come
// once there are this many, so that the list stays short however much changes.
constexpr size_t kBands = 8;
constexpr size_t kGatherDirtyAt = 4096;
// The screen is shown at most this often while messages keep coming.
constexpr uint64_t kPresentIntervalMs = 16;
constexpr uint32_t kWhite = 0xFFFFFF;

int64_t Area(const PixelRect& b) {
    return int64_t{b.Width()} * b.Height();
}

// Two dirty boxes are merged when their bounding box wastes little: composing a few pixels
// twice where they overlap costs less than composing the empty space between them.
bool WorthMerging(const PixelRect& a, const PixelRect& b) {
    bool touch = a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
    return touch && Area(Union(a, b)) <= Area(a) + Area(b);
}

// Rows of a window below those its surface holds have never been drawn on: they show white.
void CopyBlock(const Surface& from, int fromWidth, int fromHeight, const PixelRect& screenBox,
               int originX, int originY) {
    int width = screenBox.Width();
    for (int y = screenBox.top; y < screenBox.bottom; ++y) {
        int sy = y - originY;
        int sx = screenBox.left - originX;
        if (sy < 0 || sy >= fromHeight || sx < 0 || sx + width > fromWidth) continue;
        uint32_t* dst = ScreenRow(y) + screenBox.left;
        if (sy >= from.height || sx + width > from.width) {
            std::fill(dst, dst + width, kWhite);
            continue;
        }
        const uint32_t* src =
            &from.pixels[static_cast<size_t>(sy) * static_cast<size_t>(from.width) +
                         static_cast<size_t>(sx)];
        std::memcpy(dst, src, static_cast<size_t>(width) * sizeof(uint32_t));
    }
}

// Composes `w`, whose top left corner is at (originX, originY) on the screen, and its
// children, within `clip`. Origins are passed down so that no window's place is worked out
// from its ancestors again for every dirty box.
void ComposeTree(const WindowRec& w, int originX, int originY, const PixelRect& clip) {
    PixelRect whole{originX, originY, originX + w.width, originY + w.height};
    PixelRect part = Intersect(whole, clip);
    if (part.Empty()) return;
    CopyBlock(w.surface, w.width, w.height, part, originX, originY);
    if (w.children.empty()) return;
    PixelRect clientInWindow = ClientBoxInWindow(w);
    int cx = originX + clientInWindow.left, cy = originY + clientInWindow.top;
    PixelRect client = Intersect(Offset(clientInWindow, originX, originY), clip);
    if (client.Empty()) return;
    for (auto it = w.children.rbegin(); it != w.children.rend(); ++it) {
        const WindowRec* c = FindWindowRec(*it);
        if (!c || !(c->style & WS_VISIBLE)) continue;
        int x = cx + c->x, y = cy + c->y;
        if (x >= client.right || y >= client.bottom || x + c->width <= client.left ||
            y + c->height <= client.top)
            continue;
        ComposeTree(*c, x, y, client);
    }
}

void ComposeBox(const PixelRect& box) {
    LayerState& s = Layer();
    // The desktop shows only where no top-level window covers the box.
    bool covered = false;
    for (HWND t : s.topLevels) {
        const WindowRec* w = FindWindowRec(t);
        if (!w || !(w->style & WS_VISIBLE) || w->iconic) continue;
        if (w->x <= box.left && w->y <= box.top && w->x + w->width >= box.right &&
            w->y + w->height >= box.bottom) {
            covered = true;
            break;
        }
    }
    if (!covered) {
        uint32_t desktop = ColorToPixel(GetSysColor(COLOR_BACKGROUND));
        for (int y = box.top; y < box.bottom; ++y) {
            uint32_t* row = ScreenRow(y);
            std::fill(row + box.left, row + box.right, desktop);
        }
    }
    for (auto it = s.topLevels.rbegin(); it != s.topLevels.rend(); ++it) {
        const WindowRec* w = FindWindowRec(*it);
        if (w && (w->style & WS_VISIBLE) && !w->iconic) ComposeTree(*w, w->x, w->y, box);
    }
}

} // namespace

void ResizeWindowSurface(WindowRec& w, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    Surface& old = w.surface;
    const int rows = std::min(old.height, height);
    if (old.width == width && old.height == rows) return;
    Surface next{
        width, rows, false,
        std::vector<uint32_t>(static_cast<size_t>(width) * static_cast<size_t>(rows), kWhite)};
    const int keepWidth = std::min(width, old.width);
    for (int y = 0; y < rows; ++y)
        std::memcpy(&next.pixels[static_cast<size_t>(y) * static_cast<size_t>(width)],
                    &old.pixels[static_cast<size_t>(y) * static_cast<size_t>(old.width)],
                    static_cast<size_t>(keepWidth) * sizeof(uint32_t));
    old = std::move(next);
}

void EnsureSurfaceRows(WindowRec& w, int rows) {
    Surface& s = w.surface;
    if (s.width != w.width) ResizeWindowSurface(w, w.width, w.height);
    rows = std::min(rows, w.height);
    if (rows <= s.height) return;
    s.pixels.resize(static_cast<size_t>(s.width) * static_cast<size_t>(rows), kWhite);
    s.height = rows;
}

namespace {

// Adds `box` to a list of boxes, merged with those it is worth merging with; a list grown
// beyond kMaxDirtyBoxes becomes its bounding box.
void AddBox(std::vector<PixelRect>& boxes, PixelRect box) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < boxes.size(); ++i) {
            if (WorthMerging(boxes[i], box)) {
                box = Union(box, boxes[i]);
                boxes.erase(boxes.begin() + static_cast<ptrdiff_t>(i));
                merged = true;
                break;
            }
        }
    }
    boxes.push_back(box);
    if (boxes.size() > kMaxDirtyBoxes) {
        PixelRect all;
        for (const PixelRect& b : boxes)
            all = Union(all, b);
        boxes.assign(1, all);
    }
}

} // namespace

void DirtyScreen(const PixelRect& screenBox) {
    LayerState& s = Layer();
    PixelRect box = Intersect(screenBox, PixelRect{0, 0, s.screen.width, s.screen.height});
    if (box.Empty()) return;
    if (PlainPaths()) {
        AddBox(s.dirty, box);
        return;
    }
    s.dirty.push_back(box);
    if (s.dirty.size() >= kGatherDirtyAt) GatherIntoBands(s.dirty, kBands);
}

void DirtyWindow(const WindowRec& w) {
    DirtyScreen(WindowScreenBox(w));
}

void ComposeScreen() {
    LayerState& s = Layer();
    // A DC that is still out may have drawn since the last composition.
    for (const WindowDC& d : s.dcs)
        if (const WindowRec* w = FindWindowRec(d.window)) DirtyWindow(*w);
    std::vector<PixelRect> boxes;
    boxes.swap(s.dirty);
    if (!PlainPaths()) {
        GatherIntoBands(boxes, kBands);
        for (const PixelRect& b : boxes)
            ComposeBox(b);
        s.presented.insert(s.presented.end(), boxes.begin(), boxes.end());
        GatherIntoBands(s.presented, kBands);
        return;
    }
    for (const PixelRect& b : boxes) {
        ComposeBox(b);
        AddBox(s.presented, b);
    }
}

void PresentScreen(bool force) {
    LayerState& s = Layer();
    if (!s.backend || !s.backend->present) return;
    if (s.backend->showing && !s.backend->showing()) return;
    uint64_t now = NowMs();
    if (!force && !s.backend->showsEveryPicture && now - s.lastPresentMs < kPresentIntervalMs)
        return;
    ComposeScreen();
    if (s.presented.empty()) return;
    s.lastPresentMs = now;
    std::vector<RECT> shown;
    for (const PixelRect& b : s.presented)
        shown.push_back(ToRect(b));
    s.presented.clear();
    s.backend->present(s.screen, shown.data(), static_cast<int>(shown.size()));
}
