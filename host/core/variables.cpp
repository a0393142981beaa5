/*
 * Stores host variables as plain 8-byte patterns and turns them into numbers and text by the type
 * of the variable's number. A number found in the integer table is an integer or BCD variable, any
 * other is a float. Setting and parsing produce the bits; raw, numeric, describe and fill read
 * them back. The store does not record which setter was used, so a float set on an integer
 * variable is later read by its low four bytes as an integer.
 */
#include "variables.h"

#include <cstring>
#include <limits>

#include "error.h"
#include "format.h"
#include "words.h"

namespace host {
namespace {

struct IntegerVariable {
    std::uint32_t number;
    VariableType type;
    const char* note;
};

// Every host variable that some gauge reads from the low four bytes of its value. All others are
// 64-bit floats.
constexpr IntegerVariable kIntegerVariables[] = {
    {16, VariableType::Bcd, "ADF frequency: hundreds, tens and units digits in groups 2 to 0"},
    {18, VariableType::Bcd, "ADF frequency: thousands digit in group 2, tenths in group 0"},
    {23, VariableType::Bcd, "COM 1 active frequency, four digits"},
    {24, VariableType::Bcd, "NAV 1 active frequency, four digits"},
    {27, VariableType::Bcd, "NAV 2 active frequency, four digits"},
    {38, VariableType::Bcd, "transponder code, four octal digits"},
    {52, VariableType::Integer, "second nav receiver to/from state: 1 TO, 2 FROM, other OFF"},
    {132, VariableType::Integer, "magneto switch position 0 to 4: OFF, R, L, BOTH, START"},
    {279, VariableType::Integer, "turn indicator flag, non-zero shows the flag"},
    {307, VariableType::Integer, "fuel selector position"},
    {355, VariableType::Integer, "receiver the DME follows: 1 or 2"},
    {617, VariableType::Bcd, "COM 1 standby frequency, four digits"},
    {870, VariableType::Bcd, "COM 2 active frequency, four digits"},
    {871, VariableType::Bcd, "COM 2 standby frequency, four digits"},
    {872, VariableType::Bcd, "NAV 1 standby frequency, four digits"},
    {873, VariableType::Bcd, "NAV 2 standby frequency, four digits"},
};

// Copies the bit pattern rather than converting the value, so the sign of -0.0 and the bits of a
// NaN survive the trip to the store and back.
std::uint64_t float_bits(double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

double from_bits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// Takes the first four bytes in memory, which are the low half on a little-endian machine. Stored
// bits 0x00000000FFFFFFFD give -3.
std::int32_t low_integer(double raw) {
    std::int32_t v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
}

}  // namespace

VariableType variable_type(std::uint32_t number) {
    for (const auto& v : kIntegerVariables) {
        if (v.number == number) return v.type;
    }
    return VariableType::Float;
}

void VariableStore::set_float(std::uint32_t number, double v) { values_[number] = float_bits(v); }

void VariableStore::set_integer(std::uint32_t number, std::int32_t v) {
    // The step through the unsigned type stops sign extension: -3 is stored as 0x00000000FFFFFFFD,
    // not with the upper half full of ones.
    values_[number] = static_cast<std::uint32_t>(v);  // upper four bytes zero
}

VariableValue parse_variable_value(std::uint32_t number, std::string_view text) {
    if (number == 0) throw BadInput("variable number 0 names no variable");
    const std::string name = "variable " + std::to_string(number);
    if (variable_type(number) == VariableType::Float) {
        try {
            // The catch below only rewords the message; the type of the exception stays BadInput.
            return {number, float_bits(parse_real(text, name))};
        } catch (const BadInput&) {
            throw BadInput(name + ": '" + std::string(text) + "' is not a number");
        }
    }
    // The top half of the unsigned range stands for the same 32 bits as the negative numbers.
    std::int64_t v = 0;
    try {
        // The range runs from -2147483648 to 4294967295, so "-1" and "4294967295" both end as
        // 0xFFFFFFFF. A BCD variable is read in the same way: its digits need the 0x form, as
        // "0x2345" stores those digits while "2345" stores 0x929.
        v = parse_whole(text, name, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::uint32_t>::max());
    } catch (const BadInput&) {
        throw BadInput(name + " holds a 32-bit integer: '" + std::string(text) + "' is not one");
    }
    return {number, static_cast<std::uint32_t>(static_cast<std::uint64_t>(v) & 0xFFFFFFFFu)};  // upper four bytes zero
}

void VariableStore::set(const VariableValue& v) { values_[v.number] = v.bits; }

void VariableStore::set_from_text(std::uint32_t number, std::string_view text) { set(parse_variable_value(number, text)); }

double VariableStore::raw(std::uint32_t number) const {
    const auto it = values_.find(number);
    // For an integer variable this double is merely a carrier of the bits, not its value; numeric
    // gives the value. Looking up an unset variable adds no entry.
    return it == values_.end() ? 0.0 : from_bits(it->second);
}

double VariableStore::numeric(std::uint32_t number) const {
    const double r = raw(number);
    return variable_type(number) == VariableType::Float ? r : static_cast<double>(low_integer(r));
}

std::string VariableStore::describe(std::uint32_t number) const {
    const double r = raw(number);
    switch (variable_type(number)) {
        case VariableType::Float: return format_value(r);
        case VariableType::Integer: return std::to_string(low_integer(r));
        case VariableType::Bcd: return format_hex(static_cast<std::uint32_t>(low_integer(r)), 4);
    }
    return {};
}

void VariableStore::fill(fw::ModuleVariable& slot) const {
    const auto it = values_.find(slot.number);
    const std::uint64_t bits = it == values_.end() ? 0 : it->second;
    // All 8 bytes are copied whatever the type, so the slot's reader finds either the float or the
    // integer in the low half.
    std::memcpy(&slot.value, &bits, sizeof bits);
}

double slot_numeric(const fw::ModuleVariable& slot) {
    // Reads the slot and not the store, so it gives the value the slot was last filled with, even
    // if the variable has changed since.
    return variable_type(slot.number) == VariableType::Float ? slot.value : static_cast<double>(fw::int_value(slot));
}

}  // namespace host
