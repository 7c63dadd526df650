#include "reminders/ReminderAnswerRun.h"

#include "forms/qrUIUtils.h"
#include "reminders/ReminderAnswers.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>

#include <algorithm>
#include <memory>

namespace
{

// A part never grows or shrinks more than this many times over the last, so that a slow spell of the
// machine does not make the next part tiny or huge.
constexpr qint64 kPartStep = 4;
constexpr int kLargestPart = 50000;

int NextPartSize(int size, qint64 elapsedMs, const TReminderAnswerPace& pace)
{
    if (pace.PartMs <= 0)
        return size;
    const qint64 wanted = size * qint64(pace.PartMs) / std::max<qint64>(elapsedMs, 1);
    return int(std::clamp<qint64>(
        wanted, std::max<qint64>(size / kPartStep, 1), std::min<qint64>(size * kPartStep, kLargestPart)));
}

} // namespace

TReminderAnswerProgressForm::TReminderAnswerProgressForm(const QString& prompt, int total, QWidget* owner)
    : TqrBaseForm(owner)
    , lblPrompt(new QLabel(prompt, this))
    , pbProgress(new QProgressBar(this))
    , btnStop(new QPushButton(QStringLiteral("&Stop"), this))
{
    setObjectName(QStringLiteral("ReminderAnswerProgressForm"));
    setWindowTitle(QStringLiteral("Reminders"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowModality(Qt::ApplicationModal);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    lblPrompt->setTextFormat(Qt::PlainText);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setRange(0, std::max(total, 1));
    pbProgress->setValue(0);
    pbProgress->setMinimumWidth(320);
    btnStop->setObjectName(QStringLiteral("btnStop"));
    connect(btnStop, &QPushButton::clicked, this, &TReminderAnswerProgressForm::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnStop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblPrompt);
    layout->addWidget(pbProgress);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TReminderAnswerProgressForm::SetDone(int done)
{
    pbProgress->setValue(std::min(done, pbProgress->maximum()));
}

void TReminderAnswerProgressForm::reject()
{
    // The window stays until the part under way has been written.
    stopRequested_ = true;
    btnStop->setEnabled(false);
}

bool TReminderAnswerRun::Run(
    TReminderAnswers& answers, const QString& prompt, QWidget* owner, const TReminderAnswerPace& pace)
{
    TUIUtils::ShowBusyCursor(true);
    const auto notBusy = qScopeGuard([] { TUIUtils::ShowBusyCursor(false); });
    std::unique_ptr<TReminderAnswerProgressForm> progress;
    QElapsedTimer running;
    running.start();
    int partSize = std::max(pace.FirstPart, 1);
    while (!answers.AllAnswered()) {
        QElapsedTimer part;
        part.start();
        answers.AnswerNext(partSize);
        partSize = NextPartSize(partSize, part.elapsed(), pace);
        if (answers.AllAnswered() || TUIUtils::IsEndingFromOutside())
            break;
        if (!progress && running.elapsed() >= pace.ProgressAfterMs) {
            progress = std::make_unique<TReminderAnswerProgressForm>(prompt, answers.Count(), owner);
            progress->show();
        }
        if (progress)
            progress->SetDone(answers.AnsweredCount());
        // The pointer and the progress repaint, Stop is heard, and so is an end from outside, which ends the
        // program from here with the parts written so far stored. Until the progress shows, the user's input
        // waits for the answer's end.
        QCoreApplication::processEvents(
            progress ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        if (progress && progress->StopRequested())
            break;
    }
    answers.Finish();
    return answers.AllAnswered();
}
