// Placeholder: the question window is built by its own change.
#include "quiz/ui/quest_window.h"

#include "shell/ui/forms.h"

namespace zelto {

quest_window::quest_window(QWidget* parent) : QMainWindow(parent) { setObjectName(forms::quest); }
void quest_window::load() {}
void quest_window::show_quest() {}
void quest_window::end_the_test() {}
void quest_window::check_answer() {}
void quest_window::calculate_score() {}
void quest_window::show_answer() {}
void quest_window::HTML_Click(const QString&) {}
void quest_window::change_the_font(int) {}
void quest_window::set_wow_question_html(const QString&) {}
QPushButton* quest_window::next_button() const { return nullptr; }
html_view* quest_window::browser() const { return nullptr; }

quest_window* load_quest() {
    forms::unload(forms::quest);
    auto* window = new quest_window;
    forms::set(forms::quest, window);
    window->load();
    return window;
}
quest_window* loaded_quest() { return forms::get_as<quest_window>(forms::quest); }

} // namespace zelto
