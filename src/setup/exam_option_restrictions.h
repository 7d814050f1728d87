#pragma once

#include <QString>
#include <QStringList>

// Exams whose questions must not be presented in certain ways: three lists of part
// numbers compiled into the program. Tests put their own lists in place.
namespace zelto {

struct exam_option_restriction_lists {
    QStringList fixed_answers;        // random_answers and showhowmanyanswers cleared and disabled
    QStringList no_answer_count;      // showhowmanyanswers cleared and disabled (at load only)
    QStringList fixed_question_order; // random_questions cleared and disabled
};

// The lists in force: the build's own unless a test has replaced them.
const exam_option_restriction_lists& exam_option_restrictions();
void set_exam_option_restrictions(exam_option_restriction_lists lists);
void restore_build_exam_option_restrictions();

// The boxes an exam may not use.
struct restricted_boxes {
    bool random_answers = false;
    bool showhowmanyanswers = false;
    bool random_questions = false;

    bool operator==(const restricted_boxes&) const = default;
};

// When the set-up window loads (against part_number): all three lists.
restricted_boxes restricted_at_load(const QString& part_number);
// When a quiz starts (against product_code): fixed answers and fixed question order.
restricted_boxes restricted_at_start(const QString& product_code);

} // namespace zelto
