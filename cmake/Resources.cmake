# Copies the resource folders into the runnable folder on every build.
set(ZW_RESOURCE_DIRS shaders textures skybox fonts icons dictionary)
set(ZW_RESOURCE_COMMANDS)
foreach(dir ${ZW_RESOURCE_DIRS})
    # A resource folder that is still empty is not in the checkout.
    if(NOT IS_DIRECTORY ${CMAKE_SOURCE_DIR}/${dir})
        continue()
    endif()
    list(APPEND ZW_RESOURCE_COMMANDS
        COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/${dir} ${ZW_GAME_DIR}/${dir})
endforeach()
add_custom_target(zw_resources ALL
    ${ZW_RESOURCE_COMMANDS}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ZW_GAME_DIR}/fonts/djsans
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ZW_DEJAVU_FONT}
            ${ZW_GAME_DIR}/fonts/djsans/DejaVuSans.ttf
    COMMENT "Copying resources into ${ZW_GAME_DIR}"
    VERBATIM)
