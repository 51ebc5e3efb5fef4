// The renderer's insides, shared by its source files: the tree walk (Renderer.cpp), painting art, text
// and pictures (PaintArt.cpp) and the bitmaps kept of art between frames (BitmapCache.cpp).
#pragma once

#include "ArtCache.h"
#include "ImageSurfaces.h"
#include "Renderer.h"
#include "TextLayout.h"

#include "engine/Bitmap.h"
#include "engine/Container.h"
#include "engine/Shape.h"

#include "engine/Compat.h"
#include <optional>
#include <unordered_map>

namespace sc {

class Renderer::Impl {
public:
    // Cached things not drawn for this many frames are let go.
    static constexpr uint64_t keep_frames = 90;
    static constexpr uint64_t sweep_interval = 30;
    // Largest bitmap made for cache_as_bitmap(), in device pixels; bigger subtrees are drawn directly.
    static constexpr double max_cached_pixels = 4096.0 * 4096.0;
    // Leaf art kept as a bitmap without being asked: at most this big each, and this many bytes in all.
    static constexpr double max_kept_pixels = 1024.0 * 1024.0;
    static constexpr size_t max_kept_bytes = 48u << 20;

    enum class CacheMode { Requested, Kept };

    struct DrawState {
        ColorTransform color_transform;
        bool plain_colors { true }; // the colour transform is the identity
        double alpha { 1 };
    };

    static Color transformed(Color c, DrawState const& s) { return s.plain_colors ? c : s.color_transform.apply(c); }

    // A hash of what a cached subtree looks like.
    class Signature {
    public:
        void add(uint64_t v)
        {
            m_hash ^= v;
            m_hash *= 0x100000001b3ull;
        }
        void add(double v) { add(sc::bit_cast<uint64_t>(v)); }
        void add(void const* p) { add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
        void add(ColorTransform const& t)
        {
            for (double v : { t.red_multiplier, t.green_multiplier, t.blue_multiplier, t.alpha_multiplier, t.red_offset, t.green_offset, t.blue_offset, t.alpha_offset })
                add(v);
        }
        uint64_t value() const { return m_hash; }

    private:
        uint64_t m_hash { 0xcbf29ce484222325ull };
    };

    Impl(std::shared_ptr<Fonts> fonts, StillArt still_art, MovingArt moving_art)
        : m_fonts(std::move(fonts))
        , m_still_art(still_art)
        , m_moving_art(moving_art)
        , m_font_options(cairo_font_options_create())
    {
        // Smooth, unhinted outlines: text is scaled freely and must look the same at every size.
        cairo_font_options_set_hint_style(m_font_options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(m_font_options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(m_font_options, CAIRO_ANTIALIAS_GRAY);
    }
    ~Impl()
    {
        for (auto& [key, entry] : m_cached)
            if (entry.surface)
                cairo_surface_destroy(entry.surface);
        cairo_font_options_destroy(m_font_options);
        drop_scratch();
        drop_underlay();
    }

    void render(DisplayObject& root, cairo_t*, double scale, Color background, Damage const* = nullptr);
    std::vector<PixelBox> damaged_pixels(Damage const&, cairo_t*, double scale) const;
    Rect ink_bounds(DisplayObject const&);
    Rect measure_text(TextField const& field) { return layout_for(field).logical; }

    double m_stage_width { 800 };
    double m_stage_height { 480 };
    FrameCounts m_counts;
    // Art painted resampled and not painted exactly since: its device boxes, and the same in stage units for the
    // next damage.
    std::vector<PixelBox> m_resampled;
    std::vector<Rect> m_resampled_stage;
    uint64_t m_resampled_tick { 0 }; // the stage's tick when they were painted
    uint64_t m_damage_tick { 0 };    // the stage's tick at the last take_damage

private:
    // With bands, the background is painted only within them (the tree is drawn whole).
    void draw_frame(DisplayObject& root, cairo_t*, double scale, Color background, std::vector<PixelBox> const* bands = nullptr);
    // Draws the units after the underlay's onto a context that already holds the underlay's pixels.
    void draw_over_underlay(DisplayObject& root, cairo_t*, double scale);
    // Brings the underlay up to date for this frame (false: none can be used).
    bool prepare_underlay(DisplayObject& root, cairo_t*, double scale, Color background);
    void collect_units(DisplayObject& root, cairo_t*, double scale);
    uint64_t unit_signature(DisplayObject const&, DrawState const&);
    // Copies these device boxes from one picture to a context's target (SOURCE, identity transform).
    static void copy_boxes(cairo_t* to, cairo_surface_t* from, std::vector<PixelBox> const&);
    void drop_underlay();
    bool draws_as_group(Container const&, DrawState const&);
    std::vector<Rect> m_child_boxes; // draws_as_group's scratch list
    // A picture of the context's target's size and origin to repaint damage on (null when the target is
    // not a plain image).
    cairo_t* scratch_for(cairo_t*);
    // The size and format of the context's target when it is an image without a device offset.
    struct PlainImage {
        int width, height;
        cairo_format_t format;
    };
    static std::optional<PlainImage> plain_image(cairo_t*);
    // Makes the picture (and its context) again unless it already has that size and format, its pixels in the
    // store.
    static bool make_picture(cairo_surface_t*&, cairo_t*&, std::vector<unsigned char>& store, PlainImage const&);
    void drop_scratch();
    void draw(DisplayObject&, DrawState const& parent);
    void draw_contents(DisplayObject&, DrawState const&);
    void draw_children(Container&, DrawState const&);
    void draw_shape(Shape&, DrawState const&);
    void draw_item(ArtItem const&, ItemCache*, DrawState const&);
    bool set_source(Paint const&, DrawState const&, double alpha, PatternSlot*);
    void draw_text(TextField&, DrawState const&);
    void draw_bitmap(Bitmap&, DrawState const&);
    bool draw_cached(DisplayObject&, DrawState const&, CacheMode);
    bool worth_keeping(DisplayObject const&) const;
    // The cached object itself adds only its contents: its own transform, alpha and visibility are
    // applied when painting the bitmap.
    enum class SignatureOf { Contents, Whole };
    void add_signature(Signature&, DisplayObject const&, SignatureOf);
    TextLayout const& layout_for(TextField const&);
    // A device-pixel box around local bounds under the current transform (empty when nothing shows).
    bool device_box(Rect const& local, int& x, int& y, int& width, int& height);
    void sweep();

    std::shared_ptr<Fonts> m_fonts;
    StillArt m_still_art;
    MovingArt m_moving_art;
    // Set while a damaged repaint draws: moving kept art may be painted resampled; device to stage units.
    bool m_may_resample { false };
    Matrix m_device_to_stage;
    cairo_font_options_t* m_font_options;
    cairo_t* m_cr { nullptr };
    uint64_t m_frame { 0 };
    bool m_in_cached { false };
    // While repainting damage: the stage rectangles being drawn; objects painted wholly outside are skipped.
    std::vector<Rect> m_cull;
    cairo_surface_t* m_scratch { nullptr };
    cairo_t* m_scratch_cr { nullptr };
    std::vector<unsigned char> m_scratch_store;

    // The underlay: a picture of the target's size and origin holding the background and the lowest units
    // of the tree while they stay as they are, so that a frame starts from it and draws only the units
    // above. A unit is what the walk paints onto the frame in one go: a leaf, an alpha group, a cached
    // bitmap. The underlay's pixels are those a full frame has after painting its units, as it draws them
    // the same way on a picture of the same geometry; so starting from it gives the same frame exactly.
    struct Underlay {
        cairo_surface_t* surface { nullptr };
        cairo_t* cr { nullptr };
        uint64_t key { 0 };            // target size and format, transform, scale, stage, background
        std::vector<uint64_t> units;   // signatures of the units it holds
        std::vector<std::weak_ptr<DisplayObject const>> owners;
        PixelBox stage;                // the stage's device pixels within the target
    };
    Underlay m_underlay;
    std::vector<unsigned char> m_underlay_store;
    // How the walk treats units: paint them, only list them, or paint the first m_stop_at of them.
    enum class Walk { Draw, List, Prefix };
    Walk m_walk { Walk::Draw };
    size_t m_stop_at { 0 };
    size_t m_unit_count { 0 };
    int m_unit_depth { 0 }; // inside a group or cached bitmap: no units of its own
    std::vector<uint64_t> m_units, m_previous_units;
    std::vector<DisplayObject const*> m_unit_objects;
    // While drawing above the underlay: units are passed over until this one (null: all of them).
    bool m_passing { false };
    int m_regrow_frames { 0 };
    size_t m_regrow_to { 0 };
    DisplayObject const* m_resume { nullptr };
    bool m_reported_error { false };

    ArtCache m_art;
    ImageSurfaces m_images;

    struct TextEntry {
        std::weak_ptr<DisplayObject const> owner;
        uint64_t version { 0 };
        TextLayout layout;
        uint64_t used { 0 };
    };
    std::unordered_map<TextField const*, TextEntry> m_texts;

    // Bitmaps of art, made at the device transform they are shown with and painted in later frames.
    //
    // cache_as_bitmap() (CacheMode::Requested): the subtree is rendered into a surface the first time and
    // made again only when the transform's linear part (scale, rotation) or the subtree's signature
    // changes: a hash over the kind, identity, art, content version, transform, alpha, visibility and
    // colour transform of every object below, plus the colour transform coming from above. The object's
    // own position, alpha and visibility are applied when painting (the position moved by whole device
    // pixels), so moving or fading cached art costs nothing. An animating clip inside cached art is
    // simply made again each frame; cached objects inside cached art are drawn into the outer surface.
    //
    // A group at partial alpha in a damaged repaint (CacheMode::Requested too) is painted from its bitmap resampled
    // while it moves, turns, scales or fades. One over max_kept_pixels that starts to move is made at half the
    // resolution it is shown at (its first moving frame would otherwise go on drawing it whole); it is made again
    // exactly once it stands or only slides.
    //
    // Leaf art (CacheMode::Kept): a shape, or a text with an outline, that is shown twice in a row with the
    // same look, alpha and transform (up to whole device pixels) is kept as a bitmap, because painting it is
    // far cheaper than filling and stroking it again. It is only used while it looks exactly as drawing it
    // would: moving by fractions of a pixel, scaling, turning or fading draws directly again.
    struct CachedEntry {
        std::weak_ptr<DisplayObject const> owner;
        cairo_surface_t* surface { nullptr };
        CacheMode mode { CacheMode::Requested };
        bool coarse { false }; // made at half the resolution shown (a big group on its first moving frame)
        double a { 0 }, b { 0 }, c { 0 }, d { 0 };
        double tx { 0 }, ty { 0 }; // device position of the object's origin when the surface was made
        int x { 0 }, y { 0 };      // device position of the surface's top left corner then
        uint64_t art_signature { 0 }; // the signature without the alpha
        double alpha { 1 };           // the alpha it was made with (kept art)
        cairo_matrix_t shown { 0, 0, 0, 0, 0, 0 }; // the device transform it was last shown with, and alpha
        double shown_alpha { -1 };
        uint64_t signature { 0 };
        uint64_t used { 0 };
        size_t bytes { 0 };
    };
    size_t m_kept_bytes { 0 };
    void drop_surface(CachedEntry&);
    // Paints moving kept art from its bitmap, resampled, when its look is close enough to the bitmap's.
    bool paint_resampled(CachedEntry&, cairo_matrix_t const&, double alpha);
    std::unordered_map<DisplayObject const*, CachedEntry> m_cached;
};

}
