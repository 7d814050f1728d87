// The question window's menu bar: printing, ending the quiz, fonts, options, answer
// placement, feedback mail and help.
#include "content/records.h"
#include "quiz/live_score.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "shell/basic_text.h"
#include "shell/document_helpers.h"
#include "shell/error_log.h"
#include "shell/progress_links.h"
#include "shell/services.h"
#include "shell/settings.h"
#include "shell/ui/window_lifetime.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>

namespace zelto {

namespace {

// Shared by choose_web_mail and change_email_address, so both input boxes read the same.
const QString email_prompt = QStringLiteral("Please Enter your Email Address.");
const QString web_mail_title = QStringLiteral("Web Based Mail");

// Index 0 is a placeholder so that menu indices 1 to 6 in size_actions_ and choose_size line up
// directly with this table: index 3 gives size 12 and index 6 gives 20.
constexpr int menu_sizes[] = {0, 8, 10, 12, 14, 18, 20};
// Index 0 is likewise a placeholder. Index 1 is the fallback font that restore_font_marks and
// choose_font use, and index 2 is the only other choice.
const char* const menu_fonts[] = {"", "Times New Roman", "Arial"};

// The object name is set apart from the title, which carries the & access-key marker shown as an
// underline.
QMenu* named_menu(QMenuBar* bar, const QString& name, const QString& title) {
    QMenu* menu = bar->addMenu(title);
    menu->setObjectName(name);
    return menu;
}

// Menu items are unchecked when created, so a checkable item starts off until something checks it.
QAction* named_action(QMenu* menu, const QString& name, const QString& caption, bool checkable = false) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    action->setCheckable(checkable);
    return action;
}

QString stored_email() {
    return get_setting(setting::student_email);
}

void store_email(const QString& email) {
    save_setting(setting::student_email, email);
}

// Toggles a 0/1 option and the check mark that shows it.
void toggle_option(int16& option, QAction* mark) {
    // Any value other than 1 becomes 1. A stored 0 turns the option on, and an unexpected value
    // such as 99 also turns it on at the first click rather than off.
    option = option == 1 ? 0 : 1;
    mark->setChecked(option == 1);
}

} // namespace

// Builds the File, Format Font, Options, Email Settings, Review, History and Help menus, in that
// order along the bar. It fills font_actions_[1..2] and size_actions_[1..6], which
// restore_font_marks, choose_font and choose_size index directly. build_menus must therefore run
// before any of them.
void quest_window::build_menus() {
    QMenuBar* bar = menuBar();

    QMenu* file = named_menu(bar, QStringLiteral("menu_file"), QStringLiteral("F&ile"));
    connect(named_action(file, QStringLiteral("menu_printquestion"), QStringLiteral("&Print Question")),
            &QAction::triggered, this, &quest_window::print_question);
    connect(named_action(file, QStringLiteral("menu_quittest"), QStringLiteral("&End and Grade This Quiz")),
            &QAction::triggered, this, &quest_window::quit_test);
    file->addSeparator();
    connect(named_action(file, QStringLiteral("menu_exit"), QStringLiteral("E&xit Program")),
            &QAction::triggered, this, &quest_window::exit_program);

    QMenu* font = named_menu(bar, QStringLiteral("menu_fontsize"), QStringLiteral("For&mat Font"));
    for (int i = 1; i <= 2; ++i) {
        font_actions_[i] = named_action(font, QStringLiteral("menufont_%1").arg(i),
                                        QString::fromLatin1(menu_fonts[i]), true);
        // i is captured by value, so each item passes its own index. For example, the third size
        // item calls choose_size(3).
        connect(font_actions_[i], &QAction::triggered, this, [this, i] { choose_font(i); });
    }
    font->addSeparator();
    for (int i = 1; i <= 6; ++i) {
        size_actions_[i] = named_action(font, QStringLiteral("menusize_%1").arg(i),
                                        QStringLiteral("Size %1").arg(menu_sizes[i]), true);
        connect(size_actions_[i], &QAction::triggered, this, [this, i] { choose_size(i); });
    }
    font->addSeparator();
    connect(named_action(font, QStringLiteral("mnuSavefont"), QStringLiteral("Save Current Font Settings")),
            &QAction::triggered, this, &quest_window::save_font_settings);

    QMenu* options = named_menu(bar, QStringLiteral("menu_options"), QStringLiteral("&Options"));
    show_wrong_action_ = named_action(options, QStringLiteral("menu_showwrong"),
                                      QStringLiteral("Show Answer when Wrong"), true);
    show_right_action_ = named_action(options, QStringLiteral("menu_showright"),
                                      QStringLiteral("Show Answer when Right"), true);
    show_count_action_ = named_action(options, QStringLiteral("menu_shownumanswer"),
                                      QStringLiteral("Show # of Answers"), true);
    back_button_action_ =
        named_action(options, QStringLiteral("menu_backbutton"), QStringLiteral("Back Button"), true);
    embed_player_action_ = named_action(options, QStringLiteral("mnuEmbed"),
                                        QStringLiteral("Embed Media Player (for online tutor)"), true);
    // The placement items are independent checkable actions rather than an exclusive group, so
    // choose_answer_place keeps them opposite by hand.
    QMenu* placement = options->addMenu(QStringLiteral("When Showing Answer"));
    placement->setObjectName(QStringLiteral("mnu_show_answer"));
    answer_at_top_action_ = named_action(placement, QStringLiteral("mnu_answer_at_top"),
                                         QStringLiteral("Put Correct Answer near top"), true);
    answer_at_bottom_action_ = named_action(placement, QStringLiteral("mnu_answer_at_bottom"),
                                            QStringLiteral("Put Correct Answer near bottom"), true);
    // Top starts marked here, whatever placement the settings hold.
    answer_at_top_action_->setChecked(true);
    connect(show_wrong_action_, &QAction::triggered, this, &quest_window::toggle_show_wrong);
    connect(show_right_action_, &QAction::triggered, this, &quest_window::toggle_show_right);
    connect(show_count_action_, &QAction::triggered, this, &quest_window::toggle_show_count);
    connect(back_button_action_, &QAction::triggered, this, &quest_window::toggle_back_button);
    connect(embed_player_action_, &QAction::triggered, this, &quest_window::toggle_embed);
    connect(answer_at_top_action_, &QAction::triggered, this, [this] { choose_answer_place(true); });
    connect(answer_at_bottom_action_, &QAction::triggered, this, [this] { choose_answer_place(false); });

    QMenu* mail = named_menu(bar, QStringLiteral("mnu_emailsettings"), QStringLiteral("Email Se&ttings"));
    // The two mail items are not grouped either. choose_outlook_mail and choose_web_mail set both
    // marks each time, and restore_mail_marks does the same from the stored setting.
    desktop_mail_action_ =
        named_action(mail, QStringLiteral("mnu_outlookexpress"), QStringLiteral("Outlook (Express)"), true);
    web_mail_action_ =
        named_action(mail, QStringLiteral("mnu_webmail"), QStringLiteral("Web Based Email"), true);
    mail->addSeparator();
    QAction* change_address =
        named_action(mail, QStringLiteral("mnu_changeemailadd"), QStringLiteral("Change Email Address"));
    connect(desktop_mail_action_, &QAction::triggered, this, &quest_window::choose_outlook_mail);
    connect(web_mail_action_, &QAction::triggered, this, &quest_window::choose_web_mail);
    connect(change_address, &QAction::triggered, this, &quest_window::change_email_address);

    // Built at this point so that Review sits between Email Settings and History on the bar.
    build_review_menu(bar);

    QMenu* history = named_menu(bar, QStringLiteral("mnu_history"), QStringLiteral("Histor&y"));
    QAction* progress = named_action(history, QStringLiteral("mnu_progress"), QStringLiteral("&Progress..."));
    progress->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+P")));
    // The link is looked up each time the item fires, not once while building. A link that is
    // still empty makes the item do nothing, and one set later still works.
    connect(progress, &QAction::triggered, this, [this] {
        if (progress_window_link()) {
            progress_window_link()(this);
        }
    });

    QMenu* help = named_menu(bar, QStringLiteral("menu_help"), QStringLiteral("&Help"));
    connect(named_action(help, QStringLiteral("menu_contents"), QStringLiteral("&Contents")),
            &QAction::triggered, this, [this] {
                // A help file that fails to open is dropped without a message.
                ignore_failure([this] { open_document(this, QStringLiteral("zelto.chm"), show_normal); });
            });
    connect(named_action(help, QStringLiteral("menu_about"), QStringLiteral("&About")), &QAction::triggered,
            this, [this] { ignore_failure([this] { emit about_requested(); }); });
}

// Loads font size and name from settings into quiz_state and checks the matching items. A size not
// in menu_sizes, such as 11, leaves every size unchecked but is kept. A name not in menu_fonts,
// including an empty one, is replaced by Times New Roman and saved back.
void quest_window::restore_font_marks() {
    quiz_state.font_size = whole_number_value(get_setting(setting::font_size));
    quiz_state.font_name = get_setting(setting::font_name);
    for (int i = 1; i <= 6; ++i) {
        size_actions_[i]->setChecked(menu_sizes[i] == quiz_state.font_size);
    }
    bool found = false;
    for (int i = 1; i <= 2; ++i) {
        const bool chosen = QString::fromLatin1(menu_fonts[i]) == quiz_state.font_name;
        font_actions_[i]->setChecked(chosen);
        found = found || chosen;
    }
    if (!found) {
        quiz_state.font_name = QStringLiteral("Times New Roman");
        save_setting(setting::font_name, quiz_state.font_name);
        font_actions_[1]->setChecked(true);
    }
}

// A stored mail type other than "outlook" or "web", including an empty one, leaves both marks as
// they already are.
void quest_window::restore_mail_marks() {
    quiz_state.mail_type = get_setting(setting::mail_type);
    if (quiz_state.mail_type == QLatin1String("outlook")) {
        desktop_mail_action_->setChecked(true);
        web_mail_action_->setChecked(false);
    } else if (quiz_state.mail_type == QLatin1String("web")) {
        desktop_mail_action_->setChecked(false);
        web_mail_action_->setChecked(true);
    }
}

// show_answer runs with print_mode set to 99, and print_mode is set to 1 after it. Each step is
// guarded on its own, so a failed show still resets the mode.
void quest_window::print_question() {
    const window_in_use in_use(this);
    ignore_failure([] { quiz_state.print_mode = 99; });
    ignore_failure([this] { show_answer(); });
    ignore_failure(
        [] { quiz_state.print_mode = 1; }); // the answer window is unloaded when show_answer returns
}

// Marked questions are offered first. If the student chooses to review them, or the window is
// unloaded while that box is open, the quiz does not end here.
void quest_window::quit_test() {
    const window_in_use in_use(this);
    if (review_marked_first(quiz_state.position) || !still_loaded()) {
        return;
    }
    // The answer marked on the question on display counts, as it would with Next.
    if (question_on_display()) {
        // Checked again after the box closes, because the event loop runs while it is open. During
        // that time Timer1 can end the quiz, or another path can start writing a page.
        if (!unanswered_confirmed() || !still_loaded() || !question_on_display()) {
            return;
        }
        // answering_ keeps Next, Back and the question map out while grading. ending_ makes
        // check_answer skip the answer window. The scope guard clears both on every return,
        // including the early one below.
        answering_ = true;
        ending_ = true;
        const auto answered = qScopeGuard([this] {
            answering_ = false;
            ending_ = false;
        });
        if (!grade_question_on_display()) {
            return;
        }
    }
    // One past the last question. end_the_test subtracts one, so a 20-question quiz goes to 21 and
    // then back to 20.
    quiz_state.position = static_cast<int16>(quiz_state.quiz_length + 1);
    end_the_test();
}

// Counts the questions still ungraded, including the one on display unless its status is already 1
// or 2. That question is subtracted because it is about to be graded. Example: 20 questions, 17
// graded and the current one new gives 20 - 17 - 1 = 2, so the box reads "2 questions are still
// unanswered".
bool quest_window::unanswered_confirmed() {
    int unanswered = quiz_state.quiz_length - tally_score().graded();
    const int16 on_display = question_table[quiz_state.current_slot].status;
    if (on_display != 1 && on_display != 2) {
        --unanswered; // graded now
    }
    // Zero or fewer means nothing is left unanswered, so no box is shown and the quiz ends.
    if (unanswered <= 0) {
        return true;
    }
    const QString text =
        unanswered == 1 ? QStringLiteral("1 question is still unanswered. End and grade the quiz anyway?")
                        : QStringLiteral("%1 questions are still unanswered. End and grade the quiz "
                                         "anyway?")
                              .arg(unanswered);
    return services().dialogs().message(text, buttons::yes_no, QStringLiteral("End and Grade This Quiz")) ==
           answer::yes;
}

// Yes ends the program with code 0. No returns to the quiz with nothing changed.
void quest_window::exit_program() {
    const window_in_use in_use(this);
    if (services().dialogs().message(QStringLiteral("Are you sure you want to exit the program?"),
                                     buttons::yes_no, QStringLiteral("Exit Program?")) == answer::yes) {
        services().end_program(0);
    }
}

// An index whose entry is empty falls back to Times New Roman. The name is saved at once, and the
// marks of both font items are reset.
void quest_window::choose_font(int index) {
    const window_in_use in_use(this);
    ignore_failure([index] {
        const QString caption = QString::fromLatin1(menu_fonts[index]);
        quiz_state.font_name = caption.isEmpty() ? QStringLiteral("Times New Roman") : caption;
    });
    ignore_failure([] { save_setting(setting::font_name, quiz_state.font_name); });
    for (int i = 1; i <= 2; ++i) {
        font_actions_[i]->setChecked(i == index);
    }
    // show_quest advances the position before building, so stepping back one rebuilds the same
    // question in the new font, for example 5 to 4 and back to 5. Nothing is graded on the way.
    quiz_state.position = static_cast<int16>(quiz_state.position - 1);
    show_quest();
}

// Same re-show as choose_font. The index must be 1 to 6, the range the size items pass.
void quest_window::choose_size(int index) {
    const window_in_use in_use(this);
    quiz_state.font_size = static_cast<int16>(menu_sizes[index]);
    ignore_failure([] { save_number_setting(setting::font_size, quiz_state.font_size); });
    for (int i = 1; i <= 6; ++i) {
        size_actions_[i]->setChecked(i == index);
    }
    quiz_state.position = static_cast<int16>(quiz_state.position - 1);
    show_quest();
}

// Writes both values as they stand in quiz_state. choose_font and choose_size already save on each
// choice, so this only repeats those saves.
void quest_window::save_font_settings() {
    ignore_failure([] { save_number_setting(setting::font_size, quiz_state.font_size); });
    ignore_failure([] { save_setting(setting::font_name, quiz_state.font_name); });
}

void quest_window::toggle_show_wrong() {
    toggle_option(quiz_state.options.show_when_wrong, show_wrong_action_);
}
void quest_window::toggle_show_right() {
    toggle_option(quiz_state.options.show_when_right, show_right_action_);
}
void quest_window::toggle_show_count() {
    toggle_option(quiz_state.options.show_answer_count, show_count_action_);
}
void quest_window::toggle_embed() {
    toggle_option(quiz_state.options.embed_media_player, embed_player_action_);
}

// Also shows or hides the Back button at once. show_quest only hides it when the option is 0, and
// never shows it.
void quest_window::toggle_back_button() {
    toggle_option(quiz_state.options.back_button, back_button_action_);
    back_button_->setVisible(quiz_state.options.back_button == 1);
}

// The placement is both saved in the settings and put into test_info.put_answer, so it applies to
// the current run without reloading.
void quest_window::choose_answer_place(bool top) {
    answer_at_top_action_->setChecked(top);
    answer_at_bottom_action_->setChecked(!top);
    const QString place = top ? QStringLiteral("top") : QStringLiteral("bottom");
    ignore_failure([&] { save_setting(setting::answer_place, place); });
    test_info.put_answer = place;
}

// The menu marks and quiz_state are updated even if saving the setting fails.
void quest_window::choose_outlook_mail() {
    desktop_mail_action_->setChecked(true);
    web_mail_action_->setChecked(false);
    ignore_failure([] { save_setting(setting::mail_type, QStringLiteral("outlook")); });
    quiz_state.mail_type = QStringLiteral("outlook");
}

// When no address is stored, the box is shown again and again until an address is typed. A
// cancelled box gives an empty text, which repeats the loop. An address that is already stored
// skips the box.
void quest_window::choose_web_mail() {
    const window_in_use in_use(this);
    desktop_mail_action_->setChecked(false);
    web_mail_action_->setChecked(true);
    ignore_failure([] { save_setting(setting::mail_type, QStringLiteral("web")); });
    ignore_failure([] {
        if (!stored_email().isEmpty()) {
            return;
        }
        QString email;
        while (email.isEmpty()) {
            email = services().dialogs().input(email_prompt, web_mail_title, QString()).value_or(QString());
        }
        store_email(email);
    });
    quiz_state.mail_type = QStringLiteral("web");
}

// The box opens with the stored address. Cancel or an empty answer keeps that address, which is
// then saved again unchanged.
void quest_window::change_email_address() {
    const window_in_use in_use(this);
    ignore_failure([] {
        const QString stored = stored_email();
        QString email = services().dialogs().input(email_prompt, web_mail_title, stored).value_or(QString());
        if (email.isEmpty()) {
            email = stored;
        }
        store_email(email);
    });
}

} // namespace zelto
