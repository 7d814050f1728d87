#pragma once

#include "progress/attempt_store.h"

#include <QString>

// Whether the last finished quiz could be recorded, remembered in the settings store
// so that the next start can say that progress tracking is paused, and why.
namespace zelto {

// Remembers why the quiz was not recorded, or forgets an earlier pause once one is
// recorded again (an attempt kept locally for the server counts as recorded).
void remember_record_outcome(const record_outcome& outcome);

// "Progress tracking is paused: <why>" while the last quiz could not be recorded;
// "" otherwise.
QString tracking_paused_notice();

} // namespace zelto
