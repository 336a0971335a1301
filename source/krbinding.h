#pragma once

// Helpers for binding a library's functions at run time. For each entry point
// `name` a header declares `kr_name` (a pointer of the function's own type) and
// maps the function's name onto it with a #define, so that code calls
// `glfwInit()` as usual while the program links none of these libraries.
#define KR_DECLARE_ENTRY(name)                      \
    using kr_##name##_t = decltype(&::name);        \
    extern kr_##name##_t kr_##name;

#define KR_DEFINE_ENTRY(name) kr_##name##_t kr_##name = nullptr;

#define KR_BIND_ENTRY(name) \
    kr_##name = reinterpret_cast<kr_##name##_t>(library.require(#name));
