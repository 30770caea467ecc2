// A flag that is set for as long as a scope runs: re-entrancy guards.
#pragma once

namespace ostrimar {

class ScopeFlag {
  public:
    explicit ScopeFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~ScopeFlag() { flag_ = false; }
    ScopeFlag(const ScopeFlag&) = delete;
    ScopeFlag& operator=(const ScopeFlag&) = delete;

  private:
    bool& flag_;
};

}  // namespace ostrimar
