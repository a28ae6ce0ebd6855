#include "engine/scene/ParticleSystem.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& file) {
    ParticleSystem* ps = createNode<ParticleSystem>();
    ps->file_ = file;
    ps->emitter_ = std::make_unique<ParticleEmitter>(ParticleEffectDef::fromFile(file));
    return ps;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    emitter_->setPosition(getPosition());
    scheduleUpdate();
}

void ParticleSystem::update(float dt) {
    // The emitter works in the parent's space, so a moved node leaves free
    // particles where they were born.
    emitter_->setPosition(getPosition());
    emitter_->update(dt);
    if (autoRemove_ && emitter_->isFinished() && getParent()) removeFromParent();
}

void ParticleSystem::draw(DrawList& out, const AffineTransform& world) {
    emitter_->appendQuads(out, world, getDisplayedOpacity(), getNodeToParentTransform().inverted());
}

}  // namespace engine
