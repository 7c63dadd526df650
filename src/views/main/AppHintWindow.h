#pragma once

#include "controls/qrHintWindow.h"

#include <QObject>
#include <QPointer>

// Shows every control's tooltip in the program's own hint window, kept on the desktop, for the whole
// run; installed once on the application.
class TAppHintWindow : public QObject
{
    Q_OBJECT

public:
    explicit TAppHintWindow(QObject* parent = nullptr);
    ~TAppHintWindow() override;

    TqrHintWindow* HintWindow() const { return hint_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<TqrHintWindow> hint_;
};
