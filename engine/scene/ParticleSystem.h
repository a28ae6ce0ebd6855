// A particle effect in the scene: runs an emitter from a definition file and
// draws its particles around the node's position.
#pragma once

#include <memory>
#include <string>

#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/Node.h"

namespace engine {

class ParticleSystem : public Node {
  public:
    // Loads the definition `file` through the search paths (an unreadable file logs
    // one line and gives an effect that shows nothing). Autoreleased; never null.
    static ParticleSystem* create(const std::string& file);

    // Removes the node from its parent once the effect has finished.
    void setAutoRemoveOnFinish(bool on) { autoRemove_ = on; }
    bool isAutoRemoveOnFinish() const { return autoRemove_; }
    void stopSystem() { emitter_->stop(); }
    void resetSystem() { emitter_->reset(); }
    bool isActive() const { return emitter_->isActive(); }
    bool isFinished() const { return emitter_->isFinished(); }
    void setStartColor(Color4F c) { emitter_->setStartColor(c); }
    void setEndColor(Color4F c) { emitter_->setEndColor(c); }
    void setStartColorVariance(Color4F c) { emitter_->setStartColorVariance(c); }
    void setEndColorVariance(Color4F c) { emitter_->setEndColorVariance(c); }
    const std::string& getFileName() const { return file_; }
    ParticleEmitter& emitter() { return *emitter_; }

    void onEnter() override;
    void update(float dt) override;
    void draw(DrawList& out, const AffineTransform& world) override;
    const char* typeName() const override { return "ParticleSystem"; }

    ParticleSystem() = default;

  private:
    std::unique_ptr<ParticleEmitter> emitter_;
    std::string file_;
    bool autoRemove_ = false;
};

}  // namespace engine
