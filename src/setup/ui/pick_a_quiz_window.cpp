#include "setup/ui/pick_a_quiz_window.h"

#include "shell/ui/forms.h"
#include "shell/ui/window_helpers.h"

namespace zelto {

pick_a_quiz_window::pick_a_quiz_window(QWidget* parent) : QMainWindow(parent) {
    setObjectName(forms::pick_a_quiz);
    setWindowTitle(QStringLiteral("Start the QUIZ"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(46, 118, 171));
    setPalette(pal);
    setMinimumSize(twips(9780), twips(6795));
}

void pick_a_quiz_window::load() {}

void load_pick_a_quiz_and_show(QWidget* welcome) {
    forms::unload(forms::pick_a_quiz);
    auto* window = new pick_a_quiz_window;
    forms::set(forms::pick_a_quiz, window);
    window->setVisible(false);
    window->load();
    center_form(window);
    window->setVisible(true);
    if (welcome) {
        welcome->hide();
    }
}

} // namespace zelto
