# The Debian package (scripts/release): beside the program and its desktop
# entry, icons drawn from the program's own frame, a manual page made from
# --help, AppStream metainfo, the copyright and the changelog. The icons are
# drawn while building, so the build needs an X display. Dates come from
# SOURCE_DATE_EPOCH, which CMake's string(TIMESTAMP) and help2man honour, so
# that a commit always gives the same package.
find_program(HELP2MAN help2man REQUIRED)
find_program(GZIP gzip REQUIRED)
# The translations of the desktop entry and the metainfo, and a pt_BR locale
# of the build's own, without which help2man would not use its catalogue.
find_program(MSGFMT msgfmt REQUIRED)
find_program(LOCALEDEF localedef REQUIRED)

set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the stencil-demo authors <stencil-demo@example.org>")
string(TIMESTAMP release_date "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP release_day "%Y-%m-%d" UTC)
set(package_dir ${PROJECT_BINARY_DIR}/package)
set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${PROJECT_NAME})

# The icon sizes; each divides the 768 pixels make-icons draws at.
set(icon_sizes 16 24 32 48 64 128 256)
set(icon_files)
foreach(size IN LISTS icon_sizes)
  list(APPEND icon_files ${package_dir}/icons/${size}x${size}/stencil-demo.png)
  install(FILES ${package_dir}/icons/${size}x${size}/stencil-demo.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_command(OUTPUT ${icon_files}
  COMMAND make-icons ${package_dir}/icons ${icon_sizes}
  DEPENDS make-icons
  COMMENT "Drawing the icons from the program's frame"
  VERBATIM)

add_custom_command(OUTPUT ${package_dir}/stencil-demo.6.gz
  COMMAND ${HELP2MAN} --section=6 --no-info
    # As a sentence's subject, after the program's name.
    "--name=a ${stencil_summary}"
    --include=${PROJECT_SOURCE_DIR}/app/stencil-demo.h2m
    --output=${package_dir}/stencil-demo.6 $<TARGET_FILE:stencil-demo>
  COMMAND ${GZIP} -9nf ${package_dir}/stencil-demo.6
  DEPENDS stencil-demo ${PROJECT_SOURCE_DIR}/app/stencil-demo.h2m
  COMMENT "Making the manual page from --help"
  VERBATIM)
install(FILES ${package_dir}/stencil-demo.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The manual page in each language of po/LINGUAS, from the program's --help in
# that language (help2man reads its headings, "Uso:" and "Opções:", through
# its own catalogue, which needs that locale: made here, into the build's own
# LOCPATH, needing no root). The NAME line's summary and the copyright are
# the catalogue's too.
file(STRINGS ${PROJECT_SOURCE_DIR}/po/LINGUAS man_linguas REGEX "^[^#]")
string(REPLACE " " ";" man_linguas "${man_linguas}")
set(man_pages)
foreach(language IN LISTS man_linguas)
  # The summary's translation, as the catalogue has it.
  file(READ ${PROJECT_SOURCE_DIR}/po/${language}.po po)
  if(NOT po MATCHES "msgctxt \"summary\"\nmsgid \"[^\n]*\"\nmsgstr \"([^\n]*)\"")
    message(FATAL_ERROR "po/${language}.po does not translate the summary")
  endif()
  set(summary "${CMAKE_MATCH_1}")
  if(NOT po MATCHES "msgctxt \"man page\"\nmsgid \"a {summary}\"\nmsgstr \"([^\n]*)\"")
    message(FATAL_ERROR "po/${language}.po does not translate the manual page's name line")
  endif()
  string(REPLACE "{summary}" "${summary}" name_line "${CMAKE_MATCH_1}")
  set(locale_dir ${package_dir}/locale)
  set(page ${package_dir}/${language}/stencil-demo.6)
  # (help2man takes the NAME section, under its own name in that language,
  # from the include as UTF-8, but not --name.)
  configure_file(${PROJECT_SOURCE_DIR}/app/stencil-demo.${language}.h2m
    ${package_dir}/${language}/stencil-demo.h2m @ONLY)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${locale_dir} ${package_dir}/${language}
    COMMAND ${LOCALEDEF} -i ${language} -f UTF-8 ${locale_dir}/${language}.UTF-8
    COMMAND ${CMAKE_COMMAND} -E env LOCPATH=${locale_dir}
      ${HELP2MAN} --locale=${language}.UTF-8 --section=6 --no-info
      --include=${package_dir}/${language}/stencil-demo.h2m
      --output=${page} $<TARGET_FILE:stencil-demo>
    COMMAND ${GZIP} -9nf ${page}
    DEPENDS stencil-demo ${package_dir}/${language}/stencil-demo.h2m
    COMMENT "Making the ${language} manual page from --help"
    VERBATIM)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/${language}/man6)
  list(APPEND man_pages ${page}.gz)
endforeach()

# AppStream names the file after the component's id. The project has no
# domain of its own, so the id is under example.org.
# Its translations (xml:lang) are written in by msgfmt, and its <languages>
# list names each language of po/LINGUAS.
set(metainfo ${package_dir}/org.example.stencil_demo.metainfo.xml)
set(metainfo_languages "")
foreach(language IN LISTS man_linguas)
  string(APPEND metainfo_languages "\n    <lang>${language}</lang>")
endforeach()
# (msgfmt finds the ITS rules, which appstream installs, by the file's name.)
set(untranslated_metainfo ${package_dir}/untranslated/org.example.stencil_demo.metainfo.xml)
configure_file(app/stencil-demo.metainfo.xml.in ${untranslated_metainfo} @ONLY)
add_custom_command(OUTPUT ${metainfo}
  COMMAND ${MSGFMT} --xml --template=${untranslated_metainfo} -d ${PROJECT_SOURCE_DIR}/po
    -o ${metainfo}
  DEPENDS ${untranslated_metainfo} ${PROJECT_SOURCE_DIR}/po/LINGUAS ${po_files}
  COMMENT "Translating the metainfo"
  VERBATIM)
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The copyright file in Debian's machine-readable form, with LICENSE's terms.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" license "${license}")
string(REGEX REPLACE "\n+$" "" license "${license}")
string(REPLACE "\n" "\n " license_text " ${license}")
string(REPLACE "\n \n" "\n .\n" license_text "${license_text}")
configure_file(cmake/debian/copyright.in ${package_dir}/copyright @ONLY)
install(FILES ${package_dir}/copyright DESTINATION ${doc_dir})

# The changelog in Debian's form, from this version's entry in CHANGELOG.md:
# each item a "*" line, without the Markdown.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_lines ENCODING UTF-8)
set(changes "")
set(in_entry FALSE)
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^## ")
    set(in_entry FALSE)
    if(line MATCHES "^## ${PROJECT_VERSION} ")
      set(in_entry TRUE)
    endif()
  elseif(in_entry AND NOT line STREQUAL "")
    string(REGEX REPLACE "[*`]" "" line "${line}")
    if(line MATCHES "^- ")
      string(REGEX REPLACE "^- " "  * " line "${line}")
    elseif(line MATCHES "^  ")
      set(line "  ${line}")
    else()
      set(line "  * ${line}")
    endif()
    string(APPEND changes "${line}\n")
  endif()
endforeach()
if(changes STREQUAL "")
  message(FATAL_ERROR "CHANGELOG.md has no entry for ${PROJECT_VERSION}")
endif()
string(REGEX REPLACE "\n$" "" changes "${changes}")
configure_file(cmake/debian/changelog.in ${package_dir}/changelog @ONLY)
add_custom_command(OUTPUT ${package_dir}/changelog.gz
  COMMAND ${GZIP} -9nkf ${package_dir}/changelog
  DEPENDS ${package_dir}/changelog
  VERBATIM)
install(FILES ${package_dir}/changelog.gz DESTINATION ${doc_dir})

add_custom_target(package-files ALL DEPENDS ${icon_files} ${package_dir}/stencil-demo.6.gz
  ${man_pages} ${metainfo} ${package_dir}/changelog.gz)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The synopsis and description from app/texts.cmake.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${stencil_summary}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${stencil_description_lines}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME})
include(CPack)
