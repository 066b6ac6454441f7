/*
 * Passes a component's requests on to its owner, the engine and its registered type: enabling
 * becomes lifecycle calls, timed work goes to the scheduler, and operations are looked up by name.
 * GameObject::attach() sets the owner and type after construction. Both are still null in a
 * component's constructor, so calls that reach through them have to wait until then.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/engine.h"

namespace pelloran {

Component::Component() = default;
Component::~Component() = default;

Transform& Component::transform() const { return owner->transform(); }
Engine& Component::engine() const { return owner->engine(); }
const std::string& Component::name() const { return owner->name(); }

void Component::setEnabled(bool on) {
  if (isEnabled == on) return;
  isEnabled = on;
  // The flag is already stored, but an object that is inactive or outside the scene gets no
  // lifecycle call for it now.
  if (!owner->inScene || !owner->activeInHierarchy()) return;
  if (on)
    engine().enableComponent(*this);
  else
    engine().disableComponent(*this);
}

bool Component::isActiveAndEnabled() const { return isEnabled && owner->activeInHierarchy(); }

void Component::invoke(std::string_view operation, float seconds) {
  const OperationInfo* op = type->operation(operation);
  // An operation with only an argument form is refused too, as a delayed call has no argument to
  // give it.
  if (!op || !op->call) {
    engine().log().line("ERROR: " + type->name + " has no operation '" + std::string(operation) + "' to invoke");
    return;
  }
  // The name is looked up now, so a misspelt one is logged at once rather than when the time is
  // up. The lambda holds plain pointers; passing this as the call's owner is what lets it be
  // cancelled with the component.
  engine().scheduler().callAfter(this, engine().time().time, seconds, [this, op] { op->call(*this); });
}

void Component::invokeAfter(float seconds, std::function<void()> action) {
  engine().scheduler().callAfter(this, engine().time().time, seconds, std::move(action));
}

void Component::cancelInvoke() { engine().scheduler().cancelCalls(*this); }

void Component::startRoutine(Routine routine) {
  Engine& e = engine();
  e.scheduler().startRoutine(this, e.time().time, e.time().frameCount, std::move(routine));
}

bool Component::callOperation(std::string_view operation, std::string_view argument) {
  const OperationInfo* op = type->operation(operation);
  if (!op) {
    engine().log().line("ERROR: " + type->name + " has no operation '" + std::string(operation) + "'");
    return false;
  }
  if (!op->callWithArgument) {
    op->call(*this);
    return true;
  }
  if (!op->callWithArgument(*this, argument)) {
    engine().log().line("ERROR: " + type->name + "." + std::string(operation) + " cannot take the argument '" +
                        std::string(argument) + "'");
    return false;
  }
  return true;
}

}  // namespace pelloran
