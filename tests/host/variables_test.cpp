/*
 * Checks how a variable's text becomes the eight bytes a module reads from its slot. The
 * variable's number decides its type, the type decides how the text is parsed and stored, and fill
 * then writes the stored value into whichever slot carries that number. Float variables take up
 * the whole value, while Integer and Bcd ones use the low four bytes and zero the others. Text
 * that does not parse must throw and leave the stored values as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "framework/records.h"
#include "tests/support/case_names.h"
#include "host/core/error.h"
#include "host/core/variables.h"

namespace {

using host::VariableType;

// Bytes 4 to 7 of the value, which must be zero for an integer variable. They are copied out with
// memcpy because the field is packed, so its address may be misaligned, and because it is a double
// that may not be read through an integer pointer.
std::uint32_t high_bytes(const fw::ModuleVariable& v) {
    std::uint32_t h;
    std::memcpy(&h, reinterpret_cast<const unsigned char*>(&v.value) + 4, 4);
    return h;
}

struct TypeCase {
    std::uint32_t number;
    VariableType type;
};

class VariableTyping : public testing::TestWithParam<TypeCase> {};

TEST_P(VariableTyping, EachVariableHasTheTypeItsGaugesReadItAs) {
    EXPECT_EQ(host::variable_type(GetParam().number), GetParam().type);
}

// The type belongs to the single number and not to a range: 16 and 18 are Bcd while 17 between
// them is Float.
INSTANTIATE_TEST_SUITE_P(
    Table, VariableTyping,
    testing::Values(TypeCase{83, VariableType::Float}, TypeCase{61, VariableType::Float},
                    TypeCase{17, VariableType::Float}, TypeCase{853, VariableType::Float},
                    TypeCase{132, VariableType::Integer}, TypeCase{279, VariableType::Integer},
                    TypeCase{307, VariableType::Integer}, TypeCase{355, VariableType::Integer},
                    TypeCase{52, VariableType::Integer}, TypeCase{16, VariableType::Bcd},
                    TypeCase{18, VariableType::Bcd}, TypeCase{23, VariableType::Bcd}, TypeCase{617, VariableType::Bcd},
                    TypeCase{38, VariableType::Bcd}, TypeCase{873, VariableType::Bcd}),
                         test_support::named_by<&TypeCase::number>{});

TEST(VariableStore, IntegerVariablesFillTheLowFourBytesAndZeroTheRest) {
    host::VariableStore store;
    store.set_from_text(132, "3");
    store.set_from_text(23, "0x2345");
    store.set_from_text(355, "-1");
    fw::ModuleVariable slot{.number = 132};
    slot.value = 12345.678;  // whatever was there is replaced
    store.fill(slot);
    EXPECT_EQ(fw::int_value(slot), 3);
    // The old value 12345.678 had bits set in this half, so a fill that wrote just the low four
    // bytes would fail here.
    EXPECT_EQ(high_bytes(slot), 0u);
    slot.number = 23;
    store.fill(slot);
    EXPECT_EQ(fw::int_value(slot), 0x2345);
    slot.number = 355;
    store.fill(slot);
    EXPECT_EQ(fw::int_value(slot), -1);
    // The sign is not carried into the upper half: -1 is 0xFFFFFFFF below and zero above.
    EXPECT_EQ(high_bytes(slot), 0u);
    // Reads the slot by the type of its number. Taken as a double, the same bytes would be a tiny
    // positive number and not -1.
    EXPECT_EQ(host::slot_numeric(slot), -1.0);
    // A Bcd variable is described in hex, where its digits can be read off, and an Integer one in
    // decimal.
    EXPECT_EQ(store.describe(23), "0x2345");
    EXPECT_EQ(store.describe(355), "-1");
}

TEST(VariableStore, FloatVariablesFillTheWholeValue) {
    host::VariableStore store;
    store.set_from_text(83, "90.5");
    fw::ModuleVariable slot{.number = 83};
    store.fill(slot);
    EXPECT_EQ(double{slot.value}, 90.5);  // copied: packed fields bind to no reference
    store.set_from_text(83, "nan");
    store.fill(slot);
    // A NaN is unequal even to itself, so it cannot be compared with an expected value.
    EXPECT_TRUE(std::isnan(double{slot.value}));
    store.set_from_text(83, "-inf");
    store.fill(slot);
    EXPECT_EQ(double{slot.value}, -INFINITY);
    slot.number = 84;  // never set
    store.fill(slot);
    // The slot still held minus infinity, so the zero was written by fill and is not a leftover.
    EXPECT_EQ(double{slot.value}, 0.0);
}

struct BadValue {
    std::uint32_t number;
    const char* text;
};

class VariableValueRefused : public testing::TestWithParam<BadValue> {};

TEST_P(VariableValueRefused, AValueThatDoesNotParseIsBadInputAndChangesNothing) {
    host::VariableStore store;
    // Both variables get a value first, so that a partial or misplaced write by the refused text
    // would show in one of them.
    store.set_float(83, 1.0);
    store.set_integer(132, 2);
    EXPECT_THROW(store.set_from_text(GetParam().number, GetParam().text), host::BadInput);
    EXPECT_EQ(store.raw(83), 1.0);
    EXPECT_EQ(store.numeric(132), 2.0);
}

// Several cases sit just past a limit: -2147483649 is one below the smallest 32-bit integer,
// 0x1FFFFFFFF has 33 bits, and 1e999 is beyond a double. "0x" has a prefix but no digits, and 0 is
// refused as a variable number, whatever the text.
INSTANTIATE_TEST_SUITE_P(
    Table, VariableValueRefused,
    testing::Values(BadValue{83, "abc"}, BadValue{83, ""}, BadValue{83, "90x"}, BadValue{83, "1e999"},
                    BadValue{132, "1.5"}, BadValue{132, "three"}, BadValue{132, "0x1FFFFFFFF"},
                    BadValue{132, "-2147483649"}, BadValue{23, "0x"}, BadValue{0, "1"}),
                         test_support::named_by<&BadValue::text>{});

}  // namespace
