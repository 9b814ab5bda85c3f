# Reads the program's texts (app/texts.cmake) and writes what is made from
# them into texts/ of the build: texts.h for the program, keys.js for the
# page, the desktop entry. It also leaves them in variables for the metainfo
# and the Debian package (cmake/package.cmake).

set(stencil_key_count 0)
# One key of the table; see app/texts.cmake.
function(stencil_key when name code button effect)
  if(NOT when MATCHES "^(always|explore)$")
    message(FATAL_ERROR "stencil_key: `${when}` is neither always nor explore")
  endif()
  string(LENGTH "${code}" length)
  if(length GREATER 1)
    message(FATAL_ERROR "stencil_key: the code of `${name}` is more than one character")
  endif()
  foreach(field when name code button effect)
    set(stencil_key_${stencil_key_count}_${field} "${${field}}" PARENT_SCOPE)
  endforeach()
  math(EXPR count "${stencil_key_count} + 1")
  set(stencil_key_count ${count} PARENT_SCOPE)
endfunction()

include(${PROJECT_SOURCE_DIR}/app/texts.cmake)
set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/app/texts.cmake)
set(texts_dir ${PROJECT_BINARY_DIR}/texts)

# A text as a C++ or JavaScript string literal. With LATIN1, its letters
# beyond ASCII become ISO 8859-1 bytes, and with UTF8 its UTF-8 bytes, as
# octal escapes, so that the literal means the same bytes whatever encoding a
# compiler reads its source in.
function(string_literal text out)
  cmake_parse_arguments(PARSE_ARGV 2 arg "LATIN1;UTF8" "" "")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(REPLACE "\n" "\\n" text "${text}")
  if(arg_LATIN1 OR arg_UTF8)
    string(HEX "${text}" hex)
    string(LENGTH "${hex}" length)
    set(text "")
    set(i 0)
    while(i LESS length)
      string(SUBSTRING "${hex}" ${i} 2 byte)
      math(EXPR i "${i} + 2")
      math(EXPR value "0x${byte}")
      if(value LESS 128)
        string(ASCII ${value} char)
        string(APPEND text "${char}")
        continue()
      endif()
      if(arg_UTF8)
        math(EXPR d1 "${value} >> 6")
        math(EXPR d2 "(${value} >> 3) & 7")
        math(EXPR d3 "${value} & 7")
        string(APPEND text "\\${d1}${d2}${d3}")
        continue()
      endif()
      # Two bytes of UTF-8, lead 0xC2 or 0xC3, carry one Latin-1 letter.
      string(SUBSTRING "${hex}" ${i} 2 next)
      math(EXPR i "${i} + 2")
      if(NOT (value EQUAL 194 OR value EQUAL 195))
        message(FATAL_ERROR "a text meant for ISO 8859-1 has a letter beyond it")
      endif()
      math(EXPR value "((${value} & 31) << 6) | (0x${next} & 63)")
      math(EXPR d1 "${value} >> 6")
      math(EXPR d2 "(${value} >> 3) & 7")
      math(EXPR d3 "${value} & 7")
      string(APPEND text "\\${d1}${d2}${d3}")
    endwhile()
  endif()
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

list(JOIN stencil_description "\n" stencil_description_lines)
list(JOIN stencil_description " " stencil_description_paragraph)
# A menu's and a software centre's summary starts with a capital.
string(SUBSTRING "${stencil_summary}" 0 1 first)
string(SUBSTRING "${stencil_summary}" 1 -1 rest)
string(TOUPPER "${first}" first)
set(stencil_summary_sentence "${first}${rest}")

# The header.
string_literal("${stencil_title}" title_literal LATIN1)
string_literal("${stencil_title}" title_utf8_literal UTF8)
string_literal("${stencil_window_class}" window_class_literal)
string_literal("${stencil_description_lines}\n" description_literal)
set(key_rows "")
set(page_rows "")
math(EXPR last "${stencil_key_count} - 1")
foreach(i RANGE ${last})
  string_literal("${stencil_key_${i}_name}" name)
  string_literal("${stencil_key_${i}_effect}" effect)
  set(code "${stencil_key_${i}_code}")
  if(code STREQUAL "")
    set(code "\\0")
  elseif(code STREQUAL "'" OR code STREQUAL "\\")
    set(code "\\${code}")
  endif()
  set(explore false)
  if(stencil_key_${i}_when STREQUAL "explore")
    set(explore true)
  endif()
  string(APPEND key_rows "    {${name}, '${code}', ${effect}, ${explore}},\n")
  if(NOT stencil_key_${i}_button STREQUAL "")
    string_literal("${stencil_key_${i}_code}" code)
    string_literal("${stencil_key_${i}_button}" button)
    string_literal("${stencil_key_${i}_name}" key_name)
    string_literal("${stencil_key_${i}_effect}" key_effect)
    string(APPEND page_rows "  [${code}, ${button}, ${key_name}, ${key_effect}],\n")
  endif()
endforeach()
file(CONFIGURE OUTPUT ${texts_dir}/texts.h @ONLY CONTENT [[
#pragma once

// Made by CMake from app/texts.cmake, the one place these texts are written.

// The window's title as ISO 8859-1 bytes, the encoding of the X11 WM_NAME
// property of type STRING that GLUT sets from it.
inline constexpr char windowTitle[] = @title_literal@;
// The same title in UTF-8, for the window systems and the page that read it
// so (X11's _NET_WM_NAME, Windows through its UTF-16 text, a document's title).
inline constexpr char windowTitleUtf8[] = @title_utf8_literal@;

// The class half of the window's X11 WM_CLASS; the instance half is the
// program's file name.
inline constexpr char windowClass[] = @window_class_literal@;

// What the program does, in lines of at most 72 characters.
inline constexpr char programDescription[] = @description_literal@;

struct KeyText {
    const char* name;    // as the texts name it: "arrow keys", "Space", "s"
    char code;           // the character the explorer reads; '\0' for the others
    const char* effect;  // what it does
    bool explore;        // with --explore only
};

// Every key the program answers, in the order they are listed.
inline constexpr KeyText keyTexts[] = {
@key_rows@};
]])

# The page's buttons for the explorer's keys: [key, label, name, effect], the
# page's tooltip made from the last two in its language.
file(CONFIGURE OUTPUT ${texts_dir}/keys.js @ONLY CONTENT [[
// Made by CMake from app/texts.cmake: the explorer's keys for the page's
// buttons, as [key, label, the key's name, what it does], in English, the
// page's words looked up in its language (tr()).
window.explorerKeys = [
@page_rows@];
]])

# The desktop entry, with the translations of po/ (Name[pt_BR], ...) where
# gettext's msgfmt is there to write them in.
find_program(MSGFMT msgfmt)
if(MSGFMT)
  configure_file(${PROJECT_SOURCE_DIR}/app/stencil-demo.desktop.in
    ${texts_dir}/stencil-demo.desktop.untranslated @ONLY)
  file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS desktop_linguas REGEX "^[^#]")
  string(REPLACE " " ";" desktop_linguas "${desktop_linguas}")
  list(TRANSFORM desktop_linguas REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/po/\\1.po")
  add_custom_command(OUTPUT ${texts_dir}/stencil-demo.desktop
    COMMAND ${MSGFMT} --desktop --template=${texts_dir}/stencil-demo.desktop.untranslated
      -d ${PROJECT_SOURCE_DIR}/po -o ${texts_dir}/stencil-demo.desktop
    DEPENDS ${texts_dir}/stencil-demo.desktop.untranslated ${desktop_linguas}
      ${PROJECT_SOURCE_DIR}/po/LINGUAS
    COMMENT "Translating the desktop entry"
    VERBATIM)
  add_custom_target(desktop-entry ALL DEPENDS ${texts_dir}/stencil-demo.desktop)
else()
  configure_file(${PROJECT_SOURCE_DIR}/app/stencil-demo.desktop.in
    ${texts_dir}/stencil-demo.desktop @ONLY)
endif()

add_library(stencil-texts INTERFACE)
target_include_directories(stencil-texts INTERFACE ${texts_dir})
