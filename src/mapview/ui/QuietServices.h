#pragma once

// Services for a window that nobody sits in front of (pictures, benchmarks):
// no file is chosen, nothing printed, no progress shown, every question
// answered No (Ok where that is the only answer).

#include "MainWindow.h"

namespace veldrin {

class QuietPrompter final : public Prompter
{
public:
    Answer ask(const Message &, Buttons buttons) override
    {
        return buttons == Buttons::Ok || buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
};

class NoPaths final : public PathChooser
{
public:
    QString chooseOpenFile(const FileRequest &) override { return {}; }
    QString chooseFolder(const FileRequest &) override { return {}; }
    QString chooseSavePath(const DesignLocation &) override { return {}; }
};

class NoPrinter final : public PrintChooser
{
public:
    bool choosePrinter(QPrinter &, QWidget *) override { return false; }
    void setupPrinter(QPrinter &, QWidget *) override {}
};

class NoWork final : public WorkWindows
{
public:
    std::unique_ptr<Progress> showProgress(const ProgressWindowTexts &) override
    {
        return std::make_unique<NullProgress>();
    }
};

} // namespace veldrin
