#pragma once

// A working window of the current year group for window tests: it counts the questions before
// closing and refuses to close while told to.

#include "shell/ui/BaseWindow.h"

class WorkingWindow : public BaseWindow {
  public:
    bool refuse = false;
    int closeQuestions = 0;

  protected:
    bool CancelClose() override {
        ++closeQuestions;
        return refuse;
    }
};
