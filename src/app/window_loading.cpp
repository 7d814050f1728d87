/*
 * Creates every program window, registers it in the forms registry under its name, and only then
 * runs its load step. Registering first means any signals the load emits are already connected by
 * the navigator. Most functions unload an earlier window of the same name first, so each call gets
 * a fresh one. The exceptions are the two viewers, which are reused, and the set-up window, which
 * is reused except for a retake. The answer window lives only for one modal run and is unloaded on
 * return.
 */
#include "app/window_loading.h"

#include "app/ui/about_window.h"
#include "app/ui/welcome_window.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "review/answer_page.h"
#include "review/ui/answer_window.h"
#include "review/ui/finalscore_window.h"
#include "review/ui/fitted_picture.h"
#include "review/ui/viewers.h"
#include "saver/ui/saver_host.h"
#include "saver/ui/security_window.h"
#include "setup/ui/pick_a_quiz_window.h"
#include "shell/basic_text.h"
#include "shell/error_log.h"
#include "shell/program_folders.h"
#include "shell/settings.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "shell/ui/loading_window.h"
#include "shell/ui/window_helpers.h"
#include "shell/ui/window_lifetime.h"
#include "shell/ui/window_placement.h"

namespace zelto {

namespace {

// A viewer already registered under the name is returned as it is. Otherwise a new one is created,
// registered and centred, but not shown.
template <class W> W* loaded_viewer(const QString& name) {
    if (auto* window = forms::get_as<W>(name)) {
        return window;
    }
    auto* window = new W;
    forms::set(name, window);
    center_form(window);
    return window;
}

// A fresh "Security" in one of its modes, loaded and not yet shown.
security_window* load_security(security_mode mode) {
    // Any earlier Security window is unloaded first, so the requested mode always applies to a new
    // window.
    forms::unload(forms::security);
    auto* window = new security_window(mode);
    forms::set(forms::security, window);
    window->load();
    return window;
}

void bring_up(QWidget* window) {
    // Raising and activating bring a reused viewer in front of other windows, and repaint draws it
    // at once, before control returns to the event loop.
    window->show();
    window->raise();
    window->activateWindow();
    window->repaint();
}

} // namespace

welcome_window* load_welcome() {
    auto* welcome = new welcome_window;
    // Registration comes before load because load emits signals, such as loading_window_wanted,
    // that must already be connected.
    forms::set(forms::welcome, welcome);
    welcome->load();
    return welcome;
}

void show_loading_notice() {
    auto* loading = new loading_window;
    forms::set(forms::loading, loading);
    center_form(loading);
    loading->show();
    loading->repaint();
}

void close_loading_notice() {
    forms::unload(forms::loading);
}

void show_about_window(QWidget* owner) {
    forms::unload(forms::about);
    auto* about = new about_window(owner);
    // exec blocks until the dialog closes, and the close then deletes it.
    about->setAttribute(Qt::WA_DeleteOnClose);
    forms::set(forms::about, about);
    about->exec();
}

pick_a_quiz_window* load_pick_a_quiz() {
    if (auto* loaded = forms::get_as<pick_a_quiz_window>(forms::pick_a_quiz)) {
        // A loaded window is reused unless a retake is pending and the window is not already in
        // its own load.
        if (quiz_state.retake_request <= 0 || loaded->loading()) {
            return loaded;
        }
        // A retake is started by the load: it always gets a fresh window (but the
        // question window that the retake opens finds the one that is loading).
        forms::unload(forms::pick_a_quiz);
    }
    auto* window = new pick_a_quiz_window;
    forms::set(forms::pick_a_quiz, window);
    // The window stays hidden while it loads, because this function must not show it.
    window->setVisible(false);
    window->load();
    return window;
}

quest_window* load_quest() {
    forms::unload(forms::quest);
    auto* window = new quest_window;
    forms::set(forms::quest, window);
    window->load();
    return window;
}

void show_answer_window(QWidget* /*owner: the window is modal to the whole program*/) {
    QString body;
    // The body is composed before the window exists. A failure leaves it empty, and the window is
    // still shown.
    ignore_failure([&] { body = compose_answer_body(); });

    forms::unload(forms::theanswer);
    auto* window = new answer_window;
    forms::set(forms::theanswer, window);
    window->load();
    window->set_wow_explanation_html(body);
    ignore_failure([&] { window->set_answer_web_link(web_link_in(body)); });
    ignore_failure([&] { place_window(window, setting::place_answer_window, test_info.part_number); });

    // Print mode 99 prints the page and hides the window without entering exec, so no dialog waits
    // for the student.
    if (quiz_state.print_mode == 99) {
        window->print_page();
        window->hide();
    } else {
        const window_in_use in_use(window);
        window->exec();
    }
    // The window is unloaded in both branches, so no answer window outlives this call.
    forms::unload(forms::theanswer);
}

void show_exhibit_viewer(const QString& file_name) {
    // A name that is empty after trimming opens nothing, and any viewer already open is left
    // unchanged.
    if (trim_blanks(file_name).isEmpty()) {
        return;
    }
    auto* window = loaded_viewer<exhibit_window>(forms::exhibit);
    ignore_failure([&] { bring_up(window); });
    ignore_failure([&] { window->text1()->navigate(program_folders.data_folder + file_name); });
}

void show_diagram_viewer(const QString& file_name) {
    if (trim_blanks(file_name).isEmpty()) {
        return;
    }
    auto* window = loaded_viewer<diagram_window>(forms::diagram);
    ignore_failure([&] { bring_up(window); });
    ignore_failure([&] { window->image1()->show_file(program_folders.data_folder + file_name); });
}

void close_viewers() {
    forms::unload(forms::diagram);
    forms::unload(forms::exhibit);
}

finalscore_window* load_finalscore_and_show() {
    forms::unload(forms::finalscore);
    auto* window = new finalscore_window;
    forms::set(forms::finalscore, window);
    window->load();
    window->show();
    return window;
}

void open_study_saver() {
    // The study saver goes into the saver host, while flash cards are shown as a plain window.
    show_in_saver_host(load_security(security_mode::study_saver));
}

void open_flash_cards() {
    load_security(security_mode::flash_cards)->show();
}

} // namespace zelto
