#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

// Clears a secret from the clipboard a while after it was copied there, but only if the clipboard still
// holds it: whatever the user copied since is left alone. One guard serves the whole program, so that the
// clearing happens even when the window the secret came from has closed.
class TSecretClipboardGuard : public QObject
{
    Q_OBJECT

public:
    // How long a copied secret may stay on the clipboard.
    static constexpr int kClearDelayMs = 20000;

    static TSecretClipboardGuard& GetInstance();

    // Whether the clipboard's text is one of the secrets (empty texts never are); when it is, the clearing
    // is started.
    bool WatchIfSecret(const QStringList& secrets);

    // A secret is on the clipboard and will be cleared.
    bool IsPending() const { return timer_.isActive(); }
    // What the timer runs when the delay is over.
    void ClearIfStillThere();

private:
    explicit TSecretClipboardGuard(QObject* parent);
    // The text just put on the clipboard is a secret: it goes after the delay unless replaced.
    void SecretCopied(const QString& secret);

    QTimer timer_;
    QString copied_;
};
