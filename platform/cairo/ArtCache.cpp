// Cached cairo paths and gradient patterns for shared shape art.
#include "ArtCache.h"

#include <algorithm>

namespace sc {

namespace {

// Flattens shape paths into cairo's path arrays and keeps them, with the ink bounds, for each art
// list between frames. Both public lookups go through entry, which builds the data when the list
// is new and stamps it with the frame; sweep later drops entries by that stamp. The map is keyed
// by raw address, and a weak reference tells whether an entry still belongs to the list now at
// that address.
void push_header(std::vector<cairo_path_data_t>& data, cairo_path_data_type_t type, int length)
{
    cairo_path_data_t d;
    d.header.type = type;
    d.header.length = length;
    data.push_back(d);
}

void push_point(std::vector<cairo_path_data_t>& data, Point p)
{
    cairo_path_data_t d;
    d.point.x = p.x;
    d.point.y = p.y;
    data.push_back(d);
}

// Each header's length counts the header itself plus the points after it: 2 for a move or line, 4
// for a curve, 1 for a close.
void build_path_data(Path const& path, std::vector<cairo_path_data_t>& data)
{
    data.clear();
    // Only an estimate: a cubic takes four elements, so the vector may still grow. That is
    // harmless here, as entry takes the data pointer after the build.
    data.reserve(path.commands().size() * 3);
    for (auto const& c : path.commands()) {
        switch (c.verb) {
        case PathVerb::Move:
            push_header(data, CAIRO_PATH_MOVE_TO, 2);
            push_point(data, c.p[0]);
            break;
        case PathVerb::Line:
            push_header(data, CAIRO_PATH_LINE_TO, 2);
            push_point(data, c.p[0]);
            break;
        case PathVerb::Cubic:
            push_header(data, CAIRO_PATH_CURVE_TO, 4);
            push_point(data, c.p[0]);
            push_point(data, c.p[1]);
            push_point(data, c.p[2]);
            break;
        case PathVerb::Close:
            push_header(data, CAIRO_PATH_CLOSE_PATH, 1);
            break;
        }
    }
}

}

void append_path(cairo_t* cr, Path const& path)
{
    for (auto const& c : path.commands()) {
        switch (c.verb) {
        case PathVerb::Move:
            cairo_move_to(cr, c.p[0].x, c.p[0].y);
            break;
        case PathVerb::Line:
            cairo_line_to(cr, c.p[0].x, c.p[0].y);
            break;
        case PathVerb::Cubic:
            cairo_curve_to(cr, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y);
            break;
        case PathVerb::Close:
            cairo_close_path(cr);
            break;
        }
    }
}

// With a stroke 4 wide the bounds already reach 2 past the path; inflating by 1.5 * 4 = 6 makes
// that 8, twice the width. The widest stroke sets the margin for the whole list.
Rect art_ink_bounds(ArtList const& list)
{
    Rect r;
    double widest = 0;
    for (auto const& item : list) {
        r.include(item.bounds());
        if (item.stroke)
            widest = std::max(widest, item.stroke->width);
    }
    // Bounds hold half of each stroke; a miter join reaches up to twice the width from its corner.
    return r.inflated(1.5 * widest);
}

std::vector<ItemCache>& ArtCache::items(ArtRef const& art, uint64_t frame) { return entry(art, frame).items; }

Rect const& ArtCache::ink_bounds(ArtRef const& art, uint64_t frame) { return entry(art, frame).ink; }

ArtCache::Entry& ArtCache::entry(ArtRef const& art, uint64_t frame)
{
    // A null art matches the empty weak reference of a fresh entry, so the build is skipped and
    // nothing is dereferenced.
    auto& entry = m_entries[art.get()];
    // The same address can come back for a new list after the old one is gone.
    if (entry.art.lock() != art) {
        entry.art = art;
        // A new vector also discards the gradient patterns made for the previous list at this
        // address.
        entry.items = std::vector<ItemCache>(art->size());
        for (size_t i = 0; i < art->size(); ++i) {
            auto& item = entry.items[i];
            build_path_data((*art)[i].path, item.path_data);
            item.path.status = CAIRO_STATUS_SUCCESS;
            // The cairo path borrows this item's vector, so path_data must not be resized
            // afterwards without setting the pointer and count again.
            item.path.data = item.path_data.data();
            item.path.num_data = static_cast<int>(item.path_data.size());
        }
        entry.ink = art_ink_bounds(*art);
    }
    entry.used = frame;
    return entry;
}

void ArtCache::sweep(uint64_t oldest_frame)
{
    // An entry used in `oldest_frame` itself stays. References handed out by items or ink_bounds
    // end when their entry is erased.
    std::erase_if(m_entries, [&](auto const& pair) { return pair.second.used < oldest_frame || pair.second.art.expired(); });
}

}
