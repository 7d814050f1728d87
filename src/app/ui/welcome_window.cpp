/*
 * Builds the fixed 640 by 440 start window by hand. A full-size background label sits under a
 * transparent content panel of exam texts and links, and four picture buttons form a column on the
 * right. load() runs a fixed sequence of logged steps. These set the folders, choose the bank,
 * derive names, try a splash picture, fill the texts, show Start and check write access. Signals
 * let other code show or unload the loading notice, the results window, the question window and
 * the study saver. The event filter restores the picture buttons on mouse moves, and it turns
 * releases on the EULA and feedback labels into clicks.
 */
#include "app/ui/welcome_window.h"

#include "content/bank_loader.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "shell/basic_text.h"
#include "shell/branding.h"
#include "shell/document_helpers.h"
#include "shell/error_log.h"
#include "shell/program_folders.h"
#include "shell/services.h"
#include "shell/settings.h"
#include "shell/startup_arguments.h"
#include "shell/survey.h"
#include "shell/ui/forms.h"
#include "shell/ui/picture_button.h"
#include "shell/ui/sharp_pixmap.h"
#include "shell/ui/window_helpers.h"
#include "shell/ui/window_placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QVBoxLayout>

namespace zelto {

namespace {

// These procedure names, with unit, label each logged_steps object built in load and activate.
const QString load_text = QStringLiteral("Welcome form load()");
const QString activate_text = QStringLiteral("Welcome form Activate()");
const QString unit = QStringLiteral("Welcome");

// The designed background: the picture the window shows without a splash file.
QPixmap designed_background(QSize size) {
    QPixmap picture = sharp_pixmap(size);
    QPainter p(&picture);
    // The gradient runs vertically, from the lighter blue at the top edge to the darker blue at
    // the bottom.
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(46, 118, 171));
    sky.setColorAt(1, QColor(18, 52, 88));
    p.fillRect(QRect(QPoint(), size), sky);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 40), 2));
    // Rings round a centre below the picture: only their upper halves can show, and
    // drawing just those gives the same pixels in less time.
    const QPoint centre(size.width() - 40, size.height() + 30);
    for (int i = 0; i < 12; ++i) {
        // The radii run from 120 up to 120 + 11 × 38 = 538. Angles are in sixteenths of a degree,
        // so 0 to 180 × 16 spans the upper half of each circle. For a 640 by 440 picture, the
        // centre is at (600, 470).
        const int r = 120 + i * 38;
        p.drawArc(QRect(centre.x() - r, centre.y() - r, 2 * r, 2 * r), 0, 180 * 16);
    }
    p.setPen(QColor(255, 255, 255, 210));
    p.setFont(QFont(QStringLiteral("Arial"), 26, QFont::Black));
    // The title box leaves a 24-pixel margin on each side and covers y 14 to 64, above the content
    // panel that starts at y 70.
    p.drawText(QRect(24, 14, size.width() - 48, 50), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("ZELTO"));
    return picture;
}

// Every label made here is white on a transparent background, so the painted background shows
// through. Plain text format stops exam strings from being read as markup.
QLabel* make_label(QWidget* parent, const QString& name, const QString& text, int point_size, bool bold) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font(QStringLiteral("Arial"), point_size, bold ? QFont::Bold : QFont::Normal);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

welcome_window::welcome_window(QWidget* parent) : QDialog(parent) {
    setObjectName(forms::welcome);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                   Qt::WindowTitleHint);
    // The same size sets the window, the background picture and the right edge used to place the
    // buttons.
    const QSize size(640, 440);
    setFixedSize(size);

    // The background label is made first, so every later child is stacked above it.
    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(QRect(QPoint(0, 0), size));
    image1_->setPixmap(designed_background(size));
    image1_->setMouseTracking(true);
    // Mouse tracking delivers moves even with no button held, and the filter uses those moves to
    // restore the picture buttons.
    image1_->installEventFilter(this);

    auto* content = new QWidget(this);
    content->setGeometry(28, 70, 420, 350);
    // The panel must take mouse events, or moves over it would never reach the event filter.
    content->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    content->setMouseTracking(true);
    content->installEventFilter(this);
    auto* text = new QVBoxLayout(content);
    text->setContentsMargins(0, 0, 0, 0);
    // The leading space and the fixed wording last only until load puts the edition name in front.
    label6_ = make_label(content, QStringLiteral("Label6"), QStringLiteral(" Practice Test for:"), 12, false);
    test_name_ = make_label(content, QStringLiteral("test_name"), QString(), 18, true);
    test_name_->setWordWrap(true);
    description_ = make_label(content, QStringLiteral("txtTestDescription"), QString(), 11, false);
    description_->setWordWrap(true);
    text->addWidget(label6_);
    text->addWidget(test_name_);
    text->addSpacing(8);
    text->addWidget(description_);
    text->addStretch(1);

    auto* facts = new QGridLayout;
    written_by_ = make_label(content, QStringLiteral("lblLabels_2"), QStringLiteral("Written by"), 10, true);
    author_name2_ = make_label(content, QStringLiteral("author_name2"), QString(), 10, false);
    label5_ = make_label(content, QStringLiteral("Label5"), QStringLiteral("Release"), 10, true);
    release_ = make_label(content, QStringLiteral("lRelease"), QString(), 10, false);
    facts->addWidget(written_by_, 0, 0);
    facts->addWidget(author_name2_, 0, 1);
    facts->addWidget(label5_, 1, 0);
    facts->addWidget(release_, 1, 1);
    facts->setColumnStretch(1, 1);
    text->addLayout(facts);
    text->addSpacing(10);

    auto* links = new QHBoxLayout;
    eula_link_ = make_label(content, QStringLiteral("lblEULALink"), QStringLiteral("EULA"), 10, false);
    eula_link_->setStyleSheet(
        QStringLiteral("color: #9fd0ff; background: transparent; text-decoration: underline;"));
    eula_link_->setCursor(Qt::PointingHandCursor);
    eula_link_->installEventFilter(this);
    feedback_ =
        make_label(content, QStringLiteral("lblFeedback"), QStringLiteral("Submit Feedback"), 10, true);
    feedback_->setStyleSheet(
        QStringLiteral("color: #ffe08a; background: transparent; text-decoration: underline;"));
    feedback_->setCursor(Qt::PointingHandCursor);
    feedback_->installEventFilter(this);
    // The feedback link stays hidden until load finds that more than three quizzes have been
    // completed for this exam.
    feedback_->hide();
    links->addWidget(eula_link_);
    links->addSpacing(24);
    links->addWidget(feedback_);
    links->addStretch(1);
    text->addLayout(links);

    cmd_start_real_ = new picture_button(QStringLiteral("&Start"), this);
    cmd_start_real_->setObjectName(QStringLiteral("cmd_start_real"));
    help_command_ = new picture_button(QStringLiteral("&Help"), this);
    help_command_->setObjectName(QStringLiteral("help_command"));
    about_ = new picture_button(QStringLiteral("&About"), this);
    about_->setObjectName(QStringLiteral("About"));
    command1_ = new picture_button(QStringLiteral("E&xit"), this);
    command1_->setObjectName(QStringLiteral("Command1"));
    // The array order is the top-to-bottom order of the column, and the same four buttons are the
    // ones the event filter and load's last step walk.
    picture_buttons_ = {cmd_start_real_, help_command_, about_, command1_};
    int top = 150;
    // Each button sits 36 pixels in from the right edge, with a 14-pixel gap after it. If every
    // button were 40 pixels tall, the tops would be 150, 204, 258 and 312.
    for (picture_button* b : picture_buttons_) {
        b->move(size.width() - b->width() - 36, top);
        top += b->height() + 14;
    }
    cmd_start_real_->hide(); // shown once the exam has loaded and the window is filled

    connect(cmd_start_real_, &QAbstractButton::clicked, this,
            [this] { ignore_failure([this] { start_quiz_click_sub(); }); });
    connect(help_command_, &QAbstractButton::clicked, this,
            [this] { open_document(this, QStringLiteral("zelto.chm"), show_normal); });
    connect(about_, &QAbstractButton::clicked, this, &welcome_window::about_requested);
    connect(command1_, &QAbstractButton::clicked, this, &welcome_window::exit_requested);
}

void welcome_window::load() {
    const logged_steps step(load_text, unit);

    // The loading notice is asked for first, so it is on screen while the rest of load does the
    // slow work.
    step([this] { emit loading_window_wanted(); });
    step([] {
        // The directory gets a trailing separator, because other code appends file names such as
        // EULA.txt straight onto app_folder.
        QString folder = QCoreApplication::applicationDirPath();
        if (!folder.endsWith(QDir::separator())) {
            folder += QDir::separator();
        }
        program_folders.app_folder = folder;
        const QString results = result_folder_for(folder);
        // A results folder equal to the program folder is stored as empty rather than repeated.
        program_folders.result_folder = results == folder ? QString() : results;
    });
    step([] { select_bank(); });
    step([] {
        const QString file = data_file_name();
        // The last four characters are cut off, so a name like quiz.dat gives quiz. The feedback
        // address is built from that shortened name.
        quiz_state.data_name = file.left(file.size() - 4);
        quiz_state.feedback_address = feedback_address_for(quiz_state.data_name);
    });
    step([this] {
        // Without the file no picture reader is asked: finding out that a missing file
        // has no format would load every picture plug-in.
        if (!QFileInfo::exists(QStringLiteral("oemsplash.jpg"))) {
            throw run_error(error_number::file_not_found);
        }
        QImageReader reader(QStringLiteral("oemsplash.jpg"));
        const QImage splash = reader.read();
        if (splash.isNull()) {
            throw run_error(error_number::invalid_picture);
        }
        // scaled() with no aspect mode stretches the picture to exactly the window's 640 by 440.
        image1_->setPixmap(QPixmap::fromImage(splash.scaled(this->size())));
    });
    step([] { read_branding_file(); });
    step([this] { emit results_window_unwanted(); });
    step([this] {
        setVisible(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });
    step([] {
        round_question_count();
        // The product code is taken from the part number only after round_question_count has run.
        test_info.product_code = test_info.part_number;
    });
    step([this] {
        description_->setText(test_info.description);
        release_->setText(test_info.release);
    });
    step([] { derive_question_numbers(); });
    step([this] {
        emit question_window_unwanted();
        emit loading_window_unwanted();
    });
    // Start appears only once the questions are numbered and the loading notice is gone. Until
    // then, activate does not give it focus.
    step([this] { cmd_start_real_->show(); });
    step([this] {
        test_name_->setText(test_info.test_name);
        setWindowTitle(edition_name() + QStringLiteral(" Practice Test for: ") + test_info.test_name);
        label6_->setText(edition_name() + QStringLiteral(" Practice Test for:"));
    });
    step([this] { author_name2_->setText(test_info.author_contact); });
    step([this] {
        // The feedback link appears from the fourth completed quiz on (times > 3), for example
        // when the stored count is 4.
        const double times =
            strict_number(get_exam_setting(setting::quizzes_completed, test_info.part_number));
        if (times > 3) {
            feedback_->show();
            // Once the survey is marked done, the same link offers to update the feedback instead.
            if (get_exam_setting(setting::survey_done, test_info.part_number) == QLatin1String("yes")) {
                feedback_->setText(QStringLiteral("Update Feedback"));
            }
        }
    });
    // The quiz length is a quarter of the question count, by integer division: 100 questions give
    // 25, and 7 give 1.
    step([] { quiz_state.quiz_length = static_cast<int16>(test_info.question_count / 4); });
    step([this] {
        repaint();
        QApplication::restoreOverrideCursor();
        // The saved placement for this part number is applied while the window is still hidden, so
        // it opens in its final position.
        place_window(this, setting::place_start_window, test_info.part_number);
        setVisible(true);
        cmd_start_real_->setFocus();
    });
    step([] {
        // file.wrt is a relative name in the working directory. An existing file skips the check;
        // otherwise the step tries to create it and warns only when it still does not exist.
        QFile check(QStringLiteral("file.wrt"));
        if (check.exists()) {
            return;
        }
        if (check.open(QIODevice::WriteOnly)) {
            check.write("TEST\r\n");
            check.close();
        }
        if (!QFile::exists(QStringLiteral("file.wrt"))) {
            services().dialogs().message(QStringLiteral("You do not appear to have file system permissions.  "
                                                        "Please log off and log on as administrator."),
                                         buttons::ok, QStringLiteral("File Permissions"));
        }
    });
    step([this] {
        // Only an argument beginning with aaaa switches to study-saver mode. It hides this window
        // and asks for the saver.
        if (!startup_argument().startsWith(QLatin1String("aaaa"))) {
            return;
        }
        saver_mode = 1;
        setVisible(false);
        emit study_saver_requested();
    });
    step([this] {
        // Runs last, after the buttons' pictures are final, so each button's disabled picture
        // matches its normal one.
        for (picture_button* b : picture_buttons_) {
            b->set_disabled_picture(b->normal_picture());
        }
    });
}

void welcome_window::activate() {
    const logged_steps step(activate_text, unit);
    step([this] {
        // Before load has shown Start, or while another window is active, focus is left where it
        // is.
        if (QApplication::activeWindow() == this && cmd_start_real_->isVisible()) {
            cmd_start_real_->setFocus();
        }
    });
}

void welcome_window::start_quiz_click_sub() {
    const logged_steps step(QStringLiteral("start_quiz_click_sub()"), unit);
    step([this] { emit set_up_window_requested(); });
}

void welcome_window::feedback_survey() {
    if (services().dialogs().message(
            QStringLiteral("We will now launch a web browser to connect to our site.\n"
                           "You will need a internet connection to do this."),
            buttons::ok_cancel, QStringLiteral("Submit Feedback")) != answer::ok) {
        return;
    }
    // A cancelled or empty entry is saved as an empty address, so the next survey asks for the
    // email again.
    QString email = get_setting(setting::student_email);
    if (email.isEmpty()) {
        email = services()
                    .dialogs()
                    .input(QStringLiteral("Please Enter your Email Address."),
                           QStringLiteral("Web Based Mail"), email)
                    .value_or(QString());
        save_setting(setting::student_email, email);
    }
    open_document(this, survey_address(test_info.part_number, email, test_info.test_title), show_maximized);
    // The survey is marked done after the browser is opened. The next load then labels the link
    // Update Feedback.
    save_exam_setting(setting::survey_done, test_info.part_number, QStringLiteral("yes"));
}

bool welcome_window::eventFilter(QObject* watched, QEvent* event) {
    // Only the background and the content panel, which are direct children, qualify. The link
    // labels have the panel as parent, so moves over them do not restore the buttons.
    if (event->type() == QEvent::MouseMove && (watched == image1_ || watched->parent() == this)) {
        for (picture_button* b : picture_buttons_) {
            b->restore_from_disabled_slot();
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == eula_link_) {
            open_document(this, file_address(program_folders.app_folder + QStringLiteral("EULA.txt")),
                          show_maximized);
            // Returning true consumes the release, so the label does nothing further with it.
            return true;
        }
        if (watched == feedback_) {
            feedback_survey();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void welcome_window::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Running activate after each show puts focus on Start whenever the window reappears.
    activate();
}

void welcome_window::closeEvent(QCloseEvent* event) {
    // Closing the start window unloads the others and ends the program.
    ignore_failure([this] { emit closing(); });
    // This pairs with the wait cursor set during load, so the cursor is not left busy when the
    // window closes.
    QApplication::restoreOverrideCursor();
    event->accept();
    // The close is accepted before exit is requested, after the other windows were told to unload
    // through closing.
    emit exit_requested();
}

} // namespace zelto
