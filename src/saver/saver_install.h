#pragma once

// Installing the study saver as the desktop's screen saver.
namespace zelto {

// Registers the program's study saver with the desktop's screen saver (the target
// was stored beforehand under "which_test" and "where_test"), or says clearly that
// this desktop has none.
void install_study_saver();

} // namespace zelto
