// The font faces text is drawn with: Andika for Latin and digits, Noto Sans Arabic for Arabic script and
// the Arabic-Indic digits, each open in FreeType (coverage), HarfBuzz (shaping) and cairo-ft (drawing).
#pragma once

#include "engine/TextField.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace sc {

enum class FontScript { Latin, Arabic };

struct FaceFile;

// Where the font files are looked for.
struct FontLocations {
    // The fixed paths of the Debian packages (fonts-sil-andika, fonts-noto-core) are tried first.
    bool use_package_paths { true };
    // Folders searched (recursively) for the file names when a fixed path is missing.
    std::vector<std::string> search_folders { "/usr/share/fonts" };
};

class FontFace {
public:
    FontFace(FT_Face, hb_font_t*, cairo_font_face_t*);
    ~FontFace();
    FontFace(FontFace const&) = delete;
    FontFace& operator=(FontFace const&) = delete;

    bool covers(uint32_t codepoint) const;
    hb_font_t* hb_font() const { return m_hb_font; }
    cairo_font_face_t* cairo_face() const { return m_cairo_face; }
    // Font design units per em (HarfBuzz positions come in these units).
    double units_per_em() const { return m_units_per_em; }
    // Line metrics as fractions of the em, both positive.
    double ascent() const { return m_ascent; }
    double descent() const { return m_descent; }

private:
    FT_Face m_ft_face;
    hb_font_t* m_hb_font;
    cairo_font_face_t* m_cairo_face;
    double m_units_per_em { 1000 };
    double m_ascent { 0.9 };
    double m_descent { 0.3 };
};

class Fonts {
public:
    explicit Fonts(FontLocations const& = {});
    ~Fonts();
    Fonts(Fonts const&) = delete;
    Fonts& operator=(Fonts const&) = delete;

    // The fonts at the standard locations, loaded on first use and kept for the life of the process.
    static std::shared_ptr<Fonts> const& standard();

    // The closest face of a script (italic falls back to upright, bold to regular); null when no file of
    // that script was found.
    FontFace const* face(FontScript, FontWeight, FontSlant) const;
    bool has_any_face() const;
    // One line per font file that could not be found or opened (also written to the debug log).
    std::vector<std::string> const& problems() const { return m_problems; }

private:
    std::unique_ptr<FontFace> load(FaceFile const&, FontLocations const&);
    std::string search(std::string const& file_name, FontLocations const&);

    // Indexed by script * 4 + bold * 2 + italic.
    std::unique_ptr<FontFace> m_faces[8];
    std::vector<std::string> m_problems;
    std::vector<std::pair<std::string, std::string>> m_found; // file name -> path, filled by one search
    bool m_searched { false };
};

}
