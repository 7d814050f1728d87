/*
 * Maps each setting enum value to where it is stored: the application name, section, key, default
 * text and number form, held in setting_table and indexed by the enum value. The public functions
 * look up the row, check whether the setting is kept per exam (a null section) against whether the
 * caller gave a part number, and hand plain strings to the store's string-keyed get_setting,
 * save_setting and save_setting_later. Numbers are turned into text by number_text and, in
 * plain_number rows, trimmed of blanks.
 */
#include "shell/settings.h"

#include "shell/basic_text.h"
#include "shell/settings_store.h"

#include <array>
#include <stdexcept>

namespace zelto {

namespace {

// These names are shared by many rows below.
constexpr const char* zeltotest = "zeltotest";
constexpr const char* stuff = "stuff";
constexpr const char* saver = "zelto_study_saver";
constexpr const char* saver_section = "settings";
// A null section marks a per-exam row, whose section is the exam's part number given at call time.
constexpr const char* per_exam = nullptr;

using form = setting_form;

// In the order of the enum; the check below keeps them in step.
constexpr std::array setting_table{
    setting_entry{setting::settings_saved, zeltotest, stuff, "savesettings", "", form::text},
    setting_entry{setting::answer_when_wrong, zeltotest, stuff, "answerwhenwrong", "", form::sign_number},
    setting_entry{setting::answer_when_right, zeltotest, stuff, "answerwhenright", "", form::sign_number},
    setting_entry{setting::timed_quiz, zeltotest, stuff, "timedtest", "", form::sign_number},
    setting_entry{setting::time_limit_minutes, zeltotest, stuff, "timedminutes", "", form::sign_number},
    setting_entry{setting::random_answers, zeltotest, stuff, "randomanswers1", "", form::sign_number},
    setting_entry{setting::random_questions, zeltotest, stuff, "randomquestions1", "", form::sign_number},
    setting_entry{setting::live_score, zeltotest, stuff, "scoregraph1", "", form::sign_number},
    setting_entry{setting::back_button, zeltotest, stuff, "backb", "", form::sign_number},
    setting_entry{setting::show_answer_count, zeltotest, stuff, "show#answers", "", form::sign_number},
    setting_entry{setting::radio_for_single, zeltotest, stuff, "radio", "1", form::sign_number},
    setting_entry{setting::embed_media_player, zeltotest, stuff, "EmbedWM", "0", form::plain_number},
    setting_entry{setting::student_name, zeltotest, stuff, "studentname", "STUDENT", form::text},
    setting_entry{setting::answer_place, zeltotest, stuff, "putanswer", "top", form::text},
    setting_entry{setting::font_size, zeltotest, stuff, "savedfont", "12", form::plain_number},
    setting_entry{setting::font_name, zeltotest, stuff, "savedfontname", "Times New Roman", form::text},
    setting_entry{setting::mail_type, zeltotest, stuff, "mailtype", "outlook", form::text},
    setting_entry{setting::student_email, zeltotest, "order", "email", "", form::text},
    setting_entry{setting::quizzes_completed, "zelto", per_exam, "num_times", "0", form::plain_number},
    setting_entry{setting::survey_done, "zelto", per_exam, "survey_done", "no", form::text},
    setting_entry{setting::place_start_window, "zelto", per_exam, "place_welcome", "", form::text},
    setting_entry{setting::place_setup_window, "zelto", per_exam, "place_pick_a_quiz", "", form::text},
    setting_entry{setting::place_question_window, "zelto", per_exam, "place_quest", "", form::text},
    setting_entry{setting::place_answer_window, "zelto", per_exam, "place_theanswer", "", form::text},
    setting_entry{setting::place_results_window, "zelto", per_exam, "place_finalscore", "", form::text},
    setting_entry{setting::place_flash_cards, "zelto", per_exam, "place_flash_cards", "", form::text},
    setting_entry{setting::saver_answer_delay, saver, saver_section, "aspeed", "3", form::plain_number},
    setting_entry{setting::saver_correct_delay, saver, saver_section, "cspeed", "6", form::plain_number},
    setting_entry{setting::saver_random_order, saver, saver_section, "RandQuestions", "0",
                  form::plain_number},
    setting_entry{setting::saver_exam, saver, saver_section, "which_test", "", form::text},
    setting_entry{setting::saver_program, saver, saver_section, "where_test", "", form::text},
    setting_entry{setting::progress_database, "zelto", "Progress", "progress_database", "", form::text},
    setting_entry{setting::paused_because, "zelto", "Progress", "paused_because", "", form::text},
};

// Checked at compile time: each row's key must equal its index, so a row added out of place fails
// the build.
constexpr bool table_in_enum_order() {
    for (std::size_t i = 0; i < setting_table.size(); ++i) {
        if (static_cast<std::size_t>(setting_table[i].key) != i) {
            return false;
        }
    }
    // The row count must match the enum's size; this relies on paused_because being the last
    // enumerator, so a new enumerator without a row fails too.
    return static_cast<std::size_t>(setting::paused_because) + 1 == setting_table.size();
}
static_assert(table_in_enum_order(), "one row per setting, in the order of the enum");

// The section of a setting, checked against the kind the caller asked for.
QString section_of(const setting_entry& entry, const QString* part_number) {
    const bool kept_per_exam = entry.section == per_exam;
    // A mismatch throws logic_error, e.g. get_setting(setting::quizzes_completed) with no part
    // number throws "the setting \"num_times\" is kept per exam".
    if (kept_per_exam != (part_number != nullptr)) {
        throw std::logic_error(std::string("the setting \"") + entry.name +
                               (kept_per_exam ? "\" is kept per exam" : "\" is not kept per exam"));
    }
    // For a per-exam row, the part number itself becomes the section name.
    return kept_per_exam ? *part_number : QString::fromLatin1(entry.section);
}

// The row's default text goes to the store along with the location.
QString read(setting key, const QString* part_number) {
    const setting_entry& entry = setting_info(key);
    return get_setting(QString::fromLatin1(entry.application), section_of(entry, part_number),
                       QString::fromLatin1(entry.name), QString::fromLatin1(entry.default_value));
}

// The store's result is passed back unchanged.
std::optional<QString> write(setting key, const QString* part_number, const QString& value) {
    const setting_entry& entry = setting_info(key);
    return save_setting(QString::fromLatin1(entry.application), section_of(entry, part_number),
                        QString::fromLatin1(entry.name), value);
}

QString number_in_form(setting key, double value) {
    const QString text = number_text(value);
    // sign_number rows keep number_text's text exactly, blanks included; plain_number rows have
    // their blanks trimmed.
    return setting_info(key).form == setting_form::sign_number ? text : trim_blanks(text);
}

} // namespace

const setting_entry& setting_info(setting key) {
    // at() throws std::out_of_range for a value outside the table, such as one cast from a bad
    // integer.
    return setting_table.at(static_cast<std::size_t>(key));
}

int default_number(setting key) {
    // The row's default text is parsed strictly and rounded half to even into a 16-bit integer;
    // "12" gives 12.
    return to_int16_half_even(strict_number(QString::fromLatin1(setting_info(key).default_value)));
}

// A null part number says the setting is not kept per exam, so a per-exam key throws here.
QString get_setting(setting key) {
    return read(key, nullptr);
}

std::optional<QString> save_setting(setting key, const QString& value) {
    return write(key, nullptr, value);
}

// Goes through the same per-exam check as the immediate save, then hands the write to the store's
// deferred saver.
void save_setting_later(setting key, const QString& value) {
    const setting_entry& entry = setting_info(key);
    save_setting_later(QString::fromLatin1(entry.application), section_of(entry, nullptr),
                       QString::fromLatin1(entry.name), value);
}

// The number is written in the form its row asks for.
std::optional<QString> save_number_setting(setting key, double value) {
    return write(key, nullptr, number_in_form(key, value));
}

// The part number is passed by address; being non-null is what marks the call as per exam.
QString get_exam_setting(setting key, const QString& part_number) {
    return read(key, &part_number);
}

std::optional<QString> save_exam_setting(setting key, const QString& part_number, const QString& value) {
    return write(key, &part_number, value);
}

std::optional<QString> save_exam_number_setting(setting key, const QString& part_number, double value) {
    return write(key, &part_number, number_in_form(key, value));
}

} // namespace zelto
