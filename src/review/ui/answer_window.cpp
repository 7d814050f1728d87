/*
 * A dialog that shows one question's answer page in an html_view and offers feedback mail, a web
 * link, printing and the question's exhibits. set_wow_explanation_html builds and writes the page,
 * then binds its exhibit links to HTML_Click1. load places the window and holds back the question
 * window's Next when the answer follows a Next. close_answer gives Next back through
 * next_allowed(true) and only hides the window; the Close button, reject and Enter or Escape
 * inside the page all reach it. The window shares quiz_state: it reads current's exhibits and
 * answer_submitted, and sets browser_done and page_building.
 */
#include "review/ui/answer_window.h"

#include "content/records.h"
#include "quiz/quiz_state.h"
#include "review/answer_page.h"
#include "shell/document_helpers.h"
#include "shell/error_log.h"
#include "shell/program_folders.h"
#include "shell/services.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "shell/ui/window_helpers.h"
#include "shell/ui/window_placement.h"

#include <QFrame>
#include <QPushButton>
#include <QResizeEvent>
#include <QUrl>

namespace zelto {

namespace {

const QColor window_colour(46, 118, 171);

// Design layout in twips: window 9450 x 6645, browser at 120,120 9255 x 5415,
// button frame at 98,5520 9255 x 1095.
const QSize design_size(twips(9450), twips(6645));
// The widgets have no layout. These design rectangles fix their first geometry, and resizeEvent
// derives every later position from the distances between them.
const QRect design_browser(twips(120), twips(120), twips(9255), twips(5415));
const QRect design_frame(twips(98), twips(5520), twips(9255), twips(1095));
// The minimum is slightly larger than the design size (9540 x 6960 against 9450 x 6645 twips).
const QSize minimum_size(twips(9540), twips(6960));

QPushButton* make_button(QWidget* parent, const QString& name, const QString& caption, QRect twips_rect) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(twips(twips_rect.x()), twips(twips_rect.y()), twips(twips_rect.width()),
                        twips(twips_rect.height()));
    // Without auto-default, a button that has focus does not become the one Enter presses in the
    // dialog.
    button->setAutoDefault(false);
    return button;
}

} // namespace

answer_page_printer& answer_printer() {
    // A function-local static, so a caller can assign another printer through the returned
    // reference; the default prints after the view's print dialog.
    static answer_page_printer printer = [](html_view& view) { return view.print_with_dialog(); };
    return printer;
}

answer_window::answer_window(QWidget* parent) : QDialog(parent) {
    setObjectName(forms::theanswer);
    setWindowTitle(QStringLiteral("The Answer"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, window_colour);
    setPalette(pal);
    setSizeGripEnabled(false);

    text1_ = new html_view(this);
    text1_->setObjectName(QStringLiteral("text1"));
    text1_->setGeometry(design_browser);

    frame1_ = new QFrame(this);
    frame1_->setObjectName(QStringLiteral("Frame1"));
    frame1_->setGeometry(design_frame);
    frame1_->setFrameShape(QFrame::StyledPanel);
    frame1_->setFrameShadow(QFrame::Sunken);

    command1_ = make_button(frame1_, QStringLiteral("Command1"), QStringLiteral("&E-mail feedback to author"),
                            QRect(120, 240, 3615, 375));
    webcmd_ = make_button(frame1_, QStringLiteral("webcmd"), QStringLiteral("&Jump to WEB Link"),
                          QRect(120, 600, 3615, 375));
    command2_ = make_button(frame1_, QStringLiteral("Command2"), QStringLiteral("&Print"),
                            QRect(4080, 360, 1095, 495));
    cmdtutor_ = make_button(frame1_, QStringLiteral("cmdtutor"), QStringLiteral("Online Tutor"),
                            QRect(5520, 360, 1095, 495));
    QFont tutor_font(QStringLiteral("Arial"));
    tutor_font.setPointSizeF(8.25);
    tutor_font.setBold(true);
    cmdtutor_->setFont(tutor_font);
    cmdtutor_->setToolTip(QStringLiteral("Launches a web browser for a brief presentation."));
    closeb_ =
        make_button(frame1_, QStringLiteral("Closeb"), QStringLiteral("&Close"), QRect(7080, 360, 2055, 495));
    QFont close_font = closeb_->font();
    close_font.setBold(true);
    closeb_->setFont(close_font);

    // The layout distances that a resize keeps, taken from the design.
    browser_height_margin_ = design_size.height() - design_browser.height();
    browser_width_margin_ = design_size.width() - design_browser.width();
    frame_bottom_distance_ = design_size.height() - design_frame.y();
    // Resized before the minimum is set, so the window opens at the design size.
    resize(design_size);
    setMinimumSize(minimum_size);

    connect(command1_, &QPushButton::clicked, this, [this] { ignore_failure([this] { send_feedback(); }); });
    connect(webcmd_, &QPushButton::clicked, this,
            [this] { ignore_failure([this] { open_document(this, answer_web_link_, show_normal); }); });
    connect(command2_, &QPushButton::clicked, this, [this] { print_page(); });
    connect(closeb_, &QPushButton::clicked, this, [this] { close_answer(); });
    connect(text1_, &html_view::element_clicked, this, [this](const QString& which) { HTML_Click1(which); });
    // Escape and Enter in the page close the window, as they do on its buttons.
    connect(text1_, &html_view::key_pressed, this, [this](const QString&) {
        if (isVisible()) {
            close_answer();
        }
    });
    // browser_done goes to -1 when the view finishes loading; set_wow_explanation_html sets it to
    // 0 just before writing.
    connect(text1_, &html_view::navigation_complete, this, [] { quiz_state.browser_done = -1; });
}

void answer_window::load() {
    // The saved placement is kept per part_number.
    ignore_failure([this] { place_window(this, setting::place_answer_window, test_info.part_number); });
    ignore_failure([this] { cmdtutor_->hide(); });
    ignore_failure([this] {
        // -1 marks an answer shown after a Next. Next stays held until close_answer, and the flag
        // is reset so a later load without a Next does not hold it again.
        if (quiz_state.answer_submitted == -1) {
            emit next_allowed(false);
        }
        quiz_state.answer_submitted = 0;
    });
    quiz_state.page_building = 0;
}

void answer_window::set_wow_explanation_html(const QString& body) {
    cmdtutor_->hide();
    QString page;
    // If answer_page fails, page stays empty and an empty page is written.
    ignore_failure([&] { page = answer_page(body); });
    // The view writes a whole document at once; there is no need to load a blank
    // page first for it to write into.
    quiz_state.browser_done = 0;
    ignore_failure([&] {
        // The base URL is the data folder, so relative links and images of the page resolve there.
        text1_->write_document(answer_document(page), QUrl::fromLocalFile(program_folders.data_folder));
    });
    ignore_failure([this] { text1_->bind_numbered_clicks(QStringLiteral("Exhibit")); });
    ignore_failure([this] { text1_->report_enter_and_escape(); });
}

void answer_window::HTML_Click1(const QString& which) {
    static const QStringList names{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
    // "1" to "3" map to indexes 0..2 and then to exhibits[1..3]. Any other name is ignored.
    const qsizetype index = names.indexOf(which);
    if (index < 0) {
        return;
    }
    ignore_failure([&] {
        // The exhibit name is appended to data_folder as it stands, with no separator added.
        open_document(this, program_folders.data_folder + quiz_state.current.exhibits[index + 1],
                      show_normal);
    });
}

void answer_window::set_answer_web_link(const QString& link) {
    answer_web_link_ = link;
    webcmd_->setVisible(!link.isEmpty());
}

void answer_window::print_page() {
    bool printed = false;
    // printed stays false unless the printer returns true, so the message appears whenever no true
    // result comes back.
    ignore_failure([&] { printed = answer_printer()(*text1_); });
    if (!printed) {
        services().dialogs().message(QStringLiteral("Printing Error - 15DEC02."), buttons::ok,
                                     QStringLiteral("Printing Error"));
    }
}

void answer_window::send_feedback() {
    open_document(this, feedback_mail_target(), show_normal);
}

void answer_window::close_answer() {
    // Next is released before the window hides, so the question window can react while this one is
    // still on screen.
    ignore_failure([this] { emit next_allowed(true); });
    hide();
}

void answer_window::reject() {
    // The overridden reject hides through close_answer instead of QDialog's own reject, so Escape
    // and the title bar also release Next.
    close_answer();
}

void answer_window::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Skipped while minimized, where the height and width are not the visible size.
    if (isMinimized()) {
        return;
    }
    const int h = height();
    const int w = width();
    // The browser keeps its top-left corner and the design margins. At the design size this gives
    // width twips(9450) - margin = twips(9255). max keeps a window narrower than the margin from
    // giving a negative size.
    text1_->setGeometry(design_browser.x(), design_browser.y(), std::max(0, w - browser_width_margin_),
                        std::max(0, h - browser_height_margin_));
    // The frame keeps its size, is centred horizontally and stays a fixed distance from the bottom
    // edge.
    frame1_->move((w - frame1_->width()) / 2, h - frame_bottom_distance_);
}

} // namespace zelto
