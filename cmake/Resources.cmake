# Copies the resource folders into the runnable folder on every build.
set(ZW_RESOURCE_DIRS shaders textures skybox fonts icons dictionary)
set(ZW_RESOURCE_COMMANDS)
foreach(dir ${ZW_RESOURCE_DIRS})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
        list(APPEND ZW_RESOURCE_COMMANDS
            COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/${dir} ${ZW_GAME_DIR}/${dir})
    endif()
endforeach()
# A resource folder added later configures again, so that it gets copied.
file(GLOB ZW_TOP_ENTRIES CONFIGURE_DEPENDS LIST_DIRECTORIES true ${CMAKE_SOURCE_DIR}/*)
add_custom_target(zw_resources ALL
    ${ZW_RESOURCE_COMMANDS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZW_GAME_DIR}/fonts/djsans
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZW_DEJAVU_FONT}
            ${ZW_GAME_DIR}/fonts/djsans/DejaVuSans.ttf
    COMMENT "Copying resources into ${ZW_GAME_DIR}"
    VERBATIM)
