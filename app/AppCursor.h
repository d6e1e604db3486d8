// The application-wide hourglass cursor of a downloading action.
#pragma once

#include "retrieval/FetchSequence.h"

// Shows the hourglass on request and sets the default cursor back when told,
// or at the latest when the action ends, also by an error.
class TAppCursor : public TBusyCursor {
 public:
  TAppCursor() = default;
  ~TAppCursor() override { Default(); }
  TAppCursor(const TAppCursor&) = delete;
  TAppCursor& operator=(const TAppCursor&) = delete;

  void Hourglass() override;
  void Default() override;

 private:
  bool shown_ = false;
};
