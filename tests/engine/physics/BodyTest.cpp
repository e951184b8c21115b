// Bodies: drag with the rules' meaning, gravity only where its scale says so, forces for one
// step, the kinematic switch, the mass setting, and the object <-> body placement.
#include <cmath>

#include <box2d/box2d.h>

#include "PhysicsFixture.h"
#include "engine/core/SceneObject.h"

using namespace physics_test;

namespace {
SceneObject& MakeBall(World& world, const BodyDef& def, Vec3 at = {}) {
  SceneObject& o = world.CreateObject("Ball");
  o.SetPosition(at);
  o.AddComponent<Body>(def);
  return o;
}
}  // namespace

TEST_F(PhysicsTest, DragDividesVelocityByOnePlusDtTimesDragEveryStep) {
  struct Case {
    float drag;
    int steps;
  };
  for (Case c : {Case{0, 10}, Case{1, 25}, Case{10, 50}, Case{35, 12}}) {
    BodyDef def;
    def.gravityScale = 0;
    def.linearDrag = c.drag;
    def.velocity = {3, -2};
    Body& body = *MakeBall(world, def).GetComponent<Body>();
    Step(c.steps);
    double factor = std::pow(1.0 + DT * c.drag, c.steps);
    EXPECT_NEAR(body.velocity().x, 3 / factor, 1e-5 * 3) << "drag " << c.drag;
    EXPECT_NEAR(body.velocity().y, -2 / factor, 1e-5 * 2) << "drag " << c.drag;
    world.DestroyImmediate(body.object());
  }
}

TEST_F(PhysicsTest, UnitsWithGravityScaleZeroStayInTheirLaneWhileArrowsFall) {
  BodyDef unitDef;
  unitDef.gravityScale = 0;
  SceneObject& unit = MakeBall(world, unitDef, {1, -3, -3});
  BodyDef arrowDef;  // gravity scale 1 by default
  SceneObject& arrow = MakeBall(world, arrowDef, {1, -3, 0});
  Step(50);
  EXPECT_EQ(unit.position(), Vec3(1, -3, -3));
  EXPECT_EQ(unit.GetComponent<Body>()->velocity(), Vec2(0, 0));
  // One second of fall at the default gravity.
  EXPECT_NEAR(arrow.GetComponent<Body>()->velocity().y, PhysicsWorld::DEFAULT_GRAVITY.y, 1e-4);
  EXPECT_LT(arrow.position().y, -3 + PhysicsWorld::DEFAULT_GRAVITY.y * 0.45f);

  physics.gravity = {0, -20};  // a setting, read every step
  float before = arrow.GetComponent<Body>()->velocity().y;
  Step(1);
  EXPECT_NEAR(arrow.GetComponent<Body>()->velocity().y - before, -20 * DT, 1e-4);
}

TEST_F(PhysicsTest, AForceActsDuringTheNextStepOnlyAndScalesWithMass) {
  BodyDef def;
  def.gravityScale = 0;
  def.mass = 2;
  Body& body = *MakeBall(world, def).GetComponent<Body>();
  body.AddForce({50, 0});
  body.AddForce({50, 10});  // forces before a step add up
  EXPECT_EQ(body.velocity(), Vec2(0, 0));  // nothing until the step
  Step(1);
  EXPECT_NEAR(body.velocity().x, 100 / 2.0f * DT, 1e-5);
  EXPECT_NEAR(body.velocity().y, 10 / 2.0f * DT, 1e-5);
  Vec2 after = body.velocity();
  Step(3);
  EXPECT_EQ(body.velocity(), after);  // forgotten after its step
  EXPECT_GT(body.position().x, 0);    // and the object moved with the body

  body.SetMass(4);
  body.SetVelocity({0, 0});
  body.AddForce({100, 0});
  Step(1);
  EXPECT_NEAR(body.velocity().x, 100 / 4.0f * DT, 1e-5);
}

TEST_F(PhysicsTest, KinematicBodyKeepsItsVelocityIgnoresGravityAndForcesAndCanSwitchBack) {
  BodyDef def;
  def.mass = 3;
  SceneObject& o = MakeBall(world, def);
  Body& body = *o.GetComponent<Body>();
  body.SetVelocity({2, 1});
  body.SetKinematic(true);
  EXPECT_TRUE(body.isKinematic());
  EXPECT_EQ(body.velocity(), Vec2(2, 1));
  body.AddForce({1000, 1000});
  Step(10);
  EXPECT_NEAR(body.velocity().x, 2, 1e-6);
  EXPECT_NEAR(body.velocity().y, 1, 1e-6);
  EXPECT_NEAR(o.position().x, 0.4f, 1e-5);
  EXPECT_NEAR(o.position().y, 0.2f, 1e-5);

  body.SetVelocity({0, 0});
  body.SetKinematic(false);
  EXPECT_FLOAT_EQ(body.box2dBody()->GetMass(), 3);  // Box2D resets the mass on a change of kind
  Step(1);
  EXPECT_LT(body.velocity().y, 0);  // falls again
  body.AddForce({30, 0});
  Step(1);
  EXPECT_NEAR(body.velocity().x, 30 / 3.0f * DT, 1e-5);
}

TEST_F(PhysicsTest, AddingAndRemovingCollidersKeepsTheMassSetting) {
  BodyDef def;
  def.mass = 7;
  SceneObject& o = MakeBall(world, def);
  auto& box = o.AddComponent<BoxCollider>(Vec2{4, 4});
  EXPECT_FLOAT_EQ(o.GetComponent<Body>()->box2dBody()->GetMass(), 7);
  box.SetEnabled(false);
  EXPECT_FLOAT_EQ(o.GetComponent<Body>()->box2dBody()->GetMass(), 7);
}

TEST_F(PhysicsTest, BodyFollowsTheObjectWhenTheGameMovesItAndKeepsTheDrawDepth) {
  BodyDef def;
  def.gravityScale = 0;
  def.velocity = {1, 0};
  SceneObject& o = MakeBall(world, def, {0, 0, 4});
  Step(5);
  EXPECT_NEAR(o.position().x, 0.1f, 1e-6);
  o.SetPosition({10, -2, 9});  // the game places it (a new z too)
  Step(1);
  EXPECT_NEAR(o.position().x, 10 + DT, 1e-5);
  EXPECT_FLOAT_EQ(o.position().y, -2);
  EXPECT_FLOAT_EQ(o.position().z, 9);
  EXPECT_NEAR(o.GetComponent<Body>()->box2dBody()->GetPosition().x, 10 + DT, 1e-5);

  // Body::SetPosition moves both at once.
  o.GetComponent<Body>()->SetPosition({-5, 1});
  EXPECT_EQ(o.position(), Vec3(-5, 1, 9));
  Step(1);
  EXPECT_NEAR(o.position().x, -5 + DT, 1e-5);
}

TEST_F(PhysicsTest, BodyOnAChildWritesBackThroughTheParentAndKeepsItsLocalDepth) {
  SceneObject& parent = world.CreateObject("Parent");
  parent.SetPosition({5, 1, 2});
  parent.SetLocalScale({-2, 2, 1});  // mirrored and scaled
  SceneObject& child = world.CreateObject("Child", &parent);
  child.SetLocalPosition({1, 0, 0.25f});
  BodyDef def;
  def.gravityScale = 0;
  def.velocity = {0, 1};
  child.AddComponent<Body>(def);
  EXPECT_EQ(child.position().xy(), Vec2(3, 1));
  Step(10);
  EXPECT_NEAR(child.position().x, 3, 1e-5);
  EXPECT_NEAR(child.position().y, 1.2f, 1e-5);
  EXPECT_EQ(child.localPosition().z, 0.25f);
  EXPECT_NEAR(child.localPosition().y, 0.1f, 1e-5);  // 0.2 world units under a scale of 2

  // The parent moves: the body is carried along before the next step.
  parent.SetPosition({0, 0, 2});
  Step(1);
  EXPECT_NEAR(child.position().x, -2, 1e-5);
  EXPECT_NEAR(child.position().y, 0.2f + DT, 1e-5);
}

TEST_F(PhysicsTest, DefinitionValuesSetBeforeTheBodyExistsAreUsedAtItsCreation) {
  SceneObject& o = world.CreateObject("Arrow");
  o.SetActive(false);
  Body& body = o.AddComponent<Body>();
  EXPECT_EQ(body.box2dBody(), nullptr);  // not made while inactive
  body.SetVelocity({4, 0});
  body.SetGravityScale(0);
  body.SetLinearDrag(5);
  o.SetActive(true);
  ASSERT_NE(body.box2dBody(), nullptr);
  EXPECT_EQ(body.velocity(), Vec2(4, 0));
  EXPECT_FLOAT_EQ(body.box2dBody()->GetGravityScale(), 0);
  EXPECT_FLOAT_EQ(body.box2dBody()->GetLinearDamping(), 5);
}

TEST_F(PhysicsTest, AnArrowAtLaunchSpeedFifteenOutranges22UnitsUnderTheDefaultGravity) {
  // The castle archers aim out to their 20-unit range plus 2: the default gravity must let an
  // arrow at the launch speed 15 land beyond that on flat ground (at 45 degrees, v^2 / g).
  BodyDef def;
  def.fixedRotation = true;
  float v = 15 / std::sqrt(2.0f);
  def.velocity = {v, v};
  SceneObject& arrow = MakeBall(world, def, {0, -3, 0});
  int steps = 0;
  while (arrow.position().y >= -3 && steps < 1000) {
    Step(1);
    ++steps;
  }
  float range = arrow.position().x;
  EXPECT_GT(range, 22 + 4);  // with room for the lead on a running target
  EXPECT_NEAR(range, 15 * 15 / -PhysicsWorld::DEFAULT_GRAVITY.y, 0.6f);
}
