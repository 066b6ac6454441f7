#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace pelloran {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

/// Colour with alpha, each channel 0…1.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(const Color&, const Color&) = default;
};

/// Rotation about the z axis (the play plane's normal), in degrees.
inline Quat rotationZ(float degrees) { return glm::angleAxis(glm::radians(degrees), Vec3(0.0f, 0.0f, 1.0f)); }

/// The z angle of a rotation, in degrees (-180…180].
inline float angleZ(const Quat& q) { return glm::degrees(glm::roll(q)); }

}  // namespace pelloran
