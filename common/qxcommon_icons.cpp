// Icon locations: "path,index", split at the last comma.
#include "common/qxcommon.h"
#include "platform/icons.h"
#include "platform/text.h"

namespace {
// The index as a signed decimal: leading blanks and a sign allowed, nothing
// after the digits; 0 when it is not such a number or does not fit 32 bits.
int32_t IndexOf(const std::string& text) { return port::ParseInt32(text, {.blanks = " "}).value_or(0); }
}  // namespace

void TQXCommon::SplitIconLocation(const std::string& location) {
  size_t comma = location.rfind(',');
  if (comma == std::string::npos) {
    fileName_ = location;
    iconIndex_ = IndexOf(location);
  } else {
    fileName_ = location.substr(0, comma);
    iconIndex_ = IndexOf(location.substr(comma + 1));
  }
}

int32_t TQXCommon::GetIconCount(uintptr_t instance, const std::string& location) {
  SplitIconLocation(location);
  return ports_.icons ? ports_.icons->Count(instance, fileName_) : 0;
}

port::IconHandle TQXCommon::GetIconHandle(uintptr_t instance, const std::string& location) {
  SplitIconLocation(location);
  return ports_.icons ? ports_.icons->Extract(instance, fileName_, iconIndex_) : 0;
}
