// Cairo data kept for shared shape art between frames: each item's path and its gradient patterns.
#pragma once

#include "engine/Color.h"
#include "engine/Shape.h"
#include "platform/cairo/CairoHandles.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace sc {

// Appends our path to the context's current path.
void append_path(cairo_t*, Path const&);
// Where the paint of these items can fall (bounds widened for miter joins and square caps).
Rect art_ink_bounds(ArtList const&);

// A gradient pattern made for one colour transform and alpha; remade when either changes.
struct PatternSlot {
    CairoPattern pattern;
    ColorTransform color_transform;
    double alpha { -1 };
};

struct ItemCache {
    // The path in the art's own coordinates: cairo_append_path maps it through any transform, so one
    // copy serves every scale and placement of the art.
    std::vector<cairo_path_data_t> path_data;
    cairo_path_t path {};
    PatternSlot fill;
    PatternSlot stroke;
};

class ArtCache {
public:
    // The cached items of an art list, made on first use (index by the item's position in the list).
    std::vector<ItemCache>& items(ArtRef const&, uint64_t frame);
    // Where the art's paint can fall, in its own coordinates: the items' bounds widened for miter joins
    // and square caps.
    Rect const& ink_bounds(ArtRef const&, uint64_t frame);
    // Drops the entries of art lists that are gone or have not been drawn since `oldest_frame`.
    void sweep(uint64_t oldest_frame);
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::weak_ptr<ArtList const> art;
        std::vector<ItemCache> items;
        Rect ink;
        uint64_t used { 0 };
    };
    Entry& entry(ArtRef const&, uint64_t frame);
    std::unordered_map<ArtList const*, Entry> m_entries;
};

}
