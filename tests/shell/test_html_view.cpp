#include "shell/ui/html_view.h"
#include "shell/ui/prepared_html_engine.h"
#include "support/test_support.h"

#include <QApplication>
#include <QPrintDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>

using namespace zelto;

// The embedded view with a real browser engine: what is written is what shows,
// inputs read back as the student left them, clicks reach the window, and links
// leave the view for the desktop.
class test_html_view : public QObject {
    Q_OBJECT

    const QString page = QStringLiteral(
        "<html><body><form name=frm>"
        "<input type=radio name=\"radio1\" value=V1>A<input type=radio name=\"radio1\" value=V2 checked>B"
        "<input type=checkbox name=ans1 value=1><input type=checkbox name=ans2 value=2 checked>"
        "<input type=text name=txt_fill value=\"typed\">"
        "</form><a href=\"javascript:; void(' ');\" id=\"Exhibit1\" onclick=myfunction()>Exhibit # 1</a>"
        "<a href=\"javascript:; void(' ');\" id=\"Exhibit3\">three</a>"
        "<a id=web href=\"https://docs.example.org/page\">web</a>"
        "<script>function myfunction(){return 0;}</script></body></html>");

  private slots:
    void written_page_reads_back() {
        testing::workspace ws;
        // The engine's own switches do not stay behind in what programs started later inherit.
        const QByteArray switches = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        html_view view;
        QCOMPARE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS"), switches);
        view.resize(400, 300);
        view.show();
        view.write_document(page, QUrl::fromLocalFile(ws.path() + "/"));
        QVERIFY(!view.busy());
        QCOMPARE(view.last_written(), page);
        QCOMPARE(view.input_checked("radio1", 0), std::optional<bool>(false));
        QCOMPARE(view.input_checked("radio1", 1), std::optional<bool>(true));
        QCOMPARE(view.input_checked("ans1"), std::optional<bool>(false));
        QCOMPARE(view.input_checked("ans2"), std::optional<bool>(true));
        QCOMPARE(view.input_value("txt_fill"), std::optional<QString>("typed"));
        // what is not there reads as nothing
        QCOMPARE(view.input_checked("ans5"), std::nullopt);
        QCOMPARE(view.input_checked("radio1", 4), std::nullopt);
        QCOMPARE(view.input_value("missing"), std::nullopt);
        // several inputs in one read, each as it reads alone
        const std::vector<std::optional<bool>> several = view.inputs_checked({{"radio1", 0},
                                                                              {"radio1", 1},
                                                                              {"ans1", 0},
                                                                              {"ans2", 0},
                                                                              {"ans5", 0},
                                                                              {"radio1", 4},
                                                                              {"ans2", 1}});
        QCOMPARE(several, (std::vector<std::optional<bool>>{false, true, false, true, std::nullopt,
                                                            std::nullopt, std::nullopt}));
        QVERIFY(view.inputs_checked({}).empty());

        // a student's marks are what is read
        view.run_script("document.forms['frm'].elements['radio1'][0].click();"
                        "document.forms['frm'].elements['ans1'].click();"
                        "document.forms['frm'].elements['txt_fill'].value='new text';");
        QCOMPARE(view.input_checked("radio1", 0), std::optional<bool>(true));
        QCOMPARE(view.input_checked("radio1", 1), std::optional<bool>(false));
        QCOMPARE(view.input_checked("ans1"), std::optional<bool>(true));
        QCOMPARE(view.input_value("txt_fill"), std::optional<QString>("new text"));
        QCOMPARE(view.inputs_checked({{"radio1", 0}, {"radio1", 1}, {"ans1", 0}}),
                 (std::vector<std::optional<bool>>{true, false, true}));
    }

    void page_without_form_reads_as_nothing() {
        testing::workspace ws;
        html_view view;
        view.write_document("<html><body>No form</body></html>", QUrl::fromLocalFile(ws.path() + "/"));
        QCOMPARE(view.input_checked("radio1", 0), std::nullopt);
        QCOMPARE(view.input_value("txt_fill"), std::nullopt);
    }

    void bound_clicks_reach_the_window() {
        testing::workspace ws;
        html_view view;
        view.show();
        view.write_document(page, QUrl::fromLocalFile(ws.path() + "/"));
        view.bind_numbered_clicks("Exhibit");
        QSignalSpy clicks(&view, &html_view::element_clicked);
        view.run_script(
            "document.getElementById('Exhibit3').click();document.getElementById('Exhibit1').click();");
        QTRY_COMPARE(clicks.size(), 2);
        QCOMPARE(clicks[0][0].toString(), QStringLiteral("3"));
        QCOMPARE(clicks[1][0].toString(), QStringLiteral("1"));
        QVERIFY(ws.opener().targets.isEmpty());
    }

    void links_open_through_the_desktop() {
        testing::workspace ws;
        html_view view;
        view.show();
        view.write_document(page, QUrl::fromLocalFile(ws.path() + "/"));
        view.run_script("document.getElementById('web').click();");
        QTRY_COMPARE(ws.opener().targets, QStringList{"https://docs.example.org/page"});
        // the view itself stays on the page
        QCOMPARE(view.input_value("txt_fill"), std::optional<QString>("typed"));
    }

    // A prepared engine: its hidden view loads the priming file, then the written page.
    static warm_up_page warm_page(const testing::workspace& ws) {
        testing::write_text(ws.file("prime.htm"), "<html><body>primed</body></html>");
        return {ws.file("prime.htm"), "<html><body><form name=frm>prefix</form></body></html>",
                QUrl::fromLocalFile(ws.path() + "/")};
    }
    static QString body_text(html_view& view) {
        return view.run_script("document.body.innerText").toString().trimmed();
    }

    void cleanup() { discard_prepared_html_engine(); }

    void the_view_that_asks_takes_the_prepared_engine() {
        testing::workspace ws;
        const warm_up_page warm = warm_page(ws);
        prepare_html_engine([warm] { return warm; }, 0);
        QTRY_COMPARE_WITH_TIMEOUT(html_engine_preparation_stage(), preparation_stage::ready, 20000);

        html_view view(nullptr, html_view::engine_choice::prepared_if_any);
        QCOMPARE(html_engine_preparation_stage(), preparation_stage::none);
        view.show();
        QCOMPARE(body_text(view), QStringLiteral("prefix"));
        // The priming file is where the engine went first: going there is done at once.
        QSignalSpy done(&view, &html_view::navigation_complete);
        view.navigate("FILE://" + ws.file("prime.htm"));
        QCOMPARE(done.size(), 1);
        QVERIFY(!view.busy());
        QCOMPARE(body_text(view), QStringLiteral("prefix"));
        // The engine reports to its new view: pages, marks and clicks.
        view.write_document(page, QUrl::fromLocalFile(ws.path() + "/"));
        QCOMPARE(view.input_checked("radio1", 1), std::optional<bool>(true));
        view.bind_numbered_clicks("Exhibit");
        QSignalSpy clicks(&view, &html_view::element_clicked);
        view.run_script("document.getElementById('Exhibit3').click();");
        QTRY_COMPARE(clicks.size(), 1);
        // Once another page was written, the priming file is loaded for real again.
        view.navigate("FILE://" + ws.file("prime.htm"));
        QVERIFY(view.wait_until_idle(10000));
        QCOMPARE(body_text(view), QStringLiteral("primed"));

        // Nothing is prepared any more: the next view makes its own engine.
        html_view other(nullptr, html_view::engine_choice::prepared_if_any);
        QVERIFY(other.view() != nullptr);
        QVERIFY(other.view() != view.view());
    }

    void a_view_asking_before_the_engine_is_ready_data() {
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("quiet_ms");
        QTest::addColumn<QString>("shown");
        QTest::newRow("module loading") << int(preparation_stage::loading_module) << 0 << "";
        QTest::newRow("waiting for the student to pause")
            << int(preparation_stage::waiting_for_quiet) << 600000 << "";
        QTest::newRow("page loading") << int(preparation_stage::loading_page) << 0 << "prefix";
    }

    void a_view_asking_before_the_engine_is_ready() {
        QFETCH(int, stage);
        QFETCH(int, quiet_ms);
        QFETCH(QString, shown);
        testing::workspace ws;
        const warm_up_page warm = warm_page(ws);
        prepare_html_engine([warm] { return warm; }, quiet_ms);
        QTRY_COMPARE_WITH_TIMEOUT(int(html_engine_preparation_stage()), stage, 20000);

        // A preparation that has not started the engine is given up; one that has is
        // waited for and its engine taken.
        html_view view(nullptr, html_view::engine_choice::prepared_if_any);
        QCOMPARE(html_engine_preparation_stage(), preparation_stage::none);
        QVERIFY(view.view() != nullptr);
        if (!shown.isEmpty()) {
            QCOMPARE(body_text(view), shown);
        }
        view.write_document(page, QUrl::fromLocalFile(ws.path() + "/"));
        QCOMPARE(view.input_value("txt_fill"), std::optional<QString>("typed"));
        QTest::qWait(100); // nothing given up comes back
        QCOMPARE(html_engine_preparation_stage(), preparation_stage::none);
    }

    void navigate_loads_a_file() {
        testing::workspace ws;
        testing::write_text(ws.file("exhibit.txt"), "Router# show ip route\r\n");
        html_view view;
        QSignalSpy done(&view, &html_view::navigation_complete);
        view.navigate(QStringLiteral("FILE://") + ws.file("exhibit.txt"));
        QTRY_VERIFY(done.size() >= 1);
        QCOMPARE(view.run_script("document.body.innerText").toString().trimmed(),
                 QStringLiteral("Router# show ip route"));
    }

    // The print dialog comes with the browser module, over the view's window; a
    // student who cancels it has not met a failure. (Printing itself: the answer window.)
    void the_print_dialog_can_be_cancelled() {
        testing::workspace ws;
        QWidget window;
        auto* view = new html_view(&window);
        view->write_document("<html><body>Question 7</body></html>", QUrl::fromLocalFile(ws.path() + "/"));
        QWidget* parent = nullptr;
        QTimer::singleShot(0, [&] {
            if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                parent = dialog->parentWidget();
                dialog->reject();
            }
        });
        QVERIFY(view->print_with_dialog());
        QCOMPARE(parent, &window);
    }

    // Last: once told to end, the application's event loops no longer run.
    void a_page_written_while_the_program_ends_returns() {
        html_view view;
        QCoreApplication::exit(0);
        view.write_document(QStringLiteral("<html><body>late</body></html>"), QUrl(), 2000);
        QVERIFY(view.last_written().contains(QLatin1String("late")));
    }
};

QTEST_MAIN(test_html_view)
#include "test_html_view.moc"
