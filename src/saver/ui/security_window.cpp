/*
 * Runs one window in either study-saver or flash-card mode: the constructor builds both the
 * flash-card controls and the study saver panel, then hides whichever set the mode does not use.
 * load() must be called afterwards to start the mode; for the study saver it sets up the panel and
 * fills the saver host, for the flash cards it creates the deck and shows the first card. leaving_
 * makes each way out run once, whether it comes from a button, the last card, the panel or a close
 * from the desktop, and pointer_hidden_ keeps the blank override cursor pushed at most once.
 */
#include "saver/ui/security_window.h"

#include "content/records.h"
#include "saver/ui/saver_host.h"
#include "saver/ui/study_saver_panel.h"
#include "shell/error_log.h"
#include "shell/services.h"
#include "shell/ui/forms.h"
#include "shell/ui/window_helpers.h"
#include "shell/ui/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zelto {

namespace {

const QString load_text = QStringLiteral("Security form load()");
const QString unit = QStringLiteral("sec_form");
const QColor window_blue(46, 118, 171);
constexpr int frame_line_px = 5;

QFont card_font() {
    return QFont(QStringLiteral("Arial"), 12, QFont::Bold);
}

} // namespace

security_window::security_window(security_mode mode, QWidget* parent) : QWidget(parent), mode_(mode) {
    setObjectName(forms::security);
    setWindowTitle(QStringLiteral("Security"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, window_blue);
    setPalette(pal);
    resize(twips(9165), twips(6930));

    build_flash_card_controls();
    saver_panel_ = new study_saver_panel(this);
    connect(saver_panel_, &study_saver_panel::end_requested, this, &security_window::end_show);

    // In study-saver mode only the panel shows, raised above the flash-card controls; flash-card
    // mode hides the panel and cannot shrink below its designed size.
    if (mode_ == security_mode::study_saver) {
        setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        for (QWidget* w : std::initializer_list<QWidget*>{card_text_box_, question_answer_button_,
                                                          exit_button_, title_label_}) {
            w->hide();
        }
        saver_panel_->raise();
    } else {
        setWindowFlags(Qt::Window);
        setMinimumSize(twips(9165), twips(6930));
        saver_panel_->hide();
    }
    // The Next button is built but hidden in both modes.
    next_card_button_->hide();
}

// Restores the cursor if it is still hidden when the window is destroyed.
security_window::~security_window() {
    show_pointer();
}

void security_window::build_flash_card_controls() {
    title_label_ = new QLabel(QStringLiteral("Flash Cards"), this);
    title_label_->setObjectName(QStringLiteral("Label2"));
    title_label_->setFont(QFont(QStringLiteral("Arial"), 14, QFont::Bold));
    title_label_->setStyleSheet(QStringLiteral("color: white;"));

    card_text_box_ = new QPlainTextEdit(this);
    card_text_box_->setObjectName(QStringLiteral("Text1"));
    card_text_box_->setFont(card_font());
    card_text_box_->setReadOnly(true);
    card_text_box_->setTextInteractionFlags(Qt::NoTextInteraction);
    card_text_box_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    card_text_box_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    card_text_box_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    card_text_box_->setMinimumSize(twips(8415), twips(5655) - 40);
    // The filter moves focus out of the card as soon as it gets it; see eventFilter.
    card_text_box_->installEventFilter(this);

    question_answer_button_ = new QPushButton(QStringLiteral("Question"), this);
    question_answer_button_->setObjectName(QStringLiteral("cmd_main"));
    question_answer_button_->setFont(card_font());
    question_answer_button_->setMinimumWidth(200);
    connect(question_answer_button_, &QPushButton::clicked, this, [this] { cmd_main_click(); });

    exit_button_ = new QPushButton(QStringLiteral("Exit"), this);
    exit_button_->setObjectName(QStringLiteral("Command3"));
    exit_button_->setFont(card_font());
    exit_button_->setMinimumWidth(120);
    connect(exit_button_, &QPushButton::clicked, this, [this] { command3_click(); });

    next_card_button_ = new QPushButton(QStringLiteral("Next"), this);
    next_card_button_->setObjectName(QStringLiteral("cmd_next"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(25, 10, 25, 14);
    layout->setSpacing(6);
    layout->addWidget(title_label_);
    layout->addWidget(card_text_box_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(question_answer_button_);
    buttons->addStretch(1);
    buttons->addWidget(exit_button_);
    layout->addLayout(buttons);

    // Four dark strips frame the flash-card window; resizeEvent places one along each edge.
    for (int i = 0; i < 4; ++i) {
        lines_[i] = new QWidget(this);
        lines_[i]->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        lines_[i]->setAutoFillBackground(true);
        QPalette line = lines_[i]->palette();
        line.setColor(QPalette::Window, QColor(18, 52, 88));
        lines_[i]->setPalette(line);
    }
}

void security_window::load() {
    if (mode_ == security_mode::study_saver) {
        load_study_saver();
    } else {
        load_flash_cards();
    }
}

void security_window::load_study_saver() {
    const logged_steps step(load_text, unit);
    // The steps run in this order through the same logged step: screen class from the host size,
    // settings, timers, show order, the first question, then the hidden pointer; the window is
    // resized to the host and laid out last.
    step([this] { saver_panel_->work_out_screen_class(saver_host_size(this)); });
    step([this] { saver_panel_->read_configuration(); });
    step([this] { saver_panel_->start_timers(); });
    step([this] { saver_panel_->prepare_show_order(); });
    step([this] { saver_panel_->question_setup(false); });
    step([this] { hide_pointer(); });
    step([this] {
        const QSize host = saver_host_size(this);
        resize(host);
        saver_panel_->lay_out(host);
    });
}

void security_window::load_flash_cards() {
    const logged_steps step(load_text, unit);
    step([this] { place_window(this, setting::place_flash_cards, test_info.part_number); });
    // The deck is built from the test's question count and the shared random source; until this
    // step show_quest and show_answer do nothing.
    step([this] { deck_.emplace(test_info.question_count, services().random()); });
    step([this] { show_quest(); });
}

void security_window::set_card_text(const QString& text) {
    card_text_ = text;
    QString shown = text;
    // card_text_ keeps the CR LF line breaks, while the box gets LF only.
    card_text_box_->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void security_window::show_quest() {
    if (!deck_) {
        return;
    }
    question_answer_button_->setText(QStringLiteral("Show Answer"));
    set_card_text(deck_->show_quest());
}

void security_window::show_answer() {
    if (!deck_) {
        return;
    }
    question_answer_button_->setText(QStringLiteral("Show Next Question"));
    set_card_text(deck_->show_answer());
}

void security_window::cmd_main_click() {
    if (!deck_) {
        return;
    }
    ignore_failure([this] {
        // The deck, not the button's label, decides what the next click does.
        switch (deck_->main_button_step()) {
        case flash_card_deck::next_step::show_answer:
            show_answer();
            break;
        case flash_card_deck::next_step::show_next_question:
            show_quest();
            break;
        case flash_card_deck::next_step::deck_completed:
            // Set before the message and the unload, so that if the unload closes the window,
            // closeEvent returns at once instead of running Exit.
            leaving_ = true;
            services().dialogs().message(QStringLiteral("All flash cards completed"), buttons::ok,
                                         QStringLiteral("Flash Cards Completed"));
            ignore_failure([this] { emit set_up_window_requested(); });
            forms::unload(forms::security);
            break;
        }
    });
}

void security_window::command3_click() {
    // Marked as leaving first, so a close event caused by the unload does not call this again.
    leaving_ = true;
    ignore_failure([this] { emit start_window_requested(); });
    forms::unload(forms::security);
}

void security_window::end_show(bool by_key) {
    // Only the first end counts; any later key press, mouse move or close is ignored.
    if (leaving_) {
        return;
    }
    leaving_ = true;
    close_windows_titled(QStringLiteral("zelto_study_saver"));
    // Only an end by key shows the pointer here; hideEvent shows it again in any case.
    if (by_key) {
        show_pointer();
    }
    emit exit_requested();
}

void security_window::hide_pointer() {
    // The flag keeps at most one override cursor pushed, so the single restore in show_pointer
    // balances it.
    if (!pointer_hidden_) {
        QApplication::setOverrideCursor(Qt::BlankCursor);
        pointer_hidden_ = true;
    }
}

void security_window::show_pointer() {
    if (pointer_hidden_) {
        QApplication::restoreOverrideCursor();
        pointer_hidden_ = false;
    }
}

void security_window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The study saver panel is laid out over the whole window; the frame strips are placed only in
    // flash-card mode.
    if (mode_ == security_mode::study_saver) {
        saver_panel_->lay_out(size());
        return;
    }
    const int w = width();
    const int h = height();
    // Top, bottom, left and right strips, each frame_line_px thick; e.g. an 800 by 600 window gets
    // a top strip 800 by 5 at (0, 0) and a right strip 5 by 600 at (795, 0).
    lines_[0]->setGeometry(0, 0, w, frame_line_px);
    lines_[1]->setGeometry(0, h - frame_line_px, w, frame_line_px);
    lines_[2]->setGeometry(0, 0, frame_line_px, h);
    lines_[3]->setGeometry(w - frame_line_px, 0, frame_line_px, h);
}

void security_window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (mode_ == security_mode::study_saver) {
        // The test name goes to the panel each time the window is shown.
        saver_panel_->show_test_info(test_info.test_name);
    }
}

void security_window::hideEvent(QHideEvent* event) {
    show_pointer(); // the unload shows the pointer again
    QWidget::hideEvent(event);
}

void security_window::closeEvent(QCloseEvent* event) {
    // Closing the window from the desktop: the flash cards leave as with Exit (no
    // other window of the program would be left to use), the show ends.
    event->ignore();
    // A way out already under way needs nothing more, and the close stays ignored.
    if (leaving_) {
        return;
    }
    if (mode_ == security_mode::flash_cards) {
        command3_click();
    } else {
        end_show(false);
    }
}

bool security_window::eventFilter(QObject* watched, QEvent* event) {
    // Moving focus off the read-only card and clearing any selection keeps keys on the main
    // button; the event still goes on to the base handler.
    if (watched == card_text_box_ && event->type() == QEvent::FocusIn) {
        QTextCursor cursor = card_text_box_->textCursor();
        cursor.clearSelection();
        card_text_box_->setTextCursor(cursor);
        question_answer_button_->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zelto
