# Writes a C++ source holding the host's event model (host/event_model.txt) as a byte array, so that
# every front end of a live session has it without reading a file. Run with -DOUT=FILE -DMODEL=FILE.
file(READ "${MODEL}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.tmp" "// Generated at build time from host/event_model.txt.\n#include \"host/core/event_model.h\"\n\nnamespace {\nconst unsigned char model[] = {${bytes} 0};\n}  // namespace\n\nstd::string_view host::builtin_event_model() { return {reinterpret_cast<const char*>(model), ${size}}; }\n")
file(RENAME "${OUT}.tmp" "${OUT}")
