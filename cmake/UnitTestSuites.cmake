# Registers a GoogleTest program with ctest one suite at a time: one process per suite keeps
# `ctest -R` and `-j` useful while paying the program's start-up (and, under the sanitizers, its
# shadow memory) once per suite instead of once per case. The suites are listed from the built
# program after each link, so a new TEST needs no CMake change.
set(HADAL_LIST_SUITES_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/ListTestSuites.cmake")

function(hadal_add_test_suites target)
  cmake_parse_arguments(ARG "" "PREFIX;LABEL;TIMEOUT" "" ${ARGN})
  set(listed "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake")
  set(include_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND "${CMAKE_COMMAND}" "-DPROGRAM=$<TARGET_FILE:${target}>" "-DOUT=${listed}"
            "-DPREFIX=${ARG_PREFIX}" "-DLABEL=${ARG_LABEL}" "-DTIMEOUT=${ARG_TIMEOUT}"
            "-DWORKDIR=${CMAKE_CURRENT_BINARY_DIR}" -P "${HADAL_LIST_SUITES_SCRIPT}"
    BYPRODUCTS "${listed}"
    VERBATIM)
  # Before the first build there is no list yet: say so as a failing test rather than none.
  file(WRITE "${include_file}"
    "if(EXISTS \"${listed}\")\n"
    "  include(\"${listed}\")\n"
    "else()\n"
    "  add_test(${ARG_PREFIX}NOT_BUILT ${target}-is-not-built-yet)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${include_file}")
endfunction()
