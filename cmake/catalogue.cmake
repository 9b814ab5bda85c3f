# Writes the translations of po/*.po (the languages in po/LINGUAS) as one C++
# table (platform/catalogue.h), compiled into every build, native, Windows
# and the page alike: the program needs no gettext at run time. A message
# that is fuzzy or untranslated is left out, so that its English shows.
# A message is found by a hash of its context and English (FNV-1a, 32 bits,
# catalogueKey() in platform/text.cpp): the table holds only translations,
# which keeps the page small. Two messages of one hash stop the build.
# Run by the build: cmake -DPO_DIR=... -DOUTPUT=... -P catalogue.cmake
cmake_policy(SET CMP0057 NEW)

# The FNV-1a hash of a .po string's bytes (its C escapes undone), gettext's
# EOT between the context and the English.
function(catalogue_key context english out)
  set(text "${context}")
  string(ASCII 4 eot)
  string(APPEND text "${eot}${english}")
  string(ASCII 5 backslash)
  string(REPLACE "\\\\" "${backslash}" text "${text}")
  string(REPLACE "\\n" "\n" text "${text}")
  string(REPLACE "\\t" "\t" text "${text}")
  string(REPLACE "\\\"" "\"" text "${text}")
  string(REPLACE "${backslash}" "\\" text "${text}")
  string(REPLACE "${semicolon}" ";" text "${text}")
  string(REPLACE "${open}" "[" text "${text}")
  string(REPLACE "${close}" "]" text "${text}")
  string(HEX "${text}" hex)
  string(LENGTH "${hex}" length)
  set(hash 2166136261)
  set(i 0)
  while(i LESS length)
    string(SUBSTRING "${hex}" ${i} 2 byte)
    math(EXPR hash "((${hash} ^ 0x${byte}) * 16777619) & 0xFFFFFFFF")
    math(EXPR i "${i} + 2")
  endwhile()
  set(${out} ${hash} PARENT_SCOPE)
endfunction()

file(STRINGS ${PO_DIR}/LINGUAS linguas REGEX "^[^#]")
string(REPLACE " " ";" linguas "${linguas}")

# A .po string's body is a C string literal's already ("\"", "\\", "\n").
# The file's semicolons and brackets (which would join lines) are hidden
# while it is a CMake list of lines.
string(ASCII 1 semicolon)
string(ASCII 2 open)
string(ASCII 3 close)

set(tables "")
set(rows "")
foreach(language IN LISTS linguas)
  file(READ ${PO_DIR}/${language}.po po)
  string(REPLACE ";" "${semicolon}" po "${po}")
  string(REPLACE "[" "${open}" po "${po}")
  string(REPLACE "]" "${close}" po "${po}")
  string(REPLACE "\n" ";" lines "${po};")
  set(entries "")
  set(keys "")
  set(count 0)
  set(plural "")
  # Each message's fields as they are read; a blank line ends a message.
  set(fuzzy FALSE)
  set(looked_up FALSE)
  set(field "")
  foreach(field_name ctxt id plural_id str0 str1 str2 str3)
    set(m_${field_name} "")
    set(has_${field_name} FALSE)
  endforeach()
  foreach(line IN LISTS lines)
    if(line MATCHES "^#, .*fuzzy")
      set(fuzzy TRUE)
    elseif(line MATCHES "^#: ")
      # Where the message comes from: the desktop entry's and the metainfo's
      # are msgfmt's to write in, not the program's to look up.
      if(NOT line MATCHES "^#:( [^ ]*(\\.desktop|\\.metainfo\\.xml):[0-9]+)+$")
        set(looked_up TRUE)
      endif()
    elseif(line MATCHES "^#")
      # (a comment, or an obsolete message, "#~")
    elseif(line MATCHES "^msgctxt \"(.*)\"$")
      set(field ctxt)
      set(m_ctxt "${CMAKE_MATCH_1}")
      set(has_ctxt TRUE)
    elseif(line MATCHES "^msgid \"(.*)\"$")
      set(field id)
      set(m_id "${CMAKE_MATCH_1}")
      set(has_id TRUE)
    elseif(line MATCHES "^msgid_plural \"(.*)\"$")
      set(field plural_id)
      set(m_plural_id "${CMAKE_MATCH_1}")
      set(has_plural_id TRUE)
    elseif(line MATCHES "^msgstr \"(.*)\"$")
      set(field str0)
      set(m_str0 "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^msgstr${open}([0-3])${close} \"(.*)\"$")
      set(field str${CMAKE_MATCH_1})
      set(m_str${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^\"(.*)\"$")
      string(APPEND m_${field} "${CMAKE_MATCH_1}")
    elseif(line STREQUAL "" AND has_id)
      if(m_id STREQUAL "")
        # The header: the language's plural rule, a C expression of n.
        string(REPLACE "${semicolon}" ";" header "${m_str0}")
        if(header MATCHES "[^n]plural=([^;]*);")
          set(plural "${CMAKE_MATCH_1}")
        endif()
      elseif(NOT fuzzy AND looked_up AND NOT m_str0 STREQUAL "")
        set(forms "")
        foreach(i 0 1 2 3)
          if(NOT m_str${i} STREQUAL "")
            string(APPEND forms "\"${m_str${i}}\", ")
          else()
            string(APPEND forms "nullptr, ")
          endif()
        endforeach()
        set(counted false)
        if(has_plural_id)
          set(counted true)
        endif()
        catalogue_key("${m_ctxt}" "${m_id}" key)
        if(key IN_LIST keys)
          message(FATAL_ERROR "${language}.po: two messages share the key ${key}, \"${m_id}\" "
            "one of them: change a context")
        endif()
        list(APPEND keys ${key})
        string(APPEND entries "    {${key}U, ${counted}, {${forms}}},\n")
        math(EXPR count "${count} + 1")
      endif()
      set(fuzzy FALSE)
      set(looked_up FALSE)
      foreach(field_name ctxt id plural_id str0 str1 str2 str3)
        set(m_${field_name} "")
        set(has_${field_name} FALSE)
      endforeach()
    endif()
  endforeach()
  if(plural STREQUAL "")
    message(FATAL_ERROR "${language}.po has no plural rule (Plural-Forms) in its header")
  endif()
  string(REPLACE "${semicolon}" ";" entries "${entries}")
  string(REPLACE "${open}" "[" entries "${entries}")
  string(REPLACE "${close}" "]" entries "${entries}")
  # (The last row, never looked up, keeps a language with none yet compiling.)
  string(APPEND tables "const CatalogueText ${language}Texts[] = {\n${entries}    {0U, false, {}},\n};\n\n")
  string(APPEND tables "std::size_t ${language}Plural(unsigned long n)\n{\n"
    "    return static_cast<std::size_t>(${plural});\n}\n\n")
  string(APPEND rows "    {\"${language}\", ${language}Texts, ${count}, ${language}Plural},\n")
endforeach()

file(CONFIGURE OUTPUT ${OUTPUT}.new @ONLY CONTENT [[
// Made by cmake/catalogue.cmake from po/*.po at build time.

#include "platform/catalogue.h"

namespace {

// NOLINTBEGIN
@tables@// NOLINTEND

}  // namespace

const Catalogue catalogues[] = {
@rows@};
const std::size_t catalogueCount = sizeof catalogues / sizeof catalogues[0];
]])
# Unchanged, the table is not compiled again.
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.new ${OUTPUT})
file(REMOVE ${OUTPUT}.new)
