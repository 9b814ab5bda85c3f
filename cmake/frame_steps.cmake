# Cuts the lines of the frame's five steps out of the scene's sources, as
# they stand in their files, so that what the explorer shows beside a step's
# picture can never differ from the code that drew it. Run at build time:
#
#   cmake -DSOURCE_DIR=... -DSOURCES="scene/frame.cpp;..." -DHEADER=... -DSCRIPT=...
#         -P cmake/frame_steps.cmake
#
# A function is a line `{` and a line `}` in the first column, the line above
# the `{` naming it, with the `//` lines right above that. The steps are the
# statements of renderFrame, in order; each step shows renderFrame with its
# line marked, then the scene's function that line calls (for a pass given as
# a parameter, the one display() gives), then every scene function those call
# in turn, in the order they are first called. HEADER gets them for the
# program (explore/), SCRIPT for the page.

cmake_minimum_required(VERSION 3.18)

set(step_count 5)

# List-safe stand-ins for the characters a CMake list would split or group on.
string(ASCII 1 semicolon)
string(ASCII 2 open_bracket)
string(ASCII 3 close_bracket)
string(ASCII 4 backslash)

function(decode text out)
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open_bracket}" "[" text "${text}")
  string(REPLACE "${close_bracket}" "]" text "${text}")
  string(REPLACE "${backslash}" "\\" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Index every function of every file: fn_<name>_file, _first (its leading
# comment's line), _signature, _last, and the lines of each file as
# line_<file index>_<n>.
set(functions "")
set(file_index 0)
foreach(source IN LISTS SOURCES)
  file(READ "${SOURCE_DIR}/${source}" content)
  string(REPLACE "\\" "${backslash}" content "${content}")
  string(REPLACE ";" "${semicolon}" content "${content}")
  string(REPLACE "[" "${open_bracket}" content "${content}")
  string(REPLACE "]" "${close_bracket}" content "${content}")
  # A blank line must stay an element of the list: each line is marked at
  # both ends, and the marks taken off again.
  string(REPLACE "\n" "|;|" content "|${content}|")
  set(n 0)
  foreach(marked IN LISTS content)
    math(EXPR n "${n} + 1")
    string(REGEX REPLACE "^\\|(.*)\\|$" "\\1" line "${marked}")
    set(line_${file_index}_${n} "${line}")
  endforeach()
  set(count_${file_index} ${n})
  set(file_${file_index} "${source}")
  set(inside "")
  foreach(i RANGE 2 ${n})
    if(line_${file_index}_${i} STREQUAL "{")
      math(EXPR above "${i} - 1")
      set(signature "${line_${file_index}_${above}}")
      if(NOT signature MATCHES "^[A-Za-z_][^(]* \\**([A-Za-z_][A-Za-z_0-9]*)\\(")
        continue()
      endif()
      set(inside ${CMAKE_MATCH_1})
      list(APPEND functions ${inside})
      set(first ${above})
      while(first GREATER 1)
        math(EXPR before "${first} - 1")
        if(NOT line_${file_index}_${before} MATCHES "^//")
          break()
        endif()
        set(first ${before})
      endwhile()
      set(fn_${inside}_file ${file_index})
      set(fn_${inside}_first ${first})
      set(fn_${inside}_signature ${above})
    elseif(inside AND line_${file_index}_${i} STREQUAL "}")
      set(fn_${inside}_last ${i})
      set(inside "")
    endif()
  endforeach()
  math(EXPR file_index "${file_index} + 1")
endforeach()

foreach(needed renderFrame display)
  if(NOT needed IN_LIST functions OR NOT DEFINED fn_${needed}_last)
    message(FATAL_ERROR "frame_steps: no function ${needed} in ${SOURCES}")
  endif()
endforeach()

# The scene functions a line calls, in order; a `//` comment calls nothing.
function(calls_of line out)
  string(REGEX REPLACE "//.*" "" code "${line}")
  string(REGEX MATCHALL "[A-Za-z_][A-Za-z_0-9]*\\(" called "${code}")
  set(found "")
  foreach(call IN LISTS called)
    string(REGEX REPLACE "\\($" "" name "${call}")
    if(name IN_LIST functions)
      list(APPEND found ${name})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# renderFrame's parameters, each a step display() hands it.
set(f ${fn_renderFrame_file})
set(signature "${line_${f}_${fn_renderFrame_signature}}")
string(REGEX MATCHALL "\\(\\*[A-Za-z_][A-Za-z_0-9]*\\)" parameters "${signature}")
set(given "")
set(df ${fn_display_file})
math(EXPR from "${fn_display_signature} + 1")
foreach(i RANGE ${from} ${fn_display_last})
  if(line_${df}_${i} MATCHES "renderFrame\\(([^)]*)\\)")
    string(REPLACE "," "${semicolon}" arguments "${CMAKE_MATCH_1}")
    string(REPLACE " " "" arguments "${arguments}")
    string(REPLACE "${semicolon}" ";" given "${arguments}")
  endif()
endforeach()
list(LENGTH parameters parameter_count)
list(LENGTH given given_count)
if(NOT parameter_count EQUAL given_count)
  message(FATAL_ERROR "frame_steps: display() gives renderFrame ${given_count} steps, "
    "it takes ${parameter_count}")
endif()
set(k 0)
foreach(parameter IN LISTS parameters)
  string(REGEX REPLACE "[(*)]" "" parameter "${parameter}")
  list(GET given ${k} argument)
  set(param_${parameter} ${argument})
  math(EXPR k "${k} + 1")
endforeach()

# renderFrame's statements: every line of its body but comments, blanks and braces.
set(statements "")
math(EXPR from "${fn_renderFrame_signature} + 2")
math(EXPR to "${fn_renderFrame_last} - 1")
foreach(i RANGE ${from} ${to})
  set(line "${line_${f}_${i}}")
  if(line MATCHES "^[ ]*$" OR line MATCHES "^[ ]*//")
    continue()
  endif()
  list(APPEND statements ${i})
endforeach()
list(LENGTH statements found)
if(NOT found EQUAL step_count)
  message(FATAL_ERROR "frame_steps: renderFrame has ${found} statements, one per step; "
    "the explorer shows ${step_count} steps")
endif()

# One function's lines as an excerpt: the C++ initialiser, and for the page
# the function's lines once and its name in the step's list.
set(header_rows "")
set(script_functions "")
set(script_written "")
set(step_names "")
function(add_excerpt step name marked)
  set(fi ${fn_${name}_file})
  set(text "")
  foreach(i RANGE ${fn_${name}_first} ${fn_${name}_last})
    string(APPEND text "${line_${fi}_${i}}\n")
  endforeach()
  decode("${text}" text)
  if(text MATCHES "\\)steps\"")
    message(FATAL_ERROR "frame_steps: ${name} holds the header's string delimiter")
  endif()
  set(file "${file_${fi}}")
  set(first ${fn_${name}_first})
  set(last ${fn_${name}_last})
  string(APPEND header_rows
    "    {${step}, \"${name}\", \"${file}\", ${first}, ${last}, ${marked}, R\"steps(${text})steps\"},\n")
  if(NOT name IN_LIST script_written)
    string(REPLACE "\\" "\\\\" js "${text}")
    string(REPLACE "\"" "\\\"" js "${js}")
    string(REPLACE "\n" "\\n" js "${js}")
    string(APPEND script_functions
      "    ${name}: { file: '${file}', first: ${first}, last: ${last},\n      text: \"${js}\" },\n")
    list(APPEND script_written ${name})
  endif()
  string(APPEND step_names "'${name}', ")
  set(header_rows "${header_rows}" PARENT_SCOPE)
  set(script_functions "${script_functions}" PARENT_SCOPE)
  set(script_written "${script_written}" PARENT_SCOPE)
  set(step_names "${step_names}" PARENT_SCOPE)
endfunction()

set(step 0)
set(script_steps "")
foreach(marked IN LISTS statements)
  math(EXPR step "${step} + 1")
  set(step_names "")
  add_excerpt(${step} renderFrame ${marked})
  # The function the step's line calls: a scene function, or the step that
  # display() gives for a parameter.
  string(REGEX MATCH "[A-Za-z_][A-Za-z_0-9]*\\(" call "${line_${f}_${marked}}")
  string(REGEX REPLACE "\\($" "" call "${call}")
  if(DEFINED param_${call})
    set(call ${param_${call}})
  endif()
  set(shown renderFrame)
  set(queue "")
  if(call IN_LIST functions)
    set(queue ${call})
  endif()
  while(queue)
    list(POP_FRONT queue name)
    if(name IN_LIST shown)
      continue()
    endif()
    list(APPEND shown ${name})
    add_excerpt(${step} ${name} 0)
    # Its calls go before what was waiting: a reader follows each call down
    # before the next.
    set(fi ${fn_${name}_file})
    math(EXPR from "${fn_${name}_signature} + 1")
    set(inner "")
    foreach(i RANGE ${from} ${fn_${name}_last})
      calls_of("${line_${fi}_${i}}" called)
      list(APPEND inner ${called})
    endforeach()
    list(PREPEND queue ${inner})
  endwhile()
  string(REGEX REPLACE ", $" "" step_names "${step_names}")
  string(APPEND script_steps "    { marked: ${marked}, functions: [${step_names}] },\n")
endforeach()

file(WRITE "${HEADER}.new" "#pragma once

// Made at build time by cmake/frame_steps.cmake from the scene's sources: the
// lines of each of the frame's steps, as they stand in their files.

struct SourceExcerpt {
    int step;          // 1 to frameStepCount
    const char* name;  // the function
    const char* file;  // from the project's root
    int firstLine;     // its first line (its comment's, if it has one) and its last
    int lastLine;
    int markedLine;    // the step's own line, in renderFrame; 0 in the functions it calls
    const char* text;  // the lines, each ending in a newline
};

inline constexpr int frameStepCount = ${step_count};

// Step by step, each step's renderFrame first.
inline constexpr SourceExcerpt frameStepSource[] = {
${header_rows}};
")
file(WRITE "${SCRIPT}.new" "// Made at build time by cmake/frame_steps.cmake from the scene's sources: the
// lines of each function the frame's steps run, as they stand in their files,
// and for each step its line of renderFrame and the functions it shows,
// renderFrame first.
window.frameStepSource = {
  functions: {
${script_functions}  },
  steps: [
${script_steps}  ],
};
")
# Left alone when nothing changed, so that nothing is rebuilt for it.
foreach(out HEADER SCRIPT)
  file(COPY_FILE "${${out}}.new" "${${out}}" ONLY_IF_DIFFERENT)
  file(REMOVE "${${out}}.new")
endforeach()
