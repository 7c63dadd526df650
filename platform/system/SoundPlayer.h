#pragma once

#include <QString>
#include <QStringList>

// Plays sound files. The program plays through Qt Multimedia; tests install a recording player.
class SoundPlayer
{
public:
    virtual ~SoundPlayer() = default;

    // Starts playing the file; does not wait for the sound to end. A file that cannot be played is
    // skipped without a message.
    virtual void Play(const QString& fileName) = 0;

    // The player in use: Qt Multimedia unless a test installed another.
    static SoundPlayer& Current();
    // Installs a player (not owned; it must outlive its use); nullptr goes back to Qt Multimedia.
    static void Install(SoundPlayer* player);
};

// Records every file asked for instead of playing it; installs itself while it lives.
class RecordingSoundPlayer : public SoundPlayer
{
public:
    RecordingSoundPlayer();
    ~RecordingSoundPlayer() override;
    RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
    RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;

    void Play(const QString& fileName) override;

    QStringList played;
};
