// The drag-and-drop player: started with "<part number>Q<exercise number>".
#include "companion_main.h"
#include "dnd_window.h"
#include "exercise_argument.h"

// The factory's dnd_window becomes a QWidget pointer, which is null when the exercise cannot be
// loaded.
int main(int argc, char** argv) {
    return zelto::companion::run_companion(
        argc, argv, QStringLiteral("DragnDrop"), [](const QStringList& arguments) {
            return std::unique_ptr<QWidget>(zelto::dnd::open_dnd(zelto::companion::first_argument(arguments),
                                                                 zelto::companion::program_folder()));
        });
}
