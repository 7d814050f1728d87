#pragma once

#include "content/records.h"
#include "quiz/quiz_state.h"

#include <QList>

namespace zelto::testing {

// The exam the review tests run on: "Network Basics" v2.05, part 61820, answers
// placed at the top, pages in the given font.
inline void load_exam_texts(int font_size = 12,
                            const QString& font_name = QStringLiteral("Times New Roman")) {
    test_info.test_title = QStringLiteral("Network Basics");
    test_info.test_name = QStringLiteral("Network Basics");
    test_info.release = QStringLiteral("2.05");
    test_info.part_number = QStringLiteral("61820");
    test_info.product_code = QStringLiteral("61820");
    test_info.author_contact = QStringLiteral("author@example.org");
    test_info.put_answer = QStringLiteral("top");
    quiz_state.font_size = static_cast<int16>(font_size);
    quiz_state.font_name = font_name;
}

// Quiz B as asked: the k-th question is slot 2 + (k - 1) * 4, its id the slot, its
// status from the list; right_count counts the rights. Each question has the
// choices OSPF, RIP and BGP, A correct.
inline void load_quiz_b(const QList<int>& statuses) {
    quiz_state.quiz_choice = 2;
    quiz_state.first_slot = 2;
    quiz_state.slot_step = 4;
    quiz_state.quiz_length = static_cast<int16>(statuses.size());
    int right = 0;
    for (int k = 1; k <= statuses.size(); ++k) {
        quiz_state.ask_order[k] = static_cast<int16>(k);
        const int slot = 2 + (k - 1) * 4;
        question_rec& q = question_table[slot];
        q.question_id = static_cast<int16>(slot);
        q.question = QStringLiteral("Which protocol answers question %1?").arg(k);
        q.answers = {QString(),
                     QStringLiteral("OSPF"),
                     QStringLiteral("RIP"),
                     QStringLiteral("BGP"),
                     QString(),
                     QString(),
                     QString()};
        q.correct = {0, 1, 0, 0, 0, 0, 0, 0};
        q.explanation = QStringLiteral("Explanation %1.").arg(k);
        q.status = static_cast<int16>(statuses[k - 1]);
        right += statuses[k - 1] == 1;
    }
    quiz_state.right_count = static_cast<int16>(right);
}

} // namespace zelto::testing
