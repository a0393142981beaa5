// The gallery of the workbench's fixture module, and its comparison with other builds of it: the states
// each gauge is drawn in, a build whose dial table differs, and an identical build.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "fixture.h"
#include "host/render/gallery.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using render_test::kNone;
using render_test::pixel;

const std::string kFirst = GALLERY_DIR "first/Gallery.so";

int gallery(const std::string& args) {
    const int status = std::system((std::string(GAUGES_GAUGEHOST) + " gallery " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string text_of(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The data-picture keys of the page's figures of one class ("change"), or of every figure, in order.
std::vector<std::string> figures(const std::string& page, const std::string& cls) {
    const std::regex figure(cls.empty() ? "<figure data-picture=\"([^\"]+)\"" : "<figure class=\"" + cls + "\" data-picture=\"([^\"]+)\"");
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(page.begin(), page.end(), figure); it != std::sregex_iterator(); ++it) out.push_back((*it)[1]);
    return out;
}

struct Png {
    host::render::Surface surface;
    explicit Png(const fs::path& file) : surface(cairo_image_surface_create_from_png(file.c_str())) {}
    bool ok() const { return cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS; }
};

TEST(Gallery, StatesComeFromTablesImagesNaNAndFailureKeys) {
    host::Session session;
    host::SessionModule& m = session.load(kFirst);
    const struct {
        const char* gauge;
        std::vector<std::string> slugs;
    } cases[] = {
        // Table ends (0 is the rest state's), then its middle; the needle's failure key.
        {"Dial", {"rest", "v61_100", "v61_50", "nan", "fail7"}},
        // An icon's second image (the first is at rest); its variable is an integer, which holds no NaN.
        {"Lamp", {"rest", "v132_1"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> slugs;
        for (const auto& s : host::render::gallery_states(m.gauge(c.gauge))) slugs.push_back(s.slug);
        EXPECT_EQ(slugs, c.slugs) << c.gauge;
    }
}

TEST(Gallery, PageShowsEveryPictureCaptioned) {
    test_support::TempFolder out;
    ASSERT_EQ(gallery(kFirst + " -o " + out.path.string()), 0);
    const std::string page = text_of(out.path / "index.html");
    const auto keys = figures(page, "");
    // (5 states of the dial + 2 of the lamp) x day, night, large and large at night.
    ASSERT_EQ(keys.size(), 28u);
    EXPECT_EQ(keys.front(), "Gallery/01-Dial/rest-day");
    EXPECT_NE(page.find("<b>Gallery · Dial</b> · var 61 = 100 (table end) · night, large<br><small>61 = 100</small>"),
              std::string::npos);
    for (const auto& key : keys) EXPECT_TRUE(fs::is_regular_file(out.path / "pictures" / (key + ".png"))) << key;

    // The needle at 100 points right from the pivot (30, 30); removed by its failure key; at night dimmed.
    const Png right(out.path / "pictures/Gallery/01-Dial/v61_100-day.png");
    const Png failed(out.path / "pictures/Gallery/01-Dial/fail7-day.png");
    const Png night(out.path / "pictures/Gallery/01-Dial/v61_100-night.png");
    ASSERT_TRUE(right.ok() && failed.ok() && night.ok());
    EXPECT_EQ(pixel(right.surface.get(), 45, 30), 0xF0F0F0u);
    EXPECT_EQ(pixel(right.surface.get(), 30, 15), 0x3060A0u);
    EXPECT_EQ(pixel(failed.surface.get(), 30, 15), 0x3060A0u);
    EXPECT_EQ(pixel(failed.surface.get(), 45, 30), 0x3060A0u);
    EXPECT_NE(pixel(night.surface.get(), 45, 30), 0xF0F0F0u);
    EXPECT_NE(pixel(night.surface.get(), 45, 30), kNone);
}

TEST(Gallery, ComparisonListsTheChangedTablesPicturesFirst) {
    test_support::TempFolder out;
    EXPECT_EQ(gallery(kFirst + " --against " GALLERY_DIR "swept/ -o " + out.path.string()), 1);
    const std::string page = text_of(out.path / "index.html");
    // Exactly the dial's pictures where the two tables part: at the table's end and at its middle.
    const std::vector<std::string> expected = {
        "Gallery/01-Dial/v61_100-day", "Gallery/01-Dial/v61_100-night", "Gallery/01-Dial/v61_100-day-large",
        "Gallery/01-Dial/v61_100-night-large", "Gallery/01-Dial/v61_50-day", "Gallery/01-Dial/v61_50-night",
        "Gallery/01-Dial/v61_50-day-large", "Gallery/01-Dial/v61_50-night-large"};
    EXPECT_EQ(figures(page, "change"), expected);
    EXPECT_EQ(figures(page, "").size(), 28u - expected.size()) << "the identical pictures, folded away";
    EXPECT_LT(page.find("id=\"changes\""), page.find("<details id=\"same\">"));

    // The marked picture: red where this build's needle (right) or the other's (down) lies, the face
    // faded elsewhere; the count on the page is the count of marked pixels.
    const Png marked(out.path / "changes/Gallery/01-Dial/v61_100-day.png");
    ASSERT_TRUE(marked.ok());
    cairo_surface_t* s = marked.surface.get();
    EXPECT_EQ(pixel(s, 45, 30), 0xFF0000u);
    EXPECT_EQ(pixel(s, 30, 45), 0xFF0000u);
    EXPECT_EQ(pixel(s, 10, 50), 0x3060A0u >> 2 & 0x3F3F3Fu) << "a quarter of the face's colour";
    std::size_t red = 0;
    for (int y = 0; y < cairo_image_surface_get_height(s); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(s); ++x) red += pixel(s, x, y) == 0xFF0000u;
    }
    EXPECT_GT(red, 100u);
    const std::regex count("data-picture=\"Gallery/01-Dial/v61_100-day\">.*?<span class=\"count\">([0-9]+) changed pixels of 60 x 60");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(page, m, count));
    EXPECT_EQ(std::stoul(m[1]), red);
    EXPECT_TRUE(fs::is_regular_file(out.path / "against/Gallery/01-Dial/v61_100-day.png"));
}

TEST(Gallery, IdenticalBuildsDifferInNothing) {
    test_support::TempFolder out;
    EXPECT_EQ(gallery(kFirst + " --against " GALLERY_DIR "again/ -o " + out.path.string()), 0);
    const std::string page = text_of(out.path / "index.html");
    EXPECT_TRUE(figures(page, "change").empty());
    EXPECT_EQ(figures(page, "").size(), 28u);
    EXPECT_FALSE(fs::exists(out.path / "changes"));
}

TEST(Gallery, BadInputExitsWithStatusTwo) {
    test_support::TempFolder out;
    EXPECT_EQ(gallery(kFirst), 2) << "no output folder";
    EXPECT_EQ(gallery(kFirst + " --against /no/such/build -o " + out.path.string()), 2);
    EXPECT_EQ(gallery(std::string(GALLERY_DIR "malformed/Gallery.so -o ") + out.path.string()), 2);
    EXPECT_EQ(gallery("--modules " + out.path.string() + " -o " + out.path.string()), 2) << "a folder without modules";
}

}  // namespace
