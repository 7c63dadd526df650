#pragma once

#include <QObject>

// While it lives, the user's keys, clicks, wheel turns, touches and drops reach none of the program's
// windows, their shortcuts included: the event loop runs the parts of a piece of work meanwhile, and
// nothing the user starts runs in its middle. Closing a window and the end of the program still come through.
class TInputHold final : public QObject
{
public:
    TInputHold();
    ~TInputHold() override;
    TInputHold(const TInputHold&) = delete;
    TInputHold& operator=(const TInputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
