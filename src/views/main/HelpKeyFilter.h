#pragma once

#include <QObject>

// F1 in a dialog or in a window of its own opens the help page of that window: the topic listed under
// the window's object name, or the contents page when it has none. The main window and the record
// editors take F1 as the shortcut of their own Help command before the key gets here.
class THelpKeyFilter : public QObject
{
public:
    // Installs the filter on the application once; the application owns it.
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};
