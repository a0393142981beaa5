// A shared library that loads but exports no gauge records.
extern "C" int not_a_gauge_module() { return 1; }
