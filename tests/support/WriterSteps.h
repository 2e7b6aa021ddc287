#pragma once

// The steps of the writer of new files (NewFile), seen and failed by a test.

#include "shell/NewFile.h"

#include <QString>
#include <cerrno>
#include <functional>
#include <utility>

// While it lives, step runs before each step of every writer, with the writer, the step and the
// file it acts on, and says how the step goes: 0, it is taken; an errno value, it fails with that.
class WriterSteps {
  public:
    explicit WriterSteps(NewFile::Hook step) : step_(std::move(step)) { NewFile::setHook(&step_); }
    ~WriterSteps() { NewFile::setHook(nullptr); }
    WriterSteps(const WriterSteps&) = delete;
    WriterSteps& operator=(const WriterSteps&) = delete;

  private:
    NewFile::Hook step_;
};

// The same for the steps of the backup copies (NewFile::copyAsNew) alone: every other writer
// takes its steps as the system does.
class CopySteps : public WriterSteps {
  public:
    using Step = std::function<int(NewFile::Step, const QString&)>;
    explicit CopySteps(Step step)
        : WriterSteps([step = std::move(step)](NewFile::Writer writer, NewFile::Step at,
                                               const QString& file) {
              return writer == NewFile::Writer::Copy ? step(at, file) : 0;
          }) {}
};

// Every copy's naming fails, as renaming does on a file system that fails with EIO.
inline int namingFails(NewFile::Step step, const QString&) {
    return step == NewFile::Step::Name ? EIO : 0;
}
