// Finding and opening the font files; one face is shared by FreeType, HarfBuzz and cairo-ft.
#include "Fonts.h"

#include "engine/Debug.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <filesystem>
#include <system_error>

namespace sc {

namespace {

// One FreeType library for the process. cairo frees a face (FT_Done_Face) whenever it drops its last
// reference, which can be after any renderer is gone, so the library is never torn down.
FT_Library freetype()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0)
            return static_cast<FT_Library>(nullptr);
        return lib;
    }();
    return library;
}

cairo_user_data_key_t s_ft_face_key;

void done_face(void* face) { FT_Done_Face(static_cast<FT_Face>(face)); }

}

struct FaceFile {
    FontScript script;
    FontWeight weight;
    FontSlant slant;
    char const* folder;
    char const* file_name;
    char const* package;
};

namespace {

constexpr FaceFile s_face_files[] = {
    { FontScript::Latin, FontWeight::Regular, FontSlant::Upright, "/usr/share/fonts/truetype/andika", "Andika-Regular.ttf", "fonts-sil-andika" },
    { FontScript::Latin, FontWeight::Bold, FontSlant::Upright, "/usr/share/fonts/truetype/andika", "Andika-Bold.ttf", "fonts-sil-andika" },
    { FontScript::Latin, FontWeight::Regular, FontSlant::Italic, "/usr/share/fonts/truetype/andika", "Andika-Italic.ttf", "fonts-sil-andika" },
    { FontScript::Latin, FontWeight::Bold, FontSlant::Italic, "/usr/share/fonts/truetype/andika", "Andika-BoldItalic.ttf", "fonts-sil-andika" },
    { FontScript::Arabic, FontWeight::Regular, FontSlant::Upright, "/usr/share/fonts/truetype/noto", "NotoSansArabic-Regular.ttf", "fonts-noto-core" },
    { FontScript::Arabic, FontWeight::Bold, FontSlant::Upright, "/usr/share/fonts/truetype/noto", "NotoSansArabic-Bold.ttf", "fonts-noto-core" },
};

int slot(FontScript script, FontWeight weight, FontSlant slant)
{
    return (script == FontScript::Arabic ? 4 : 0) + (weight == FontWeight::Bold ? 2 : 0) + (slant == FontSlant::Italic ? 1 : 0);
}

bool is_regular_file(std::string const& path)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

}

FontFace::FontFace(FT_Face ft_face, hb_font_t* hb_font, cairo_font_face_t* cairo_face)
    : m_ft_face(ft_face)
    , m_hb_font(hb_font)
    , m_cairo_face(cairo_face)
{
    m_units_per_em = ft_face->units_per_EM > 0 ? ft_face->units_per_EM : 1000;
    hb_font_extents_t extents {};
    if (hb_font_get_h_extents(hb_font, &extents) && extents.ascender > 0) {
        m_ascent = extents.ascender / m_units_per_em;
        m_descent = -extents.descender / m_units_per_em;
    }
}

FontFace::~FontFace()
{
    hb_font_destroy(m_hb_font);
    // The FreeType face goes with cairo's last reference to the font face (see done_face).
    cairo_font_face_destroy(m_cairo_face);
}

bool FontFace::covers(uint32_t codepoint) const { return FT_Get_Char_Index(m_ft_face, codepoint) != 0; }

Fonts::Fonts(FontLocations const& locations)
{
    for (auto const& file : s_face_files)
        m_faces[slot(file.script, file.weight, file.slant)] = load(file, locations);
}

Fonts::~Fonts() = default;

std::shared_ptr<Fonts> const& Fonts::standard()
{
    // Never destroyed: cairo may still hold the faces in its font caches at exit.
    static auto* fonts = new std::shared_ptr<Fonts>(std::make_shared<Fonts>());
    return *fonts;
}

std::string Fonts::search(std::string const& file_name, FontLocations const& locations)
{
    if (!m_searched) {
        m_searched = true;
        for (auto const& folder : locations.search_folders) {
            std::error_code ec;
            auto it = std::filesystem::recursive_directory_iterator(folder, std::filesystem::directory_options::skip_permission_denied, ec);
            for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
                std::error_code file_ec;
                if (it->is_regular_file(file_ec) && it->path().extension() == ".ttf")
                    m_found.emplace_back(it->path().filename().string(), it->path().string());
            }
        }
    }
    for (auto const& [name, path] : m_found)
        if (name == file_name)
            return path;
    return {};
}

std::unique_ptr<FontFace> Fonts::load(FaceFile const& file, FontLocations const& locations)
{
    std::string file_name = file.file_name;
    std::string fixed = std::string(file.folder) + "/" + file_name;
    std::string path;
    if (locations.use_package_paths && is_regular_file(fixed))
        path = fixed;
    else
        path = search(file_name, locations);
    auto fail = [&](std::string const& what) {
        std::string line = "fonts: " + file_name + " " + what + " (package " + file.package
            + "); its text falls back to another face, or to plain boxes";
        m_problems.push_back(line);
        debug_line(line);
        return nullptr;
    };
    if (path.empty()) {
        std::string where = locations.use_package_paths ? "at " + fixed : "";
        for (auto const& folder : locations.search_folders)
            where += (where.empty() ? "under " : " or under ") + folder;
        return fail("not found " + (where.empty() ? std::string("(no place to look)") : where));
    }
    FT_Library library = freetype();
    FT_Face ft_face = nullptr;
    if (!library || FT_New_Face(library, path.c_str(), 0, &ft_face) != 0)
        return fail("cannot be opened at " + path);

    hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
    if (!blob) {
        FT_Done_Face(ft_face);
        return fail("cannot be read at " + path);
    }
    hb_face_t* hb_face = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    hb_font_t* hb_font = hb_font_create(hb_face);
    hb_face_destroy(hb_face);
    hb_ot_font_set_funcs(hb_font);
    int upem = ft_face->units_per_EM > 0 ? ft_face->units_per_EM : 1000;
    hb_font_set_scale(hb_font, upem, upem);

    cairo_font_face_t* cairo_face = cairo_ft_font_face_create_for_ft_face(ft_face, 0);
    if (cairo_font_face_status(cairo_face) != CAIRO_STATUS_SUCCESS
        || cairo_font_face_set_user_data(cairo_face, &s_ft_face_key, ft_face, done_face) != CAIRO_STATUS_SUCCESS) {
        cairo_font_face_destroy(cairo_face);
        FT_Done_Face(ft_face);
        hb_font_destroy(hb_font);
        return fail("cannot be used by cairo at " + path);
    }
    return std::make_unique<FontFace>(ft_face, hb_font, cairo_face);
}

FontFace const* Fonts::face(FontScript script, FontWeight weight, FontSlant slant) const
{
    FontWeight weights[] = { weight, FontWeight::Regular, FontWeight::Bold };
    FontSlant slants[] = { slant, FontSlant::Upright, FontSlant::Italic };
    for (auto s : slants)
        for (auto w : weights)
            if (auto const& f = m_faces[slot(script, w, s)])
                return f.get();
    return nullptr;
}

bool Fonts::has_any_face() const
{
    for (auto const& f : m_faces)
        if (f)
            return true;
    return false;
}

}
