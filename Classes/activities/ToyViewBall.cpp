// The toy room's ball: its Box2D world, built with the room, and the
// per-frame step that moves the ball's sprite and shadow.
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

b2Vec2 metres(float x, float y) {
  return b2Vec2{x / ToyView::kPointsPerMetre, y / ToyView::kPointsPerMetre};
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
  ballOpen = true;
  ballShadow->setVisible(true);
  ballSprite->setVisible(true);
}

void ToyView::CloseBall() {
  ballOpen = false;
  ballShadow->setVisible(false);
  ballSprite->setVisible(false);
}

void ToyView::update(float dt) {
  physicsWorld->Step(dt, kVelocityIterations, kPositionIterations);
  updateBallSprites();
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
