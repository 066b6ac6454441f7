#pragma once

// The saved fields every joint kind shares; include only in a joint's .cpp, beside reflector.h.

#include "engine/core/json_reader.h"
#include "engine/core/reflector.h"
#include "engine/physics/joint_2d.h"

namespace pelloran {

/// Declares Joint2D's fields on a joint kind's reflector.
template <class T>
Reflector<T>& reflectJointFields(Reflector<T>& r) {
  constexpr float kMaxLoad = static_cast<float>(kMaxJsonNumber);
  // The members are Joint2D's: naming the field type lets them convert to members of T.
  return r.template field<Ref<GameObject>>("connectedBody", &T::connectedBody)
      .template field<Vec2>("anchor", &T::anchor)
      .template field<Vec2>("connectedAnchor", &T::connectedAnchor)
      .template field<bool>("autoConfigureConnectedAnchor", &T::autoConfigureConnectedAnchor)
      .template field<bool>("enableCollision", &T::enableCollision)
      .template field<float>("breakForce", &T::breakForce, 0.0f, kMaxLoad)
      .template field<float>("breakTorque", &T::breakTorque, 0.0f, kMaxLoad);
}

}  // namespace pelloran
