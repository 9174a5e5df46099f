#pragma once
// One kind of reward the reward panel can offer. The panel asks every
// candidate IsEligible, then shows the chosen one and calls Initialize, and
// later calls Claim at most once; the subpanel calls onComplete when its
// claim animation has ended.
#include <functional>

#include "ui/panels/panel.hpp"

class RewardSubpanel : public Panel {
 public:
  using ClaimCallback = std::function<void()>;

  virtual bool IsEligible() = 0;
  virtual void Initialize() = 0;
  virtual void Claim(ClaimCallback onComplete) = 0;

 protected:
  RewardSubpanel() = default;
  RewardSubpanel(const RewardSubpanel&) = default;
};
