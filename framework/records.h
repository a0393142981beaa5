// The records a gauge module lays down for the simulator host: linkage, gauge headers, element trees,
// mouse-area lists and the host's service table. The host reads them byte for byte, so every layout is
// packed on 4-byte boundaries and pinned offset by offset below.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace fw {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;
using i32 = std::int32_t;
using i64 = std::int64_t;
using f32 = float;
using f64 = double;

struct GaugeHeader;
struct ElementHeader;
struct ModuleVariable;
struct NeedleElement;
struct StringElement;
struct SliderElement;
struct IconElement;
struct MovingImageElement;
struct SpriteElement;
struct HandlerPoint;
struct MouseRect;

#pragma pack(push, 4)

struct PixelPoint {
    i32 x;
    i32 y;
};

struct PixelBox {
    i32 x;
    i32 y;
    i32 width;
    i32 height;
};

// ---- Linkage and ImportTable ----------------------------------------------------------------------

struct ImportEntry {
    u32 id;
    void* address;
};
inline constexpr u32 kPanelServicesImportId = 0x0F;

using ModuleRoutine = void (*)();

// The fixed 32 bytes in front of the gauge list; LinkageRecord<N> adds the N gauges and the zero address.
struct LinkageHead {
    u32 module_id;
    ModuleRoutine module_init;
    ModuleRoutine module_deinit;
    u32 module_flags;
    u32 module_reserved;
    u32 module_version;
};

template <std::size_t N>
struct LinkageRecord {
    u32 module_id;
    ModuleRoutine module_init;
    ModuleRoutine module_deinit;
    u32 module_flags;
    u32 module_reserved;
    u32 module_version;
    GaugeHeader* gauges[N + 1];
};

inline constexpr u32 kModuleId = 0x13;
inline constexpr u32 kModuleVersion = 0x900;

// ---- Gauge header ---------------------------------------------------------------------------------

using StandardRoutine1 = u64 (*)();
using StandardRoutine2 = u64 (*)(u64);
using StandardRoutine5 = u64 (*)(u32);

struct StandardRoutines {
    StandardRoutine1 routine1;
    StandardRoutine2 routine2;
    StandardRoutine1 routine3;
    StandardRoutine1 routine4;
    StandardRoutine5 routine5;
    StandardRoutine1 routine6;
    StandardRoutine1 routine7;
};

using GaugeCallback = void (*)(GaugeHeader*, u32 service_code);
using StateSizeRoutine = void (*)(u64 unused, void* buffer);
using SaveStateRoutine = void (*)(u64 unused, void* buffer);
using LoadStateRoutine = u8 (*)(u64 unused, const void* buffer);
using EventSizeRoutine = void (*)(u64 unused, void* buffer);
using ApplyEventRoutine = u8 (*)(u64 unused, const void* buffer);

struct StateRoutines {
    StateSizeRoutine state_size;
    SaveStateRoutine save_state;
    LoadStateRoutine load_state;
    EventSizeRoutine event_size;
    ApplyEventRoutine apply_event;
};

inline constexpr u32 kGaugeVersion = 800;
inline constexpr u32 kGaugeVersionWithState = 1000;

// Gauge-callback service codes that gauges act on.
inline constexpr u32 kGaugeCodeReset = 2;
inline constexpr u32 kGaugeCodeInstall = 14;
inline constexpr u32 kGaugeCodeRemove = 15;

struct GaugeHeader {
    u32 version;
    const char* name;
    ElementHeader** elements;  // one-entry array holding the root element
    StandardRoutines routines;
    u8 zero_4c[8];
    u32 size_mm;
    u8 host_area_58[8];
    f32 display_scale;  // written by the host
    u8 host_area_64[32];
    MouseRect* mouse_areas;
    GaugeCallback gauge_callback;
    u64 user_word;
    u8 work_area_9c[36];
    u64 gauge_scratch;  // 8 bytes of the work area a gauge may keep a value in
    u8 work_area_c8[84];
    u8 identifier[16];  // version 1000 only
    u32 zero_12c;
    StateRoutines state_routines;  // version 1000 only
    u8 zero_158[8];
};

// ---- Elements -------------------------------------------------------------------------------------

enum ElementKind : u32 {
    kStaticImage = 0,
    kNeedle = 1,
    kString = 2,
    kSlider = 3,
    kIcon = 4,
    kMovingImage = 5,
    kSprite = 6,
};

inline constexpr u32 kNoBitmap = 0xFFFFFFFF;
inline constexpr u32 kHidden = 0x40000000;  // the one draw_flags bit that changes at run time

struct FailureRecord {
    u32 failure_key;
    u32 action;
};

struct ElementHeader {
    u32 kind;
    u32 bitmap_id;
    PixelPoint position;
    u8 zero_10[8];
    PixelPoint pivot;
    GaugeHeader* gauge;
    u8 zero_28[8];
    ElementHeader** children;  // zero-terminated, or null
    FailureRecord* failures;   // ended by {0, 0}, or null
    u32 draw_flags;
    u32 instrument_flags;
    u32 reserved;
};

struct ModuleVariable {
    u32 number;  // 0: no variable
    u8 zero_04[12];
    f64 value;  // a 64-bit float, or a 32-bit integer in the low four bytes
    u8 zero_18[8];
};

// The integer form of a variable: the low four bytes of `value`.
inline i32 int_value(const ModuleVariable& v) {
    i32 n;
    std::memcpy(&n, &v.value, sizeof n);
    return n;
}
inline void set_int_value(ModuleVariable& v, i32 n) {
    u8 bytes[8] = {};
    std::memcpy(bytes, &n, sizeof n);
    std::memcpy(&v.value, bytes, sizeof bytes);
}

using SourceCallback = f64 (*)(ModuleVariable*);

struct NonlinearityPoint {
    PixelPoint point;
    f64 value;
    f64 degrees;
};

struct StaticImageElement {
    ElementHeader header;
    u8 zero_4c[72];
};

struct NeedleElement {
    ElementHeader header;
    ModuleVariable source;
    SourceCallback source_callback;
    u8 zero_74[32];
    NonlinearityPoint* table;
    i32 table_size;
    i32 max_degrees_per_tick;
    u8 zero_a4[124];
    f64 (*callback)(NeedleElement*);
    u8 zero_128[8];
};

struct HighlightRange {
    u32 select_state;  // 0 ends a list
    u32 first_char;
    u32 last_char;
};

inline constexpr u32 kTextCentred = 0x25;
inline constexpr u32 kTextRightAligned = 0x26;
inline constexpr u32 kFontWeightNormal = 400;
inline constexpr u32 kFontCharsetDefault = 1;

struct StringElement {
    ElementHeader header;
    ModuleVariable sources[3];
    u8 zero_ac[56];
    char* text;  // the host's buffer of max_chars + 1 bytes
    u8 zero_ec[8];
    i32 box_size[2];
    u8 zero_fc[16];
    u32 fg_color;
    u32 bg_color;
    u32 highlight_color;
    u8 zero_118[56];
    char font_name[32];
    u32 font_weight;
    u32 font_charset;
    u32 text_flags;
    u16 max_chars;
    u8 zero_17e[6];
    HighlightRange* highlights;
    u8 zero_18c[8];
    f64 (*callback)(StringElement*);
    u8 zero_19c[8];
};

struct SliderElement {
    ElementHeader header;
    ModuleVariable source_x;
    SourceCallback source_x_callback;
    f64 scale_x;
    u8 zero_7c[8];
    ModuleVariable source_y;
    SourceCallback source_y_callback;
    f64 scale_y;
    u8 zero_b4[48];
    f64 (*callback_x)(SliderElement*);
    f64 (*callback_y)(SliderElement*);
    u8 zero_f4[20];
};

struct IconElement {
    ElementHeader header;
    ModuleVariable source;
    SourceCallback source_callback;
    i32 switch_mode;
    u32 zero_78;
    f64 scale;
    u32 zero_84;
    i32 icon_count;
    i32 offset;
    i32 offset_flag;
    u8 zero_94[16];
    f64 (*callback)(IconElement*);
    u8 zero_ac[4];
};

struct MovingImageElement {
    ElementHeader header;
    ModuleVariable source_x;
    SourceCallback source_x_callback;
    f64 min_x;
    f64 max_x;
    u8 zero_84[8];
    ModuleVariable source_y;
    SourceCallback source_y_callback;
    f64 min_y;
    f64 max_y;
    u8 zero_c4[128];
    f64 (*callback_x)(MovingImageElement*);
    f64 (*callback_y)(MovingImageElement*);
    u8 zero_154[16];
};

struct SpriteElement {
    ElementHeader header;
    ModuleVariable source_x;
    SourceCallback source_x_callback;
    f64 scale_x;
    ModuleVariable source_y;
    SourceCallback source_y_callback;
    f64 scale_y;
    ModuleVariable source_angle;
    SourceCallback source_angle_callback;
    f64 scale_angle;
    f32 texture_scale[2];
    u8 zero_e4[172];
    f64 (*callback_x)(SpriteElement*);
    f64 (*callback_y)(SpriteElement*);
    f64 (*callback_angle)(SpriteElement*);
    u8 zero_1a8[24];
};

// ---- Mouse areas ----------------------------------------------------------------------------------

enum MouseRectKind : u32 {
    kListEnd = 0,
    kLevelBegin = 1,
    kArea = 2,
    kLevelEnd = 3,
    kTooltip = 4,
};

// The words the host passes a mouse handler, each a bit an area's mouse_flags subscribes to: the button
// pressed; held down (sent again and again while it stays down); let go; moved with the button held
// inside the area pressed; and moved with it held outside that area (the area keeps the mouse until the
// button is let go). The host sends no other bits. kMouseWords names them: the one list the host, the
// cockpit page (sent in its layout) and the tests read.
inline constexpr u32 kMouseWordPress = 0x20000000;
inline constexpr u32 kMouseWordHeld = 0x00200000;
inline constexpr u32 kMouseWordRelease = 0x00020000;
inline constexpr u32 kMouseWordDrag = 0x00800000;
inline constexpr u32 kMouseWordDragOutside = 0x00008000;

struct MouseWord {
    const char* name;
    u32 bit;
};
inline constexpr MouseWord kMouseWords[] = {
    {"press", kMouseWordPress}, {"held", kMouseWordHeld},  {"release", kMouseWordRelease},
    {"drag", kMouseWordDrag},   {"drag_outside", kMouseWordDragOutside},
};

// The bit of a handler's flag word that reports a release, and the bits any of which report a press.
inline constexpr u32 kMouseRelease = kMouseWordRelease;
inline constexpr u32 kMousePressBits = kMouseWordPress | kMouseWordHeld;

// The mouse_flags words of Area records, by the kind of area that carries each.
inline constexpr u32 kMouseKnob = 0x20200000;          // knob halves and buttons of instruments and radios
inline constexpr u32 kMouseButton = 0x20000000;        // single-action switches, selectors, buttons; levers' pairs
inline constexpr u32 kMouseFixedEvent = 0x60000000;    // switches whose handler sends one fixed key event
inline constexpr u32 kMouseDrag = 0x20808000;          // dragged levers, whose handlers read the mouse position
inline constexpr u32 kMousePressRelease = 0x24A20000;  // switches that act on press and on release
inline constexpr u32 kMousePressOnly = 0x20220000;     // switches whose handlers ignore releases
inline constexpr u32 kMouseFlapHalves = 0x20010000;    // the halves of a flap switch

struct HandlerPoint {
    i32 x;  // screen pixels from the area's top-left corner
    i32 y;
    GaugeHeader* gauge;
};

using MouseHandler = i32 (*)(HandlerPoint*, u32 flags);

struct TooltipArgument {
    ModuleVariable variable;
    f64 scale;
    u8 zero_28[64];
};

struct MouseRect {
    u32 rect_kind;
    PixelBox box;
    i32 cursor;
    u32 help_id;
    u32 mouse_flags;
    u32 key_event;
    MouseHandler mouse_handler;
    TooltipArgument* tooltip_arguments;
};

// ---- The host's service table ---------------------------------------------------------------------

inline constexpr std::size_t kServiceElementList1 = 0xB0;
inline constexpr std::size_t kServiceElementList2 = 0xB8;
inline constexpr std::size_t kServiceElementList3 = 0xC0;
inline constexpr std::size_t kServiceElementList4 = 0xC8;
inline constexpr std::size_t kServiceElementList5 = 0xD0;
inline constexpr std::size_t kServiceElementList6 = 0xD8;
inline constexpr std::size_t kServiceElementList7 = 0xE8;
inline constexpr std::size_t kServiceTogglePanelWindow = 0x108;
inline constexpr std::size_t kServiceSendKeyEvent = 0x110;
inline constexpr std::size_t kServiceReadVariable = 0x130;
inline constexpr std::size_t kServiceSendGaugeEvent = 0x290;
inline constexpr std::size_t kServiceConfirmEntry = 0x298;
inline constexpr std::size_t kPanelServicesSize = 0x2A0;  // up to and including the last service
inline constexpr std::size_t kPanelServicesEntries = kPanelServicesSize / 8;

using ElementListService = u64 (*)(ElementHeader* root);
using ElementListServiceValue = u64 (*)(ElementHeader* root, u64 value);
using ElementListServiceCode = u64 (*)(ElementHeader* root, u32 code);
using TogglePanelWindowService = i32 (*)(u32 window);
using SendKeyEventService = void (*)(u32 key_event, u32 parameter);
using ReadVariableService = void (*)(ModuleVariable* slot);
using SendGaugeEventService = void (*)(GaugeHeader* gauge, const void* payload, u32 size, u32 extra);
using ConfirmEntryService = u8 (*)(u32 kind, const u32* digits);

// A table of 8-byte entry points at fixed byte offsets.
struct PanelServices {
    void* entries[kPanelServicesEntries];
};

#pragma pack(pop)

// ---- Layout checks --------------------------------------------------------------------------------

#define FW_AT(type, field, offset) static_assert(offsetof(type, field) == (offset), #type "." #field)

static_assert(sizeof(PixelPoint) == 8 && sizeof(PixelBox) == 16);
static_assert(sizeof(ImportEntry) == 12);
FW_AT(ImportEntry, address, 0x04);
static_assert(sizeof(LinkageHead) == 0x20);
FW_AT(LinkageHead, module_init, 0x04);
FW_AT(LinkageHead, module_deinit, 0x0C);
FW_AT(LinkageHead, module_flags, 0x14);
FW_AT(LinkageHead, module_reserved, 0x18);
FW_AT(LinkageHead, module_version, 0x1C);
static_assert(offsetof(LinkageRecord<1>, gauges) == 0x20 && sizeof(LinkageRecord<1>) == 0x30);
static_assert(offsetof(LinkageRecord<59>, gauges) == 0x20 && sizeof(LinkageRecord<59>) == 0x20 + 60 * 8);

static_assert(sizeof(GaugeHeader) == 352);
FW_AT(GaugeHeader, name, 0x004);
FW_AT(GaugeHeader, elements, 0x00C);
FW_AT(GaugeHeader, routines, 0x014);
FW_AT(GaugeHeader, zero_4c, 0x04C);
FW_AT(GaugeHeader, size_mm, 0x054);
FW_AT(GaugeHeader, host_area_58, 0x058);
FW_AT(GaugeHeader, display_scale, 0x060);
FW_AT(GaugeHeader, mouse_areas, 0x084);
FW_AT(GaugeHeader, gauge_callback, 0x08C);
FW_AT(GaugeHeader, user_word, 0x094);
FW_AT(GaugeHeader, work_area_9c, 0x09C);
FW_AT(GaugeHeader, gauge_scratch, 0x0C0);
FW_AT(GaugeHeader, identifier, 0x11C);
FW_AT(GaugeHeader, zero_12c, 0x12C);
FW_AT(GaugeHeader, state_routines, 0x130);
FW_AT(GaugeHeader, zero_158, 0x158);
static_assert(sizeof(StandardRoutines) == 7 * 8 && sizeof(StateRoutines) == 5 * 8);
FW_AT(StateRoutines, save_state, 0x08);
FW_AT(StateRoutines, load_state, 0x10);
FW_AT(StateRoutines, event_size, 0x18);
FW_AT(StateRoutines, apply_event, 0x20);

static_assert(sizeof(ElementHeader) == 0x4C);
FW_AT(ElementHeader, bitmap_id, 0x04);
FW_AT(ElementHeader, position, 0x08);
FW_AT(ElementHeader, pivot, 0x18);
FW_AT(ElementHeader, gauge, 0x20);
FW_AT(ElementHeader, children, 0x30);
FW_AT(ElementHeader, failures, 0x38);
FW_AT(ElementHeader, draw_flags, 0x40);
FW_AT(ElementHeader, instrument_flags, 0x44);
FW_AT(ElementHeader, reserved, 0x48);

static_assert(sizeof(ModuleVariable) == 32);
FW_AT(ModuleVariable, value, 0x10);
static_assert(sizeof(NonlinearityPoint) == 24);
FW_AT(NonlinearityPoint, value, 0x08);
FW_AT(NonlinearityPoint, degrees, 0x10);
static_assert(sizeof(FailureRecord) == 8 && sizeof(HighlightRange) == 12);

static_assert(sizeof(StaticImageElement) == 148);

static_assert(sizeof(NeedleElement) == 304);
FW_AT(NeedleElement, source, 0x4C);
FW_AT(NeedleElement, source_callback, 0x6C);
FW_AT(NeedleElement, table, 0x94);
FW_AT(NeedleElement, table_size, 0x9C);
FW_AT(NeedleElement, max_degrees_per_tick, 0xA0);
FW_AT(NeedleElement, callback, 0x120);

static_assert(sizeof(StringElement) == 420);
FW_AT(StringElement, sources, 0x4C);
FW_AT(StringElement, text, 0xE4);
FW_AT(StringElement, box_size, 0xF4);
FW_AT(StringElement, fg_color, 0x10C);
FW_AT(StringElement, bg_color, 0x110);
FW_AT(StringElement, highlight_color, 0x114);
FW_AT(StringElement, font_name, 0x150);
FW_AT(StringElement, font_weight, 0x170);
FW_AT(StringElement, font_charset, 0x174);
FW_AT(StringElement, text_flags, 0x178);
FW_AT(StringElement, max_chars, 0x17C);
FW_AT(StringElement, highlights, 0x184);
FW_AT(StringElement, callback, 0x194);

static_assert(sizeof(SliderElement) == 264);
FW_AT(SliderElement, source_x, 0x4C);
FW_AT(SliderElement, source_x_callback, 0x6C);
FW_AT(SliderElement, scale_x, 0x74);
FW_AT(SliderElement, source_y, 0x84);
FW_AT(SliderElement, source_y_callback, 0xA4);
FW_AT(SliderElement, scale_y, 0xAC);
FW_AT(SliderElement, callback_x, 0xE4);
FW_AT(SliderElement, callback_y, 0xEC);

static_assert(sizeof(IconElement) == 176);
FW_AT(IconElement, source, 0x4C);
FW_AT(IconElement, source_callback, 0x6C);
FW_AT(IconElement, switch_mode, 0x74);
FW_AT(IconElement, scale, 0x7C);
FW_AT(IconElement, icon_count, 0x88);
FW_AT(IconElement, offset, 0x8C);
FW_AT(IconElement, offset_flag, 0x90);
FW_AT(IconElement, callback, 0xA4);

static_assert(sizeof(MovingImageElement) == 356);
FW_AT(MovingImageElement, source_x, 0x4C);
FW_AT(MovingImageElement, source_x_callback, 0x6C);
FW_AT(MovingImageElement, min_x, 0x74);
FW_AT(MovingImageElement, max_x, 0x7C);
FW_AT(MovingImageElement, source_y, 0x8C);
FW_AT(MovingImageElement, source_y_callback, 0xAC);
FW_AT(MovingImageElement, min_y, 0xB4);
FW_AT(MovingImageElement, max_y, 0xBC);
FW_AT(MovingImageElement, callback_x, 0x144);
FW_AT(MovingImageElement, callback_y, 0x14C);

static_assert(sizeof(SpriteElement) == 448);
FW_AT(SpriteElement, source_x, 0x4C);
FW_AT(SpriteElement, source_x_callback, 0x6C);
FW_AT(SpriteElement, scale_x, 0x74);
FW_AT(SpriteElement, source_y, 0x7C);
FW_AT(SpriteElement, source_y_callback, 0x9C);
FW_AT(SpriteElement, scale_y, 0xA4);
FW_AT(SpriteElement, source_angle, 0xAC);
FW_AT(SpriteElement, source_angle_callback, 0xCC);
FW_AT(SpriteElement, scale_angle, 0xD4);
FW_AT(SpriteElement, texture_scale, 0xDC);
FW_AT(SpriteElement, callback_x, 0x190);
FW_AT(SpriteElement, callback_y, 0x198);
FW_AT(SpriteElement, callback_angle, 0x1A0);

static_assert(sizeof(MouseRect) == 52);
FW_AT(MouseRect, box, 0x04);
FW_AT(MouseRect, cursor, 0x14);
FW_AT(MouseRect, help_id, 0x18);
FW_AT(MouseRect, mouse_flags, 0x1C);
FW_AT(MouseRect, key_event, 0x20);
FW_AT(MouseRect, mouse_handler, 0x24);
FW_AT(MouseRect, tooltip_arguments, 0x2C);
static_assert(sizeof(HandlerPoint) == 16);
FW_AT(HandlerPoint, gauge, 0x08);
static_assert(sizeof(TooltipArgument) == 104);
FW_AT(TooltipArgument, scale, 0x20);

static_assert(sizeof(PanelServices) == kPanelServicesSize);

#undef FW_AT

}  // namespace fw
