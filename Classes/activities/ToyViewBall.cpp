// The toy room's ball: a Box2D body in a box of four walls that the child
// grabs, drags and throws with a mouse joint, stepped every frame, with a
// shadow on the floor and a thud when it lands.
#include <box2d/box2d.h>

#include <cstdint>

#include "activities/ToyView.h"
#include "app/GameGlobals.h"
#include "common/CommonHelpers.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

constexpr float kGravity = -65;
constexpr float kFloorY = 200;
// The top wall rises this much from left to right, and the sides reach up
// to its right end.
constexpr float kTopRise = 80;
constexpr const char* kShadowImage = "Playground_Ball_Shadow.png";
constexpr Vec2 kShadowPosition{314, 175};
constexpr const char* kBallImage = "ToyViewBall.png";
constexpr float kBallStartX = 650;
constexpr float kBallDensity = 0.5f;
constexpr float kBallFriction = 1.0f;
constexpr float kBallRestitution = 0.65f;
constexpr int16_t kBallGroup = -10;
constexpr int kBallZ = 4;
constexpr int32_t kVelocityIterations = 8;
constexpr int32_t kPositionIterations = 3;
constexpr float kDegreesPerRadian = 57.29578f;
// The shadow's scale is this less the ball's height over the window's.
constexpr float kShadowScaleTop = 1.3f;

constexpr const char* kBallVoice = "TV_BOUNCY BALL .mp3";
// Where the ball hangs when it comes out (design units).
constexpr Vec2 kBallOpenPoint{384, 900};
// The drag's joint: stiff enough that the ball follows the finger almost
// rigidly, the walls still holding it in.
constexpr float kDragForcePerKilogram = 100000;
constexpr float kDragFrequency = 2000;
constexpr float kDragDampingRatio = 2.0f;
// The landing sound: played when the shadow grows past the first factor of
// the mean design factor (the ball comes down near the floor), armed again
// once it shrinks below the second (the ball has risen again).
constexpr const char* kLandingSound = "Ball fall down.mp3";
constexpr float kLandingScale = 1.035f;
constexpr float kRearmScale = 1.02f;

b2Vec2 metres(float x, float y) {
  return b2Vec2{x / ToyView::kPointsPerMetre, y / ToyView::kPointsPerMetre};
}

b2Vec2 metres(const Vec2& point) {
  return metres(point.x, point.y);
}

}  // namespace

void ToyView::buildBall() {
  const Size window = Director::getInstance()->getWinSize();
  const float floor = POSY() * kFloorY;

  physicsWorld = std::make_unique<b2World>(b2Vec2{0, kGravity});
  physicsWorld->SetAllowSleeping(true);
  physicsWorld->SetContinuousPhysics(true);

  b2BodyDef groundDef;
  groundBody = physicsWorld->CreateBody(&groundDef);
  const float w = window.width, h = window.height;
  createEdge(0, floor, w, floor, 0);
  createEdge(0, h, w, h + kTopRise, 0);
  createEdge(0, floor, 0, h + kTopRise, 0);
  createEdge(w, floor, w, h + kTopRise, 0);

  ballShadow = createSprite(this, kShadowImage, designPoint(kShadowPosition), kBallZ);
  ballShadow->setVisible(false);
  ballSprite = spriteOrEmpty(kBallImage);
  ballSprite->setVisible(false);
  addChild(ballSprite, kBallZ, kBallTag);

  b2BodyDef ballDef;
  ballDef.type = b2_dynamicBody;
  ballDef.position = metres(POSX() * kBallStartX, h / 2);
  ballDef.userData.pointer = reinterpret_cast<uintptr_t>(ballSprite);
  ballBody = physicsWorld->CreateBody(&ballDef);
  ballBody->SetBullet(true);

  b2CircleShape circle;
  circle.m_radius = ballSprite->getContentSize().height / 2 / kPointsPerMetre;
  b2FixtureDef ballFixtureDef;
  ballFixtureDef.shape = &circle;
  ballFixtureDef.density = kBallDensity;
  ballFixtureDef.friction = kBallFriction;
  ballFixtureDef.restitution = kBallRestitution;
  ballFixtureDef.filter.groupIndex = kBallGroup;
  ballFixture = ballBody->CreateFixture(&ballFixtureDef);
}

void ToyView::createEdge(float x1, float y1, float x2, float y2, int group) {
  b2EdgeShape edge;
  edge.SetTwoSided(metres(x1, y1), metres(x2, y2));
  b2FixtureDef def;
  def.shape = &edge;
  def.filter.groupIndex = static_cast<int16>(group);
  groundBody->CreateFixture(&def);
}

void ToyView::OpenBall() {
  playVoiceLine(voiceEffectId, kBallVoice);
  ballOpen = true;
  ballShadow->setVisible(true);
  ballSprite->setVisible(true);
  // Moving the body wakes it not, nor changes its speed: a sleeping ball
  // hangs there until it is grabbed, a moving one flies on from there.
  ballBody->SetTransform(metres(designPoint(kBallOpenPoint)), 0);
}

void ToyView::CloseBall() {
  ballOpen = false;
  ballShadow->setVisible(false);
  ballSprite->setVisible(false);
}

bool ToyView::grabBall() {
  if (!ballFixture->TestPoint(metres(touchPoint))) return false;
  if (mouseJoint) {
    physicsWorld->DestroyJoint(mouseJoint);
    mouseJoint = nullptr;
  }
  disableTapAnimation = true;
  b2MouseJointDef drag;
  drag.bodyA = groundBody;
  drag.bodyB = ballBody;
  drag.target = metres(touchPoint);
  drag.collideConnected = true;
  drag.maxForce = kDragForcePerKilogram * ballBody->GetMass();
  b2LinearStiffness(drag.stiffness, drag.damping, kDragFrequency, kDragDampingRatio, drag.bodyA, drag.bodyB);
  mouseJoint = static_cast<b2MouseJoint*>(physicsWorld->CreateJoint(&drag));
  ballBody->SetAwake(true);
  ballDragging = true;
  TapSound();
  setHomeItemVisible(false);
  return true;
}

void ToyView::dragBall() {
  if (mouseJoint) mouseJoint->SetTarget(metres(touchPoint));
}

void ToyView::releaseBall() {
  if (!ballDragging) return;
  // The ball flies on with the speed the drag gave it.
  physicsWorld->DestroyJoint(mouseJoint);
  mouseJoint = nullptr;
  ballDragging = false;
}

void ToyView::update(float dt) {
  physicsWorld->Step(dt, kVelocityIterations, kPositionIterations);
  updateBallSprites();
  if (ballOpen) playLandingSound();
}

void ToyView::playLandingSound() {
  bool& pending = ballFallSoundFlags[0];
  bool& played = ballFallSoundFlags[1];
  const float scale = ballShadow->getScale();
  const float mean = POSXY();
  if (scale > kLandingScale * mean && !pending) {
    if (!played) pending = true;
  } else if (scale < kRearmScale * mean) {
    pending = false;
    played = false;
  }
  if (pending) {
    playOnce(kLandingSound);
    pending = false;
    played = true;
  }
}

void ToyView::updateBallSprites() {
  const float height = Director::getInstance()->getWinSize().height;
  for (b2Body* body = physicsWorld->GetBodyList(); body; body = body->GetNext()) {
    const uintptr_t data = body->GetUserData().pointer;
    if (!data) continue;
    auto* sprite = reinterpret_cast<Sprite*>(data);
    const b2Vec2 position = body->GetPosition();
    sprite->setPosition(position.x * kPointsPerMetre, position.y * kPointsPerMetre);
    sprite->setRotation(-body->GetAngle() * kDegreesPerRadian);
    ballShadow->setPosition(sprite->getPositionX(), POSY() * kFloorY);
    ballShadow->setScale(kShadowScaleTop - sprite->getPositionY() / height);
  }
}
