/*
 * Shows a text in a modal information box, or hands it to a handler instead while a TOverride
 * object has one installed.
 */
#include "qrInformationBox.h"

#include <QApplication>
#include <QMessageBox>

void TqrInformationBox::Show(const QString& text)
{
    if (const THandler& handler = Handler()) {
        handler(text);
        return;
    }
    QMessageBox box(QMessageBox::Information, QApplication::applicationDisplayName(), text, QMessageBox::Ok,
        QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

TqrInformationBox::THandler& TqrInformationBox::Handler()
{
    static THandler handler;
    return handler;
}

// Each override restores the handler it found, so nested overrides must end in reverse order of
// their creation.
TqrInformationBox::TOverride::TOverride(THandler handler)
    : previous_(std::exchange(Handler(), std::move(handler)))
{
}

TqrInformationBox::TOverride::~TOverride()
{
    Handler() = std::move(previous_);
}
