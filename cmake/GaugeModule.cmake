# add_gauge_module(Name SOURCES gauge sources... ART artwork descriptions... [OBJECTS object libraries...])
#
# OBJECTS names object libraries of routines shared between modules (tarrow/instruments); their objects
# are built into the module and into everything else that builds from its records.
# Natively: the gauge sources become an object library `<name>_records`, which the module, its unit
# tests and its artwork generator `<name>_artgen` all build from (the artwork reads the same calibration
# tables the module uses). The generator writes the bitmaps, a resource script for Windows and an
# assembly file that embeds them for Linux. The Linux module is dist/linux/Name.so; the Windows tree
# builds dist/windows/Name.dll from the same sources and the generated resource script.
function(add_gauge_module name)
  cmake_parse_arguments(M "" "" "SOURCES;ART;OBJECTS" ${ARGN})
  string(TOLOWER ${name} lname)
  set(art_out ${GAUGES_ART_DIR}/${name})
  set_property(GLOBAL APPEND PROPERTY GAUGES_MODULES ${name})

  add_library(${lname}_records OBJECT ${M_SOURCES})
  set_target_properties(${lname}_records PROPERTIES POSITION_INDEPENDENT_CODE ON)
  foreach(objects ${M_OBJECTS})
    target_sources(${lname}_records INTERFACE $<TARGET_OBJECTS:${objects}>)
  endforeach()

  if(NOT WIN32)
    add_executable(${lname}_artgen ${M_ART})
    target_link_libraries(${lname}_artgen PRIVATE ${lname}_records framework art)
    add_custom_command(
      OUTPUT ${art_out}/bitmaps.S ${art_out}/bitmaps.rc
      # Leak reports from the font and drawing libraries would fail a sanitizer build here.
      COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 $<TARGET_FILE:${lname}_artgen> ${art_out}
      DEPENDS ${lname}_artgen
      COMMENT "Drawing the ${name} bitmaps")
    add_custom_target(${lname}_art DEPENDS ${art_out}/bitmaps.S ${art_out}/bitmaps.rc)
    set_property(GLOBAL APPEND PROPERTY GAUGES_ART_TARGETS ${lname}_art)

    add_library(${name} SHARED ${art_out}/bitmaps.S)
    add_dependencies(${name} ${lname}_art)
    target_link_libraries(${name} PRIVATE ${lname}_records framework)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
      LIBRARY_OUTPUT_DIRECTORY ${GAUGES_DIST_DIR}/linux)
    target_link_options(${name} PRIVATE -Wl,--version-script=${CMAKE_SOURCE_DIR}/framework/exports.map)
    # Every symbol resolved inside the module, except where clang's sanitizers leave their runtime to
    # the program that loads it.
    if(NOT (GAUGES_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang"))
      target_link_options(${name} PRIVATE -Wl,--no-undefined)
    endif()
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/framework/exports.map)
  else()
    add_library(${name} SHARED ${art_out}/bitmaps.rc ${CMAKE_SOURCE_DIR}/framework/exports.def)
    target_link_libraries(${name} PRIVATE ${lname}_records framework)
    set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".dll"
      RUNTIME_OUTPUT_DIRECTORY ${GAUGES_DIST_DIR}/windows)
    # Everything the DLL needs is linked in: it loads with no other file beside it.
    target_link_options(${name} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
