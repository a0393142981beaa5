// Small constexpr constructors so that a gauge's mouse list reads like its description.
#pragma once

#include "records.h"

namespace fw {

constexpr MouseRect level_begin(PixelBox box, u32 help_id = 0) {
    return {.rect_kind = kLevelBegin, .box = box, .cursor = -1, .help_id = help_id};
}

// A tooltip; `further_help` and `repeated_help` are the two extra help numbers kept in the box words
// at 0x0C and 0x10 (0 where a tooltip has none).
constexpr MouseRect tooltip(u32 help_id, u32 further_help = 0, u32 repeated_help = 0) {
    return {.rect_kind = kTooltip, .box = {0, 0, static_cast<i32>(further_help), static_cast<i32>(repeated_help)},
            .cursor = -1, .help_id = help_id};
}

constexpr MouseRect tooltip_with_arguments(u32 help_id, u32 count, TooltipArgument* arguments) {
    return {.rect_kind = kTooltip, .cursor = -1, .help_id = help_id, .key_event = count,
            .tooltip_arguments = arguments};
}

constexpr MouseRect key_area(PixelBox box, i32 cursor, u32 mouse_flags, u32 key_event) {
    return {.rect_kind = kArea, .box = box, .cursor = cursor, .mouse_flags = mouse_flags, .key_event = key_event};
}

constexpr MouseRect handler_area(PixelBox box, i32 cursor, u32 mouse_flags, MouseHandler handler) {
    return {.rect_kind = kArea, .box = box, .cursor = cursor, .mouse_flags = mouse_flags, .mouse_handler = handler};
}

constexpr MouseRect level_end() { return {.rect_kind = kLevelEnd, .cursor = -1}; }
constexpr MouseRect list_end() { return {.rect_kind = kListEnd, .cursor = -1}; }

}  // namespace fw
