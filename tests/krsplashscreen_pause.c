/* Stands in for GLFW in a test copy of the game folder: every function comes
 * from the real library (a dependency of this one), except glfwSwapBuffers,
 * which after the first swap (the splash) writes the X window id to
 * "splash-shown" and waits, at most 60 seconds, for "splash-continue". */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <unistd.h>

typedef struct GLFWwindow GLFWwindow;

void glfwSwapBuffers(GLFWwindow* window)
{
    static int swaps = 0;
    void (*swap)(GLFWwindow*) = (void (*)(GLFWwindow*))dlsym(RTLD_NEXT, "glfwSwapBuffers");
    unsigned long (*x11Window)(GLFWwindow*) =
        (unsigned long (*)(GLFWwindow*))dlsym(RTLD_NEXT, "glfwGetX11Window");
    swap(window);
    if (swaps++ != 0) {
        return;
    }
    FILE* shown = fopen("splash-shown.part", "w");
    if (shown != NULL) {
        fprintf(shown, "%lu\n", x11Window(window));
        fclose(shown);
        rename("splash-shown.part", "splash-shown");
    }
    for (int i = 0; i < 600 && access("splash-continue", F_OK) != 0; ++i) {
        usleep(100000);
    }
}
