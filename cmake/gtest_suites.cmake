# One CTest test per GoogleTest suite of a test program, rather than one per
# case: a test program that opens a window and starts an X server of its own
# pays for that once per suite. The cases of a suite share the process, and
# each case's fixture starts it afresh, as in the one-process runs of the
# sanitizer and Windows builds.
#
# stencil_add_suites(TARGET [FIXTURES_REQUIRED FIXTURE...] [PROPERTIES NAME VALUE...])
# lists the suites after each build of TARGET (as gtest_discover_tests lists
# its cases), and CTest adds a test named for each suite, running
# `TARGET --gtest_filter=SUITE.*`, with the given test properties (each a
# single value; the fixtures, a list, come apart).

set(stencil_suites_lister ${CMAKE_CURRENT_LIST_DIR}/gtest_suites_list.cmake)

function(stencil_add_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FIXTURES_REQUIRED;PROPERTIES")
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.txt)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:${target}> -D LIST_FILE=${list_file}
      -P ${stencil_suites_lister}
    BYPRODUCTS ${list_file} VERBATIM)
  set(properties "")
  foreach(word IN LISTS arg_PROPERTIES)
    string(APPEND properties " [==[${word}]==]")
  endforeach()
  if(arg_FIXTURES_REQUIRED)
    string(APPEND properties " FIXTURES_REQUIRED [==[${arg_FIXTURES_REQUIRED}]==]")
  endif()
  file(GENERATE OUTPUT ${include_file} CONTENT "if(EXISTS [==[${list_file}]==])
  file(STRINGS [==[${list_file}]==] suites)
  foreach(suite IN LISTS suites)
    add_test(\"\${suite}\" [==[$<TARGET_FILE:${target}>]==] \"--gtest_filter=\${suite}.*\")
    set_tests_properties(\"\${suite}\" PROPERTIES${properties})
  endforeach()
else()
  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)
endif()
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
