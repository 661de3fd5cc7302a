# Pellora and Sundrel start once per request. Linked with the static archives
# of libstdc++, ICU (with its data) and SQLite, they skip most of the dynamic
# linker's symbol look-ups and map only the pages of the code and data they
# use; --gc-sections leaves out the functions they never call, and packed
# relative relocations take a few kilobytes where they took hundreds. Every
# other target links the shared libraries.
#
# Libraries link ICU and SQLite through vimo_icu and vimo_sqlite; a program
# that calls vimo_static_runtime(<target>) gets the archives in their place.
# Sanitized builds and systems without the archives keep the shared ones.

find_library(VIMO_ICUI18N_ARCHIVE libicui18n.a)
find_library(VIMO_ICUUC_ARCHIVE libicuuc.a)
find_library(VIMO_ICUDATA_ARCHIVE libicudata.a)
find_library(VIMO_SQLITE_ARCHIVE libsqlite3.a)
mark_as_advanced(VIMO_ICUI18N_ARCHIVE VIMO_ICUUC_ARCHIVE VIMO_ICUDATA_ARCHIVE VIMO_SQLITE_ARCHIVE)

set(vimo_static_runtime_usable ON)
foreach(archive VIMO_ICUI18N_ARCHIVE VIMO_ICUUC_ARCHIVE VIMO_ICUDATA_ARCHIVE VIMO_SQLITE_ARCHIVE)
  if(NOT ${archive})
    set(vimo_static_runtime_usable OFF)
  endif()
endforeach()
if(VIMO_SANITIZE)
  set(vimo_static_runtime_usable OFF)
endif()
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" VIMO_LINKER_PACKS_RELOCATIONS)

set(vimo_static "$<BOOL:$<TARGET_PROPERTY:VIMO_STATIC_RUNTIME>>")
add_library(vimo_icu INTERFACE)
target_link_libraries(vimo_icu INTERFACE
  "$<$<NOT:${vimo_static}>:ICU::i18n>" "$<$<NOT:${vimo_static}>:ICU::uc>"
  "$<${vimo_static}:${VIMO_ICUI18N_ARCHIVE}>" "$<${vimo_static}:${VIMO_ICUUC_ARCHIVE}>"
  "$<${vimo_static}:${VIMO_ICUDATA_ARCHIVE}>" "$<${vimo_static}:${CMAKE_DL_LIBS}>")
# The headers whichever way it links.
target_include_directories(vimo_icu INTERFACE ${ICU_INCLUDE_DIRS})

add_library(vimo_sqlite INTERFACE)
target_link_libraries(vimo_sqlite INTERFACE
  "$<$<NOT:${vimo_static}>:SQLite::SQLite3>" "$<${vimo_static}:${VIMO_SQLITE_ARCHIVE}>" "$<${vimo_static}:m>")
target_include_directories(vimo_sqlite INTERFACE ${SQLite3_INCLUDE_DIRS})

function(vimo_static_runtime target)
  if(vimo_static_runtime_usable)
    set_target_properties(${target} PROPERTIES VIMO_STATIC_RUNTIME ON)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--gc-sections)
    if(VIMO_LINKER_PACKS_RELOCATIONS)
      target_link_options(${target} PRIVATE -Wl,-z,pack-relative-relocs)
    endif()
  endif()
endfunction()
