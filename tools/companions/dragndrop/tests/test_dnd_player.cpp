/*
 * Tests the drag-and-drop player: every exercise file of the build is read and solved on a bare
 * board, broken files are refused with their message, and the window is driven by keys, buttons
 * and sent drop events. Each window test builds its own program folder and checks the answer
 * written to out.ini. Drops reach the board through a queued signal, so those checks wait with
 * QTRY_COMPARE.
 */
#include "dnd_list.h"
#include "dnd_window.h"
#include "shell/ini_reader.h"
#include "support/test_support.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTest>

using namespace zelto;
using namespace zelto::dnd;

namespace {

// Two items share port 22 and 8080 is a target with no item, so there are three items and three
// targets.
const char* small_match =
    "title=Match each port\nmode=match\ninstructions=Drag each protocol onto its port.\n"
    "pair=SSH=>22\npair=HTTPS=>443\npair=SFTP=>22\ndistractor=8080\n";
const char* small_order =
    "title=Order the steps\nmode=order\nstep=First\nstep=Second\nstep=Third\nstep=Fourth\n";

// A program folder with the exercises of the build and two small ones of the test.
struct player_folders {
    testing::workspace ws;
    QString program;

    player_folders() {
        program = ws.file("app") + "/";
        QDir().mkpath(program + "zeltodata/dnd");
        const QDir exercises(testing::app_folder() + "zeltodata/dnd");
        for (const QString& file : exercises.entryList({"*.dnd"}, QDir::Files)) {
            QFile::copy(exercises.filePath(file), program + "zeltodata/dnd/" + file);
        }
        testing::write_text(program + "zeltodata/dnd/9001.dnd", small_match);
        testing::write_text(program + "zeltodata/dnd/9002.dnd", small_order);
    }
    QString result() const { return read_ini_value("Answer", "result", program + "out.ini"); }
};

// The target number of a text on the board.
int target_named(const dnd_board& board, const QString& text) {
    // indexOf gives -1 for a text that is not a target.
    return int(board.targets().indexOf(text));
}

// The answer of a match exercise: item text -> target text.
QMap<QString, QString> answers_of(const dnd_exercise& exercise) {
    QMap<QString, QString> answers;
    for (const auto& pair : exercise.pairs) {
        answers[pair.item] = pair.target;
    }
    return answers;
}

// For order, step k is moved to index k in turn. Steps already placed sit above it, so they stay
// in place. For match, each item is placed on its answer's target.
void solve(dnd_board& board, const dnd_exercise& exercise) {
    if (board.mode() == dnd_mode::order) {
        for (int k = 0; k < exercise.steps.size(); ++k) {
            board.move(int(board.order().indexOf(exercise.steps[k])), k);
        }
        return;
    }
    const auto answers = answers_of(exercise);
    for (int k = 0; k < board.items().size(); ++k) {
        board.place(k, target_named(board, answers[board.items()[k]]));
    }
}

void select_in(QListWidget* list, const QString& text) {
    for (int row = 0; row < list->count(); ++row) {
        // endsWith, because entries of the order list start with their number, as in "1.   First".
        if (list->item(row)->text().endsWith(text)) {
            list->setFocus();
            list->setCurrentRow(row);
            return;
        }
    }
    // QFAIL only returns from this helper; the calling test goes on.
    QFAIL(qPrintable("no item " + text));
}

// Drag events are sent to the viewport, where the list view receives them. The default point lands
// on the first row, or on empty space in an empty list.
void drop_on(QListWidget* list, int item, QPoint at = QPoint(5, 5)) {
    QMimeData data;
    data.setData(dnd_list::mime_type, QByteArray::number(item));
    QDropEvent drop(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // As in a real drag: the list is entered first, then the item is dropped.
    QDragEnterEvent enter(at, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list->viewport(), &enter);
    QVERIFY(enter.isAccepted());
    QCoreApplication::sendEvent(list->viewport(), &drop);
}

} // namespace

class test_dnd_player : public QObject {
    Q_OBJECT
  private slots:
    void every_exercise_of_the_build_can_be_solved_data() {
        QTest::addColumn<QString>("file");
        const QDir exercises(testing::app_folder() + "zeltodata/dnd");
        for (const QString& file : exercises.entryList({"*.dnd"}, QDir::Files)) {
            QTest::newRow(qPrintable(file)) << exercises.filePath(file);
        }
    }
    void every_exercise_of_the_build_can_be_solved() {
        QFETCH(QString, file);
        const dnd_reading reading = read_dnd_file(file);
        QVERIFY2(reading.exercise, qPrintable(reading.problem));
        double seed = 0.37;
        // A fixed number sequence in place of the random source, so every run sees the same
        // starting board: 0.37 * 7.1 + 0.13 = 2.757 gives 0.757 first.
        dnd_board board(*reading.exercise, [&] { return seed = std::fmod(seed * 7.1 + 0.13, 1.0); });
        // A board must not start solved, or solving it would prove nothing.
        QVERIFY(!board.solved());
        solve(board, *reading.exercise);
        QVERIFY(board.solved());
    }

    void broken_exercises_are_refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no mode") << "title=T\npair=a=>b\n"
                                 << "the mode must be match or order";
        QTest::newRow("pair without arrow") << "title=T\nmode=match\npair=a->b\n"
                                            << "line 3: a pair is written item=>target";
        QTest::newRow("same item twice") << "title=T\nmode=match\npair=a=>b\npair=a=>c\n"
                                         << "line 4: the item \"a\" appears twice";
        QTest::newRow("match without pairs") << "title=T\nmode=match\ndistractor=x\n"
                                             << "a match exercise has pairs and no steps";
        QTest::newRow("order with one step") << "title=T\nmode=order\nstep=a\n"
                                             << "an order exercise has two or more steps and no pairs";
        QTest::newRow("unknown setting") << "title=T\nmode=order\nsteps=a\n"
                                         << "line 3: unknown setting \"steps\"";
        QTest::newRow("no title") << "mode=order\nstep=a\nstep=b\n"
                                  << "the exercise has no title";
    }
    void broken_exercises_are_refused() {
        QFETCH(QString, text);
        QFETCH(QString, problem);
        const dnd_reading reading = parse_dnd_text(text);
        QVERIFY(!reading.exercise);
        QCOMPARE(reading.problem, problem);
    }

    void match_with_the_keyboard_data() {
        QTest::addColumn<QString>("sftp_target");
        QTest::addColumn<QString>("result");
        QTest::newRow("solved") << "22"
                                << "Success";
        QTest::newRow("one item on the wrong target") << "8080"
                                                      << "Failure";
    }
    void match_with_the_keyboard() {
        QFETCH(QString, sftp_target);
        QFETCH(QString, result);
        player_folders f;
        auto w = open_dnd("61820Q9001", f.program);
        QVERIFY(w);
        w->show();
        const dnd_board& board = w->board();
        QCOMPARE(w->item_list()->count(), 3);
        QCOMPARE(w->findChild<QLabel*>("progress_label")->text(), QStringLiteral("0 of 3 items placed"));
        const QMap<QString, QString> targets = {{"SSH", "22"}, {"HTTPS", "443"}, {"SFTP", sftp_target}};
        for (const QString& item : {QStringLiteral("SSH"), QStringLiteral("HTTPS"), QStringLiteral("SFTP")}) {
            select_in(w->item_list(), item);
            // Key 1 plus the target index, as eventFilter maps it.
            QTest::keyClick(w->item_list(), Qt::Key(Qt::Key_1 + target_named(board, targets[item])));
        }
        QCOMPARE(w->item_list()->count(), 0);
        QCOMPARE(w->target_list(target_named(board, "22"))->count(), sftp_target == "22" ? 2 : 1);
        QCOMPARE(w->findChild<QLabel*>("progress_label")->text(), QStringLiteral("3 of 3 items placed"));
        QTest::mouseClick(w->findChild<QPushButton*>("submit_button"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        // With every item placed, submit writes the result without asking.
        QVERIFY(f.ws.dialogs().shown().empty());
        QCOMPARE(f.result(), result);
    }

    void choice_box_and_back_to_items() {
        player_folders f;
        auto w = open_dnd("61820Q9001", f.program);
        w->show();
        const int https = int(w->board().items().indexOf("HTTPS"));
        select_in(w->item_list(), "HTTPS");
        auto* choice = w->findChild<QComboBox*>("target_choice");
        choice->setCurrentIndex(target_named(w->board(), "443"));
        // The choice lists each target as its number, two spaces and its text.
        QVERIFY(choice->currentText().endsWith("  443"));
        QTest::mouseClick(w->findChild<QPushButton*>("place_button"), Qt::LeftButton);
        QCOMPARE(w->board().target_of(https), target_named(w->board(), "443"));
        select_in(w->target_list(target_named(w->board(), "443")), "HTTPS");
        // Delete on a target list sends the selected item back to the items.
        QTest::keyClick(w->target_list(target_named(w->board(), "443")), Qt::Key_Delete);
        QCOMPARE(w->board().target_of(https), -1);
        QCOMPARE(w->item_list()->count(), 3);
    }

    void dropping_moves_items_between_lists() {
        player_folders f;
        auto w = open_dnd("61820Q9001", f.program);
        w->show();
        const int ssh = int(w->board().items().indexOf("SSH"));
        QListWidget* port22 = w->target_list(target_named(w->board(), "22"));
        drop_on(port22, ssh);
        // The drop reaches the board only once the event loop runs the queued signal.
        QTRY_COMPARE(w->board().target_of(ssh), target_named(w->board(), "22"));
        QCOMPARE(port22->count(), 1);
        QCOMPARE(port22->item(0)->text(), QStringLiteral("SSH"));
        drop_on(w->item_list(), ssh);
        QTRY_COMPARE(w->board().target_of(ssh), -1);
        QCOMPARE(port22->count(), 0);
    }

    void order_with_the_keyboard_and_by_dropping_data() {
        QTest::addColumn<bool>("finish");
        QTest::addColumn<QString>("result");
        QTest::newRow("in order") << true << "Success";
        QTest::newRow("last two swapped") << false << "Failure";
    }
    void order_with_the_keyboard_and_by_dropping() {
        QFETCH(bool, finish);
        QFETCH(QString, result);
        player_folders f;
        auto w = open_dnd("61820Q9002", f.program);
        w->show();
        auto* list = w->findChild<QListWidget*>("order_list");
        QCOMPARE(list->count(), 4);
        QVERIFY(w->board().order() !=
                (QStringList{"First", "Second", "Third", "Fourth"})); // never shown solved
        QVERIFY(list->item(0)->text().startsWith("1.   "));
        // "First" to the top with the keyboard, "Second" after it by dropping it onto row 1.
        select_in(list, "First");
        while (list->currentRow() > 0) {
            QTest::keyClick(list, Qt::Key_Up, Qt::ControlModifier);
        }
        QCOMPARE(w->board().order().front(), QStringLiteral("First"));
        const int second = int(w->board().order().indexOf("Second"));
        // Two pixels into row 1 is its upper half, so the drop row is 1. With "First" at 0,
        // "Second" is at 1 or below, and either way it ends at index 1.
        drop_on(list, second, list->visualItemRect(list->item(1)).topLeft() + QPoint(4, 2));
        QTRY_COMPARE(w->board().order().indexOf("Second"), 1);
        select_in(list, "Third");
        // With the first two fixed, "Third" is at row 2 or 3; one step up fixes row 3.
        if (list->currentRow() == 3) {
            QTest::mouseClick(w->findChild<QPushButton*>("move_up_button"), Qt::LeftButton);
        }
        QCOMPARE(w->board().order(), (QStringList{"First", "Second", "Third", "Fourth"}));
        if (!finish) {
            // Moving "Fourth" up swaps the last two, which must grade as Failure.
            select_in(list, "Fourth");
            QTest::mouseClick(w->findChild<QPushButton*>("move_up_button"), Qt::LeftButton);
        }
        QVERIFY(w->submit_and_close());
        QCOMPARE(f.result(), result);
    }

    void submitting_with_items_left_asks_first() {
        player_folders f;
        auto w = open_dnd("61820Q9001", f.program);
        w->show();
        // The first answer is no, so the window stays open and out.ini is never written. The
        // second is yes, so it closes with a Failure.
        f.ws.dialogs().set_next_answer(answer::no);
        QTest::mouseClick(w->findChild<QPushButton*>("submit_button"), Qt::LeftButton);
        QVERIFY(w->isVisible());
        QVERIFY(!QFile::exists(f.program + "out.ini"));
        f.ws.dialogs().set_next_answer(answer::yes);
        QTest::mouseClick(w->findChild<QPushButton*>("submit_button"), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(f.ws.dialogs().shown_texts(),
                 QStringList(2, "Not every item is placed yet. Submit your answer anyway?"));
        QCOMPARE(f.result(), QStringLiteral("Failure"));
    }

    void closing_asks_and_grades_the_board() {
        player_folders f;
        auto w = open_dnd("61820Q101", f.program);
        w->show();
        // Uses exercise 101 from the build's files; closing asks once and a yes submits the solved
        // board.
        dnd_exercise exercise = *read_dnd_file(f.program + "zeltodata/dnd/101.dnd").exercise;
        solve(w->board(), exercise);
        f.ws.dialogs().set_next_answer(answer::yes);
        QVERIFY(w->close());
        QCOMPARE(f.ws.dialogs().shown_texts(),
                 QStringList{"Do you want to submit your answer before closing?"});
        QCOMPARE(f.result(), QStringLiteral("Success"));
    }

    void an_exercise_that_cannot_be_loaded_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing file") << "61820Q999"
                                      << "cannot be read";
        // The slash and dots are not digits, so the argument is refused before any file name is
        // formed.
        QTest::newRow("not a number") << "61820Q../x"
                                      << "\"../x\" is not an exercise number.";
        QTest::newRow("no argument") << ""
                                     << "No exercise was named.";
    }
    void an_exercise_that_cannot_be_loaded() {
        QFETCH(QString, argument);
        QFETCH(QString, message);
        player_folders f;
        // A Success left over from an earlier exercise must be replaced by Failure.
        testing::write_text(f.program + "out.ini", "[Answer]\r\nresult=Success\r\n"); // an earlier exercise's
        QVERIFY(!open_dnd(argument, f.program));
        QCOMPARE(f.ws.dialogs().shown().size(), std::size_t(1));
        QVERIFY2(f.ws.dialogs().shown()[0].text.contains(message),
                 qPrintable(f.ws.dialogs().shown()[0].text));
        QCOMPARE(f.ws.dialogs().shown()[0].title, QStringLiteral("Drag and Drop"));
        QCOMPARE(f.result(), QStringLiteral("Failure"));
    }
};

QTEST_MAIN(test_dnd_player)
#include "test_dnd_player.moc"
