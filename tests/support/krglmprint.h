#pragma once

// Readable glm vectors in test failure messages.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <ostream>

namespace glm {

inline void PrintTo(const vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }

} // namespace glm
