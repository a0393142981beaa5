// The bitmaps the built modules carry, against the sizes their gauges' descriptions give (the table
// below is copied from those descriptions, not from the artwork's own), as the host reads them.
#include <gtest/gtest.h>

#include <string>

#include "host/core/module.h"
#include "tests/support/case_names.h"

namespace {

struct Size {
    const char* module;
    std::uint32_t id;
    std::int32_t width, height;
    std::string name() const { return std::string(module) + "_" + std::to_string(id); }
};

class BitmapSize : public testing::TestWithParam<Size> {};

TEST_P(BitmapSize, IsTheOneItsGaugeDescribes) {
    const Size& s = GetParam();
    const host::LoadedModule m(std::string(MODULE_DIR) + s.module + ".so");
    const host::BitmapSize got = m.bitmap_size(s.id);
    EXPECT_EQ(got.width, s.width) << s.module << " bitmap " << s.id;
    EXPECT_EQ(got.height, s.height) << s.module << " bitmap " << s.id;
}

INSTANTIATE_TEST_SUITE_P(
    Described, BitmapSize,
    testing::Values(
        // Airspeed: dial, ring, temperature strip, pointer, knob, each with its large copy.
        Size{"Tarrow", 1000, 100, 100}, Size{"Tarrow", 1500, 158, 158}, Size{"Tarrow", 1003, 100, 100},
        Size{"Tarrow", 1503, 158, 158}, Size{"Tarrow", 1005, 375, 11}, Size{"Tarrow", 1505, 450, 17},
        Size{"Tarrow", 1001, 51, 9}, Size{"Tarrow", 1501, 81, 13}, Size{"Tarrow", 1007, 17, 17},
        Size{"Tarrow", 1507, 28, 28},
        // Attitude: bezel, bank ring and pitch card (lit renderings only), command bars, bank pointer.
        Size{"Tarrow", 2000, 118, 113}, Size{"Tarrow", 2500, 186, 177}, Size{"Tarrow", 2004, 186, 177},
        Size{"Tarrow", 42504, 186, 177}, Size{"Tarrow", 2002, 134, 134}, Size{"Tarrow", 42502, 134, 134},
        Size{"Tarrow", 21039, 118, 113}, Size{"Tarrow", 21539, 186, 177}, Size{"Tarrow", 12007, 11, 21},
        Size{"Tarrow", 12507, 16, 32},
        // Turn coordinator: face, ball, glass, aeroplane.
        Size{"Tarrow", 5037, 100, 100}, Size{"Tarrow", 5537, 158, 158}, Size{"Tarrow", 5041, 10, 13},
        Size{"Tarrow", 5541, 16, 20}, Size{"Tarrow", 5044, 100, 100}, Size{"Tarrow", 5040, 61, 18},
        Size{"Tarrow", 5540, 94, 25},
        // Altimeter: dial, setting strip, three hands, knob.
        Size{"Tarrow", 1030, 102, 102}, Size{"Tarrow", 1530, 158, 158}, Size{"Tarrow", 1053, 16, 355},
        Size{"Tarrow", 1553, 22, 431}, Size{"Tarrow", 1033, 43, 9}, Size{"Tarrow", 1533, 69, 15},
        Size{"Tarrow", 1032, 33, 11}, Size{"Tarrow", 1532, 52, 17}, Size{"Tarrow", 1031, 57, 7},
        Size{"Tarrow", 1531, 91, 11}, Size{"Tarrow", 1052, 17, 17}, Size{"Tarrow", 1552, 27, 27},
        // Vertical speed and the altitude alerter.
        Size{"Tarrow", 5046, 101, 101}, Size{"Tarrow", 5546, 158, 159}, Size{"Tarrow", 5047, 53, 9},
        Size{"Tarrow", 5547, 85, 11}, Size{"Tarrow", 18000, 92, 44}, Size{"Tarrow", 18500, 132, 63},
        Size{"Tarrow", 18003, 14, 9}, Size{"Tarrow", 18004, 14, 9}, Size{"Tarrow", 18503, 19, 12},
        // The stand-alone compass: bezel, card strip and the plain bitmap no element uses.
        Size{"Norrel", 8004, 70, 70}, Size{"Norrel", 8504, 111, 111}, Size{"Norrel", 8005, 294, 50},
        Size{"Norrel", 8505, 551, 88}, Size{"Norrel", 8006, 70, 70}, Size{"Norrel", 8506, 111, 111},
        // The audio panel: faceplate and a lamp.
        Size{"Ravelle", 11038, 161, 31}, Size{"Ravelle", 11538, 258, 50}, Size{"Ravelle", 11039, 18, 18},
        Size{"Ravelle", 11539, 28, 27}),
    [](const testing::TestParamInfo<Size>& info) { return test_support::case_name(info.index, info.param.name()); });

}  // namespace
