# Writes the names of a GoogleTest program's suites, one a line, to LIST_FILE
# (see gtest_suites.cmake). Usage: cmake -D PROGRAM=... -D LIST_FILE=... -P this
execute_process(COMMAND ${PROGRAM} --gtest_list_tests OUTPUT_VARIABLE listing
  RESULT_VARIABLE status TIMEOUT 30)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --gtest_list_tests failed (${status}):\n${listing}")
endif()
# A suite's line starts in the first column with its name and a full stop
# ("Sizes/ExploreAtSize.", maybe with a comment after it); a case's line is
# indented. (Matched over the whole text: a case's comment may hold brackets,
# which a CMake list would not split at.)
string(REGEX MATCHALL "(^|\n)[^ #\n][^ \n]*\\." heads "${listing}")
set(suites "")
foreach(head IN LISTS heads)
  string(REGEX REPLACE "^\n?(.*)\\.$" "\\1" suite "${head}")
  string(APPEND suites "${suite}\n")
endforeach()
file(WRITE ${LIST_FILE}.new "${suites}")
file(RENAME ${LIST_FILE}.new ${LIST_FILE})
