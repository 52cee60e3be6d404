/*
 * Builds resync errors: the message followed by the recovery hint.
 */
#include "textengine/TextErrors.h"

namespace vesnor {

EInternalError EInternalError::Resync(const std::string& Text) {
  return EInternalError(Text + TextMessages::ResyncSuffix);
}

}  // namespace vesnor
