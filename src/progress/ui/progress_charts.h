#pragma once

#include "progress/progress_summary.h"

class QString;
class QWidget;

// The progress window's two charts: the score of every attempt over time with the pass
// mark, and the categories over the last attempts. They live in a module of their own
// (zelto_charts, beside the browser module) that is loaded when the first progress
// window is made: the program starts, and shows its start window, without loading the
// chart library's.
namespace zelto {

class progress_charts {
  public:
    virtual ~progress_charts() = default;
    // The charts side by side ("score_chart", "category_chart"), a child of the parent
    // they were made for, which owns them (and this).
    virtual QWidget* widget() = 0;
    // Draws the summary in the colours of `style_from`'s palette.
    virtual void draw(const progress_summary& summary, const QWidget* style_from) = 0;
};

// The module's entry point.
using make_progress_charts_function = progress_charts* (*)(QWidget* parent);
inline constexpr const char* make_progress_charts_symbol = "zelto_make_progress_charts";
inline constexpr const char* progress_charts_module = "zelto_charts.so";

// Loads the module (once) and makes the charts; nullptr, with what is wrong in
// *failure, when the module cannot be used.
progress_charts* make_progress_charts(QWidget* parent, QString* failure);

} // namespace zelto
