// The host variables the modules read, by number. Most are 64-bit floats; a few the host keeps as
// 32-bit integers in the low four bytes of the value (see kIntegerVariables in variables.cpp).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "framework/records.h"

namespace host {

enum class VariableType {
    Float,    // 64-bit float
    Integer,  // signed 32-bit integer in the low four bytes
    Bcd,      // 32-bit integer of binary-coded-decimal digits, shown in hexadecimal
};

VariableType variable_type(std::uint32_t number);

// A value read from text for one variable, in the host's representation of the variable's type.
struct VariableValue {
    std::uint32_t number = 0;
    std::uint64_t bits = 0;  // the 8 bytes as stored
};

// The one reading of a value for a variable: a float (nan and the infinities included), or a decimal
// or 0x integer that fits in 32 bits. Throws BadInput naming the variable if the text does not fit.
VariableValue parse_variable_value(std::uint32_t number, std::string_view text);

class VariableStore {
public:
    void set_float(std::uint32_t number, double v);
    void set_integer(std::uint32_t number, std::int32_t v);

    void set(const VariableValue& v);
    // parse_variable_value, then set.
    void set_from_text(std::uint32_t number, std::string_view text);

    // The variable's 8 bytes in the host's representation; 0 for a variable never set.
    double raw(std::uint32_t number) const;

    // The variable as a number: the float, or the integer converted.
    double numeric(std::uint32_t number) const;

    // The variable printed the way its type reads ("90.5", "-3", "0x2345").
    std::string describe(std::uint32_t number) const;

    // What ReadVariable and the refresh do: the slot's value gets the variable's 8 bytes.
    void fill(fw::ModuleVariable& slot) const;

private:
    std::map<std::uint32_t, std::uint64_t> values_;  // the 8 bytes of each value, as stored
};

// A slot's value as its variable's type reads it.
double slot_numeric(const fw::ModuleVariable& slot);

}  // namespace host
