// A module's records described field by field, for people (indented text) and for programs (JSON),
// from one description.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "framework/records.h"
#include "module.h"

namespace host {

struct Field {
    std::string key;
    std::string text;  // as a person reads it
    std::string json;  // as a JSON value
};

struct Record {
    std::string title;  // "gauge \"Norrel\"", "element #1 MovingImageElement", ...
    std::string kind;   // "gauge", "element", "mouse", ... (the JSON object's "record" member)
    std::vector<Field> fields;
    bool one_line = false;  // the text form prints the title and `summary` in place of the fields
    std::string summary;
    std::vector<Record> children;
};

// The module: its linkage and one line per listed gauge.
Record describe_module(const LoadedModule& m);
// Every record of one gauge: header, element tree, mouse list.
Record describe_gauge(const LoadedModule& m, const fw::GaugeHeader& g);

void print_text(std::ostream& out, const Record& r, int indent = 0);
void print_json(std::ostream& out, const Record& r, int indent = 0);

std::string element_kind_name(std::uint32_t kind);

}  // namespace host
