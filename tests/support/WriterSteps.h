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

// A step as a failed check names it. Every step has its case: a step added to the writer that
// is not named here fails the build.
inline QString stepName(NewFile::Step step) {
    using S = NewFile::Step;
    switch (step) {
        case S::Ask:
            return QStringLiteral("ask");
        case S::Make:
            return QStringLiteral("make");
        case S::List:
            return QStringLiteral("list");
        case S::Write:
            return QStringLiteral("write");
        case S::Flush:
            return QStringLiteral("flush");
        case S::Name:
            return QStringLiteral("name");
        case S::Link:
            return QStringLiteral("link");
        case S::Rename:
            return QStringLiteral("rename");
        case S::FlushFolder:
            return QStringLiteral("folder flush");
    }
    return QStringLiteral("step %1").arg(int(step));
}

// Every copy's naming fails, as renaming does on a file system that fails with EIO.
inline int namingFails(NewFile::Step step, const QString&) {
    return step == NewFile::Step::Name ? EIO : 0;
}
