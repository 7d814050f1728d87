#pragma once

#include <QWidget>

// The main window of a companion program: the student's work is never lost
// silently. Closing the window without submitting asks whether to submit first
// (Yes submits, No leaves without writing a result).
namespace zelto::companion {

class submit_on_close : public QWidget {
    Q_OBJECT
  public:
    explicit submit_on_close(QWidget* parent = nullptr);

    // Writes the result and closes the window. False (the window stays open)
    // when the result could not be written; the student has been told why.
    bool submit_and_close();
    bool submitted() const { return submitted_; }

  protected:
    // Writes the result file; returns an empty text or what went wrong.
    virtual QString write_result() = 0;
    // The question asked when the window closes without a submission.
    virtual QString close_question() const = 0;

    void closeEvent(QCloseEvent* event) override;

  private:
    bool submit();
    bool submitted_ = false;
};

} // namespace zelto::companion
