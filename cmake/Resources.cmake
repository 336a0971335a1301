# Copies the resource folders into the runnable folder on every build.
add_custom_target(zw_resources ALL
    COMMAND ${CMAKE_COMMAND} -DZW_SOURCE=${CMAKE_SOURCE_DIR} -DZW_GAME_DIR=${ZW_GAME_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/CopyResources.cmake
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZW_GAME_DIR}/fonts/djsans
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZW_DEJAVU_FONT}
            ${ZW_GAME_DIR}/fonts/djsans/DejaVuSans.ttf
    COMMENT "Copying resources into ${ZW_GAME_DIR}"
    VERBATIM)
