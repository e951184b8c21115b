// Colliders: bounds from the transform (also while switched off), which body a collider sits
// on, and the cheap switch-off / switch-on of pooled objects.
#include <box2d/box2d.h>

#include <functional>

#include "PhysicsFixture.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Templates.h"

using namespace physics_test;

// Checks BoxCollider from two sides: the box it reports from its object's transform, and the Box2D
// fixture that takes part in the step. The tests build objects in the shared world, run frames
// with Step, then compare bounds, the attached body or the contacts gathered by TriggerLog.
// Collision filters are set right after a collider is added and before the next Step. Contacts
// show up only once a frame has run, whereas bounds are also read straight after a move, with no
// step between.
TEST_F(PhysicsTest, BoundsComeFromTheTransformAndStayReadableWhileDisabled) {
  struct Case {
    const char* what;
    Vec3 position;
    Vec3 scale;
    float rotation;
    Vec3 center;
    Vec3 extents;
  };
  // Box 1 x 2 with offset (0.5, 1).
  const Case cases[] = {
      {"plain", {2, 3, 5}, {1, 1, 1}, 0, {2.5f, 4, 5}, {0.5f, 1, 0}},
      {"mirrored and scaled", {2, 3, 5}, {-2, 1.5f, 1}, 0, {1, 4.5f, 5}, {1, 1.5f, 0}},
      {"quarter turn", {0, 0, 0}, {1, 1, 1}, 90, {-1, 0.5f, 0}, {1, 0.5f, 0}},
  };
  // The offset is scaled, then turned, then added to the position; the extents ignore the sign of
  // the scale. Mirrored case: (0.5, 1) times (-2, 1.5) is (-1, 1.5), so the center is (2 - 1, 3 +
  // 1.5) = (1, 4.5) and the half width is 0.5 * 2 = 1. Quarter turn: (0.5, 1) becomes (-1, 0.5)
  // and the half sizes swap to (1, 0.5).
  for (const Case& c : cases) {
    SceneObject& o = world.CreateObject(c.what);
    o.SetPosition(c.position);
    o.SetLocalScale(c.scale);
    o.SetLocalRotation(c.rotation);
    auto& box = o.AddComponent<BoxCollider>(Vec2{1, 2}, Vec2{0.5f, 1});
    // Enabled comes first, so the second pass reads the bounds of a collider that was attached and
    // then let go.
    for (bool enabled : {true, false}) {
      box.SetEnabled(enabled);
      Bounds b = box.bounds();
      EXPECT_NEAR(b.center.x, c.center.x, 1e-5) << c.what << " enabled " << enabled;
      EXPECT_NEAR(b.center.y, c.center.y, 1e-5) << c.what;
      EXPECT_NEAR(b.center.z, c.center.z, 1e-5) << c.what;
      EXPECT_NEAR(b.extents.x, c.extents.x, 1e-5) << c.what;
      EXPECT_NEAR(b.extents.y, c.extents.y, 1e-5) << c.what;
      EXPECT_NEAR(b.top(), c.center.y + c.extents.y, 1e-5) << c.what;
      EXPECT_NEAR(b.min().x, c.center.x - c.extents.x, 1e-5) << c.what;
      EXPECT_NEAR(b.max().y, c.center.y + c.extents.y, 1e-5) << c.what;
      EXPECT_EQ(box.isAttached(), enabled) << c.what;
    }
  }
}

// The arrow starts inside the hit-box, which spans y 0 to 1.2, so an empty log must come from the
// switch-off. No step follows the later move, so the new bounds have to come from the transform:
// center x 4 and top 0 + 0.6 + 0.6 = 1.2.
TEST_F(PhysicsTest, ADisabledHitBoxIsNotHitButItsBoundsFollowTheUnit) {
  SceneObject& unit = MakeUnit("Unit", {0, 0});
  auto* hit = unit.GetComponent<BoxCollider>();
  hit->SetEnabled(false);
  MakeArrow("Arrow", {0, 0.5f}, {0, 0});
  Step(3);
  EXPECT_TRUE(unit.GetComponent<TriggerLog>()->hits.empty());
  unit.SetPosition({4, 0, 0});
  EXPECT_NEAR(hit->bounds().center.x, 4, 1e-6);
  EXPECT_NEAR(hit->bounds().top(), 1.2f, 1e-6);
}

TEST_F(PhysicsTest, ColliderSitsOnTheNearestBodyUpTheParentsOrOnAStaticBodyOfItsOwn) {
  SceneObject& unit = world.CreateObject("Unit");
  BodyDef def;
  def.gravityScale = 0;
  Body& body = unit.AddComponent<Body>(def);
  SceneObject& figure = world.CreateObject("Figure", &unit);
  SceneObject& hitBox = world.CreateObject("HitBox", &figure);
  // Neither HitBox nor Figure has a Body, so the search has to climb two levels to reach Unit's.
  auto& hit = hitBox.AddComponent<BoxCollider>();
  EXPECT_EQ(hit.attachedBody(), &body);
  EXPECT_EQ(hit.box2dFixture()->GetBody(), body.box2dBody());

  SceneObject& statue = world.CreateObject("Statue");
  auto& statueBox = statue.AddComponent<BoxCollider>();
  // A null attachedBody() does not mean unattached: the collider still has a fixture on a static
  // Box2D body. isAttached() is what tells the two apart.
  EXPECT_EQ(statueBox.attachedBody(), nullptr);
  ASSERT_TRUE(statueBox.isAttached());
  EXPECT_EQ(statueBox.box2dFixture()->GetBody()->GetType(), b2_staticBody);

  // A collider enabled before its Body was added moves onto the Body.
  SceneObject& late = world.CreateObject("Late");
  auto& early = late.AddComponent<BoxCollider>();
  Body& lateBody = late.AddComponent<Body>();
  // Checked with no step in between: adding the Body is enough to move the collider.
  EXPECT_EQ(early.attachedBody(), &lateBody);

  // The Body goes: its colliders move to the next body up (here none, so a static one).
  unit.DestroyComponent(body);
  Step(1);
  EXPECT_TRUE(hit.isAttached());
  EXPECT_EQ(hit.attachedBody(), nullptr);
  EXPECT_EQ(hit.box2dFixture()->GetBody()->GetType(), b2_staticBody);
}

TEST_F(PhysicsTest, AStaticHitBoxIsHitWhereItsObjectIsNow) {
  SceneObject& statue = world.CreateObject("Statue");
  auto& box = statue.AddComponent<BoxCollider>(Vec2{1, 2}, Vec2{}, true);
  box.categoryBits = HITBOX;
  box.maskBits = PROJECTILE;
  statue.AddComponent<TriggerLog>();
  // The box now spans x 9.5 to 10.5 and y -1 to 1. The arrow at the origin could touch it only if
  // the fixture had stayed where it was made, while the one at (10.2, 0.5) lies inside it.
  statue.SetPosition({10, 0, 0});  // moved after it was made
  SceneObject& miss = MakeArrow("Miss", {0, 0}, {0, 0});
  Step(2);
  EXPECT_TRUE(miss.GetComponent<TriggerLog>()->hits.empty());
  MakeArrow("Hit", {10.2f, 0.5f}, {0, 0});
  Step(1);
  // The log is not cleared between the two arrows, so a list of just "Hit" also rules out an
  // earlier contact with Miss.
  EXPECT_EQ(statue.GetComponent<TriggerLog>()->names(), std::vector<std::string>{"Hit"});
}

// Takes one pooled arrow through three rounds of get, fire, hit and put away. Switching it off
// must disable the b2Body and drop the Body from the physics list, yet keep the b2Body itself for
// the next round.
TEST_F(PhysicsTest, APooledArrowReusesItsBodyAndHitsAgainAfterReactivation) {
  SceneRegistry scenes;
  TemplateRegistry templates;
  world.UseRegistries(scenes, templates);
  templates.Register("Effects/Arrow", [](SceneObject& o) {
    BodyDef def;
    def.fixedRotation = true;
    def.gravityScale = 0;
    o.AddComponent<Body>(def);
    auto& tip = o.AddComponent<BoxCollider>(Vec2{0.3f, 0.1f}, Vec2{}, true);
    tip.categoryBits = PROJECTILE;
    tip.maskBits = HITBOX;
    o.AddComponent<TriggerLog>();
  });
  SceneObject& unit = MakeUnit("Unit", {5, 0});
  ObjectPool pool(world, *templates.Find("Effects/Arrow"), 1);
  // Taken after the pool is built, so the arrow's own body must already be counted for the checks
  // in the loop to hold.
  int bodiesAtStart = physics.box2d().GetBodyCount();

  for (int use = 0; use < 3; ++use) {
    SceneObject& arrow = pool.Get();
    EXPECT_EQ(pool.size(), 1);
    Body& body = *arrow.GetComponent<Body>();
    b2Body* b2 = body.box2dBody();
    ASSERT_NE(b2, nullptr);
    EXPECT_TRUE(b2->IsEnabled());
    EXPECT_EQ(body.velocity(), Vec2(0, 0)) << "use " << use;  // at rest, not with the last speed
    // The hit-box begins at x 5 - 0.3 = 4.7 and the tip's front edge at 4 + 0.15 = 4.15, so the
    // arrow has 0.55 to cover at speed 10, about 0.055 s of flight.
    body.SetPosition({4, 0.5f});
    body.SetVelocity({10, 0});
    Step(10);
    // TriggerLog keeps its hits across reuse, so the count grows by one per round: 1, 2, 3.
    EXPECT_EQ(arrow.GetComponent<TriggerLog>()->hits.size(), static_cast<size_t>(use + 1)) << "use " << use;
    arrow.SetActive(false);  // back to the pool
    EXPECT_FALSE(b2->IsEnabled());
    EXPECT_FALSE(arrow.GetComponent<BoxCollider>()->isAttached());
    EXPECT_EQ(std::count(physics.bodies().begin(), physics.bodies().end(), &body), 0);
    EXPECT_EQ(physics.box2d().GetBodyCount(), bodiesAtStart);  // no new Box2D bodies
    Step(2);
    EXPECT_EQ(body.box2dBody(), b2);
  }
  // The unit stays active throughout, so three hits show that a reactivated arrow counts as a new
  // first contact.
  EXPECT_EQ(unit.GetComponent<TriggerLog>()->hits.size(), 3u);
}

TEST_F(PhysicsTest, AUnitsBodyColliderCanBeSwitchedOffWhileItsHitBoxStillTakesArrows) {
  // The first collider is the unit's body box (switched off after its first frame); the
  // hit-box on a child is a second collider on the same body.
  SceneObject& unit = world.CreateObject("Unit");
  BodyDef def;
  def.gravityScale = 0;
  Body& body = unit.AddComponent<Body>(def);
  auto& bodyBox = unit.AddComponent<BoxCollider>(Vec2{0.5f, 0.5f});
  SceneObject& hitObject = world.CreateObject("Hit", &unit);
  auto& hitBox = hitObject.AddComponent<BoxCollider>(Vec2{0.6f, 1.2f}, Vec2{0, 0.6f}, true);
  hitBox.categoryBits = HITBOX;
  hitBox.maskBits = PROJECTILE;
  // The child's box is counted too, because it attaches to the parent's Body.
  EXPECT_EQ(body.colliders().size(), 2u);
  Step(1);
  bodyBox.SetEnabled(false);
  // The switched-off box leaves the Body's list at once, without a step.
  EXPECT_EQ(body.colliders(), std::vector<BoxCollider*>{&hitBox});

  // The tip covers y 0.05 to 0.15, which lies within both the body box (-0.25 to 0.25) and the
  // hit-box (0 to 1.2). Gravity is turned off below to keep it at that height.
  SceneObject& arrow = MakeArrow("Arrow", {-1, 0.1f}, {12, 0});  // through both boxes
  arrow.GetComponent<Body>()->SetGravityScale(0);
  // Opened to all categories so that the arrow's own mask cannot be what keeps the body box out of
  // the log.
  arrow.GetComponent<BoxCollider>()->maskBits = BoxCollider::ALL_CATEGORIES;
  Step(10);
  auto& hits = arrow.GetComponent<TriggerLog>()->hits;
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].collider, &hitBox);  // the hit-box, above the switched-off body box
}

TEST_F(PhysicsTest, AStandingColliderFollowsEveryLaterChangeUpItsTree) {
  // Colliders that stood still keep their box between steps; any change of their own size or
  // offset, or of the placement of any object above them, must still reach Box2D.
  struct Case {
    const char* what;
    std::function<void(SceneObject& top, SceneObject& middle, SceneObject& self, BoxCollider& box)> change;
  };
  const Case cases[] = {
      {"top moved", [](SceneObject& top, SceneObject&, SceneObject&, BoxCollider&) { top.SetPosition({4, -2, 0}); }},
      {"middle turned",
       [](SceneObject&, SceneObject& middle, SceneObject&, BoxCollider&) { middle.SetLocalRotation(30); }},
      {"top mirrored and scaled",
       [](SceneObject& top, SceneObject&, SceneObject&, BoxCollider&) { top.SetLocalScale(Vec3{-2, 1.5f, 1}); }},
      {"self moved",
       [](SceneObject&, SceneObject&, SceneObject& self, BoxCollider&) { self.SetLocalPosition({0.5f, 0.25f, 0}); }},
      {"size", [](SceneObject&, SceneObject&, SceneObject&, BoxCollider& box) { box.size = {2, 0.5f}; }},
      {"offset", [](SceneObject&, SceneObject&, SceneObject&, BoxCollider& box) { box.offset = {-1, 1}; }},
      {"middle taken off the tree",
       [](SceneObject&, SceneObject& middle, SceneObject&, BoxCollider&) { middle.SetParent(nullptr, false); }},
  };
  // With a Body on top, the shape has to be placed relative to that body; without one, the
  // collider sits on a static body of its own.
  for (bool onBody : {false, true}) {
    for (const Case& c : cases) {
      SceneObject& top = world.CreateObject(c.what);
      top.SetPosition({1, 0, 0});
      if (onBody) {
        BodyDef def;
        def.gravityScale = 0;
        def.fixedRotation = true;
        top.AddComponent<Body>(def);
      }
      SceneObject& middle = world.CreateObject("Middle", &top);
      middle.SetLocalPosition({0, 1, 0});
      SceneObject& self = world.CreateObject("Self", &middle);
      // A sensor, so the boxes left over from earlier cases at the same spot cannot push this
      // one's body away.
      auto& box = self.AddComponent<BoxCollider>(Vec2{1, 1}, Vec2{}, true);
      // Lets the box come to rest first; a change made before any step would not show whether a
      // kept box is refreshed.
      Step(3);
      c.change(top, middle, self, box);
      Step(1);
      b2AABB aabb;
      // Compares what Box2D holds with what the transform says. In the "size" case the object
      // stands at (1, 1) and the box becomes 2 x 0.5, so both must give x 0 to 2 and y 0.75 to
      // 1.25.
      box.box2dFixture()->GetShape()->ComputeAABB(&aabb, box.box2dFixture()->GetBody()->GetTransform(), 0);
      Bounds b = box.bounds();
      // ComputeAABB widens a polygon's box by this radius on every side, so it is taken off again
      // before comparing with bounds().
      const float skin = box.box2dFixture()->GetShape()->m_radius;  // Box2D's polygon radius
      const char* where = onBody ? " on a body" : " on its own";
      EXPECT_NEAR(aabb.lowerBound.x + skin, b.min().x, 1e-3) << c.what << where;
      EXPECT_NEAR(aabb.lowerBound.y + skin, b.min().y, 1e-3) << c.what << where;
      EXPECT_NEAR(aabb.upperBound.x - skin, b.max().x, 1e-3) << c.what << where;
      EXPECT_NEAR(aabb.upperBound.y - skin, b.max().y, 1e-3) << c.what << where;
    }
  }
}
