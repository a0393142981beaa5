// Norrel's artwork against its records, and the card read through the face the way the host shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "art/art.h"
#include "art/bmp.h"

namespace art {
namespace {

const ModuleArt& norrel() {
    static const ModuleArt m = [] {
        EXPECT_EQ(registered().size(), 1u);
        return registered().front()();
    }();
    return m;
}

const std::map<u32, DecodedBmp>& files() {
    static const std::map<u32, DecodedBmp> decoded = [] {
        std::map<u32, DecodedBmp> out;
        for (const Encoded& f : build(norrel())) out.emplace(f.id, decode_bmp(f.file));
        return out;
    }();
    return decoded;
}

TEST(NorrelArtwork, CarriesExactlyTheFaceCardAndPlainBitmapsAtTheirSizes) {
    EXPECT_EQ(check(norrel(), build(norrel())), std::vector<std::string>{});
    const std::map<u32, Size> expected = {{8004, {70, 70}},   {8005, {294, 50}}, {8006, {70, 70}},
                                          {8504, {111, 111}}, {8505, {551, 88}}, {8506, {111, 111}}};
    ASSERT_EQ(files().size(), expected.size());
    for (const auto& [id, size] : expected) {
        ASSERT_TRUE(files().count(id)) << id;
        EXPECT_EQ(files().at(id).size, size) << id;
        EXPECT_EQ(files().at(id).bit_count, 8) << id;
    }
    EXPECT_EQ(named_bitmaps(norrel().gauges), (std::vector<u32>{8004, 8005}));
}

// The opening of a face: the bounding box of its key-colour pixels.
struct Opening {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int width() const { return x1 - x0 + 1; }
    int height() const { return y1 - y0 + 1; }
};

Opening opening(const DecodedBmp& face) {
    Opening o;
    for (int y = 0; y < face.size.height; ++y) {
        for (int x = 0; x < face.size.width; ++x) {
            if (face.pixels[static_cast<std::size_t>(y * face.size.width + x)] != kKeyColour) continue;
            o.x0 = std::min(o.x0, x), o.x1 = std::max(o.x1, x);
            o.y0 = std::min(o.y0, y), o.y1 = std::max(o.y1, y);
        }
    }
    return o;
}

double brightness(u32 rgb) { return ((rgb >> 16) & 0xFF) + ((rgb >> 8) & 0xFF) + (rgb & 0xFF); }

struct Pair {
    u32 face;
    u32 card;
};
const Pair kPairs[] = {{8004, 8005}, {8504, 8505}};

TEST(NorrelArtwork, FaceOpeningIsOneRectangleWithTheLubberLineInItsMiddle) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.face);
        const DecodedBmp& face = files().at(p.face);
        const DecodedBmp& card = files().at(p.card);
        const Opening o = opening(face);
        ASSERT_GE(o.x1, 0);
        EXPECT_EQ(o.height(), card.size.height) << "the card fills the opening from top to bottom";
        EXPECT_LT(o.width(), card.size.width);
        // Inside the opening only the lubber line is not key colour; its columns are centred on the
        // middle of the opening.
        double sum = 0;
        int count = 0;
        for (int y = o.y0; y <= o.y1; ++y) {
            for (int x = o.x0; x <= o.x1; ++x) {
                if (face.pixels[static_cast<std::size_t>(y * face.size.width + x)] == kKeyColour) continue;
                sum += x + 0.5;
                ++count;
            }
        }
        ASSERT_GT(count, 0) << "a lubber line";
        EXPECT_DOUBLE_EQ(sum / count, o.x0 + o.width() / 2.0);
    }
}

// What the middle of the opening shows at heading v: the strip coordinate o(v) + W / 2 where
// o(v) = (v - min) / (max - min) x (strip length - opening width), with min 360 and max 0 as the record has.
double shown_under_lubber(double v, int strip, int window) {
    const double min = 360.0, max = 0.0;
    return (v - min) / (max - min) * (strip - window) + window / 2.0;
}

// The centre of the longest tick nearest `at`: major ticks alone reach this high above the card's edge.
double major_tick_centre(const DecodedBmp& card, double at) {
    const int row = card.size.height - static_cast<int>(std::lround(card.size.height * 13.0 / 50.0));
    double sum = 0, weight = 0;
    for (int x = std::max(0, static_cast<int>(at) - 8); x < std::min(card.size.width, static_cast<int>(at) + 9); ++x) {
        const double b = brightness(card.pixels[static_cast<std::size_t>(row * card.size.width + x)]);
        if (b < 200) continue;
        sum += (x + 0.5) * b;
        weight += b;
    }
    return weight > 0 ? sum / weight : -1;
}

// The legend area above a mark, as pixels.
std::vector<u32> legend(const DecodedBmp& card, double at) {
    std::vector<u32> out;
    const int half = card.size.height / 5;
    const int rows = card.size.height / 2;
    const int x0 = static_cast<int>(std::lround(at)) - half;
    for (int y = 0; y < rows; ++y)
        for (int x = x0; x < x0 + 2 * half; ++x)
            out.push_back(x >= 0 && x < card.size.width ? card.pixels[static_cast<std::size_t>(y * card.size.width + x)] : 0);
    return out;
}

TEST(NorrelArtwork, HeadingShownSitsUnderTheLubberLine) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.card);
        const DecodedBmp& card = files().at(p.card);
        const int window = opening(files().at(p.face)).width();
        for (double v : {0.0, 30.0, 90.0, 180.0, 270.0, 330.0, 360.0}) {
            const double at = shown_under_lubber(v, card.size.width, window);
            EXPECT_NEAR(major_tick_centre(card, at), at, 0.5) << "heading " << v;
        }
    }
}

TEST(NorrelArtwork, NorthShowsAtBothEndsAndEastAtNinety) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.card);
        const DecodedBmp& card = files().at(p.card);
        const int window = opening(files().at(p.face)).width();
        auto at = [&](double v) { return legend(card, shown_under_lubber(v, card.size.width, window)); };
        EXPECT_EQ(at(0), at(360)) << "0 and 360 both show N";
        // The twelve legends are twelve different pictures and none is blank, so the one shown at 90 is
        // the fourth counted from north (N 3 6 E) and no other.
        std::vector<std::vector<u32>> legends;
        for (int v = 0; v < 360; v += 30) legends.push_back(at(v));
        for (std::size_t i = 0; i < legends.size(); ++i) {
            EXPECT_TRUE(std::any_of(legends[i].begin(), legends[i].end(), [](u32 c) { return brightness(c) > 600; }))
                << "a legend at " << i * 30;
            for (std::size_t j = i + 1; j < legends.size(); ++j) EXPECT_NE(legends[i], legends[j]) << i * 30 << " " << j * 30;
        }
    }
}

}  // namespace
}  // namespace art

namespace art {
namespace {

// Columns of the legend area above a mark that hold bright ink.
int ink_width(const DecodedBmp& card, double at) {
    const int half = card.size.height / 4, rows = card.size.height / 2;
    int first = -1, last = -1;
    for (int x = std::max(0, static_cast<int>(at) - half); x < std::min(card.size.width, static_cast<int>(at) + half); ++x) {
        for (int y = 0; y < rows; ++y) {
            if (brightness(card.pixels[static_cast<std::size_t>(y * card.size.width + x)]) > 400) {
                if (first < 0) first = x;
                last = x;
                break;
            }
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

TEST(NorrelArtwork, HeadingsRunDownFromLeftToRight) {
    for (const Pair& p : kPairs) {
        SCOPED_TRACE(p.card);
        const DecodedBmp& card = files().at(p.card);
        const int window = opening(files().at(p.face)).width();
        auto width_at = [&](double v) { return ink_width(card, shown_under_lubber(v, card.size.width, window)); };
        // 30 shows the one-digit "3" and 330 the two-digit "33"; likewise "6" and "30".
        EXPECT_LT(width_at(30), width_at(330) * 3 / 4);
        EXPECT_LT(width_at(60), width_at(300) * 3 / 4);
        EXPECT_GT(width_at(30), 0);
    }
}

}  // namespace
}  // namespace art
