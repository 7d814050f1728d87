// The question window's review tools: marking a question to come back to, the
// question map, and the offer to review marked questions before the quiz ends. A
// student who never marks a question and never opens the map sees nothing of them
// but the Review menu.
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "quiz/ui/question_map_window.h"
#include "shell/services.h"
#include "shell/ui/window_lifetime.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace zelto {

void quest_window::build_review_menu(QMenuBar* bar) {
    QMenu* review = bar->addMenu(QStringLiteral("Re&view"));
    review->setObjectName(QStringLiteral("menu_review"));
    mark_for_review_action_ = review->addAction(QStringLiteral("&Mark for Review"));
    mark_for_review_action_->setObjectName(QStringLiteral("mnu_mark_review"));
    mark_for_review_action_->setCheckable(true);
    mark_for_review_action_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
    connect(mark_for_review_action_, &QAction::triggered, this, &quest_window::set_marked_for_review);
    QAction* map = review->addAction(QStringLiteral("&Question Map..."));
    map->setObjectName(QStringLiteral("mnu_question_map"));
    map->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    connect(map, &QAction::triggered, this, &quest_window::open_question_map);

    // Under the score panel's QID: shown only while the question on display is marked.
    marked_flag_ = new QLabel(score_panel_);
    marked_flag_->setObjectName(QStringLiteral("marked_flag"));
    marked_flag_->setText(QStringLiteral("<span style=\"font-size:13pt; color:#e08a00\">\u2605</span><br>"
                                         "<span style=\"font-family:Arial; font-size:7pt; font-weight:bold\">"
                                         "MARKED</span>"));
    marked_flag_->setAlignment(Qt::AlignCenter);
    marked_flag_->setToolTip(QStringLiteral("This question is marked for review"));
    marked_flag_->setGeometry(0, 354, score_panel_->width(), 34);
    marked_flag_->hide();
}

void quest_window::show_review_mark() {
    const bool marked = review_marks_.is_marked(quiz_state.position);
    mark_for_review_action_->setChecked(marked);
    marked_flag_->setGeometry(0, 354, score_panel_->width(), 34);
    marked_flag_->setVisible(marked);
}

void quest_window::set_marked_for_review(bool marked) {
    if (quiz_state.position < 1 || quiz_state.position > quiz_state.quiz_length) {
        return;
    }
    review_marks_.set(quiz_state.position, marked);
    show_review_mark();
}

void quest_window::open_question_map() {
    if (showing_ || answering_ || quiz_state.position < 1 || quiz_state.position > quiz_state.quiz_length) {
        return;
    }
    auto* map = new question_map_window(question_map_cells(review_marks_), this);
    map->setAttribute(Qt::WA_DeleteOnClose);
    // The chosen question is shown once the map has closed.
    connect(map, &question_map_window::question_chosen, this, [this](int position) {
        QTimer::singleShot(0, this, [this, position] { go_to_question(position); });
    });
    map->open();
}

void quest_window::go_to_question(int position) {
    if (showing_ || answering_ || position < 1 || position > quiz_state.quiz_length ||
        position == quiz_state.position) {
        return;
    }
    if (quiz_state.options.back_button != 1 && position < quiz_state.position) {
        return; // without the Back button the quiz only goes forward
    }
    const window_in_use in_use(this);
    go_to_position_ = position;
    next_click();
    go_to_position_ = 0;
}

bool quest_window::review_marked_first(int from) {
    const int target = review_marks_.next_to_review(from, quiz_state.options.back_button == 1);
    if (target == 0) {
        return false;
    }
    const int count = static_cast<int>(review_marks_.positions().size());
    const QString text = count == 1
                             ? QStringLiteral("You marked 1 question for review. Review it before the quiz "
                                              "is graded?")
                             : QStringLiteral("You marked %1 questions for review. Review them before the "
                                              "quiz is graded?")
                                   .arg(count);
    if (services().dialogs().message(text, buttons::yes_no, QStringLiteral("Marked for Review")) !=
        answer::yes) {
        return false;
    }
    if (from > quiz_state.quiz_length) {
        // The last question has been graded already.
        quiz_state.position = static_cast<int16>(target - 1);
        show_quest();
    } else {
        go_to_question(target);
    }
    return true;
}

} // namespace zelto
