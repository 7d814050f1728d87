/*
 * Drives the exhibit and diagram viewers through show_exhibit_viewer, show_diagram_viewer and
 * close_viewers, and reads the windows back through the forms registry. make_data_folder puts two
 * text exhibits, an SVG drawing and a small PNG in a folder inside the workspace and points
 * program_folders.data_folder at it, so the viewers find them by bare name. cleanup runs after
 * every test and unloads the viewers, so each test starts with none loaded. The checks cover
 * window reuse, how pictures are fitted, minimum sizes and where the content and Close button are
 * placed.
 */
#include "app/window_loading.h"
#include "quiz/quiz_state.h"
#include "review/answer_window_driver.h"
#include "review/ui/fitted_picture.h"
#include "review/ui/viewers.h"
#include "shell/program_folders.h"
#include "shell/ui/forms.h"
#include "shell/ui/html_view.h"
#include "support/test_support.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace zelto;

namespace {

// The drawing is 400 × 200, a 2:1 ratio that the diagram test checks as width / 2 == height.
const QString network_svg = QStringLiteral(
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"200\" viewBox=\"0 0 400 200\">"
    "<rect x=\"10\" y=\"60\" width=\"120\" height=\"80\" fill=\"#2e76ab\"/>"
    "<rect x=\"270\" y=\"60\" width=\"120\" height=\"80\" fill=\"#2e76ab\"/>"
    "<line x1=\"130\" y1=\"100\" x2=\"270\" y2=\"100\" stroke=\"black\" stroke-width=\"4\"/>"
    "<text x=\"40\" y=\"105\" fill=\"white\" font-size=\"20\">R1</text>"
    "<text x=\"300\" y=\"105\" fill=\"white\" font-size=\"20\">R2</text></svg>");

void make_data_folder(testing::workspace& ws) {
    QDir(ws.path()).mkpath(QStringLiteral("zeltodata"));
    program_folders.data_folder = ws.path() + QStringLiteral("/zeltodata/");
    testing::write_text(program_folders.data_folder + "routes.txt",
                        "R1# show ip route\r\nC 10.0.0.0/8 is directly connected\r\n");
    testing::write_text(program_folders.data_folder + "arp.txt", "R1# show arp\r\n");
    testing::write_text(program_folders.data_folder + "net.svg", network_svg);
    // 60 × 40 pixels, smaller than the picture area, so it shows whether photos are enlarged.
    QImage small(60, 40, QImage::Format_RGB32);
    small.fill(Qt::darkGreen);
    small.save(program_folders.data_folder + "small.png");
}

QString shown_text(exhibit_window* w) {
    // Returns '' until the page has a body, which is why callers wait with QTRY until loading
    // finishes.
    return w->text1()->run_script(QStringLiteral("document.body ? document.body.innerText : ''")).toString();
}

} // namespace

// The exhibit and diagram viewers: one window each, reused, modeless, hidden by Close.
class test_viewers : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        close_viewers();
        // Deletions posted by closing are carried out now, so the next test does not find a window
        // left over.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void exhibit_viewer_is_reused_for_every_exhibit() {
        testing::workspace ws;
        make_data_folder(ws);
        // An empty name loads no window at all.
        show_exhibit_viewer(QString());
        QVERIFY(!forms::loaded(forms::exhibit));

        show_exhibit_viewer(QStringLiteral("routes.txt"));
        auto* w = forms::get_as<exhibit_window>(forms::exhibit);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QVERIFY(!w->isModal());
        QCOMPARE(w->windowTitle(), QStringLiteral("Exhibit"));
        QTRY_VERIFY(shown_text(w).startsWith(QStringLiteral("R1# show ip route")));
        testing::save_screenshot(w, QStringLiteral("exhibit"));

        show_exhibit_viewer(QStringLiteral("arp.txt"));
        // The second exhibit is shown in the same window object.
        QCOMPARE(forms::get_as<exhibit_window>(forms::exhibit), w);
        QTRY_COMPARE(shown_text(w).trimmed(), QStringLiteral("R1# show arp"));

        QTest::mouseClick(w->close_button(), Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QVERIFY(forms::loaded(forms::exhibit)); // hidden, not unloaded
        // Showing again after Close makes the same hidden window visible.
        show_exhibit_viewer(QStringLiteral("routes.txt"));
        QVERIFY(w->isVisible());

        close_viewers();
        QVERIFY(!forms::loaded(forms::exhibit));
    }

    void diagram_viewer_shows_pictures() {
        testing::workspace ws;
        make_data_folder(ws);
        show_diagram_viewer(QStringLiteral("net.svg"));
        auto* w = forms::get_as<diagram_window>(forms::diagram);
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Diagram"));
        QVERIFY(w->close_button()->isDefault());
        fitted_picture* image = w->image1();
        QCOMPARE(image->objectName(), QStringLiteral("Image1"));
        // a drawing is drawn to fill the area, proportions kept
        QImage picture = image->picture();
        QVERIFY(!picture.isNull());
        // A fitted picture fills one dimension of the area, and the 2:1 proportions of the drawing
        // are kept.
        QVERIFY(picture.width() == image->width() || picture.height() == image->height());
        QCOMPARE(picture.width() / 2, picture.height());
        testing::save_screenshot(w, QStringLiteral("diagram"));

        // a small photo is never enlarged
        show_diagram_viewer(QStringLiteral("small.png"));
        QCOMPARE(forms::get_as<diagram_window>(forms::diagram), w);
        // The 60 × 40 PNG keeps its own size.
        QCOMPARE(image->picture().size(), QSize(60, 40));

        // a missing file leaves the area empty
        QVERIFY(!image->show_file(program_folders.data_folder + "missing.gif"));
        QVERIFY(image->picture().isNull());

        // After the window grows, showing the drawing again fits it to the larger area.
        w->resize(1100, 800);
        show_diagram_viewer(QStringLiteral("net.svg"));
        QVERIFY(image->picture().width() == image->width() || image->picture().height() == image->height());
        QTest::mouseClick(w->close_button(), Qt::LeftButton);
        QVERIFY(!w->isVisible());
    }

    void resize_rules_data() {
        QTest::addColumn<bool>("diagram");
        QTest::addColumn<QSize>("minimum");
        QTest::newRow("exhibit") << false << QSize(675, 397);
        QTest::newRow("diagram") << true << QSize(736, 497);
    }
    void resize_rules() {
        QFETCH(bool, diagram);
        QFETCH(QSize, minimum);
        testing::workspace ws;
        make_data_folder(ws);
        viewer_window* w = nullptr;
        if (diagram) {
            show_diagram_viewer(QStringLiteral("net.svg"));
            w = forms::get_as<viewer_window>(forms::diagram);
        } else {
            show_exhibit_viewer(QStringLiteral("routes.txt"));
            w = forms::get_as<viewer_window>(forms::exhibit);
        }
        // The window opens at its minimum, and a resize below that is clamped back to it.
        QCOMPARE(w->size(), minimum); // the design size is below the minimum
        w->resize(300, 200);
        QCOMPARE(w->size(), minimum);
        // The layout is checked at a large size and at the minimum. The content sits 8 px in from
        // the left and the top, and is 16 px narrower than the window, for example 884 at 900.
        // Close is centred, placed below the content and ends within 12 px of the bottom edge.
        for (const QSize size : {QSize(900, 600), minimum}) {
            w->resize(size);
            QWidget* content = w->content();
            QCOMPARE(content->pos(), QPoint(8, 8));
            QCOMPARE(content->width(), size.width() - 16);
            QPushButton* close = w->close_button();
            QCOMPARE(close->x(), (size.width() - close->width()) / 2);
            QVERIFY(close->y() > content->geometry().bottom());
            QVERIFY(close->geometry().bottom() < size.height());
            QVERIFY(size.height() - close->geometry().bottom() < 12);
        }
    }
};

// A full application object is needed here, because the windows are shown on screen.
QTEST_MAIN(test_viewers)
#include "test_viewers.moc"
