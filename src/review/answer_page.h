#pragma once

#include <QString>

// The answer page: the question again with the verdict, the correct answers, the
// explanation and the reference, and the addresses the answer window opens.
namespace zelto {

// True for the diagram-slot-1 markers of simulator and drag-and-drop questions,
// whose answer page holds only the explanation and the reference.
bool is_exercise_marker(const QString& diagram_slot_1);

// The body of the answer page for quiz_state.current_slot. Refreshes
// quiz_state.current from the question table (pictures rewritten to the data folder)
// and sets last_grade from the question's status (1 right, 2 wrong; otherwise it
// keeps its value). What the student typed is HTML-escaped.
QString compose_answer_body();

// The whole answer page around a body: style block, body, " QID: " line, exhibit
// links, diagrams, online tutor and the link script. A font_size below 1 becomes 12.
QString answer_page(const QString& body);

// What is written into the view: page_script + page + "</body></html>".
QString answer_document(const QString& page);

// The web link of a body: from its last "HTTP://" or "HTTPS://" (any letter case) up
// to the next blank, CR, LF or "<", trimmed. "" when the body names none.
QString web_link_in(const QString& body);

// "E-mail feedback to author": the web-mail form page with the author, the
// student's address and the subject, or with mail_type "outlook" a "mailto:"
// address. Every value is percent-encoded.
QString feedback_mail_target();

} // namespace zelto
