#pragma once

#include "content/records.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QWidget>

// Small exams for the study-saver and flash-card tests, written straight into the
// question table, and screenshots of what the student sees.
namespace zelto::testing {

struct question_fixture {
    QString stem;
    QStringList answers;
    QList<int> correct; // answer slots flagged correct
    QString style = QStringLiteral("single_answer");
    QString explanation = QStringLiteral("Because.");
};

inline void load_questions(const QList<question_fixture>& questions) {
    test_info.test_name = QStringLiteral("Network Basics");
    test_info.test_title = test_info.test_name;
    for (int s = 0; s < questions.size(); ++s) {
        question_rec& q = question_table[static_cast<std::size_t>(s + 1)];
        q = question_rec{};
        q.question = questions[s].stem;
        q.explanation = questions[s].explanation;
        q.answer_style = questions[s].style;
        for (int k = 0; k < questions[s].answers.size(); ++k) {
            q.answers[static_cast<std::size_t>(k + 1)] = questions[s].answers[k];
        }
        for (const int k : questions[s].correct) {
            q.correct[static_cast<std::size_t>(k)] = 1;
        }
    }
    test_info.question_count = static_cast<int16>(questions.size());
}

// Keeps a grab of the window for a person to look at, when ZELTO_SHOT_DIR names a
// folder (outside the source tree).
inline void keep_screenshot(QWidget* window, const QString& name) {
    const QString folder = qEnvironmentVariable("ZELTO_SHOT_DIR");
    if (!folder.isEmpty()) {
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

} // namespace zelto::testing
