#pragma once

// GLFW, bound at run time from libs/<platform>/ (see krlibraries.h).
#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include "krbinding.h"

#define KR_GLFW_FUNCTIONS(X)        \
    X(glfwInit)                     \
    X(glfwTerminate)                \
    X(glfwWindowHint)               \
    X(glfwCreateWindow)             \
    X(glfwDestroyWindow)            \
    X(glfwMakeContextCurrent)       \
    X(glfwGetProcAddress)           \
    X(glfwGetPrimaryMonitor)        \
    X(glfwGetVideoMode)             \
    X(glfwSetWindowPos)             \
    X(glfwGetWindowPos)             \
    X(glfwSetWindowSize)            \
    X(glfwGetWindowSize)            \
    X(glfwSetWindowAttrib)          \
    X(glfwGetWindowAttrib)          \
    X(glfwSetWindowIcon)            \
    X(glfwSwapInterval)             \
    X(glfwSwapBuffers)              \
    X(glfwPollEvents)               \
    X(glfwWaitEvents)               \
    X(glfwGetTime)                  \
    X(glfwWindowShouldClose)        \
    X(glfwSetWindowShouldClose)     \
    X(glfwHideWindow)               \
    X(glfwShowWindow)               \
    X(glfwGetCursorPos)             \
    X(glfwGetKey)                   \
    X(glfwSetWindowCloseCallback)   \
    X(glfwSetWindowSizeCallback)    \
    X(glfwSetKeyCallback)           \
    X(glfwSetCharCallback)          \
    X(glfwSetMouseButtonCallback)   \
    X(glfwSetCursorPosCallback)     \
    X(glfwSetScrollCallback)

KR_GLFW_FUNCTIONS(KR_DECLARE_ENTRY)

#define glfwInit kr_glfwInit
#define glfwTerminate kr_glfwTerminate
#define glfwWindowHint kr_glfwWindowHint
#define glfwCreateWindow kr_glfwCreateWindow
#define glfwDestroyWindow kr_glfwDestroyWindow
#define glfwMakeContextCurrent kr_glfwMakeContextCurrent
#define glfwGetProcAddress kr_glfwGetProcAddress
#define glfwGetPrimaryMonitor kr_glfwGetPrimaryMonitor
#define glfwGetVideoMode kr_glfwGetVideoMode
#define glfwSetWindowPos kr_glfwSetWindowPos
#define glfwGetWindowPos kr_glfwGetWindowPos
#define glfwSetWindowSize kr_glfwSetWindowSize
#define glfwGetWindowSize kr_glfwGetWindowSize
#define glfwSetWindowAttrib kr_glfwSetWindowAttrib
#define glfwGetWindowAttrib kr_glfwGetWindowAttrib
#define glfwSetWindowIcon kr_glfwSetWindowIcon
#define glfwSwapInterval kr_glfwSwapInterval
#define glfwSwapBuffers kr_glfwSwapBuffers
#define glfwPollEvents kr_glfwPollEvents
#define glfwWaitEvents kr_glfwWaitEvents
#define glfwGetTime kr_glfwGetTime
#define glfwWindowShouldClose kr_glfwWindowShouldClose
#define glfwSetWindowShouldClose kr_glfwSetWindowShouldClose
#define glfwHideWindow kr_glfwHideWindow
#define glfwShowWindow kr_glfwShowWindow
#define glfwGetCursorPos kr_glfwGetCursorPos
#define glfwGetKey kr_glfwGetKey
#define glfwSetWindowCloseCallback kr_glfwSetWindowCloseCallback
#define glfwSetWindowSizeCallback kr_glfwSetWindowSizeCallback
#define glfwSetKeyCallback kr_glfwSetKeyCallback
#define glfwSetCharCallback kr_glfwSetCharCallback
#define glfwSetMouseButtonCallback kr_glfwSetMouseButtonCallback
#define glfwSetCursorPosCallback kr_glfwSetCursorPosCallback
#define glfwSetScrollCallback kr_glfwSetScrollCallback
