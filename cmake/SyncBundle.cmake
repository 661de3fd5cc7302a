# Copies a bundle's resource folders into it and removes what no longer
# belongs there, so a resource that moved or was deleted does not linger in
# an existing build folder. What the build itself writes into the bundle
# (KEEP: the executable, Info.plist, the font configuration) is left alone.
#
#   cmake -DBUNDLE=Pellora.appex "-DSOURCES=resources/shared;resources/model" "-DKEEP=Pellora;Info.plist" -P SyncBundle.cmake

cmake_minimum_required(VERSION 3.20)
set(wanted)
foreach(source IN LISTS SOURCES)
  file(COPY "${source}/" DESTINATION "${BUNDLE}")
  file(GLOB_RECURSE entries RELATIVE "${source}" "${source}/*")
  list(APPEND wanted ${entries})
endforeach()

file(GLOB_RECURSE present RELATIVE "${BUNDLE}" "${BUNDLE}/*")
foreach(entry IN LISTS present)
  string(REGEX REPLACE "/.*" "" top "${entry}")
  if(NOT entry IN_LIST wanted AND NOT top IN_LIST KEEP)
    file(REMOVE "${BUNDLE}/${entry}")
  endif()
endforeach()
# Folders emptied above go too; those that hold something stay.
file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE "${BUNDLE}" "${BUNDLE}/*")
list(SORT folders ORDER DESCENDING)
foreach(folder IN LISTS folders)
  string(REGEX REPLACE "/.*" "" top "${folder}")
  if(IS_DIRECTORY "${BUNDLE}/${folder}" AND NOT top IN_LIST KEEP)
    file(GLOB inside "${BUNDLE}/${folder}/*")
    if(NOT inside)
      file(REMOVE_RECURSE "${BUNDLE}/${folder}")
    endif()
  endif()
endforeach()
