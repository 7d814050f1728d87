#pragma once

#include <QString>

#include <stdexcept>

namespace zelto {

// A failing step. Carries the number and description a student's error log shows,
// in the numbering students and support staff know from the earlier releases.
class run_error : public std::runtime_error {
  public:
    run_error(int number, QString description);
    explicit run_error(int number); // description from the standard table

    int number() const { return number_; }
    const QString& description() const { return description_; }

  private:
    int number_;
    QString description_;
};

namespace error_number {
inline constexpr int invalid_call = 5;
inline constexpr int overflow = 6;
inline constexpr int subscript_out_of_range = 9;
inline constexpr int type_mismatch = 13;
inline constexpr int file_not_found = 53;
inline constexpr int input_past_end = 62;
inline constexpr int permission_denied = 70;
inline constexpr int path_file_access = 75;
inline constexpr int path_not_found = 76;
inline constexpr int invalid_picture = 481;
} // namespace error_number

QString standard_error_description(int number);

} // namespace zelto
