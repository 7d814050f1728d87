/*
 * Checks the parts of the study saver that need no window: markup stripping, screen classes and
 * font sizes, the tick schedule of saver_cycle, reading saved settings, the mouse rule that ends
 * the show, and the layout sums in twips. Each is a free function or small class called directly
 * with fixed inputs, mostly through QtTest data tables. The cycle tests build saver_cycle from a
 * settings triple, a question count and the shared random source. They then call tick() repeatedly
 * and turn each result into letters with event_letters, so a whole run can be compared as one
 * list.
 */
#include "content/records.h"
#include "content/strip_markup.h"
#include "saver/saver_cycle.h"
#include "saver/saver_fonts.h"
#include "saver/saver_layout.h"
#include "saver/saver_mouse.h"
#include "saver/show_order.h"
#include "shell/services.h"
#include "shell/settings_store.h"
#include "support/test_support.h"

#include <QTest>

#include <algorithm>

using namespace zelto;

namespace {

// The events of one tick as letters: N next question, I fade in, A answers,
// G green marks, O fade out.
QString event_letters(const cycle_events& e) {
    // Letters are appended in the fixed order N, I, A, G, O. A tick with several events therefore
    // gives one predictable string, and a quiet tick gives "".
    QString letters;
    if (e.next_question) {
        letters += 'N';
    }
    if (e.fade_in) {
        letters += 'I';
    }
    if (e.show_answers) {
        letters += 'A';
    }
    if (e.mark_correct) {
        letters += 'G';
    }
    if (e.fade_out) {
        letters += 'O';
    }
    return letters;
}

// Writes into the same section that read_saver_settings reads, which the settings test relies on.
void save_saver_setting(const char* key, const QString& value) {
    save_setting("zelto_study_saver", "settings", key, value);
}

} // namespace

class test_saver_core : public QObject {
    Q_OBJECT
  private slots:
    // Fragments as the banks write them, and what a plain label shows of them.
    void strip_markup_data() {
        // The rows show the rules. <br> becomes "\r\n", and paragraphs end up a blank line apart,
        // with the source newline between them dropped. List items become lines starting with a
        // bullet, <sup> becomes "^", other tags and comments vanish, entities are decoded once,
        // and text that forms no tag or known entity stays as written.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("bold verdict") << "<b>False.</b> The <b>longest prefix match</b> is applied first."
                                      << "False. The longest prefix match is applied first.";
        QTest::newRow("line breaks between paragraphs")
            << "<b>ARP</b> (Address Resolution Protocol) maps an address.<br><b>DNS</b> maps names."
            << "ARP (Address Resolution Protocol) maps an address.\r\nDNS maps names.";
        QTest::newRow("escaped shell operators in code")
            << "<code>find /etc -name '*.conf' &gt; all.log 2&gt;&amp;1</code>"
            << "find /etc -name '*.conf' > all.log 2>&1";
        QTest::newRow("escaped tag-like name") << "in the folder <code>&lt;unit&gt;.d/</code> next to it"
                                               << "in the folder <unit>.d/ next to it";
        QTest::newRow("quotes") << "is &quot;All People Seem To Need Data Processing&quot;."
                                << "is \"All People Seem To Need Data Processing\".";
        QTest::newRow("numeric entities") << "<b>n(n &#8722; 1) / 2 = 10 &#215; 9 / 2 = 45</b>"
                                          << QString::fromUtf8("n(n \u2212 1) / 2 = 10 \u00d7 9 / 2 = 45");
        QTest::newRow("hex entity") << "a &#x2192; b" << QString::fromUtf8("a \u2192 b");
        QTest::newRow("power") << "6 host bits: 2<sup>6</sup> = 64 addresses"
                               << "6 host bits: 2^6 = 64 addresses";
        QTest::newRow("key and italics") << "presses <kbd>e</kbd> to edit the <i>current</i> entry"
                                         << "presses e to edit the current entry";
        // "&amp;lt;" decodes to "&lt;" and stops there, because decoding runs only once.
        QTest::newRow("decoded once") << "&amp;lt;br&amp;gt;"
                                      << "&lt;br&gt;";
        QTest::newRow("escaped tag shows as a tag") << "&lt;br&gt;"
                                                    << "<br>";
        QTest::newRow("breaks kept, leading and trailing") << "<br><br>x&lt;y&gt;z<br>"
                                                           << "\r\n\r\nx<y>z\r\n";
        QTest::newRow("tag names in any case") << "one<BR>two<Br/>three"
                                               << "one\r\ntwo\r\nthree";
        QTest::newRow("paragraphs") << "<p>One.</p>\n<p class=\"x\">Two.</p>"
                                    << "One.\r\n\r\nTwo.";
        QTest::newRow("list") << "Steps:<ul><li>stop</li> <li>start</li></ul>Done."
                              << QString::fromUtf8("Steps:\r\n\u2022 stop\r\n\u2022 start\r\nDone.");
        QTest::newRow("comment") << "a<!-- <b>not shown</b> -->b"
                                 << "ab";
        // None of these "<" has a ">" after it, so all of them stay as text.
        QTest::newRow("less-than that opens no tag") << "3 < 4, x<y and <"
                                                     << "3 < 4, x<y and <";
        // Unknown names, an empty or out-of-range number and a missing ";" all leave the text as
        // written.
        QTest::newRow("unknown and unfinished entities") << "AT&T &bogus; &#; &#99999999; &amp"
                                                         << "AT&T &bogus; &#; &#99999999; &amp";
    }
    void strip_markup() {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(zelto::strip_markup(text), plain);
    }

    void screen_class_and_question_font_data() {
        // Classes in these rows: 640 x 480 is 1, 800 x 600 is 2, and 1024 x 768 and above are 3,
        // while 1024 x 767 and 1024 x 600 fall to 0. Lengths 50/51 and 139/140 mark where the size
        // drops; on class 2, for example, 139 characters get 14 points and 140 get 12.
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("screen_class");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("points"); // 0: the designed font is kept
        QTest::newRow("800 x 600, short") << 800 << 600 << 2 << 30 << 16;
        QTest::newRow("1024 x 768, short") << 1024 << 768 << 3 << 30 << 26;
        QTest::newRow("1152 x 864, short") << 1152 << 864 << 3 << 30 << 26;
        QTest::newRow("1280 x 1024, short") << 1280 << 1024 << 3 << 30 << 26;
        QTest::newRow("640 x 480, 50 characters") << 640 << 480 << 1 << 50 << 14;
        QTest::newRow("640 x 480, 51 characters") << 640 << 480 << 1 << 51 << 12;
        QTest::newRow("800 x 600, 139 characters") << 800 << 600 << 2 << 139 << 14;
        QTest::newRow("800 x 600, 140 characters") << 800 << 600 << 2 << 140 << 12;
        QTest::newRow("1280 x 1024, 140 characters") << 1280 << 1024 << 3 << 140 << 18;
        QTest::newRow("1024 x 767 (1791), class 0") << 1024 << 767 << 0 << 30 << 0;
        QTest::newRow("1024 x 600, class 0") << 1024 << 600 << 0 << 200 << 0;
    }
    void screen_class_and_question_font() {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, screen_class);
        QFETCH(int, length);
        QFETCH(int, points);
        // The font is looked up with the table's class rather than the computed one, so a wrong
        // class fails only this comparison.
        QCOMPARE(zelto::screen_class(width, height), screen_class);
        // value_or(0) turns an empty optional, meaning the designed font is kept, into the table's
        // 0.
        QCOMPARE(question_font_points(screen_class, length).value_or(0), points);
    }

    // Only answers longer than 50 characters count, and the longest of them picks the size. On
    // class 3, answers of 50 keep 26 points, while one of 51 lowers the size to 24.
    void answer_font_follows_the_longest_long_answer_data() {
        QTest::addColumn<int>("screen_class");
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("points");
        QTest::newRow("all answers of 50 or less") << 3 << QList<int>{50, 10, 50} << 26;
        QTest::newRow("one of 51") << 3 << QList<int>{10, 51} << 24;
        QTest::newRow("one of 139, one of 60") << 2 << QList<int>{60, 139} << 14;
        QTest::newRow("one of 140") << 1 << QList<int>{140, 5} << 10;
        QTest::newRow("class 0 keeps the design") << 0 << QList<int>{140} << 0;
    }
    void answer_font_follows_the_longest_long_answer() {
        QFETCH(int, screen_class);
        QFETCH(QList<int>, lengths);
        QFETCH(int, points);
        question_rec q;
        for (int k = 0; k < lengths.size(); ++k) {
            // Answer slots start at 1; the other slots keep what a default question_rec holds.
            q.answers[k + 1] = QString(lengths[k], QLatin1Char('x'));
        }
        QCOMPARE(answer_font_points(screen_class, q).value_or(0), points);
    }

    void cycle_schedule_with_one_second_delays() {
        testing::workspace ws;
        saver_cycle cycle({1, 1, 0}, 8, services().random());
        // With both delays at 1, the cycle is 8 ticks long, ending at the fade-out tick.
        QCOMPARE(cycle.cycle_length(), 8);
        QStringList seen;
        QList<int> questions;
        // Each N tick restarts the count, so the second question's events come 9 ticks after the
        // first: I 12, A 13, G 14, O 17, N 18. saver_question already returns the new question on
        // the N tick itself.
        for (int tick = 1; tick <= 18; ++tick) {
            seen << event_letters(cycle.tick());
            questions << cycle.saver_question();
        }
        // fade-in at 3, answers at 4, green at 5, fade-out at 8, next question at 9
        const QStringList expected{"", "", "I", "A", "G", "", "", "O", "N",
                                   "", "", "I", "A", "G", "", "", "O", "N"};
        QCOMPARE(seen, expected);
        QCOMPARE(questions, (QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3}));
    }

    // The events show delays of 3 and 6, the same values read_saver_settings gives when nothing is
    // saved. Fade-in comes at 3, answers at 3 + 3 = 6, green marks at 6 + 6 = 12, fade-out three
    // ticks later at 15, and the next question at 16.
    void cycle_with_the_default_delays() {
        testing::workspace ws;
        saver_cycle cycle(saver_settings{}, 8, services().random());
        QMap<int, QString> events;
        for (int tick = 1; tick <= 16; ++tick) {
            const QString letters = event_letters(cycle.tick());
            if (!letters.isEmpty()) {
                events[tick] = letters;
            }
        }
        QCOMPARE(events, (QMap<int, QString>{{3, "I"}, {6, "A"}, {12, "G"}, {15, "O"}, {16, "N"}}));
    }

    // A question lasts 9 ticks here, so 36 ticks give four advances: 1, 2, 3, then back to 1 and
    // 2.
    void questions_in_order_wrap_after_the_last() {
        testing::workspace ws;
        saver_cycle cycle({1, 1, 0}, 3, services().random());
        QList<int> shown{cycle.saver_question()};
        for (int tick = 1; tick <= 9 * 4; ++tick) {
            if (cycle.tick().next_question) {
                shown << cycle.saver_question();
            }
        }
        QCOMPARE(shown, (QList<int>{1, 2, 3, 1, 2}));
    }

    // With the third setting at 1, questions follow show_order. This table is indexed from 1: its
    // first count entries are a shuffle, and later positions keep their own index. 45 ticks give
    // five advances, and the sixth question shown is order[1] again, so the wrap restarts the same
    // table.
    void shuffled_questions_follow_the_show_order_and_wrap() {
        testing::workspace ws;
        const int count = 5;
        saver_cycle cycle({1, 1, 1}, count, services().random());
        const show_order_table& order = cycle.show_order();
        QList<int> first(order.begin() + 1, order.begin() + 1 + count);
        std::sort(first.begin(), first.end());
        QCOMPARE(first, (QList<int>{1, 2, 3, 4, 5})); // every question once
        QCOMPARE(int(order[6]), 6);                   // positions past the count untouched
        QList<int> shown{cycle.saver_question()};
        for (int tick = 1; tick <= 9 * count; ++tick) {
            if (cycle.tick().next_question) {
                shown << cycle.saver_question();
            }
        }
        QList<int> expected;
        for (int i = 1; i <= count; ++i) {
            expected << order[i];
        }
        expected << order[1];
        QCOMPARE(shown, expected);
    }

    // The defaults are 3, 6 and 0. A value is used only when the whole text after leading blanks
    // is a number: " 4" gives 4, but "2s" and "fast" fall back to 3, and "yes" falls back to 0.
    void settings_are_read_with_their_defaults_data() {
        QTest::addColumn<QString>("aspeed");
        QTest::addColumn<QString>("cspeed");
        QTest::addColumn<QString>("random");
        QTest::addColumn<int>("answer_delay");
        QTest::addColumn<int>("correct_delay");
        QTest::addColumn<int>("saver_random");
        QTest::newRow("none saved") << QString() << QString() << QString() << 3 << 6 << 0;
        QTest::newRow("saved") << "1"
                               << "2"
                               << "1" << 1 << 2 << 1;
        QTest::newRow("with the sign blank") << " 4"
                                             << " 5"
                                             << " 1" << 4 << 5 << 1;
        QTest::newRow("not numbers") << "fast"
                                     << ""
                                     << "yes" << 3 << 6 << 0;
        QTest::newRow("number then text") << "2s"
                                          << "7"
                                          << "0" << 3 << 7 << 0;
    }
    void settings_are_read_with_their_defaults() {
        QFETCH(QString, aspeed);
        QFETCH(QString, cspeed);
        QFETCH(QString, random);
        QFETCH(int, answer_delay);
        QFETCH(int, correct_delay);
        QFETCH(int, saver_random);
        testing::workspace ws;
        // A null aspeed marks the row that saves nothing. Every other row saves all three keys,
        // including empty ones.
        if (!aspeed.isNull()) {
            save_saver_setting("aspeed", aspeed);
            save_saver_setting("cspeed", cspeed);
            save_saver_setting("RandQuestions", random);
        }
        const saver_settings s = read_saver_settings();
        QCOMPARE(s.answer_delay, answer_delay);
        QCOMPARE(s.correct_delay, correct_delay);
        QCOMPARE(s.saver_random, saver_random);
    }

    // Per the row names, 15 twips make one pixel. The first report only records the position. A
    // later report ends the show when x or y has moved 5 twips or more since the previous report.
    // The position is updated on each report: in the under-5 row the third point is 8 twips from
    // the first but only 4 from the second, so nothing ends. After a report at (0, 0), the next
    // report only records.
    void mouse_rules_data() {
        QTest::addColumn<QList<QPoint>>("reports"); // twips
        QTest::addColumn<QList<bool>>("ends");
        QTest::newRow("first report only records") << QList<QPoint>{{1500, 3000}} << QList<bool>{false};
        QTest::newRow("a report without movement")
            << QList<QPoint>{{1500, 3000}, {1500, 3000}} << QList<bool>{false, false};
        QTest::newRow("one pixel to the right ends")
            << QList<QPoint>{{1500, 3000}, {1515, 3000}} << QList<bool>{false, true};
        QTest::newRow("one pixel down ends")
            << QList<QPoint>{{1500, 3000}, {1500, 3015}} << QList<bool>{false, true};
        QTest::newRow("under 5 twips both ways is recorded")
            << QList<QPoint>{{1500, 3000}, {1504, 2996}, {1508, 2992}} << QList<bool>{false, false, false};
        QTest::newRow("5 twips ends")
            << QList<QPoint>{{1500, 3000}, {1505, 3000}} << QList<bool>{false, true};
        QTest::newRow("at (0, 0) the next report records again")
            << QList<QPoint>{{0, 0}, {900, 900}, {900, 900}} << QList<bool>{false, false, false};
    }
    void mouse_rules() {
        QFETCH(QList<QPoint>, reports);
        QFETCH(QList<bool>, ends);
        // One twip_point carries the last position across all reports of a row.
        twip_point last;
        for (qsizetype i = 0; i < reports.size(); ++i) {
            QCOMPARE(mouse_move_ends_show(last, {reports[i].x(), reports[i].y()}), ends[i]);
        }
    }

    void layout_in_twips() {
        // an 800 x 600 screen: 12000 twips wide
        const saver_layout::span question = saver_layout::question_span(12000);
        // The question starts after a 300-twip margin, the number column and a 30-twip gap. Its
        // width is cut so that it ends 100 twips inside the right edge.
        QCOMPARE(question.left, 300 + saver_layout::number_width + 30);
        QCOMPARE(question.left + question.width, 12000 - 100); // cut back inside the screen
        const saver_layout::span answer = saver_layout::answer_span(12000);
        QCOMPARE(answer.left, 1091); // 12000 / 11 = 1090.9
        // The answer column is centred, with a margin of one eleventh of the screen on each side.
        QCOMPARE(answer.width, 12000 - 2 * 1091);
        // With these heights, successive tops step by 750: the 450 height of the answer above plus
        // 300. The last answer's 900 height moves no top.
        QCOMPARE(saver_layout::answer_tops(175, 600, {450, 450, 900}), (std::vector<int>{1275, 2025, 2775}));
    }

    // Each call moves the logo 5 twips left. When a step would put the logo wholly past the left
    // edge, it restarts at the screen width, here 15360.
    void logo_scrolls_left_and_comes_back_at_the_right() {
        int left = 20;
        left = saver_layout::next_logo_left(left, 15360);
        QCOMPARE(left, 15);
        left = -saver_layout::logo_width + 5;
        QCOMPARE(saver_layout::next_logo_left(left, 15360), 15360);
    }
};

// No widget is created, so a QCoreApplication is enough.
QTEST_GUILESS_MAIN(test_saver_core)
#include "test_saver_core.moc"
