// What an enemy wants, given the entity it is after: the four behaviours that turn the
// target into a move point, an aim point and a fire request (chase with a leash, guard,
// chase, idle), and the functor through which a controller calls the one it was made with.
//
// Every behaviour takes the same five arguments: the fire flag, the far flag, the move
// point and the aim point (all outputs) and the owner (world/ai/ai_driven_character.h).
// With no owner or no target it writes nothing; otherwise it starts from "stand still, hold
// fire". S, P and R below are the owner's sight radius, stop distance and attack range.
#pragma once

#include "engine/core/math.h"
#include "engine/core/types.h"

class AIDrivenCharacter;
class GameEntity;

/// d^2 = (dx^2 + dy^2) + dz^2 between two points, summed in that order.
float behaviourDistanceSq(const vec3& a, const vec3& b);

class AICharacterBehaviour {
public:
    /// Within sight (d^2 <= S^2): approach (d^2 >= P^2), aim, fire inside the attack range
    /// at a hostile living target. Beyond: in survival play the same at any distance;
    /// otherwise at twice the sight or more `far` is set.
    void chaseWithLeash(u8* fire, u8* far, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner);
    /// Never moves; within sight aims and fires as above.
    void guard(u8* fire, u8* far, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner);
    /// As chaseWithLeash within sight without the health test; nothing beyond.
    void chase(u8* fire, u8* far, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner);
    /// Writes nothing.
    void idle(u8* fire, u8* far, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner);

    /// The entity the controller is after; kept from step to step.
    GameEntity* target = nullptr;

private:
    // The within-sight case shared by the chasing behaviours.
    void approach(u8* fire, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner, float d2, bool testHealth);
};

/// A callable object (the base the controller holds).
class Functor {
public:
    virtual ~Functor() = default;
    virtual void operator()(u8* fire, u8* far, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner) = 0;
};

/// Calls one member function of one object with the call's five arguments.
template <class T>
class BehaviourFunctor : public Functor {
public:
    using Member = void (T::*)(u8*, u8*, vec3*, vec3*, AIDrivenCharacter*);
    BehaviourFunctor(T* object, Member member) : object_(object), member_(member) {}
    void operator()(u8* fire, u8* far, vec3* movePoint, vec3* aimPoint, AIDrivenCharacter* owner) override {
        (object_->*member_)(fire, far, movePoint, aimPoint, owner);
    }

private:
    T* object_;
    Member member_;
};
