// Runs actions one after another. Each starts when the one before it ends,
// so a MoveTo later in the list moves from wherever the target then is;
// instant actions (CallFunc) run exactly when the sequence reaches them.
#pragma once

#include <vector>

#include "engine/action/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Sequence : public ActionInterval {
  public:
    // Autoreleased; null entries are skipped (so a trailing nullptr is fine).
    template <typename... A>
    static Sequence* create(A... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{actions...});
    }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Sequence* clone() const override;
    const char* typeName() const override { return "Sequence"; }
    std::size_t size() const { return actions_.size(); }

  private:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // cumulative end time of each action
    std::size_t current_ = 0;   // first action not yet finished
    bool currentStarted_ = false;
};

}  // namespace engine
