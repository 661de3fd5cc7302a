# Writes a bundle's own fontconfig configuration, so that a program sets its
# texts without reading the system's /etc/fonts or scanning its fonts:
#   <BUNDLE>/Fonts/       links to the files of every family that the font map
#                         (FONTS_JSON) names, and of EXTRA_FAMILIES
#   <BUNDLE>/fonts.conf   naming that folder alone
#   <BUNDLE>/FontCache/   its fontconfig cache, built here
# Run at build time with cmake -P; the font map's families are looked up in
# the build machine's fonts with fc-list. Without any font found no
# configuration is written, and the programs use the system's.
#
#   cmake -DFONTS_JSON=Fonts.json -DBUNDLE=Pellora.appex "-DEXTRA_FAMILIES=DejaVu Sans" -P FontConfiguration.cmake

file(READ "${FONTS_JSON}" map)
string(JSON count LENGTH "${map}")
set(families ${EXTRA_FAMILIES})
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON name MEMBER "${map}" ${i})
    string(JSON family GET "${map}" "${name}" family)
    list(APPEND families "${family}")
  endforeach()
endif()
list(REMOVE_DUPLICATES families)

file(REMOVE_RECURSE "${BUNDLE}/Fonts" "${BUNDLE}/FontCache" "${BUNDLE}/fonts.conf")
file(MAKE_DIRECTORY "${BUNDLE}/Fonts")
set(found 0)
foreach(family IN LISTS families)
  # fc-list reads "-", ":" and "," in a pattern as syntax.
  string(REGEX REPLACE "([-:,\\\\])" "\\\\\\1" pattern "${family}")
  execute_process(COMMAND fc-list --format "%{file}\n" "${pattern}"
                  OUTPUT_VARIABLE files RESULT_VARIABLE failed)
  string(REPLACE "\n" ";" files "${files}")
  set(any 0)
  foreach(font IN LISTS files)
    if(font STREQUAL "")
      continue()
    endif()
    get_filename_component(leaf "${font}" NAME)
    file(CREATE_LINK "${font}" "${BUNDLE}/Fonts/${leaf}" SYMBOLIC)
    set(any 1)
    set(found 1)
  endforeach()
  if(NOT any)
    message(WARNING "No installed font of the family \"${family}\"")
  endif()
endforeach()

if(NOT found)
  return()
endif()
# Absolute paths: fontconfig reads a relative cache folder from the working
# directory, not from the configuration's.
get_filename_component(bundle "${BUNDLE}" ABSOLUTE)
file(WRITE "${BUNDLE}/fonts.conf" "<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">
<!-- Written by the build from the font map: the only fonts the program sets texts in. -->
<fontconfig>
  <dir>${bundle}/Fonts</dir>
  <cachedir>${bundle}/FontCache</cachedir>
</fontconfig>
")
execute_process(COMMAND ${CMAKE_COMMAND} -E env "FONTCONFIG_FILE=${BUNDLE}/fonts.conf" fc-cache "${BUNDLE}/Fonts"
                RESULT_VARIABLE failed)
if(failed)
  message(WARNING "fc-cache could not build the font cache of ${BUNDLE}")
endif()
