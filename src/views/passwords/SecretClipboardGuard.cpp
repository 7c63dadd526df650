/*
 * Remembers a secret found on the clipboard and clears the clipboard 20 seconds later if the same
 * text is still there.
 */
#include "passwords/SecretClipboardGuard.h"

#include <QClipboard>
#include <QGuiApplication>

TSecretClipboardGuard& TSecretClipboardGuard::GetInstance()
{
    // Owned by the application, so that it goes with it.
    static TSecretClipboardGuard* instance = new TSecretClipboardGuard(qApp);
    return *instance;
}

TSecretClipboardGuard::TSecretClipboardGuard(QObject* parent)
    : QObject(parent)
{
    timer_.setSingleShot(true);
    timer_.setInterval(kClearDelayMs);
    connect(&timer_, &QTimer::timeout, this, &TSecretClipboardGuard::ClearIfStillThere);
}

void TSecretClipboardGuard::SecretCopied(const QString& secret)
{
    copied_ = secret;
    // Starting a running timer begins the delay anew, so a second secret gets its full 20 seconds.
    timer_.start();
}

bool TSecretClipboardGuard::WatchIfSecret(const QStringList& secrets)
{
    const QString text = QGuiApplication::clipboard()->text();
    if (text.isEmpty() || !secrets.contains(text))
        return false;
    SecretCopied(text);
    return true;
}

void TSecretClipboardGuard::ClearIfStillThere()
{
    // The method is public and may be called before the timeout; without the stop, IsPending()
    // would stay true with nothing left to clear.
    timer_.stop();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!copied_.isEmpty() && clipboard->text() == copied_)
        clipboard->clear();
    copied_.fill(QChar(0));
    copied_.clear();
}
