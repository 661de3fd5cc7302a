# Assembles an extension bundle folder: ${CMAKE_BINARY_DIR}/<NAME>.appex/ with the
# executable, its Info.plist, the resources that both programs share
# (resources/shared: language folders and the default settings;
# resources/model: the compiled data model) and its own (EXTRA_RESOURCES:
# Pellora's colour assets, images, font map and built-in servings). The copy runs on every build
# of the project, so edited resources reach the bundle without a re-configure.
#
#   vimo_assemble_bundle(TARGET Sundrel NAME Sundrel INFO_PLIST ${PROJECT_SOURCE_DIR}/resources/sundrel/Info.plist)
function(vimo_assemble_bundle)
  cmake_parse_arguments(B "" "TARGET;NAME;INFO_PLIST" "EXTRA_RESOURCES" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/${B_NAME}.appex)
  set_target_properties(${B_TARGET} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  set(sources ${PROJECT_SOURCE_DIR}/resources/shared ${PROJECT_SOURCE_DIR}/resources/model ${B_EXTRA_RESOURCES})
  set(written $<TARGET_FILE_NAME:${B_TARGET}> Info.plist)
  foreach(extra ${B_EXTRA_RESOURCES})
    if(EXISTS ${extra}/Fonts.json)
      list(APPEND written fonts.conf Fonts FontCache)
    endif()
  endforeach()
  # A target that always runs: a POST_BUILD step would only copy when the
  # executable relinks, and an edited resource would not reach the bundle.
  add_custom_target(${B_TARGET}_bundle ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -DBUNDLE=${dir} "-DSOURCES=${sources}"
            "-DKEEP=${written}"
            -P ${PROJECT_SOURCE_DIR}/cmake/SyncBundle.cmake
    COMMAND ${CMAKE_COMMAND} -E copy ${B_INFO_PLIST} ${dir}/Info.plist
    VERBATIM)
  add_dependencies(${B_TARGET}_bundle ${B_TARGET})

  # The bundle's own font configuration, from its font map (a bundle that
  # draws nothing has none), with its cache. The families that the font map
  # falls back to when it names none are added to those it names.
  set(fonts_json)
  foreach(extra ${B_EXTRA_RESOURCES})
    if(EXISTS ${extra}/Fonts.json)
      set(fonts_json ${extra}/Fonts.json)
    endif()
  endforeach()
  if(fonts_json)
    add_custom_command(OUTPUT ${dir}/fonts.conf
      COMMAND ${CMAKE_COMMAND} -DFONTS_JSON=${fonts_json} -DBUNDLE=${dir}
              "-DEXTRA_FAMILIES=DejaVu Sans;Noto Color Emoji" -P ${PROJECT_SOURCE_DIR}/cmake/FontConfiguration.cmake
      DEPENDS ${fonts_json} ${PROJECT_SOURCE_DIR}/cmake/FontConfiguration.cmake
      VERBATIM)
    add_custom_target(${B_TARGET}_fonts DEPENDS ${dir}/fonts.conf)
    add_dependencies(${B_TARGET}_bundle ${B_TARGET}_fonts)
  endif()
endfunction()
