#pragma once

namespace vesnor {

// Sets a flag for a scope, also when the scope is left by an error.
class TFlagScope {
 public:
  TFlagScope(bool& Flag, bool Value) : Flag_(Flag), Old_(Flag) { Flag_ = Value; }
  ~TFlagScope() { Flag_ = Old_; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;

 private:
  bool& Flag_;
  bool Old_;
};

}  // namespace vesnor
