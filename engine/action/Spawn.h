// Runs actions at the same time; lasts as long as the longest one.
#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Spawn : public ActionInterval {
  public:
    // Autoreleased; null entries are skipped.
    template <typename... A>
    static Spawn* create(A... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Spawn* clone() const override;
    const char* typeName() const override { return "Spawn"; }

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

}  // namespace engine
