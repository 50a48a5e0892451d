/*
 * Supplies the base behaviour of render objects: setters store plain copies, and the remaining
 * operations have no effect.
 */
#include "engine/render/drawable.h"

Drawable::~Drawable() = default;

void Drawable::update() {}

void Drawable::draw() {}

void Drawable::setPosition(const vec3& p) { position_ = p; }

void Drawable::unusedTwoArguments(int, int) {}

void Drawable::setDrawOffset(const vec3& offset) { drawOffset_ = offset; }

bool Drawable::unusedQuery() { return true; }
