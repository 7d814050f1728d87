#pragma once

// The run log "testing.log": a diagnostic dump of the quiz the results window shows,
// written in three passes while the window loads. Numbers are in their print form.
namespace zelto {

// Creates the file anew: "Category Information", one line per category,
// "Question History" and the status of slots 0..1000.
void write_run_log_start();

// Appends "NUMBER WRONG: " with wrong_count, "Wrong Questions: " and wrong_list(0..1000).
void append_run_log_wrong_list();

// Appends "Correct Questions" and the slots of the asked questions answered right.
void write_correct_list();

} // namespace zelto
