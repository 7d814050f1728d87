/*
 * Moves the set-up window's option values between a quiz_options value and the settings store. The
 * restore at load takes two calls: restore_first_options reads the saved flag, which decides
 * whether restore_saved_options reads the rest. Each restore statement runs through the caller's
 * logged_steps, so a bad value fails only its own step. save_settings turns store failures into
 * settings_write_error through write and write_number, keeps the first cause and reports it in one
 * message. The presets change only the value in memory.
 */
#include "setup/option_settings.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "shell/basic_text.h"
#include "shell/error_log.h"
#include "shell/run_error.h"
#include "shell/services.h"
#include "shell/settings.h"

namespace zelto {

namespace {

// A value the settings store could not keep; its cause is in plain words.
class settings_write_error : public run_error {
  public:
    // The cause is kept apart from the full message, because the student's message quotes the
    // cause alone.
    explicit settings_write_error(const QString& cause)
        : run_error(error_number::path_file_access,
                    standard_error_description(error_number::path_file_access) + QStringLiteral(": ") +
                        cause),
          cause_(cause) {}
    const QString& cause() const { return cause_; }

  private:
    QString cause_;
};

void write(setting key, const QString& value) {
    // A returned text means the store failed to keep the value; nullopt means success.
    if (const std::optional<QString> failure = save_setting(key, value)) {
        throw settings_write_error(*failure);
    }
}
void write_number(setting key, double value) {
    if (const std::optional<QString> failure = save_number_setting(key, value)) {
        throw settings_write_error(*failure);
    }
}

constexpr int invalid_property_value = 380;

} // namespace

// Examples: 1.0 gives 1, while 0.5 or -1 throws. The radio box's -1 must therefore be mapped
// before it reaches this check.
int check_box_value(double value) {
    if (value != 0 && value != 1) {
        throw run_error(invalid_property_value, QStringLiteral("Invalid property value"));
    }
    return static_cast<int>(value);
}

restored_values restore_first_options(quiz_options& boxes, const logged_steps& step) {
    restored_values values;
    step([&] {
        quiz_state.student_name = get_setting(setting::student_name);
        // Copied only after the read succeeds, so a failed step leaves values.student_name empty.
        values.student_name = quiz_state.student_name;
    });
    step([&] { values.saved_flag = get_setting(setting::settings_saved); });
    step([&] { test_info.put_answer = get_setting(setting::answer_place); });
    step([&] {
        boxes.show_answer_count =
            static_cast<int16>(check_box_value(strict_number(get_setting(setting::show_answer_count))));
    });
    step([&] {
        quiz_state.options.embed_media_player = whole_number_value(get_setting(setting::embed_media_player));
    });
    step([&] {
        // Only text that is exactly "1" after trimming ticks the box, which uses -1 for ticked.
        const bool ticked = trim_blanks(get_setting(setting::radio_for_single)) == QLatin1String("1");
        boxes.radio_for_single = ticked ? -1 : 0;
        quiz_state.options.radio_for_single = boxes.radio_for_single;
    });
    return values;
}

void restore_saved_options(quiz_options& boxes, const QString& saved_flag, const logged_steps& step) {
    // The comparison is case-sensitive, so any other flag skips the whole second part.
    if (saved_flag != QLatin1String("saved")) {
        return;
    }
    step([&] {
        boxes.minutes = trim_blanks(number_text(numeric_value(get_setting(setting::time_limit_minutes))));
    });
    // Each box is its own step, so one bad stored value still lets the other boxes restore.
    const auto restore_box = [&](int16& box, setting key) {
        step([&] { box = static_cast<int16>(check_box_value(whole_number_value(get_setting(key)))); });
    };
    restore_box(boxes.timed, setting::timed_quiz);
    restore_box(boxes.show_when_wrong, setting::answer_when_wrong);
    restore_box(boxes.show_when_right, setting::answer_when_right);
    restore_box(boxes.random_questions, setting::random_questions);
    restore_box(boxes.random_answers, setting::random_answers);
    restore_box(boxes.back_button, setting::back_button);
    restore_box(boxes.live_score, setting::live_score);
    step([&] {
        // Comes from quiz_state as restore_first_options left it, not from the store. A value
        // other than 0 or 1 fails this step.
        boxes.embed_media_player = static_cast<int16>(check_box_value(quiz_state.options.embed_media_player));
    });
}

void save_settings(const quiz_options& boxes) {
    // A step that fails is skipped; the first value the store could not keep is logged
    // and the student is told instead of being told that the settings were saved.
    std::optional<QString> failure;
    // settings_write_error is caught before run_error because it derives from it. Only the first
    // store failure is logged. Other run_errors are skipped silently, other standard exceptions
    // are logged as internal failures, and the remaining saves go on either way.
    const auto save = [&failure](auto&& step) {
        try {
            step();
        } catch (const settings_write_error& e) {
            if (!failure) {
                failure = e.cause();
                log_error(QStringLiteral("save_settings()"), QStringLiteral("pick_a_quiz"), e);
            }
        } catch (const run_error&) {
        } catch (const std::exception& fault) {
            log_internal_failure(source_location::current(), fault);
        }
    };
    const auto box = [&save](setting key, int value) { save([&] { write_number(key, value); }); };
    // Writing the flag first is what makes the next load run restore_saved_options.
    save([] { write(setting::settings_saved, QStringLiteral("saved")); });
    box(setting::answer_when_wrong, boxes.show_when_wrong);
    box(setting::answer_when_right, boxes.show_when_right);
    box(setting::timed_quiz, boxes.timed);
    save([&] {
        // A box that does not hold a number is skipped.
        write_number(setting::time_limit_minutes, strict_number(boxes.minutes));
    });
    box(setting::random_answers, boxes.random_answers);
    box(setting::random_questions, boxes.random_questions);
    box(setting::live_score, boxes.live_score);
    box(setting::back_button, boxes.back_button);
    box(setting::show_answer_count, boxes.show_answer_count);
    // Ticked (-1) is stored as 1 and anything else as 0, which keeps the stored value valid for
    // check_box_value.
    box(setting::radio_for_single, boxes.radio_for_single == -1 ? 1 : 0);
    box(setting::embed_media_player, boxes.embed_media_player);
    // If this read fails, quiz_state.font_size keeps its earlier value for the next step.
    save([] { quiz_state.font_size = whole_number_value(get_setting(setting::font_size)); });
    save([] {
        // A size of zero or less is replaced by the setting's default text.
        if (quiz_state.font_size > 0) {
            write_number(setting::font_size, quiz_state.font_size);
        } else {
            write(setting::font_size, QString::fromLatin1(setting_info(setting::font_size).default_value));
        }
    });
    // The student sees one message either way, naming only the first cause.
    services().dialogs().message(failure ? QStringLiteral("Your settings could not be saved: ") + *failure +
                                               QStringLiteral(".")
                                         : QStringLiteral("User Settings have been saved."),
                                 buttons::ok);
}

// Both presets set the same eight fields and differ only in the values.
void apply_learning_mode(quiz_options& boxes) {
    boxes.minutes = QStringLiteral("30");
    boxes.timed = 0;
    boxes.show_when_wrong = 1;
    boxes.show_when_right = 0;
    boxes.random_questions = 1;
    boxes.random_answers = 1;
    boxes.live_score = 1;
    boxes.back_button = 1;
}

void apply_simulator_mode(quiz_options& boxes) {
    boxes.minutes = QStringLiteral("60");
    boxes.timed = 1;
    boxes.show_when_wrong = 0;
    boxes.show_when_right = 0;
    boxes.random_questions = 1;
    boxes.random_answers = 1;
    boxes.back_button = 0;
    boxes.live_score = 0;
}

// Example: position 170 gives "30", and position 0 gives "200".
QString minutes_for_scroll_position(int position) {
    return QString::number(200 - position);
}

} // namespace zelto
