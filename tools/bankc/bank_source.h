#pragma once

// A bank source as the compiler reads it: its exam texts, categories and questions,
// each question with the fields it fills and where it was written.

#include <string>
#include <vector>

namespace bankc {

struct question {
    std::string question, explanation, clue, answer_style, reference, tutor_clip;
    std::vector<std::string> answers;
    int correct[6] = {0, 0, 0, 0, 0, 0};
    int category = 1;
    std::string diagrams[3], exhibits[3];
    std::string simulator; // "device", "dragdrop", "dialog"; empty for a choice or fill-in question
    std::string file;      // the question file, as named in messages
    int line = 0;          // the line of its [[question]] header
    int number = 0;        // its place in the file, from 1
};

struct source {
    std::string name;
    std::string title, test_name, description, release, author_contact;
    int pass_percent = 0; // 0: the exam states no pass mark
    std::vector<std::string> categories;
    std::vector<question> questions;
};

} // namespace bankc
