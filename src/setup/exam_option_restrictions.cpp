/*
 * Keeps three lists of exam identifiers and maps an identifier to the option boxes it may not use.
 * The lists are the compiled-in ones unless set_exam_option_restrictions has replaced them. The
 * load check uses all three lists; the start check skips no_answer_count.
 */
#include "setup/exam_option_restrictions.h"

#include <optional>

namespace zelto {

namespace {

// The build's lists: product identifiers of exams sold with these conditions. None
// of the exams this build carries is among them.
exam_option_restriction_lists build_lists() {
    return {
        {QStringLiteral("70001"), QStringLiteral("70002"), QStringLiteral("70003"), QStringLiteral("70004"),
         QStringLiteral("70005"), QStringLiteral("70006"), QStringLiteral("70007")},
        {QStringLiteral("70010")},
        {QStringLiteral("70020")},
    };
}

std::optional<exam_option_restriction_lists>& replaced_lists() {
    // An empty optional means the build's lists are in force, and reset returns to them.
    static std::optional<exam_option_restriction_lists> lists;
    return lists;
}

} // namespace

const exam_option_restriction_lists& exam_option_restrictions() {
    // Built once, on the first call.
    static const exam_option_restriction_lists build = build_lists();
    return replaced_lists() ? *replaced_lists() : build;
}

void set_exam_option_restrictions(exam_option_restriction_lists lists) {
    replaced_lists() = std::move(lists);
}

void restore_build_exam_option_restrictions() {
    replaced_lists().reset();
}

namespace {
restricted_boxes restricted_for(const QString& number, bool with_answer_count_list) {
    const exam_option_restriction_lists& lists = exam_option_restrictions();
    restricted_boxes boxes;
    // An identifier found in several lists gets the union of their boxes. For example, one in
    // fixed_answers and fixed_question_order has all three boxes set.
    if (lists.fixed_answers.contains(number)) {
        boxes.random_answers = true;
        boxes.showhowmanyanswers = true;
    }
    if (with_answer_count_list && lists.no_answer_count.contains(number)) {
        boxes.showhowmanyanswers = true;
    }
    if (lists.fixed_question_order.contains(number)) {
        boxes.random_questions = true;
    }
    return boxes;
}
} // namespace

restricted_boxes restricted_at_load(const QString& part_number) {
    return restricted_for(part_number, true);
}

restricted_boxes restricted_at_start(const QString& product_code) {
    return restricted_for(product_code, false);
}

} // namespace zelto
