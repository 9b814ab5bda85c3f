# The translators' side of app/texts.cmake, for po/update: its texts as a
# .pot (each key's effect and button, the names of the keys that are words,
# the program's name, summary and description), and the desktop entry and
# the metainfo as the build makes them, for xgettext to read.
#   cmake -DSOURCE_DIR=... -DOUT=DIRECTORY -P po/texts.cmake

set_property(GLOBAL PROPERTY pot_entries "")
# One message; the same context and text twice is one message.
function(pot_entry context text)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n\"\n\"" text "${text}")
  set(entry "#: app/texts.cmake\nmsgctxt \"${context}\"\nmsgid \"${text}\"\nmsgstr \"\"\n\n")
  get_property(entries GLOBAL PROPERTY pot_entries)
  string(FIND "${entries}" "${entry}" seen)
  if(seen EQUAL -1)
    set_property(GLOBAL APPEND_STRING PROPERTY pot_entries "${entry}")
  endif()
endfunction()

function(stencil_key when name code button effect)
  string(LENGTH "${name}" length)
  if(length GREATER 1)
    pot_entry("key name" "${name}")
  endif()
  pot_entry("key" "${effect}")
  if(NOT button STREQUAL "")
    pot_entry("button" "${button}")
  endif()
endfunction()

include(${SOURCE_DIR}/app/texts.cmake)
list(JOIN stencil_description "\n" description)
pot_entry("description" "${description}\n")
pot_entry("summary" "${stencil_summary}")
# The manual page's NAME line, after the program's name (cmake/package.cmake).
pot_entry("man page" "a {summary}")
get_property(entries GLOBAL PROPERTY pot_entries)
file(WRITE ${OUT}/texts.pot "${entries}")

# The files xgettext reads for the desktop entry and the metainfo, made as
# the build makes them (cmake/texts.cmake, cmake/package.cmake).
list(JOIN stencil_description " " stencil_description_paragraph)
string(SUBSTRING "${stencil_summary}" 0 1 first)
string(SUBSTRING "${stencil_summary}" 1 -1 rest)
string(TOUPPER "${first}" first)
set(stencil_summary_sentence "${first}${rest}")
set(PROJECT_VERSION 0)
set(release_day 2000-01-01)
configure_file(${SOURCE_DIR}/app/stencil-demo.desktop.in ${OUT}/stencil-demo.desktop @ONLY)
configure_file(${SOURCE_DIR}/app/stencil-demo.metainfo.xml.in
  ${OUT}/org.example.stencil_demo.metainfo.xml @ONLY)
