#pragma once

#include <string>
#include <string_view>
#include <vector>

// The checks of a Linux lab question's answer keys and solution script.
namespace bankc {

// Why the keys and the solution of a Linux lab cannot be graded (empty when they
// can): every answer is "key=value" with a key the lab's checker produces, a value
// of the form the checker reports and the grader reads whole; the solution script is
// not empty. `lab_text` is the lab file: its "ids=" line must be faked or mapped,
// and ACL keys need mapped ids.
std::vector<std::string> linux_lab_answer_problems(const std::vector<std::string>& answers,
                                                   const std::string& solution, std::string_view lab_text);

} // namespace bankc
