// The font faces text is drawn with: Andika for Latin and digits, Noto Sans Arabic for Arabic script and
// the Arabic-Indic digits, each open in FreeType (coverage), HarfBuzz (shaping) and cairo-ft (drawing).
#pragma once

#include "engine/TextField.h"
#include "platform/cairo/CairoHandles.h"

#include <hb.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;

namespace sc {

enum class FontScript { Latin, Arabic };

struct FaceFile;

// Where the font files are looked for: one folder holding them (the content's fonts/ folder).
struct FontLocations {
    std::string folder;
};

using HbFont = Owned<hb_font_t, hb_font_destroy>;

// The FreeType face belongs to the cairo font face: it goes with cairo's last reference to it.
class FontFace {
public:
    FontFace(FT_Face, HbFont, CairoFontFace);

    bool covers(uint32_t codepoint) const;
    hb_font_t* hb_font() const { return m_hb_font.get(); }
    cairo_font_face_t* cairo_face() const { return m_cairo_face.get(); }
    // Font design units per em (HarfBuzz positions come in these units).
    double units_per_em() const { return m_units_per_em; }
    // Line metrics as fractions of the em, both positive.
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }

private:
    FT_Face m_ft_face;
    HbFont m_hb_font;
    CairoFontFace m_cairo_face;
    double m_units_per_em { 1000 };
    double m_ascent { 0.9 };
    double m_descent { 0.3 };
};

class Fonts {
public:
    explicit Fonts(FontLocations const&);
    ~Fonts();
    Fonts(Fonts const&) = delete;
    Fonts& operator=(Fonts const&) = delete;

    // The fonts of a folder, loaded on first use and kept for the life of the process (one set per folder).
    static std::shared_ptr<Fonts> in(std::string const& folder);
    // The fonts beside the default content: $STARCOUNT_ASSETS/fonts when set, else the build tree's.
    static std::shared_ptr<Fonts> const& standard();
    static std::string standard_folder();

    // The closest face of a script (italic falls back to upright, bold to regular); null when no file of
    // that script was found.
    FontFace const* face(FontScript, FontWeight, FontSlant) const;
    bool has_any_face() const;
    // One line per font file that could not be found or opened (also written to the debug log).
    std::vector<std::string> const& problems() const { return m_problems; }

private:
    std::unique_ptr<FontFace> load(FaceFile const&, FontLocations const&);

    // Indexed by script * 4 + bold * 2 + italic.
    std::unique_ptr<FontFace> m_faces[8];
    std::vector<std::string> m_problems;
};

}
