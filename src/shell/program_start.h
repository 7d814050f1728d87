#pragma once

#include <QRect>
#include <QString>
#include <QStringList>

// Starting an external program: the program file and its arguments as a list, never
// a command line for a shell.
namespace zelto {

struct program_command {
    QString program; // absolute path of the program file
    QStringList arguments;

    bool operator==(const program_command&) const = default;
};

// Starts the program in the process's working folder and returns at once; nothing
// waits for it. Throws run_error: File not found when the program file is missing,
// Permission denied when it cannot be run, Path/File access error when the start
// fails otherwise.
void start_program(const program_command& command);

// The environment variable that tells a started program the frame of the window it
// belongs over, "left top width height" in screen pixels, so that it can open centred
// over that window; its command line stays as it is.
inline constexpr char owner_frame_variable[] = "ZELTO_OWNER_FRAME";

// The environment variable that tells a started companion program the folder to leave
// its result file in, when that is not the companion's own folder (set only then).
inline constexpr char result_folder_variable[] = "ZELTO_RESULT_FOLDER";

// While it lives, programs started with start_program are told `frame` (an empty
// frame tells them nothing).
class started_over_window {
  public:
    explicit started_over_window(const QRect& frame);
    ~started_over_window();
    started_over_window(const started_over_window&) = delete;
    started_over_window& operator=(const started_over_window&) = delete;

  private:
    QRect previous_;
};

} // namespace zelto
