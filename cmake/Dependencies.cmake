# Headers only: the program links none of GLFW, OpenGL, FreeType or FreeImage;
# it loads them at run time (krlibraries). The runnable folder's libs/linux
# links to the system's libraries under the names the program asks for.

find_path(ZW_GLFW_INCLUDE GLFW/glfw3.h)
find_path(ZW_GL_INCLUDE GL/glcorearb.h)
find_path(ZW_FREEIMAGE_INCLUDE FreeImage.h)
find_path(ZW_GLM_INCLUDE glm/glm.hpp)
find_path(ZW_FREETYPE_INCLUDE ft2build.h PATH_SUFFIXES freetype2)
foreach(var ZW_GLFW_INCLUDE ZW_GL_INCLUDE ZW_FREEIMAGE_INCLUDE ZW_GLM_INCLUDE ZW_FREETYPE_INCLUDE)
    if(NOT ${var})
        message(FATAL_ERROR "${var}: header not found; run tools/install-deps.sh")
    endif()
endforeach()
set(ZW_DEPENDENCY_INCLUDES ${ZW_GLFW_INCLUDE} ${ZW_GL_INCLUDE} ${ZW_FREEIMAGE_INCLUDE}
    ${ZW_GLM_INCLUDE} ${ZW_FREETYPE_INCLUDE})

if(NOT APPLE)
    # name in libs/linux = files of the system's package, first found wins
    set(ZW_LIBRARY_LINKS
        "libglfw.so.3.3=libglfw.so.3.3|libglfw.so.3"
        "libfreeimage-3.17.0.so=libfreeimage-3.18.0.so|libfreeimage.so.3"
        "libassimp.so.3.3.1=libassimp.so.5")
    set(ZW_LIB_DIR ${ZW_GAME_DIR}/libs/linux)
    file(REMOVE_RECURSE ${ZW_LIB_DIR})
    file(MAKE_DIRECTORY ${ZW_LIB_DIR})
    foreach(link ${ZW_LIBRARY_LINKS})
        string(REPLACE "=" ";" parts "${link}")
        string(REPLACE "|" ";" parts "${parts}")
        list(GET parts 0 name)
        list(SUBLIST parts 1 -1 candidates)
        unset(found)
        find_library(found NAMES ${candidates} NO_CACHE
            PATHS /usr/lib/${CMAKE_LIBRARY_ARCHITECTURE} /usr/lib /usr/local/lib)
        if(NOT found)
            message(FATAL_ERROR "Library for libs/linux/${name} not found (tried ${candidates}); "
                                "run tools/install-deps.sh")
        endif()
        file(REAL_PATH ${found} real)
        file(CREATE_LINK ${real} ${ZW_LIB_DIR}/${name} SYMBOLIC)
    endforeach()
endif()

# The font comes from Debian's fonts-dejavu-core.
find_file(ZW_DEJAVU_FONT DejaVuSans.ttf
    PATHS /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF /usr/share/fonts/dejavu
    NO_DEFAULT_PATH)
if(NOT ZW_DEJAVU_FONT)
    message(FATAL_ERROR "DejaVuSans.ttf not found; run tools/install-deps.sh (fonts-dejavu-core)")
endif()
