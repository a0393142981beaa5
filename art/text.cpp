/*
 * Measures and draws legends with cairo. Both text and text_width set the font through set_font
 * inside a save and restore, so they measure alike and leave the caller's font as it was. The face
 * comes from font_face, which has load ask fontconfig on first use and keeps the result for later
 * calls.
 */
#include "text.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <map>
#include <stdexcept>

namespace art {
namespace {

struct Wanted {
    const char* family;
    int weight;
};

Wanted wanted(Font font) {
    switch (font) {
        case Font::Regular: return {"B612", FC_WEIGHT_REGULAR};
        case Font::Bold: return {"B612", FC_WEIGHT_BOLD};
        case Font::Mono: return {"B612 Mono", FC_WEIGHT_REGULAR};
    }
    // Reached only by a value that is none of the enumerators.
    return {"B612", FC_WEIGHT_REGULAR};
}

cairo_font_face_t* load(Font font) {
    const Wanted w = wanted(font);
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(w.family));
    FcPatternAddInteger(pattern, FC_WEIGHT, w.weight);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // fontconfig falls back to any font it has; only the family asked for will do.
    bool found = false;
    FcChar8* family = nullptr;
    // A font can carry several family names, so each is compared, exactly: "B612 Mono" does not
    // pass for "B612". Without a match the loop is skipped and the error below is thrown.
    for (int i = 0; match && FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (std::string(reinterpret_cast<char*>(family)) == w.family) found = true;
    }
    if (!found) {
        if (match) FcPatternDestroy(match);
        throw std::runtime_error(std::string("font family \"") + w.family +
                                 "\" not found by fontconfig (Debian package fonts-b612)");
    }
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    FcPatternDestroy(match);
    return face;
}

// A capital height of 7 asks for an em of 10. The context's font state is overwritten, so callers
// save it first.
void set_font(cairo_t* cr, double size, Font font) {
    cairo_set_font_face(cr, font_face(font));
    // B612's capitals are 0.7 of its em.
    cairo_set_font_size(cr, size / 0.7);
    // Without hinting, outlines and advances are not snapped to whole pixels, so lettering keeps
    // its proportions at any scale.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace

cairo_font_face_t* font_face(Font font) {
    // Faces stay here for the life of the process; callers borrow them and must not destroy them.
    // If load throws, nothing is stored and the next call tries again.
    static std::map<Font, cairo_font_face_t*> faces;
    auto it = faces.find(font);
    if (it == faces.end()) it = faces.emplace(font, load(font)).first;
    return it->second;
}

double text_width(cairo_t* cr, const std::string& s, double size, Font font) {
    cairo_save(cr);
    set_font(cr, size, font);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    cairo_restore(cr);
    return e.width;
}

void text(cairo_t* cr, const std::string& s, double x, double y, double size, Font font, Align align) {
    cairo_save(cr);
    set_font(cr, size, font);
    cairo_text_extents_t e;
    cairo_text_extents(cr, s.c_str(), &e);
    double left = align == Align::Left ? x : align == Align::Right ? x - e.width : x - e.width / 2;
    // Bearings run from the origin to the ink's top left, and y_bearing is negative above the
    // baseline. With y 50, height 7 and y_bearing -7 the baseline is 53.5 and the ink spans 46.5
    // to 53.5.
    cairo_move_to(cr, left - e.x_bearing, y - e.y_bearing - e.height / 2);
    cairo_show_text(cr, s.c_str());
    cairo_restore(cr);
}

}  // namespace art

// fontconfig keeps a few hundred bytes of its first match for the life of the process and never frees
// them; the leak checker of sanitizer builds is told so, and nothing else is hidden from it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
