/*
 * Loads and saves the set-up window's presentation options through the settings store, always
 * under one application name and one section, and fills a quiz_options from them. At load,
 * restore_first_options runs first and returns the saved flag that restore_saved_options needs;
 * each read there runs inside the caller's step, so a failing read leaves that option as it was
 * and the next step still runs. check_box_value guards every check-box value. save_settings writes
 * every option and reports only the first write the store refused, and the two presets overwrite a
 * fixed group of options in place.
 */
#include "setup/quiz_options.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "shell/basic_text.h"
#include "shell/error_log.h"
#include "shell/run_error.h"
#include "shell/services.h"
#include "shell/settings_store.h"

namespace zelto {

namespace {

const QString app = QStringLiteral("zeltotest");

// A value the settings store could not keep; its cause is in plain words.
class settings_write_error : public run_error {
  public:
    // Carries the path/file-access error number with the standard description plus the cause, and
    // keeps the cause alone so save_settings can put it in its message without the prefix.
    explicit settings_write_error(const QString& cause)
        : run_error(error_number::path_file_access,
                    standard_error_description(error_number::path_file_access) + QStringLiteral(": ") +
                        cause),
          cause_(cause) {}
    const QString& cause() const { return cause_; }

  private:
    QString cause_;
};
const QString section = QStringLiteral("stuff");

QString read(const QString& key, const QString& default_value) {
    return get_setting(app, section, key, default_value);
}
void write(const QString& key, const QString& value) {
    // save_setting hands back a failure text when the store refused the value; throwing it as this
    // type lets save_settings tell a refused write from any other failure.
    if (const std::optional<QString> failure = save_setting(app, section, key, value)) {
        throw settings_write_error(*failure);
    }
}

constexpr int invalid_property_value = 380;

} // namespace

// The comparison is exact on the double: 1.0 gives 1 and 0.0 gives 0, while 0.5, 2 or -1 throw
// run_error 380, which the surrounding step counts as failed.
int check_box_value(double value) {
    if (value != 0 && value != 1) {
        throw run_error(invalid_property_value, QStringLiteral("Invalid property value"));
    }
    return static_cast<int>(value);
}

restored_values restore_first_options(quiz_options& options, const logged_steps& step) {
    restored_values values;
    step([&] {
        // The name goes into quiz_state before it is copied out, so when the read throws,
        // values.student_name stays empty and the window knows not to fill its name box.
        quiz_state.student_name = read(QStringLiteral("studentname"), QStringLiteral("STUDENT"));
        values.student_name = quiz_state.student_name;
    });
    // The empty default makes an absent key give an empty flag, which restore_saved_options treats
    // as "not saved".
    step([&] { values.saved_flag = read(QStringLiteral("savesettings"), QString()); });
    step([&] { test_info.put_answer = read(QStringLiteral("putanswer"), QStringLiteral("top")); });
    step([&] {
        options.showhowmanyanswers =
            check_box_value(strict_number(read(QStringLiteral("show#answers"), QString())));
    });
    step([&] {
        quiz_state.embed_media_player =
            whole_number_value(read(QStringLiteral("EmbedWM"), QStringLiteral("0")));
    });
    step([&] {
        // Only the text "1", after blanks are trimmed, ticks the box: " 1 " ticks it, while "0",
        // "yes" or "2" clear it; radio_for_single follows as -1 when ticked and 0 when clear.
        const bool ticked =
            trim_blanks(read(QStringLiteral("radio"), QStringLiteral("1"))) == QLatin1String("1");
        options.chkRadio = ticked ? 1 : 0;
        quiz_state.radio_for_single = ticked ? -1 : 0;
    });
    return values;
}

void restore_saved_options(quiz_options& options, const QString& saved_flag, const logged_steps& step) {
    // The comparison is exact and case-sensitive, so "Saved" or " saved" skips every step below.
    if (saved_flag != QLatin1String("saved")) {
        return;
    }
    step([&] {
        // The stored minutes go through a number and back to text; trim_blanks removes the blank
        // number_text leaves for the sign.
        options.timeamount =
            trim_blanks(number_text(numeric_value(read(QStringLiteral("timedminutes"), QString()))));
    });
    // Each box is its own step, so one bad stored value (say 2) leaves only that box unchanged and
    // the rest still restore.
    const auto restore_box = [&](int& box, const char* key) {
        step([&] { box = check_box_value(whole_number_value(read(QString::fromLatin1(key), QString()))); });
    };
    restore_box(options.timeron, "timedtest");
    restore_box(options.answer_when_wrong, "answerwhenwrong");
    restore_box(options.answer_when_right, "answerwhenright");
    restore_box(options.random_questions, "randomquestions1");
    restore_box(options.random_answers, "randomanswers1");
    restore_box(options.backb, "backb");
    restore_box(options.scoregraph, "scoregraph1");
    // This depends on restore_first_options having already read embed_media_player; a stored value
    // other than 0 or 1 fails here and chkEmbed keeps its value.
    step([&] { options.chkEmbed = check_box_value(quiz_state.embed_media_player); });
}

void save_settings(const quiz_options& options) {
    // A step that fails is skipped; the first value the store could not keep is logged
    // and the student is told instead of being told that the settings were saved.
    std::optional<QString> failure;
    // Only the first settings_write_error is recorded and logged; later refusals and any other
    // std::exception are swallowed so the remaining writes still run.
    const auto save = [&failure](auto&& step) {
        try {
            step();
        } catch (const settings_write_error& e) {
            if (!failure) {
                failure = e.cause();
                log_error(QStringLiteral("save_settings()"), QStringLiteral("pick_a_quiz"), e);
            }
        } catch (const std::exception&) {
        }
    };
    const auto box = [&save](const char* key, int value) {
        save([&] { write(QString::fromLatin1(key), number_text(value)); });
    };
    // The flag is written first, so it is stored even when later writes fail, and the next load
    // then restores whatever values did get stored.
    save([] { write(QStringLiteral("savesettings"), QStringLiteral("saved")); });
    box("answerwhenwrong", options.answer_when_wrong);
    box("answerwhenright", options.answer_when_right);
    box("timedtest", options.timeron);
    save([&] {
        // A box that does not hold a number is skipped.
        write(QStringLiteral("timedminutes"), number_text(strict_number(options.timeamount)));
    });
    box("randomanswers1", options.random_answers);
    box("randomquestions1", options.random_questions);
    box("scoregraph1", options.scoregraph);
    box("backb", options.backb);
    box("show#answers", options.showhowmanyanswers);
    box("radio", options.chkRadio);
    // QString::number writes the value without the blank that number_text gives the other boxes.
    save([&] { write(QStringLiteral("EmbedWM"), QString::number(options.chkEmbed)); });
    save([] {
        // The font size is re-read from the store and written back, so an existing positive value
        // is kept; a stored "0" or a non-number reads as 0 and is replaced by "12".
        quiz_state.font_size = whole_number_value(read(QStringLiteral("savedfont"), QStringLiteral("12")));
    });
    save([] {
        write(QStringLiteral("savedfont"),
              quiz_state.font_size > 0 ? QString::number(quiz_state.font_size) : QStringLiteral("12"));
    });
    // A single message ends the save: the first refused write's cause when there was one,
    // otherwise the confirmation, even if some other step failed silently.
    services().dialogs().message(failure ? QStringLiteral("Your settings could not be saved: ") + *failure +
                                               QStringLiteral(".")
                                         : QStringLiteral("User Settings have been saved."),
                                 buttons::ok);
}

void apply_learning_mode(quiz_options& options) {
    // Learning mode: untimed with 30 minutes in the box, answers shown only when wrong, questions
    // and answers shuffled, live score graph and back button on.
    options.timeamount = QStringLiteral("30");
    options.timeron = 0;
    options.answer_when_wrong = 1;
    options.answer_when_right = 0;
    options.random_questions = 1;
    options.random_answers = 1;
    options.scoregraph = 1;
    options.backb = 1;
}

void apply_simulator_mode(quiz_options& options) {
    // Simulator mode: timed at 60 minutes, no answers shown either way, questions and answers
    // shuffled, back button and score graph off.
    options.timeamount = QStringLiteral("60");
    options.timeron = 1;
    options.answer_when_wrong = 0;
    options.answer_when_right = 0;
    options.random_questions = 1;
    options.random_answers = 1;
    options.backb = 0;
    options.scoregraph = 0;
}

QString minutes_for_scroll_position(int position) {
    // The bar runs 0 to 199, so position 170 gives "30", 0 gives "200" and 199 gives "1".
    return QString::number(200 - position);
}

} // namespace zelto
