// The renderer's insides, shared by its source files: the tree walk (Renderer.cpp), frames and damaged
// repaints (Frames.cpp), the underlay (Underlay.cpp), painting art, text and pictures (PaintArt.cpp) and the
// bitmaps kept of art between frames (BitmapCache.cpp).
#pragma once

#include "ArtCache.h"
#include "CairoHandles.h"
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
    static Matrix from_cairo(cairo_matrix_t const& m) { return { m.xx, m.yx, m.xy, m.yy, m.x0, m.y0 }; }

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
        cairo_font_options_set_hint_style(m_font_options.get(), CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(m_font_options.get(), CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(m_font_options.get(), CAIRO_ANTIALIAS_GRAY);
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
    void render_whole(DisplayObject& root, cairo_t*, double scale, Color background, bool underlay);
    // Repaints the damaged device boxes (false: none lie on the stage).
    bool render_damage(DisplayObject& root, cairo_t*, double scale, Color background, Damage const&, bool underlay);
    void repaint_on_scratch(DisplayObject& root, cairo_t*, cairo_t* scratch, cairo_matrix_t const& base, double scale, Color background,
        std::vector<PixelBox> const& bands, bool underlay);
    void repaint_clipped(DisplayObject& root, cairo_t*, double scale, Color background, std::vector<PixelBox> const& bands, bool underlay);
    // Says once, on the tree's debug sink, that cairo failed.
    void report_cairo_error(DisplayObject const& root, cairo_t*);
    // Draws the units after the underlay's onto a context that already holds the underlay's pixels.
    void draw_over_underlay(DisplayObject& root, cairo_t*, double scale);
    // Brings the underlay up to date for this frame (false: none can be used).
    bool prepare_underlay(DisplayObject& root, cairo_t*, double scale, Color background);
    struct PlainImage;
    // The stage's device pixels within the target, when it covers whole pixels of an upright transform.
    std::optional<PixelBox> stage_pixels(cairo_matrix_t const& base, double scale, PlainImage const&) const;
    // A hash of the target's geometry, the transform, the stage and the background: what the underlay's pixels depend on.
    uint64_t underlay_key(PlainImage const&, cairo_matrix_t const& base, double scale, Color background) const;
    // Whether the underlay still holds the lowest units as they are and may serve as it is; when it is to be made
    // again to hold more, stable is lowered to how many stayed still all the while.
    bool underlay_serves(size_t& stable);
    // Draws the first stable units onto the underlay (false: it failed and is gone).
    bool fill_underlay(DisplayObject& root, cairo_matrix_t const& base, double scale, Color background, size_t stable);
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
    static bool make_picture(CairoSurface&, CairoContext&, std::vector<unsigned char>& store, PlainImage const&);
    void drop_scratch();
    void draw(DisplayObject&, DrawState const& parent);
    // The object's state under its parent's at this alpha (false: its colour transform hides it).
    static bool compose_state(DisplayObject const&, DrawState const& parent, double alpha, DrawState&);
    // While repainting damage: whether the object's painted box misses every damaged rectangle.
    bool culled(DisplayObject const&) const;
    // The walk's treatment of a unit: true when it is passed over rather than painted (listed, beyond the
    // prefix, or below the one the walk resumes at).
    bool passes_over_unit(DisplayObject const&, DrawState const&);
    // Draws the object from a kept or requested bitmap (false: it is to be drawn directly).
    bool draw_from_bitmap(DisplayObject&, DrawState const&, bool container);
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
    CairoFontOptions m_font_options;
    cairo_t* m_cr { nullptr };
    uint64_t m_frame { 0 };
    bool m_in_cached { false };
    // While repainting damage: the stage rectangles being drawn; objects painted wholly outside are skipped.
    std::vector<Rect> m_cull;
    // The pixels of the scratch picture and the underlay: declared before them, so they outlive them.
    std::vector<unsigned char> m_scratch_store;
    std::vector<unsigned char> m_underlay_store;
    CairoSurface m_scratch;
    CairoContext m_scratch_cr;

    // The underlay: a picture of the target's size and origin holding the background and the lowest units
    // of the tree while they stay as they are, so that a frame starts from it and draws only the units
    // above. A unit is what the walk paints onto the frame in one go: a leaf, an alpha group, a cached
    // bitmap. The underlay's pixels are those a full frame has after painting its units, as it draws them
    // the same way on a picture of the same geometry; so starting from it gives the same frame exactly.
    struct Underlay {
        CairoSurface surface;
        CairoContext cr;
        uint64_t key { 0 };            // target size and format, transform, scale, stage, background
        std::vector<uint64_t> units;   // signatures of the units it holds
        std::vector<std::weak_ptr<DisplayObject const>> owners;
        PixelBox stage;                // the stage's device pixels within the target
    };
    Underlay m_underlay;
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
    // resolution it is shown at (its first moving frame would otherwise go on drawing it whole), and turned by way of
    // a picture at half the device's resolution; it is made again exactly once it stands or only slides.
    //
    // Leaf art (CacheMode::Kept): a shape, or a text with an outline, that is shown twice in a row with the
    // same look, alpha and transform (up to whole device pixels) is kept as a bitmap, because painting it is
    // far cheaper than filling and stroking it again. It is only used while it looks exactly as drawing it
    // would: moving by fractions of a pixel, scaling, turning or fading draws directly again.
    struct CachedEntry {
        std::weak_ptr<DisplayObject const> owner;
        CairoSurface surface;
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
    // Paints a half-resolution bitmap turned under this transform (bitmap pixels to device pixels) by way of a
    // picture at half the device's resolution (false: it was not painted).
    bool paint_turned_at_half(CachedEntry const&, cairo_matrix_t const& to, double alpha);
    std::vector<unsigned char> m_half_store;
    // Clips the context to the device pixels that a picture painted under `to` (scaling, not turning; the picture's
    // top left corner at left, top) samples wholly inside it.
    void clip_to_samples(cairo_matrix_t const& to, double left, double top, int width, int height);

    // One draw_cached() call: how the object is shown now, against the bitmap there is.
    struct CacheRequest {
        CacheMode mode;
        cairo_matrix_t m {};                  // the device transform now
        double x0 { 0 }, y0 { 0 }, x1 { 0 }, y1 { 0 }; // the device box of its ink, a pixel more each side
        uint64_t signature { 0 }, art_signature { 0 };
        bool same_art { false };     // the same object and art as the bitmap was made of
        bool same_look { false };    // and the same alpha (kept art) and linear transform
        bool whole_pixels { false }; // moved by whole device pixels since the bitmap was made
        bool same_shape { false };   // the linear transform and alpha it was last shown with
        bool standing { false };     // and the same place
        double shift_x { 0 }, shift_y { 0 }; // whole device pixels moved since the bitmap was made
        double pixels() const { return (x1 - x0) * (y1 - y0); }
    };
    // What to do with the bitmap: it is painted already, the object is drawn directly, it is made again, or
    // the one there is is painted.
    enum class CacheStep { Painted, Declined, Remake, Reuse };
    bool fit_bitmap_box(CacheRequest&, Rect const& ink) const;
    // Returns the alpha to paint the bitmap with.
    double sign_request(CacheRequest&, DisplayObject const&, DrawState const&);
    static void compare_with_bitmap(CacheRequest&, CachedEntry const&, DisplayObject const&, double alpha);
    CacheStep follow_moving_group(CachedEntry&, CacheRequest const&, double alpha);
    CacheStep follow_kept_art(CachedEntry&, CacheRequest const&, DisplayObject&, double alpha);
    // Makes the bitmap again; true when it was painted too (resampled, made coarse).
    bool make_bitmap(CachedEntry&, CacheRequest&, DisplayObject&, DrawState const&, Rect const& ink, bool remake);
    void draw_into_bitmap(CachedEntry&, CacheRequest const&, cairo_matrix_t const& made, DisplayObject&, DrawState const&);
    void paint_bitmap(CachedEntry const&, double shift_x, double shift_y, double alpha);
    std::unordered_map<DisplayObject const*, CachedEntry> m_cached;
};

}
