// Events that arrive while the question window waits: the time runs out or another
// command comes while a modal box, the answer window or a page-script wait is open.
// The real message boxes and the real page wait are used, and the question window's
// own Timer1 fires from inside them.
#include "app/navigator.h"
#include "content/records.h"
#include "quiz/quiz_state.h"
#include "quiz/ui/quest_window.h"
#include "quiz_fixture.h"
#include "shell/services.h"
#include "shell/settings.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "shell/ui/qt_dialogs.h"
#include "support/test_support.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

#include <functional>
#include <vector>

using namespace zelto;

namespace {

using testing::child;

// Works through the program's modal windows as they come up: each step waits until
// the active modal window is the one it expects, then acts on it. A step still
// waiting after 30 s gives up, so that a test fails instead of hanging.
class modal_script {
  public:
    struct step {
        std::function<bool(QWidget*)> expects;
        std::function<void(QWidget*)> act;
    };
    explicit modal_script(std::vector<step> steps) : steps_(std::move(steps)) {
        elapsed_.start();
        QObject::connect(&poll_, &QTimer::timeout, [this] { poll(); });
        poll_.start(20);
    }
    bool finished() const { return next_ == steps_.size(); }

  private:
    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (finished() || elapsed_.elapsed() > 30000) {
            poll_.stop();
            if (modal != nullptr && !finished()) {
                modal->hide();
            }
            return;
        }
        if (modal != nullptr && modal->isVisible() && steps_[next_].expects(modal)) {
            steps_[next_++].act(modal);
        }
    }

    std::vector<step> steps_;
    std::size_t next_ = 0;
    QTimer poll_;
    QElapsedTimer elapsed_;
};

const QString time_expired = QStringLiteral("Time has expired");
const QString exit_question = QStringLiteral("Are you sure you want to exit the program?");

std::function<bool(QWidget*)> box_saying(const QString& text) {
    return [text](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        return box != nullptr && box->text() == text;
    };
}

std::function<void(QWidget*)> press(QMessageBox::StandardButton which) {
    return [which](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(which)->click(); };
}

bool is_answer_window(QWidget* w) {
    return w->objectName() == forms::theanswer;
}

} // namespace

class test_overlapping_events : public QObject {
    Q_OBJECT
    navigator windows_; // wires the windows as the program does

  private slots:
    void init() {
        ws_ = std::make_unique<testing::workspace>();
        services().install(std::make_unique<qt_dialogs>());
        testing::load_fixture_exam(*ws_);
        testing::set_up_quiz(3, ws_->clock().now());
        testing::load_setup_stand_in();
    }
    void cleanup() {
        testing::unload_quiz_windows();
        ws_.reset();
    }

    void time_runs_out_while_the_answer_is_shown() {
        quiz_state.options.timed = 1;
        quiz_state.time_limit = 1;
        quiz_state.options.show_when_wrong = 1;
        quest_window* q = testing::start_quest();
        QPointer<quest_window> quest(q);
        modal_script script(
            {{is_answer_window, [this, q](QWidget*) { run_out_of_time(q); }},
             {box_saying(time_expired), press(QMessageBox::Ok)},
             {is_answer_window, [](QWidget* w) { child<QPushButton>(w, "Closeb")->click(); }}});
        QTest::mouseClick(q->next_button(), Qt::LeftButton); // nothing marked: wrong
        QVERIFY(script.finished());
        QCOMPARE(question_table[1].status, int16{2});
        expect_results_window_took_over(quest);
    }

    void time_runs_out_while_exit_is_asked() {
        quiz_state.options.timed = 1;
        quiz_state.time_limit = 1;
        quest_window* q = testing::start_quest();
        QPointer<quest_window> quest(q);
        modal_script script({{box_saying(exit_question), [this, q](QWidget*) { run_out_of_time(q); }},
                             {box_saying(time_expired), press(QMessageBox::Ok)},
                             {box_saying(exit_question), press(QMessageBox::No)}});
        child<QAction>(q, "menu_exit")->trigger();
        QVERIFY(script.finished());
        expect_results_window_took_over(quest);
    }

    // The quiz ends once: the time-out records it, and the confirmed End and Grade
    // that follows finds the quiz over.
    void time_runs_out_while_end_and_grade_asks() {
        quest_window* q = start_one_minute_quiz_with_an_answer_marked();
        QVERIFY(q != nullptr);
        QPointer<quest_window> quest(q);
        const auto unanswered_asked =
            box_saying(QStringLiteral("2 questions are still unanswered. End and grade the quiz anyway?"));
        modal_script script({{unanswered_asked, [this, q](QWidget*) { run_out_of_time(q); }},
                             {box_saying(time_expired), press(QMessageBox::Ok)},
                             {unanswered_asked, press(QMessageBox::Yes)}});
        child<QAction>(q, "menu_quittest")->trigger();
        QVERIFY(script.finished());
        QCOMPARE(question_table[1].status, int16{1});
        QCOMPARE(get_exam_setting(setting::quizzes_completed, test_info.part_number), QStringLiteral("1"));
        expect_results_window_took_over(quest);
    }

    void command_during_the_page_wait_data() {
        QTest::addColumn<QString>("command");
        QTest::newRow("end and grade") << QStringLiteral("menu_quittest");
        QTest::newRow("time runs out") << QStringLiteral("Timer1");
        QTest::newRow("next again") << QStringLiteral("cmd_buttons_0");
        QTest::newRow("back") << QStringLiteral("cmd_buttons_1");
    }
    // Next reads the marks from the page and waits for its reply; the renderer is kept
    // busy so that the reply comes late, and another command arrives meanwhile.
    void command_during_the_page_wait() {
        QFETCH(QString, command);
        quest_window* q = start_one_minute_quiz_with_an_answer_marked();
        QVERIFY(q != nullptr);
        QPointer<quest_window> quest(q);
        modal_script script({{box_saying(time_expired), press(QMessageBox::Ok)}});
        q->findChild<QWebEngineView*>()->page()->runJavaScript(
            QStringLiteral("var t = Date.now(); while (Date.now() - t < 1500) {}"));
        bool arrived = false;
        QTimer::singleShot(300, q, [&] {
            arrived = true;
            if (command == QLatin1String("Timer1")) {
                run_out_of_time(q);
            } else if (command.startsWith(QLatin1String("menu_"))) {
                child<QAction>(q, command)->trigger();
            } else {
                QTest::mouseClick(child<QPushButton>(q, command), Qt::LeftButton);
            }
        });
        QTest::mouseClick(q->next_button(), Qt::LeftButton);
        QVERIFY(arrived);
        if (command.startsWith(QLatin1String("cmd_buttons"))) {
            // A second Next or a Back while Next waits is not taken: Next grades once
            // and shows the second question.
            QCOMPARE(quiz_state.position, int16{2});
            QCOMPARE(question_table[1].status, int16{1});
            QCOMPARE(quiz_state.right_count, int16{1});
            QVERIFY(!forms::loaded(forms::finalscore));
            QVERIFY(forms::loaded(forms::quest));
        } else {
            // The quiz ended during the wait: the interrupted Next grades nothing more.
            QTRY_VERIFY(!quest || quest->isHidden());
            QCOMPARE(question_table[1].status, int16{3});
            expect_results_window_took_over(quest);
            if (command == QLatin1String("Timer1")) {
                QVERIFY(script.finished());
            }
        }
    }

  private:
    // A one-minute quiz whose first question shows its right answer marked in the page.
    static quest_window* start_one_minute_quiz_with_an_answer_marked() {
        quiz_state.options.timed = 1;
        quiz_state.time_limit = 1;
        quest_window* q = testing::start_quest();
        const bool marked = q->browser()
                                ->run_script(QStringLiteral("document.forms['frm'].radio1[1].click(); true"))
                                .toBool();
        return marked ? q : nullptr;
    }

    // The clock passes the time limit and Timer1 fires at once, inside whatever wait
    // is running.
    void run_out_of_time(quest_window* q) {
        ws_->clock().set(quiz_state.start_time.addSecs(120));
        child<QTimer>(q, "Timer1")->start(10);
    }

    static void expect_results_window_took_over(const QPointer<quest_window>& quest) {
        QVERIFY(forms::loaded(forms::finalscore));
        QVERIFY(forms::get(forms::finalscore)->isVisible());
        QVERIFY(!forms::loaded(forms::quest));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(quest.isNull());
    }

    std::unique_ptr<testing::workspace> ws_;
};

QTEST_MAIN(test_overlapping_events)
#include "test_overlapping_events.moc"
