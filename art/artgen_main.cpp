/*
 * Passes the command line to the artwork generator and returns its status.
 */
#include "art.h"

int main(int argc, char** argv) { return art::artgen_main(argc, argv); }
