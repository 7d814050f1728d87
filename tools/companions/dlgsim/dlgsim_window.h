#pragma once

#include "dialog_simulation.h"
#include "submit_on_close.h"

#include <functional>
#include <memory>
#include <vector>

// The dialog simulation player's window: a plain settings dialog with one tab per
// screen. OK writes result=Success or result=Failure to section "Answer" of
// "OUT.ini" in the program's own folder; Cancel and closing ask whether to submit.
namespace zelto::dlgsim {

class dlgsim_window : public companion::submit_on_close {
    Q_OBJECT
  public:
    dlgsim_window(dialog_simulation simulation, QString program_folder, QWidget* parent = nullptr);

    // Every control set as the task asks.
    bool solved() const;

  protected:
    QString write_result() override;
    QString close_question() const override;

  private:
    QWidget* build_screen(const sim_screen& screen, int number);

    dialog_simulation simulation_;
    QString program_folder_;
    // The answer of each control, screen by screen, read from the widgets.
    std::vector<std::pair<const sim_control*, std::function<QString()>>> answers_;
};

// The window for the command-line argument "<part number>Q<file name>" with the
// simulation file in `program_folder`, or nothing when it cannot be loaded (the
// student is told and a Failure result is written).
std::unique_ptr<dlgsim_window> open_dlgsim(const QString& argument, const QString& program_folder);

} // namespace zelto::dlgsim
