#pragma once

#include <QByteArray>
#include <QString>

namespace zelto {

// Makes the study saver the desktop's screen saver. The companion program
// "zelto_study_saver" (beside this program or on the search path) starts this
// program in study-saver mode from the settings "which_test" and "where_test",
// which the caller saves first. Where xscreensaver keeps its settings in
// ~/.xscreensaver, the companion is added to (or replaced in) its list of programs
// and selected; otherwise a message says what is missing.
void install_study_saver();

// The companion program beside this program, else on the search path; "" if none.
QString find_study_saver_launcher();

// The xscreensaver settings text with a "zelto_study_saver" entry that runs
// `command` in its "programs:" list (an earlier entry of ours is replaced), "mode:"
// set to "one" and "selected:" to that entry. Everything else is kept as it was.
QByteArray with_study_saver_selected(const QByteArray& settings, const QByteArray& command);

} // namespace zelto
