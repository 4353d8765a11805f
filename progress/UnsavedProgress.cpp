#include "progress/UnsavedProgress.h"

#include "platform/core/Time.h"
#include "progress/ProgressFile.h"

UnsavedProgress::~UnsavedProgress() {
  if (ProgressFile::unsaved()) ProgressFile::retryUnsaved();  // a last chance for the session's levels
}

void UnsavedProgress::animate(float) {
  if (!ProgressFile::unsaved()) return;
  // Real time, so a paused game keeps trying too.
  const double now = cc::Time::unscaledTime();
  if (now < nextTry_) return;
  nextTry_ = now + kRetryEvery;
  ProgressFile::retryUnsaved();
}
