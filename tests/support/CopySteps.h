#pragma once

// The steps of a file copy (TextFile::copyAsNew: the backup copies), seen and failed by a test.

#include "shell/TextFile.h"

#include <QString>
#include <cerrno>
#include <functional>
#include <utility>

// While it lives, step runs before each step of every copy, with the step and the file it acts
// on, and says how the step goes: 0, it is taken; an errno value, it fails with that.
class CopySteps {
  public:
    using Step = std::function<int(TextFile::CopyStep, const QString&)>;
    explicit CopySteps(Step step) : step_(std::move(step)) { TextFile::setCopyHook(&step_); }
    ~CopySteps() { TextFile::setCopyHook(nullptr); }
    CopySteps(const CopySteps&) = delete;
    CopySteps& operator=(const CopySteps&) = delete;

  private:
    Step step_;
};

// Every copy's naming fails, as renaming does on a file system that fails with EIO.
inline int namingFails(TextFile::CopyStep step, const QString&) {
    return step == TextFile::CopyStep::Name ? EIO : 0;
}
