# Assembles an extension bundle folder: ${CMAKE_BINARY_DIR}/<NAME>.appex/ with the
# executable, its Info.plist and the resources that both programs share
# (resources/shared: language folders, property lists, colour assets, images;
# resources/model: the compiled data model). The copy runs after every build
# of the executable, so edited resources reach the bundle without a re-configure.
#
#   vimo_assemble_bundle(TARGET Sundrel NAME Sundrel INFO_PLIST ${PROJECT_SOURCE_DIR}/resources/sundrel/Info.plist)
function(vimo_assemble_bundle)
  cmake_parse_arguments(B "" "TARGET;NAME;INFO_PLIST" "EXTRA_RESOURCES" ${ARGN})
  set(dir ${CMAKE_BINARY_DIR}/${B_NAME}.appex)
  set_target_properties(${B_TARGET} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  add_custom_command(TARGET ${B_TARGET} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/shared ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${PROJECT_SOURCE_DIR}/resources/model ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${B_INFO_PLIST} ${dir}/Info.plist
    VERBATIM)
  foreach(extra ${B_EXTRA_RESOURCES})
    add_custom_command(TARGET ${B_TARGET} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_directory ${extra} ${dir} VERBATIM)
  endforeach()
endfunction()
