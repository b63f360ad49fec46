#pragma once

#include <vector>

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Object.h>

#include "corvane/agents/Enemy.h"
#include "corvane/movement/DirectionalMover.h"
#include "ship/AsteroidColor.h"
#include "ship/AsteroidSize.h"

// An asteroid enemy's look and strength from a size class and a colour; a destroyed asteroid bigger than
// Small splits into three of the next class that fly on in about the same direction.
class AsteoridController : public engine::Component {
public:
    float MaxZRotationSpeed = 30.0f;
    std::vector<engine::Ref<engine::GameObject>> BrownAsteoridsArray;
    std::vector<engine::Ref<engine::GameObject>> GreyAsteoridsArray;
    std::vector<engine::Ref<engine::GameObject>> WhiteAsteoridsArray;
    engine::Ref<engine::GameObject> RandomAsteoridRef;
    bool IsChildAsteorid = false;
    float ScaleFactorSmall = 0.5f, ScaleFactorMedium = 1.0f, ScaleFactorBig = 1.6f;
    float SpeedFactorSmall = 1.4f, SpeedFactorMedium = 1.0f, SpeedFactorBig = 0.7f;
    float HPFactorSmall = 0.5f, HPFactorMedium = 1.0f, HPFactorBig = 2.0f;

    AsteroidSize Size() const { return size_; }
    void SetSize(AsteroidSize size) { size_ = size; }
    AsteroidColor Color() const { return color_; }
    void SetColor(AsteroidColor color) { color_ = color; }
    float ScaleFactor() const { return scaleFactor_; }
    float SpeedFactor() const { return speedFactor_; }
    float HPFactor() const { return hpFactor_; }

    void Awake() override;

    // The look and strength; size and colour Random draw one. A child keeps the speed it is given.
    void Setup(AsteroidSize size, AsteroidColor color, bool isChild, float speed);
    // Three children of the next size class, unless this one is Small.
    void OnDestroyedByPlayer();

    static constexpr int ChildCount = 3;

private:
    void TakeComponents();
    engine::GameObject* PickAsteroidModel() const;
    void ApplySizeFactors(engine::GameObject& model);
    void SpawnChildAsteroid();
    float ScaleFactorOf(AsteroidSize size) const;

    AsteroidSize size_ = AsteroidSize::Random;
    AsteroidColor color_ = AsteroidColor::Random;
    float scaleFactor_ = 1.0f;
    float speedFactor_ = 1.0f;
    float hpFactor_ = 1.0f;
    float baseRadius_ = -1.0f;  // the body's authored radius, read at the first set-up
    engine::Ref<Corvane::Enemy> enemy_;
    engine::Ref<Corvane::DirectionalMover> mover_;
};
