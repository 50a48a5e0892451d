// The controller of every enemy. Each step it chooses a target among the characters near its
// owner (else the player), runs the behaviour it was made with (world/ai/
// ai_character_behaviour.h), aims, and steers its owner toward the behaviour's move point:
// straight when the point is near, along a grid path (world/ai/path_search.h) when it is
// farther than 60 units. Searches are rationed by the shared schedule: one controller's turn
// per pass of the AI characters, and each controller at most once per 1500 ms. A controller
// made with a view angle in -180..180 has a fixed heading and fires only within 45 degrees
// of it (the fortune teller).
//
// `aiCharacters` lists the owners of the live controllers; its length is the schedule's
// count. A controller leaves it when it is deleted. Targets are raw pointers: when the
// registry lets entities go at a clear, every controller forgets the ones that leave, and
// a pooled enemy's set-up forgets a target that is no longer registered.
#pragma once

#include <vector>

#include "world/ai/ai_character_behaviour.h"
#include "world/ai/character_controller.h"
#include "world/ai/path_search.h"

class AIDrivenCharacter;
class GameEntity;

/// The behaviours a controller can be made with.
enum BehaviourType : int {
    kBehaviourChaseWithLeash = 0,
    kBehaviourGuard = 1,
    kBehaviourChase = 2,
    kBehaviourIdle = 3,
};

/// The owners of every live AI controller, in attach order.
extern std::vector<GameEntity*> aiCharacters;

/// The angle in degrees (0..180) whose cosine is `dot`; a dot just outside -1..1 from
/// rounding, or not a number, is held to the range first.
float unitAngleDegrees(float dot);

/// The view angle gives a fixed heading (-180..180).
inline bool hasFixedHeading(int viewAngle) { return viewAngle >= -180 && viewAngle <= 180; }
/// The heading of a view angle: (-1, 0, -1) turned about the vertical by `viewAngle`
/// degrees, normalised.
vec3 fixedHeading(int viewAngle);

class AICharacterController : public ICharacterController {
public:
    static constexpr float kTargetRadius = 300.0f;
    static constexpr float kPathDistanceSq = 3600.0f;
    static constexpr u32 kSearchPauseMs = 1500;
    static constexpr float kThrottle = 0.05f;

    /// A controller of behaviour `behaviourType` (0..3; another value binds the idle one)
    /// with `viewAngle` (360: no fixed heading).
    AICharacterController(int viewAngle, int behaviourType);
    /// Leaves aiCharacters; deletes the behaviour and its functor.
    ~AICharacterController() override;
    AICharacterController(const AICharacterController&) = delete;
    AICharacterController& operator=(const AICharacterController&) = delete;

    /// Makes `character` the owner and appends it to aiCharacters.
    void attach(AIDrivenCharacter* character);
    /// One step of decision and steering (see the header).
    void update() override;
    /// The fire request; with a fixed heading it is dropped when the aim lies more than
    /// 45 degrees off the heading.
    bool wantsToFire() override;

    /// The schedule's step of this update.
    void advanceSchedule();
    /// The steering point toward a far `movePoint`: a search when this controller has the
    /// turn and may search, then the first waypoint (or the point itself without a path).
    vec3 pathStep(const vec3& movePoint);
    /// Forgets a target that is no longer registered (the enemy was taken from the pool).
    void forgetLostTarget();
    /// The target, or null.
    GameEntity* target() const { return behaviour ? behaviour->target : nullptr; }

    AICharacterBehaviour* behaviour = nullptr;
    Functor* behaviourFunctor = nullptr;
    PathSearch path;
    u8 charmed = 0;
    /// The owner as the enemy it is; set by attach.
    AIDrivenCharacter* enemy = nullptr;

private:
    void chooseTarget();
};
