# Writes a C++ source holding host/event_model.txt as bytes, so that every host (the Windows one too)
# carries the shipped event model and reads no file for it. Run with -DMODEL=FILE -DOUT=FILE.
file(READ "${MODEL}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}.tmp" "// Generated at build time from host/event_model.txt.\n#include \"host/core/event_model.h\"\n\nnamespace {\nconst unsigned char model[] = {${bytes} 0};\n}  // namespace\n\nstd::string_view host::shipped_event_model() { return {reinterpret_cast<const char*>(model), ${size}}; }\n")
file(RENAME "${OUT}.tmp" "${OUT}")
