# Run after a GoogleTest program links: asks it for its suites (as JSON, so no parameter text
# can confuse the reading) and writes one ctest test per suite.
set(json_file "${OUT}.json")
execute_process(
  COMMAND "${PROGRAM}" --gtest_list_tests "--gtest_output=json:${json_file}"
  WORKING_DIRECTORY "${WORKDIR}"
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT EXISTS "${json_file}")
  message(FATAL_ERROR "${PROGRAM} could not list its tests (exit ${rc}):\n${out}")
endif()
file(READ "${json_file}" listing)
string(JSON count LENGTH "${listing}" testsuites)
set(script "")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON suite GET "${listing}" testsuites ${i} name)
    set(name "${PREFIX}${suite}")
    string(APPEND script
      "add_test([==[${name}]==] [==[${PROGRAM}]==] [==[--gtest_filter=${suite}.*]==])\n"
      "set_tests_properties([==[${name}]==] PROPERTIES LABELS ${LABEL} TIMEOUT ${TIMEOUT}"
      " WORKING_DIRECTORY [==[${WORKDIR}]==])\n")
  endforeach()
endif()
file(WRITE "${OUT}" "${script}")
