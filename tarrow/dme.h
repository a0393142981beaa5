// "DME": distance, ground speed and time to the station in three fields over their legends, and the
// selector of the receiver the DME follows.
#pragma once

#include "framework/helpers.h"
#include "tarrow/tarrow.h"

namespace tarrow {

extern fw::GaugeHeader dme_gauge;
extern fw::StaticImageElement dme_face;
extern fw::StringElement dme_distance;
extern fw::StringElement dme_speed;
extern fw::StringElement dme_time;
extern fw::StringElement dme_distance_legend;
extern fw::StringElement dme_speed_legend;
extern fw::StringElement dme_time_legend;
extern fw::IconElement dme_selector;
extern fw::MouseRect dme_mouse_areas[6];

fw::f64 dme_distance_text(fw::StringElement* e);
fw::f64 dme_speed_text(fw::StringElement* e);
fw::f64 dme_time_text(fw::StringElement* e);

// A legend's fixed text; the result is the first source's value (0: the legends name no variable).
template <const char* Text>
fw::f64 dme_label_text(fw::StringElement* e) {
    fw::copy_element_text(e, Text);
    return e->sources[0].value;
}
inline constexpr char kDmeMilesLegend[] = "NM";
inline constexpr char kDmeKnotsLegend[] = "KT";
inline constexpr char kDmeMinutesLegend[] = "MIN";

}  // namespace tarrow
