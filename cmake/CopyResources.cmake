# Run at build time: copies each resource folder that exists into the game folder.
foreach(dir shaders textures skybox fonts icons dictionary)
    if(IS_DIRECTORY ${ZW_SOURCE}/${dir})
        file(COPY ${ZW_SOURCE}/${dir} DESTINATION ${ZW_GAME_DIR})
    endif()
endforeach()
