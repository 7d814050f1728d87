#pragma once

#include <QString>

#include <optional>

// Every value the program keeps in the per-user settings store, named once: its
// application, section, key, default and the form its value is written in.
// Readers and writers name a setting and never spell its key.
namespace zelto {

enum class setting {
    // "zeltotest" / "stuff": the set-up window's saved options
    settings_saved,    // "saved" once Save Settings has run
    answer_when_wrong, // check-box values with the sign blank: " 0" / " 1"
    answer_when_right,
    timed_quiz,
    time_limit_minutes, // " 30"
    random_answers,
    random_questions,
    live_score,
    back_button,
    show_answer_count,
    radio_for_single,
    embed_media_player, // "0" / "1"
    student_name,       // upper case
    answer_place,       // "top" / "bottom"
    font_size,          // points
    font_name,
    mail_type, // "outlook" / "web"
    // "zeltotest" / "order"
    student_email,
    // "zelto" / the loaded exam's part number
    quizzes_completed,
    survey_done, // "yes" once the feedback page was opened
    // where the student left each window: "left top width height", " max" when maximised
    place_start_window,
    place_setup_window,
    place_question_window,
    place_answer_window,
    place_results_window,
    place_flash_cards,
    // "zelto_study_saver" / "settings"
    saver_answer_delay,  // seconds before the answers are shown
    saver_correct_delay, // seconds before the correct answers are marked
    saver_random_order,  // "0" / "1"
    saver_exam,          // the part number the screen-saver launcher starts
    saver_program,       // the program file the screen-saver launcher starts
    // "zelto" / "Progress"
    progress_database, // a shared server's address for the attempt records; "" = the local file
    paused_because,    // why the last quiz could not be recorded; "" while recording works
};

// How a number is written into the store.
enum class setting_form {
    text,
    sign_number,  // one blank before a non-negative number: " 1", " 30"
    plain_number, // digits only: "1", "12"
};

struct setting_entry {
    setting key;
    const char* application;
    const char* section; // nullptr: the loaded exam's part number, given by the caller
    const char* name;
    const char* default_value; // what a reader gets while the key is absent
    setting_form form;
};

// The row of a setting; every setting has exactly one.
const setting_entry& setting_info(setting key);

// The default of a setting that holds a whole number, as a number.
int default_number(setting key);

// The stored text, or the setting's default while it is absent.
QString get_setting(setting key);
// Stores the text exactly as given. Returns why the store could not keep it (in
// plain words), or nothing when it did.
std::optional<QString> save_setting(setting key, const QString& value);
// Stores the text at once for this program and writes the file a moment later
// (save_setting_later in settings_store.h).
void save_setting_later(setting key, const QString& value);
// Stores a number in the setting's form (sign_number: " 7"; plain_number: "7").
std::optional<QString> save_number_setting(setting key, double value);

// The same for the settings kept per exam, in the section named by the exam's part
// number. Naming a setting of the other kind to either set throws std::logic_error.
QString get_exam_setting(setting key, const QString& part_number);
std::optional<QString> save_exam_setting(setting key, const QString& part_number, const QString& value);
std::optional<QString> save_exam_number_setting(setting key, const QString& part_number, double value);

} // namespace zelto
