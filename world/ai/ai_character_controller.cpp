#include "world/ai/ai_character_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/timing.h"
#include "world/ai/ai_driven_character.h"
#include "world/entity/entity_registery.h"
#include "world/entity/player_entity.h"

std::vector<GameEntity*> aiCharacters;

namespace {

// The live controllers that have an owner, in attach order (beside their owners in
// aiCharacters).
std::vector<AICharacterController*> attachedControllers;

// Lets every controller forget the entities that a clear of the registry (or of its pool)
// pools or deletes: a pooled enemy would otherwise follow a target that is gone.
class TargetWatcher : public RegistryWatcher {
public:
    void entityLeaving(GameEntity* e) override {
        for (AICharacterController* controller : attachedControllers) {
            if (controller->behaviour && controller->behaviour->target == e) controller->behaviour->target = nullptr;
        }
    }
};

void watchTargets() {
    static TargetWatcher watcher;
    EntityRegistery::addWatcher(&watcher);
}

} // namespace

float unitAngleDegrees(float dot) {
    // The negated comparison also catches NaN, which becomes -1 and so 180 degrees, outside the
    // firing cone.
    if (!(dot >= -1.0f)) dot = -1.0f;
    if (dot > 1.0f) dot = 1.0f;
    return std::acos(dot) * 180.0f / kPi;
}

vec3 fixedHeading(int viewAngle) {
    const float a = degreesToRadians(static_cast<float>(viewAngle));
    const float c = std::cos(a), s = std::sin(a);
    // View angle 0 gives (-1, 0, -1) and 90 gives (1, 0, -1), each then scaled to length 1.
    vec3 d{c * -1.0f - s * -1.0f, 0.0f, s * -1.0f + c * -1.0f};
    vec3Normalize(d);
    return d;
}

AICharacterController::AICharacterController(int viewAngle_, int behaviourType) {
    viewAngle = viewAngle_;
    behaviour = new AICharacterBehaviour();
    using Bound = BehaviourFunctor<AICharacterBehaviour>;
    switch (behaviourType) {
    case kBehaviourChaseWithLeash:
        behaviourFunctor = new Bound(behaviour, &AICharacterBehaviour::chaseWithLeash);
        break;
    case kBehaviourGuard: behaviourFunctor = new Bound(behaviour, &AICharacterBehaviour::guard); break;
    case kBehaviourChase: behaviourFunctor = new Bound(behaviour, &AICharacterBehaviour::chase); break;
    default: behaviourFunctor = new Bound(behaviour, &AICharacterBehaviour::idle); break;
    }
}

AICharacterController::~AICharacterController() {
    if (owner) {
        aiCharacters.erase(std::remove(aiCharacters.begin(), aiCharacters.end(), owner), aiCharacters.end());
        attachedControllers.erase(std::remove(attachedControllers.begin(), attachedControllers.end(), this),
                                  attachedControllers.end());
    }
    delete behaviourFunctor;
    delete behaviour;
}

void AICharacterController::attach(AIDrivenCharacter* character) {
    watchTargets();
    owner = character ? character->drivenEntity() : nullptr;
    enemy = character;
    if (character) {
        aiCharacters.push_back(owner);
        attachedControllers.push_back(this);
    }
}

void AICharacterController::forgetLostTarget() {
    if (behaviour && behaviour->target && !behaviour->target->inRegistry) behaviour->target = nullptr;
}

void AICharacterController::chooseTarget() {
    const int mask = charmed ? kMaskEnemyBody : kMaskPlayerBody;
    const int wantedTeam = charmed ? kTeamEnemy : kTeamPlayer;
    // The living player is the answer when the query lists nothing else of the wanted team
    // (listed, it is taken; unlisted, it is the fallback; dead, it is neither), so the query
    // and its ordering of the hits are needed only when something else could come first:
    // some other registered entity of that team, near enough.
    GameEntity* player = playerEntity();
    int others = EntityRegistery::registeredOfTeam(wantedTeam);
    if (owner->inRegistry && owner->team == wantedTeam) --others;
    if (player && player->inRegistry && player->team == wantedTeam) --others;
    if (others > 0 &&
        EntityRegistery::radiusQueryMayListOfTeam(owner->position, kTargetRadius, owner, player, mask, wantedTeam)) {
        SegmentQueryResult result;
        GameEntity* touched[kTouchedCount] = {};
        EntityRegistery::radiusQuery(owner->position, kTargetRadius, touched, owner, mask, &result);
        for (int k = 0; k < result.count; ++k) {
            GameEntity* e = result.hits[k];
            if (e && e->team == wantedTeam && e->health > 0.0f) {
                behaviour->target = e;
                return;
            }
        }
    }
    if (player && player->health > 0.0f) behaviour->target = player;
}

void AICharacterController::advanceSchedule() { pathSchedule.advance(static_cast<int>(aiCharacters.size())); }

vec3 AICharacterController::pathStep(const vec3& movePoint) {
    const int n = static_cast<int>(aiCharacters.size());
    if (pathSchedule.myTurn()) {
        const u32 now = getSystemTimeMs();
        // A controller that searched 1000 ms ago hands its turn to the next one instead of holding
        // it up; from 1500 ms on it searches.
        if (now - path.lastSearchMs < kSearchPauseMs) {
            pathSchedule.passTurn(n);
        } else {
            path.lastSearchMs = getSystemTimeMs();
            path.findPath(owner->position, movePoint, owner->boxWidth, owner->boxDepth);
        }
    }
    if (path.waypoints.empty()) return movePoint;
    vec3 w = path.waypoints.front();
    // Taking the owner's height makes the arrival test horizontal and keeps the steering level.
    w.y = owner->position.y;
    // The limit is squared, so about 1.41 units. The reached waypoint is still returned this time;
    // the next call uses the following one.
    if (vec3LengthSq(vec3Sub(owner->position, w)) < 2.0f) path.dropFirstWaypoint();
    return w;
}

void AICharacterController::update() {
    if (!owner) return;
    chooseTarget();
    advanceSchedule();

    const vec3 pos = owner->position;
    // Without a target (or with the idle behaviour) nothing is written: stand still, keep
    // the aim.
    vec3 movePoint = pos;
    // Adding the old aim here and subtracting pos below gives back the same direction when the
    // behaviour leaves aimPoint alone.
    vec3 aimPoint = vec3Add(pos, aim);
    (*behaviourFunctor)(&fireRequested, &targetFar, &movePoint, &aimPoint, enemy);

    aim = vec3Sub(aimPoint, pos);
    vec3Normalize(aim);

    vec3 steering{};
    if (movePoint.x == 0.0f && movePoint.y == 0.0f && movePoint.z == 0.0f) {
        steering = {};
    } else if (vec3LengthSq(vec3Sub(movePoint, pos)) > kPathDistanceSq) {
        steering = pathStep(movePoint);
    } else {
        steering = movePoint;
    }

    throttle = kThrottle;
    if (hasFixedHeading(viewAngle)) {
        // wantsToFire compares the aim with this heading. Returning here also keeps the throttle
        // at kThrottle, however near the steering point is.
        moveDir = fixedHeading(viewAngle);
        return;
    }
    moveDir = vec3Sub(steering, pos);
    // Measured before normalising, which would lose how near the point is; under 1 unit the owner
    // stands still.
    const float length = std::sqrt(vec3LengthSq(moveDir));
    if (length < throttle || length < 1.0f) throttle = 0.0f;
    vec3Normalize(moveDir);
}

bool AICharacterController::wantsToFire() {
    // The flag itself is cleared, so code that reads fireRequested directly afterwards sees the
    // refusal too.
    if (fireRequested && hasFixedHeading(viewAngle) && unitAngleDegrees(vec3Dot(aim, moveDir)) > 45.0f)
        fireRequested = 0;
    return fireRequested != 0;
}
