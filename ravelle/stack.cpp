/*
 * Defines the power check that the units' buttons share and the bounded copying and appending
 * behind their display texts.
 */
#include "stack.h"

namespace ravelle {

constinit fw::ModuleVariable stack_power = {.number = kStackPowerVariable};

constinit fw::FailureRecord display_failures[2] = {{21, 3}, {0, 0}};

bool stack_powered() { return fw::read_variable(stack_power) != 0.0; }

void copy_bounded(char* dest, std::size_t limit, const char* word) { fw::copy_text(dest, limit, word); }

void append_bounded(char* dest, std::size_t limit, const char* unit) {
    std::size_t end = 0;
    while (end < limit && dest[end] != '\0') ++end;
    if (end == limit) return;  // no terminator within the limit: leave the text alone
    // Stopping at end + 1 keeps a byte for the terminator: with a limit of 8, "05.3" and " NM"
    // fill bytes 0 to 6 and the terminator takes byte 7.
    for (std::size_t j = 0; end + 1 < limit && unit[j] != '\0'; ++j) dest[end++] = unit[j];
    dest[end] = '\0';
}

}  // namespace ravelle
