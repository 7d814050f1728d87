#pragma once

#include <string>
#include <vector>

// The checks of a Linux lab question's answer keys and solution script.
namespace bankc {

// Why the keys and the solution of a Linux lab cannot be graded (empty when they
// can): every answer is "key=value" with a key the lab's checker produces and a
// value the grader reads whole; the solution script is not empty.
std::vector<std::string> linux_lab_answer_problems(const std::vector<std::string>& answers,
                                                   const std::string& solution);

} // namespace bankc
