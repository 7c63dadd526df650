#pragma once

#include "forms/qrBaseForms.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TReminderAnswers;

// How an answer to due entries runs: the busy pointer from its start, progress with Stop past a while, and
// parts of records short enough that the program stays at hand between them.
struct TReminderAnswerPace {
    // How long the answer runs before its progress shows (milliseconds).
    int ProgressAfterMs = 2000;
    // The time one part of records should take (milliseconds); 0 keeps every part at FirstPart.
    int PartMs = 500;
    // The records of the first part.
    int FirstPart = 2000;
};

// How far an answer to many due entries has come, with its Stop button (also Escape and the window's close
// button). Modal to the whole program: while it shows, the answer runs and can only be stopped.
class TReminderAnswerProgressForm : public TqrBaseForm
{
    Q_OBJECT

public:
    TReminderAnswerProgressForm(const QString& prompt, int total, QWidget* owner);

    void SetDone(int done);
    bool StopRequested() const { return stopRequested_; }

protected:
    void reject() override;

private:
    QLabel* lblPrompt;
    QProgressBar* pbProgress;
    QPushButton* btnStop;
    bool stopRequested_ = false;
};

// Runs an answer to due entries in the program: a part of the records at a time, each part its own
// transaction, while the event loop turns between parts, so that the pointer shows busy, the progress
// repaints and an end from outside is heard and ends the program within its grace time, the parts
// answered so far stored. Once the run has lasted pace.ProgressAfterMs the progress shows, modal to the
// program, over owner; its Stop ends the run after the part under way. Nothing new is shown once an end
// from outside has begun.
class TReminderAnswerRun
{
public:
    // Answers the entries left, announcing what was answered once at the end; true when every entry was
    // answered, false when the user stopped. A failure passes, the parts answered before it announced.
    static bool Run(
        TReminderAnswers& answers, const QString& prompt, QWidget* owner, const TReminderAnswerPace& pace);
};
