/*
 * Passes the engine's component types to the type registry in one call, grouped by subsystem: the
 * demo components first through their own function, then audio, physics, render and UI. The list
 * is written by hand, so a new component needs both its header above and a line in its group here.
 */
#include "engine/register_engine_components.h"

#include "engine/audio/audio_source.h"
#include "engine/core/type_registry.h"
#include "engine/demo/demo_components.h"
#include "engine/physics/explodable.h"
#include "engine/physics/distance_joint_2d.h"
#include "engine/physics/explosion_force.h"
#include "engine/physics/hinge_joint_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/shape_colliders.h"
#include "engine/physics/sprite_fragment.h"
#include "engine/physics/weld_joint_2d.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/rope_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/trail_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_scroll_view.h"

namespace pelloran {

void registerEngineComponents() {
  // core
  registerDemoComponents();
  // audio
  TypeRegistry::ensure<AudioSource>();
  // physics
  TypeRegistry::ensure<Rigidbody2D>();
  // One line per concrete collider shape; the base class Collider has no line of its own in this
  // list.
  TypeRegistry::ensure<CircleCollider2D>();
  TypeRegistry::ensure<BoxCollider2D>();
  TypeRegistry::ensure<PolygonCollider2D>();
  TypeRegistry::ensure<EdgeCollider2D>();
  // Explodable and SpriteFragment are separate components, so each needs its own entry.
  TypeRegistry::ensure<Explodable>();
  TypeRegistry::ensure<ExplosionForce>();
  TypeRegistry::ensure<SpriteFragment>();
  // As with the colliders, the concrete joints are listed and their base Joint2D is not.
  TypeRegistry::ensure<HingeJoint2D>();
  TypeRegistry::ensure<DistanceJoint2D>();
  TypeRegistry::ensure<WeldJoint2D>();
  // render
  TypeRegistry::ensure<Animator>();
  TypeRegistry::ensure<Camera>();
  TypeRegistry::ensure<LineRenderer>();
  TypeRegistry::ensure<ParticleSystem>();
  TypeRegistry::ensure<RopeRenderer>();
  TypeRegistry::ensure<SpriteRenderer>();
  TypeRegistry::ensure<TextMesh>();
  TypeRegistry::ensure<TrailRenderer>();
  // ui
  TypeRegistry::ensure<Canvas>();
  TypeRegistry::ensure<UIButton>();
  TypeRegistry::ensure<UIImage>();
  TypeRegistry::ensure<UILabel>();
  TypeRegistry::ensure<UIRect>();
  TypeRegistry::ensure<UIScrollView>();
}

}  // namespace pelloran
