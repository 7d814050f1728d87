/*
 * Checks the answer slots of a Linux lab question against the lab's key rules and returns every
 * problem found as a message, empty when the lab is sound. The lab file's ids setting is read once
 * and is needed both for its own check and for keys that need mapped ids. Each non-empty slot must
 * be key=value; the key is parsed by lab_keys and its value checked against what the checker can
 * report. The solution script in clue is checked last.
 */
#include "linux_lab_answers.h"

#include "lab_keys.h"

namespace bankc {

namespace {

// Strips only spaces and tabs from both ends; an all-blank string gives an empty one.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

} // namespace

std::vector<std::string> linux_lab_answer_problems(const std::vector<std::string>& answers,
                                                   const std::string& solution, std::string_view lab_text) {
    std::vector<std::string> problems;
    const std::string_view ids = zelto::linuxlab::lab_ids_setting(lab_text);
    // An absent ids setting (empty view) is accepted here, but any key that needs mapped ids is
    // still reported below.
    if (!ids.empty() && ids != "faked" && ids != "mapped") {
        problems.push_back("the lab file's ids=" + std::string(ids) + " is neither faked nor mapped");
    }
    bool any_key = false;
    for (const std::string& slot : answers) {
        if (slot.empty()) {
            continue;
        }
        const std::string text = trimmed(slot);
        const auto equals = text.find('=');
        // The engine reads a slot holding "]" as a bracket key, so a lab's key never holds one.
        if (equals == std::string::npos || slot.find(']') != std::string::npos) {
            problems.push_back("Linux lab key \"" + slot + "\" must be key=value without \"]\"");
            continue;
        }
        any_key = true;
        const std::string key = trimmed(text.substr(0, equals));
        const std::string value = trimmed(text.substr(equals + 1));
        const auto parsed = zelto::linuxlab::parse_lab_key(key);
        // Only the first failing check of parse, value and ids is reported, but the empty and
        // length checks below run for every key=value slot, so one slot can give two problems.
        if (!parsed) {
            problems.push_back("Linux lab key \"" + key + "\" is none the lab's checker produces");
        } else if (!zelto::linuxlab::lab_value_is_producible(parsed->kind, value)) {
            problems.push_back("Linux lab value \"" + value + "\" of \"" + key +
                               "\" is none the lab's checker reports");
        } else if (zelto::linuxlab::key_needs_mapped_ids(parsed->kind) && ids != "mapped") {
            problems.push_back("Linux lab key \"" + key + "\" needs ids=mapped in the lab file");
        }
        if (value.empty()) {
            problems.push_back("Linux lab key \"" + key + "\" has no value");
        } else if (value.size() > 59) {
            problems.push_back("Linux lab value of \"" + key +
                               "\" is longer than the 59 characters the grader reads");
        }
    }
    // Slots that are empty or malformed do not count, so a lab whose slots all fail the format
    // check gets this problem too.
    if (!any_key) {
        problems.push_back("a Linux lab needs at least one answer key");
    }
    if (trimmed(solution).empty()) {
        problems.push_back("a Linux lab needs its solution script in \"clue\"");
    }
    return problems;
}

} // namespace bankc
